/*
 * Puts a button over each actor a skill can be aimed at and passes the choice to the turn-based
 * battle. The screen keeps one bound item as a hidden template and clones it for each candidate;
 * each clone then follows its own actor and closes itself once that actor is dead or destroyed. A
 * tap on a clone and a tap on the mask end in the same helper, with the actor or with null. The
 * template must be bound before candidates arrive, because without it no button is made.
 */
#include "screens/battle/ui_select_target_handler.h"

#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "screens/battle/hud_data.h"
#include "screens/battle/ui_main_battle_handler.h"
#include "ui/input/screen_point.h"

#include <string>

namespace {

/// Hundredths of a world unit.
constexpr float kHeightUnit = 0.01f;

/// Sends the choice once: none cancels the skill.
void SendTarget(BaseActor* target)
{
    const std::shared_ptr<StageManager> stage = Global::GlobalStageManager();
    if (stage && stage->TurnBased() != nullptr) {
        stage->TurnBased()->SetInitiativeSkillTarget(target);
    }
}

} // namespace

// --- UISelectTargetItemHandler ---

void UISelectTargetItemHandler::SetUIData(const Engine::ValueList& data)
{
    UIHandler::SetUIData(data);
    if (data.empty()) {
        return;
    }
    // The value must hold a shared pointer to an actor. Only the raw pointer is kept, so the item
    // does not extend the actor's life.
    const auto actor = data[0].TryGet<std::shared_ptr<BaseActor>>();
    if (actor && *actor) {
        mOwner = actor->get();
        return;
    }
    mOwner = nullptr;
    Debug::LogError("错误的参数，传入的ACTOR为空！请检查代码！");
}

void UISelectTargetItemHandler::OnInit()
{
    const auto button = GetComByTag<Engine::Button>("SelectButton", false);
    if (!button) {
        return;
    }
    mSelectButton = button->Owner();
    Register(button,
             Engine::Delegate<void()>::Bind(std::static_pointer_cast<UISelectTargetItemHandler>(shared_from_this()),
                                            &UISelectTargetItemHandler::OnSelectButtonClick),
             true);
}

void UISelectTargetItemHandler::OnUpdate()
{
    UIHandler::OnUpdate();
}

void UISelectTargetItemHandler::OnLateUpdate()
{
    UpdatePosition();
}

void UISelectTargetItemHandler::OnSelectButtonClick()
{
    SendTarget(mOwner);
}

void UISelectTargetItemHandler::UpdatePosition()
{
    if (mOwner == nullptr) {
        return;
    }
    // This comes before the actor's agents or card are read, and the return keeps a closing item
    // from being moved again.
    if (mOwner->IsDie() || mOwner->IsDestroy) {
        Close();
        return;
    }
    // The item's rectangle places it from its anchored position, so that is what each move sets.
    const Engine::Handle<Engine::RectTransform> rect = SelfRectTrans();
    if (!rect) {
        return;
    }
    if (mOwner->ActorType == EActorType::Hero) {
        const std::shared_ptr<StageManager> stage = Global::GlobalStageManager();
        const std::shared_ptr<UIMainBattleHandler> hud = stage ? stage->BattleUI() : nullptr;
        // When the HUD or the card is missing, the item stays where it was last placed.
        if (const Engine::Handle<Engine::Node> card = hud ? hud->GetUICard(mOwner) : Engine::Handle<Engine::Node>()) {
            HudData::SetWorldPosition(*rect, card->Position());
        }
        return;
    }
    if (!mOwner->TransformAgent) {
        Debug::LogError("角色的 TransformAgent 为空，请检查代码");
        return;
    }
    if (!mOwner->AgentState || !mOwner->AgentState->CurActionGroup()) {
        Debug::LogError("角色的 AgentState  为空，请检查代码！");
        return;
    }
    // The action group stores the height in hundredths, so an effect_offset_2 of 150 raises the
    // point by 1.5 units above the actor's position.
    const float raise = static_cast<float>(mOwner->AgentState->CurActionGroup()->effect_offset_2) * kHeightUnit;
    const glm::vec3 point = mOwner->TransformAgent->Position() + glm::vec3(0.0f, raise, 0.0f);
    const Engine::Handle<Engine::Camera> mainCamera = HudData::SceneCamera();
    // The point goes through two cameras: the scene camera turns it into a screen point, then the
    // item's own screen camera turns that into a point for its rectangle. If the second step gives
    // no point, the item does not move.
    const glm::vec2 screen = Engine::RectTransform::WorldToScreenPoint(mainCamera ? mainCamera.Get() : nullptr, point);
    if (const auto world = rect->ScreenPointToWorldPoint(screen, ScreenPointCamera())) {
        HudData::SetWorldPosition(*rect, *world);
    }
}

// --- UISelectTargetHandler ---

void UISelectTargetHandler::OnInit()
{
    if (IsBindObjectExist("SelectTargetItem")) {
        mSelectTargetItem = GetUIHandlerByTag<UISelectTargetItemHandler>("SelectTargetItem");
    }
    if (mSelectTargetItem) {
        mSelectTargetItem->Hide();
    }
}

void UISelectTargetHandler::SetUIData(const Engine::ValueList& data)
{
    if (data.empty() || !mSelectTargetItem) {
        return;
    }
    const Engine::ValueList* candidates = data[0].List();
    if (candidates == nullptr || candidates->empty()) {
        return;
    }
    // The tag uses the candidate's index, not a count of the items made. If the second of three
    // clones fails, the bound tags are SelectButton0 and SelectButton2.
    for (std::size_t i = 0; i < candidates->size(); ++i) {
        const auto item = mSelectTargetItem->CloneUIHandler<UISelectTargetItemHandler>(GetUIObject());
        if (!item) {
            continue;
        }
        item->SetUIData({(*candidates)[i]});
        item->Show();
        AddBindEntityByTag("SelectButton" + std::to_string(i), item->SelectButton());
    }
}

void UISelectTargetHandler::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> /*node*/)
{
    if (tag == "Mask") {
        SendTarget(nullptr);
    }
}
