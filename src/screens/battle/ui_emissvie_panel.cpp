/*
 * Fires bullets across the HUD and places effects on it. The panel projects a world target onto
 * its own plane, creates the bullet node, attaches the moving component and keeps a handle to it.
 * The component then advances itself each frame, schedules its destruction on arrival and runs the
 * hit action, and when destroyed it asks the panel to drop its handle. For each bullet the order
 * is place, Init, Move, because Init reads the start of the path from the node's position.
 */
#include "screens/battle/ui_emissvie_panel.h"

#include "actor/base_actor.h"
#include "assets/asset_manager.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "core/utility/scene_utility.h"
#include "engine/base/clock.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/tween/bezier.h"
#include "screens/battle/hud_data.h"
#include "screens/battle/ui_main_battle_handler.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

/// The angle in degrees from `from` to `to`, signed by which way round `axis` it turns.
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis)
{
    const float lengths = glm::length(from) * glm::length(to);
    // A zero vector has no direction, and the division below would fail, so the angle is taken as
    // 0.
    if (lengths <= 0.0f) {
        return 0.0f;
    }
    // Rounding can push the quotient slightly past 1 or -1, where acos returns NaN.
    const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

} // namespace

// --- EmissiveBulletCom ---

void EmissiveBulletCom::RandomPath(const glm::vec3& start, const glm::vec3& end, glm::vec3& handle1, glm::vec3& handle2)
{
    // Nothing is drawn at random: equal inputs give equal handles. For a flight from (0,0,0) to
    // (0,10,0) the angle is 0 and the side (1,0,0), so the handles are (5,7.5,0) and (-5,2.5,0). A
    // flight to the right has an angle of -90 degrees and its side points down, so the side stays
    // perpendicular to a flight in the x-y plane.
    const glm::vec3 travel = end - start;
    const float angle = glm::radians(SignedAngle(glm::vec3(0.0f, 1.0f, 0.0f), travel, glm::vec3(0.0f, 0.0f, 1.0f)));
    const glm::vec3 side(std::cos(angle), std::sin(angle), 0.0f);
    handle1 = end - 0.25f * travel + kSwing * side;
    handle2 = end - 0.75f * travel - kSwing * side;
}

void EmissiveBulletCom::Init(const glm::vec3& target)
{
    targetPos = target;
    // The start is read here once, so the node must already stand at its final starting place;
    // moving it later does not change the path.
    mStart = GetNode().Position();
    RandomPath(mStart, targetPos, mHandle1, mHandle2);
}

void EmissiveBulletCom::Move(std::function<void()> onFinish)
{
    curMoveIndex = 0;
    moveTimer = 0.0f;
    isMoving = true;
    onFinsh = std::move(onFinish);
}

glm::vec3 EmissiveBulletCom::PointAt(float p) const
{
    return Engine::Bezier::Cubic(mStart, mHandle1, mHandle2, targetPos, std::clamp(p, 0.0f, 1.0f));
}

void EmissiveBulletCom::Update()
{
    if (!isMoving) {
        return;
    }
    // The timer counts the share of the flight, not seconds: at 0.3 s a frame of 0.12 s adds 0.4,
    // giving 0.4, 0.8 and 1.2. The clamp in PointAt makes that last step end on the target instead
    // of beyond it.
    moveTimer += Engine::Clock::Main().DeltaTime() / duaration;
    GetNode().SetPosition(PointAt(animCuvCurve.Evaluate(moveTimer)));
    if (moveTimer < 1.0f) {
        return;
    }
    // Cleared before the action runs, so that later updates before the destruction return early
    // and the arrival happens once.
    isMoving = false;
    // The action may destroy things, this bullet among them: take it out first.
    const std::function<void()> finish = std::move(onFinsh);
    // A moved-from function has an unspecified state, so the member is emptied explicitly.
    onFinsh = nullptr;
    GUtility::DestoryObject(Owner(), kDestroyDelay);
    if (finish) {
        finish();
    }
}

void EmissiveBulletCom::OnDestroy()
{
    if (mPanel) {
        mPanel->ForgetBullet(SelfAs<EmissiveBulletCom>());
    }
}

// --- UIEmissviePanel ---

void UIEmissviePanel::Awake()
{
    rectTran = GetNode().GetComponent<Engine::RectTransform>();
}

void UIEmissviePanel::ForgetBullet(Engine::Handle<EmissiveBulletCom> bullet)
{
    // Handles that have already become empty are removed in the same pass, whichever bullet is
    // reported.
    std::erase_if(bulletComs, [&](const Engine::Handle<EmissiveBulletCom>& held) { return !held || held == bullet; });
}

// Works in two projections: the scene camera turns the world point into a screen point, then the
// canvas's event camera turns that into a world point on the panel. Without a rect transform, or
// when the second step finds no point, the screen coordinates are returned with z 0.
glm::vec3 UIEmissviePanel::ToPanelPoint(const glm::vec3& worldTarget) const
{
    const Engine::Handle<Engine::Camera> mainCamera = HudData::SceneCamera();
    const glm::vec2 screen =
        Engine::RectTransform::WorldToScreenPoint(mainCamera ? mainCamera.Get() : nullptr, worldTarget);
    const Engine::Handle<Engine::Canvas> canvas = GetNode().GetComponentInParent<Engine::Canvas>();
    const Engine::Handle<Engine::Camera> uiCamera = canvas ? canvas->EventCamera() : Engine::Handle<Engine::Camera>();
    if (rectTran) {
        if (const auto point = rectTran->ScreenPointToWorldPoint(screen, uiCamera ? uiCamera.Get() : nullptr)) {
            return *point;
        }
    }
    return glm::vec3(screen, 0.0f);
}

void UIEmissviePanel::EmissiveUIBullet(std::int32_t bulletAssetId, const glm::vec3& start, const glm::vec3& startOffset,
                                       const glm::vec3& target, std::function<void()> onHit)
{
    // With id 0 the hit action is not run either, unlike the failed load below.
    if (bulletAssetId == 0) {
        return;
    }
    const glm::vec3 panelTarget = ToPanelPoint(target);
    const Engine::Handle<Engine::Node> bullet = Hearth::AssetManager::AssetManager::Instance().LoadAssetAndInstantiate(
        bulletAssetId, start, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {}, false);
    if (!bullet) {
        Debug::LogError("发射子弹失败 id == " + std::to_string(bulletAssetId));
        // Without a bullet the hit still lands, so that the attack is not lost.
        if (onHit) {
            onHit();
        }
        return;
    }
    // The local scale is read before the change of parent and written back after it, so the bullet
    // keeps its asset's scale relative to the panel.
    const glm::vec3 scale = bullet->LocalScale();
    bullet->SetParent(Owner());
    bullet->SetPosition(start);
    bullet->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    bullet->SetLocalScale(scale);
    // The offset is added in the panel's local space, after the world position is set and before
    // Init reads the start, so the path begins at the shifted point.
    bullet->SetLocalPosition(bullet->LocalPosition() + startOffset);
    GUtility::SetLayer(bullet, Engine::Layers::NameToLayer("UI"));

    const Engine::Handle<EmissiveBulletCom> com = GUtility::AddComponent<EmissiveBulletCom>(bullet);
    // Gives the bullet its way back to the panel, which OnDestroy uses to leave the list.
    com->mPanel = SelfAs<UIEmissviePanel>();
    com->Init(panelTarget);
    com->Move(std::move(onHit));
    bulletComs.push_back(com);
}

void UIEmissviePanel::CreateUIEffect(std::int32_t effectId, const glm::vec3& position, const glm::quat& rotation,
                                     std::int32_t showTimeMs)
{
    const Engine::Handle<Engine::Node> effect = CreateUIEffect(effectId, position, rotation);
    if (effect) {
        // The time arrives in milliseconds and the destruction takes seconds, so 1500 becomes 1.5.
        GUtility::DestoryObject(effect, static_cast<float>(showTimeMs) * 0.001f);
    }
}

// No destruction is scheduled here; the caller decides how long the returned effect lives.
Engine::Handle<Engine::Node> UIEmissviePanel::CreateUIEffect(std::int32_t effectId, const glm::vec3& position,
                                                             const glm::quat& rotation)
{
    if (effectId == 0) {
        return {};
    }
    const Engine::Handle<Engine::Node> effect = Hearth::AssetManager::AssetManager::Instance().LoadAssetAndInstantiate(
        effectId, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {}, false);
    if (!effect) {
        Debug::LogError("发射UIEffect失败 id == " + std::to_string(effectId));
        return {};
    }
    const glm::vec3 scale = effect->LocalScale();
    effect->SetParent(Owner());
    effect->SetPosition(position);
    effect->SetLocalRotation(rotation);
    effect->SetLocalScale(scale);
    return effect;
}

// The position is computed once and the effect becomes a child of the panel, not of the card, so
// it does not follow a card that moves later. An offset of (10,-5,0) places it 10 along the card's
// right and 5 against its up axis. A missing stage, HUD or card ends in the same empty result.
Engine::Handle<Engine::Node> UIEmissviePanel::CreateUICardEffect(std::int32_t effectId, BaseActor* actor,
                                                                 const glm::vec3& offset, bool isLieOnCard)
{
    const std::shared_ptr<StageManager> stage = Global::GlobalStageManager();
    const std::shared_ptr<UIMainBattleHandler> hud = stage ? stage->BattleUI() : nullptr;
    const Engine::Handle<Engine::Node> card = hud ? hud->GetUICard(actor) : Engine::Handle<Engine::Node>();
    if (!card) {
        return {};
    }
    const glm::vec3 position = card->Position() + card->Right() * offset.x + card->Up() * offset.y;
    const glm::quat rotation = isLieOnCard ? card->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return CreateUIEffect(effectId, position, rotation);
}
