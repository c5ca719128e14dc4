/*
 * Drives the health bars of battle actors. UIBaseBloodBar gathers its parts in OnAutoInit and
 * OnInit, takes its actor in SetUIData, and each LateUpdate asks the virtual UpdateBloodBar for
 * the fill, while a second slider trails behind the first. The derived bars supply that fill: one
 * follows its actor's head, the other splits the health into coloured layers. UIActorValueBar
 * stands apart from them, coloured by team and moved over its actor through the shared
 * PlaceOverHead.
 */
#include "screens/battle/ui_base_blood_bar.h"

#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "battle/combat/battle_skill.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "data/tables/rows/combat_tables.h"
#include "data/tables/rows/monster_tables.h"
#include "engine/base/html_colour.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/scene/camera.h"
#include "engine/scene/rect_transform.h"
#include "screens/battle/hud_data.h"
#include "screens/battle/ui_battle_buff_panel.h"
#include "screens/battle/ui_battle_widgets.h"
#include "ui/input/screen_point.h"
#include "ui/utility/ui_utility.h"
#include "ui/widgets/ui_gradient.h"

#include <cmath>

namespace {

constexpr std::int32_t kBarAtlas = 40014;
// Converts _HUDHight to world units: 180 becomes 1.8.
constexpr float kHudHeightUnit = 0.01f;
constexpr const char* kWrongActor = "错误的参数，传入的ACTOR为空！请检查代码！";

// Points at string literals, which live as long as the program, so copies need no ownership.
struct BarColours {
    const char* start;
    const char* end;
};

// Also indexed by layer number in UIMultiLayerBloodBar, so every layer from 5 up shares the
// default green. Type 0 has equal ends and looks flat.
BarColours ColoursOf(std::int32_t barType)
{
    switch (barType) {
    case 0:
        return {"#4C4C4C", "#4C4C4C"};
    case 1:
        return {"#c737e6", "#3564de"};
    case 2:
        return {"#e22645", "#e32ce4"};
    case 3:
        return {"#bd1f00", "#efa836"};
    case 4:
        return {"#d6a406", "#fae560"};
    default:
        return {"#199033", "#91e83f"};
    }
}

// A missing slider or fill rectangle gives an empty handle, which SiblingOf accepts in turn.
Engine::Handle<Engine::Image> FillImageOf(Engine::Handle<Engine::Slider> slider)
{
    if (!slider || !slider->fillRect) {
        return {};
    }
    return slider->fillRect->GetNode().GetComponent<Engine::Image>();
}

template <typename T>
Engine::Handle<T> SiblingOf(Engine::Handle<Engine::Image> image)
{
    return image ? image->GetNode().GetComponent<T>() : Engine::Handle<T>();
}

/// HP over HPMax as a float; 0 for a zero maximum.
float HpRatio(const BattleActor& actor)
{
    if (!actor.Data) {
        return 0.0f;
    }
    const std::int32_t hp = actor.Data->GetAttributeValue(EAttributeType::HP);
    const std::int32_t hpMax = actor.Data->GetAttributeValue(EAttributeType::HPMax);
    return hpMax != 0 ? static_cast<float>(hp) / static_cast<float>(hpMax) : 0.0f;
}

// Gives nothing for an actor without data or whose data is not a monster's, so callers must check
// the result.
std::shared_ptr<CSVMonster> MonsterRowOf(const BattleActor& actor)
{
    const auto data = std::dynamic_pointer_cast<BattleMonsterData>(actor.Data);
    return data != nullptr ? data->TableData : nullptr;
}

} // namespace

// Carries the head position from the world to the screen and back onto the rectangle's plane. With
// checkGroup true, an actor without a current action group gets its bar at height 0; with false,
// the bar stays where it was.
void PlaceOverHead(const BattleActor& owner, Engine::RectTransform& barRect, bool checkGroup)
{
    if (!owner.TransformAgent) {
        Debug::LogError("角色的 TransformAgent 为空，请检查代码");
        return;
    }
    if (owner.AgentState == nullptr) {
        Debug::LogError("角色的 AgentState  为空，请检查代码！");
        return;
    }
    float height = 0.0f;
    const auto& group = owner.AgentState->CurActionGroup();
    if (group != nullptr) {
        height = static_cast<float>(group->_HUDHight) * kHudHeightUnit;
    } else if (!checkGroup) {
        return;
    }
    const Engine::Handle<Engine::Camera> sceneCamera = HudData::SceneCamera();
    if (!sceneCamera) {
        return;
    }
    const glm::vec3 head = owner.TransformAgent->Position() + glm::vec3(0.0f, height, 0.0f);
    // The scene camera projects the head and the screen point camera turns the pixel into a point
    // for the bar. If that second step finds no point, the bar keeps its place.
    const glm::vec3 screen = sceneCamera->WorldToScreenPoint(head);
    if (const auto world = barRect.ScreenPointToWorldPoint(glm::vec2(screen), ScreenPointCamera())) {
        HudData::SetWorldPosition(barRect, *world);
    }
}

// A derived bar that overrides this has to call it, as UIMultiLayerBloodBar does, or the sliders
// stay empty and LateUpdate moves nothing.
void UIBaseBloodBar::OnAutoInit()
{
    UIHandler::OnAutoInit();
    m_self = GetBindObject("Self");
    mChargeSkillAnchorPoint = GetBindObject("ChargeSkillAnchorPoint");
    mChargeSkillItemGrid = GetBindObject("ChargeSkillItemGrid");
    mChargeSkillItem = GetUIHandlerByTag<UIBattleChargeSkillItem>("ChargeSkillItem");
    mCounterImage = GetComByTag<Engine::Image>("CounterImage");
    mUIBattleBuffPanel = GetUIHandlerByTag<UIBattleBuffPanel>("BattleBuffPanel");
    mFirstBarSlider = GetComByTag<Engine::Slider>("FirstBarSlider");
    mSecondBarSlider = GetComByTag<Engine::Slider>("SecondBarSlider");
}

// Needs the sliders found by OnAutoInit, since the images and gradients are taken from their
// nodes.
void UIBaseBloodBar::OnInit()
{
    m_self = GetUIObject();
    m_rectTrans = m_self ? m_self->GetComponent<Engine::RectTransform>() : Engine::Handle<Engine::RectTransform>();
    m_foreground = FillImageOf(mFirstBarSlider);
    m_secondGround = FillImageOf(mSecondBarSlider);
    mBarBg =
        mSecondBarSlider ? mSecondBarSlider->GetNode().GetComponent<Engine::Image>() : Engine::Handle<Engine::Image>();
    mBgBarGradient = SiblingOf<UI::UIGradient>(mBarBg);
    mFirstBarGradient = SiblingOf<UI::UIGradient>(m_foreground);
    mSecondBarGradient = SiblingOf<UI::UIGradient>(m_secondGround);
    // EffectSpeed counts thousandths of the bar: 500 drains half of it per unit of dt. Without the
    // key the speed is 0 and the trailing bar does not slide down.
    m_effectSpeed = static_cast<float>(GetConfigKey<std::int32_t>("EffectSpeed", 0)) * 0.001f;
    if (mFirstBarSlider) {
        mFirstBarSlider->SetValue(1.0f, false);
    }
    if (mSecondBarSlider) {
        mSecondBarSlider->SetValue(1.0f, false);
    }
}

// Empty data keeps the former actor, while a value without an actor clears it and logs an error.
// mOwner is weak, so the bar does not keep the actor alive.
void UIBaseBloodBar::SetUIData(const Engine::ValueList& data)
{
    UIHandler::SetUIData(data);
    if (data.empty()) {
        return;
    }
    const std::shared_ptr<BattleActor> owner = HudData::ActorOf(data.front());
    mOwner = owner;
    if (owner == nullptr) {
        Debug::LogError(kWrongActor);
        return;
    }
    if (owner->Data != nullptr) {
        if (const auto counter = CSVCounterType::GetCounterType(owner->Data->CounterType)) {
            UIUtility::SetImage(mCounterImage, counter->IconLitte(), false, 0.0f, true);
        }
    }
    if (mUIBattleBuffPanel != nullptr) {
        // The panel receives the same value in a list of its own and not the resolved actor.
        mUIBattleBuffPanel->SetUIData({data.front()});
        mUIBattleBuffPanel->Show();
    }
}

// The hook for derived bars, returning the first bar's fill as a fraction. The base has no measure
// of its own and reports empty.
float UIBaseBloodBar::UpdateBloodBar(float /*dt*/)
{
    return 0.0f;
}

// Closes the bar when the actor dies. If the actor object is gone altogether, the first bar stops
// updating but a running trail still finishes.
void UIBaseBloodBar::LateUpdate(float dt)
{
    UIHandler::LateUpdate(dt);
    if (IsClose()) {
        return;
    }
    if (const std::shared_ptr<BattleActor> owner = mOwner.lock()) {
        if (owner->IsDie()) {
            Close();
            return;
        }
        if (m_foreground && mFirstBarSlider) {
            // Called on every frame even when health is unchanged, because UINewEnemyBloodBar also
            // moves its bar inside this call.
            const float value = UpdateBloodBar(dt);
            const float old = mFirstBarSlider->Value();
            mFirstBarSlider->SetValue(value, false);
            // Smaller changes move the first bar without starting a trail.
            if (std::abs(old - value) > kSlideThreshold) {
                // A new hit ends the running trail at its old target. Falling from 1.0 to 0.7 and
                // then to 0.5, the second bar jumps to 0.7 and slides on from there in the next
                // frame.
                if (m_isPlayingEffect && mSecondBarSlider) {
                    mSecondBarSlider->SetValue(m_targetProgress, false);
                }
                m_targetProgress = value;
                m_isPlayingEffect = true;
                return;
            }
        }
    }
    if (!m_isPlayingEffect || !m_secondGround || !mSecondBarSlider) {
        return;
    }
    const float next = mSecondBarSlider->Value() - m_effectSpeed * dt;
    // Also covers a rising bar: going from 0.4 to 0.8, the target is already above the second bar,
    // which snaps up to it.
    if (m_targetProgress > next) {
        mSecondBarSlider->SetValue(m_targetProgress, false);
        m_isPlayingEffect = false;
    } else {
        mSecondBarSlider->SetValue(next, false);
    }
}

// The factor scales all four components, so 0.8 lowers the alpha as well as the brightness.
void UIBaseBloodBar::SetBarType(Engine::Handle<UI::UIGradient> gradient, std::int32_t barType, float factor)
{
    if (!gradient) {
        return;
    }
    const BarColours colours = ColoursOf(barType);
    const glm::vec4 start = UIUtility::HexToColor(colours.start);
    const glm::vec4 end = UIUtility::HexToColor(colours.end);
    gradient->SetStartColor(start * factor);
    gradient->SetEndColor(end * factor);
}

// Adds one pip per charge turn. The list is emptied in ChargeSkillEnd, so starting again before
// that adds to the pips already there.
void UIBaseBloodBar::ChargeSkillStart(const BattleSkill& skill)
{
    if (mChargeSkillItem != nullptr) {
        for (std::int32_t i = 0; i < skill.ChargeTurn(); ++i) {
            // Failed clones are left out, which lets the later loops use each entry without a null
            // check.
            if (auto pip = mChargeSkillItem->CloneUIHandler<UIBattleChargeSkillItem>(mChargeSkillItemGrid)) {
                pip->Show();
                mChargeSkillItemList.push_back(std::move(pip));
            }
        }
    }
    if (mChargeSkillAnchorPoint) {
        mChargeSkillAnchorPoint->SetActive(true);
    }
}

// Lights the pips from the front: with CurChargeTurn 2 of 3, the first two are on and the third is
// off.
void UIBaseBloodBar::UpdateChargeSkillTurn(const BattleSkill& skill)
{
    for (std::size_t i = 0; i < mChargeSkillItemList.size(); ++i) {
        mChargeSkillItemList[i]->SetActivateImage(static_cast<std::int32_t>(i) < skill.CurChargeTurn);
    }
}

void UIBaseBloodBar::ChargeSkillSucceed(const BattleSkill& /*skill*/)
{
    for (const auto& pip : mChargeSkillItemList) {
        pip->ShowEffect(true);
    }
}

// Clearing the list matters as much as closing the pips, or the next charge would count the closed
// ones too.
void UIBaseBloodBar::ChargeSkillEnd(const BattleSkill& /*skill*/)
{
    for (const auto& pip : mChargeSkillItemList) {
        pip->Close();
    }
    mChargeSkillItemList.clear();
    if (mChargeSkillAnchorPoint) {
        mChargeSkillAnchorPoint->SetActive(false);
    }
}

// The base call comes first to bind the actor; the look set afterwards does not depend on it and
// applies even without one.
void UINewEnemyBloodBar::SetUIData(const Engine::ValueList& data)
{
    UIBaseBloodBar::SetUIData(data);
    SetBarType(mFirstBarGradient, static_cast<std::int32_t>(BarType::Bar_BOSS_03), 1.0f);
    SetBarType(mSecondBarGradient, static_cast<std::int32_t>(BarType::Bar_Effect), 1.0f);
    if (mBgBarGradient) {
        mBgBarGradient->SetEnabled(false);
    }
    UIUtility::SetImage(mBarBg, kBarAtlas, std::string("battle_bar_empty"), false, 0.0f);
}

// Places the bar over the actor as a side effect before returning the ratio.
float UINewEnemyBloodBar::UpdateBloodBar(float /*dt*/)
{
    const std::shared_ptr<BattleActor> owner = mOwner.lock();
    if (owner == nullptr) {
        return 0.0f;
    }
    if (m_rectTrans) {
        PlaceOverHead(*owner, *m_rectTrans, true);
    }
    return HpRatio(*owner);
}

void UIMultiLayerBloodBar::OnAutoInit()
{
    UIBaseBloodBar::OnAutoInit();
    mBloodNum = GetComByTag<Engine::Text>("BloodNum");
}

void UIMultiLayerBloodBar::SetUIData(const Engine::ValueList& data)
{
    UIBaseBloodBar::SetUIData(data);
    const std::shared_ptr<BattleActor> owner = mOwner.lock();
    if (owner == nullptr) {
        return;
    }
    // Counts below 2 become 1, so the layer division does not meet a zero from the table. An actor
    // without a monster row keeps the count already set.
    if (const auto row = MonsterRowOf(*owner)) {
        mBloodBarNum = row->HpBarNum() >= 2 ? row->HpBarNum() : 1;
    }
    if (mBgBarGradient) {
        mBgBarGradient->SetEnabled(true);
    }
    UIUtility::SetImage(mBarBg, kBarAtlas, std::string("battle_enemybar_bg"), false, 0.0f);
    if (mBloodBarNum >= 2) {
        SetBarType(mFirstBarGradient, static_cast<std::int32_t>(BarType::Bar_BOSS_01), 1.0f);
        SetBarType(mSecondBarGradient, static_cast<std::int32_t>(BarType::Bar_Effect), 1.0f);
        SetBarType(mBgBarGradient, static_cast<std::int32_t>(BarType::Bar_BOSS_02), 1.0f);
        if (mBloodNum) {
            mBloodNum->SetContent("x" + std::to_string(mBloodBarNum));
        }
    }
}

// With 300 maximum health in 3 layers, each holds 100. At 250 the rounded-up count left is 3, so
// layer 1 shows with "x3"; at 50 it is layer 3 with "x1" and a fill of 0.5. At 0 the count is 0
// and the label is cleared.
float UIMultiLayerBloodBar::UpdateBloodBar(float /*dt*/)
{
    const std::shared_ptr<BattleActor> owner = mOwner.lock();
    if (owner == nullptr || owner->Data == nullptr) {
        return 0.0f;
    }
    const std::int32_t hp = owner->Data->GetAttributeValue(EAttributeType::HP);
    const std::int32_t hpMax = owner->Data->GetAttributeValue(EAttributeType::HPMax);
    const std::int32_t layers = mBloodBarNum;
    const float per = static_cast<float>(hpMax) / static_cast<float>(layers);
    // Written as a negation so that NaN is rejected along with zero and negative values.
    if (!(per > 0.0f)) {
        return 0.0f;
    }
    const auto left = static_cast<std::int32_t>(std::ceil(static_cast<float>(hp) / per));
    const std::int32_t layer = layers - left + 1;
    // Text and colours are touched on a layer change alone, as this runs every frame.
    if (layer != mLastBloodBarIdx) {
        const std::int32_t remaining = layers - layer + 1;
        if (mBloodNum) {
            mBloodNum->SetContent(remaining >= 1 ? "x" + std::to_string(remaining) : std::string());
        }
        SetBarType(mFirstBarGradient, layer, 1.0f);
        SetBarType(mSecondBarGradient, layer, 0.8f);
        // The background previews the colour of the next layer; behind the last one it turns to
        // the grey of type 0.
        SetBarType(mBgBarGradient, layer < layers ? layer + 1 : 0, 1.0f);
        mLastBloodBarIdx = layer;
    }
    // The divisor is per + 1: at an exact layer boundary the bar shows (nearly) full rather than empty.
    return std::fmod(static_cast<float>(hp), per + 1.0f) / per;
}

void UIActorValueBar::OnInit()
{
    m_self = GetUIObject();
    m_rectTrans = m_self ? m_self->GetComponent<Engine::RectTransform>() : Engine::Handle<Engine::RectTransform>();
    mForeground = GetComByTag<Engine::Image>("Foreground");
}

void UIActorValueBar::SetUIData(const Engine::ValueList& data)
{
    // Held by a shared pointer, unlike the weak mOwner above, so the actor lives at least as long
    // as this bar refers to it. Empty data clears it.
    m_owner = data.empty() ? nullptr : HudData::ActorOf(data.front());
    if (m_owner == nullptr) {
        Debug::LogError(kWrongActor);
        return;
    }
    if (!mForeground) {
        return;
    }
    // The current battle hero is the fighting hero of the local player.
    const auto& stage = Global::GlobalStageManager();
    // Either link may be missing; without a hero the actor counts as not on the player's side and
    // gets the orange colour.
    const BaseActor* hero =
        stage != nullptr && stage->ControlUser() != nullptr ? stage->ControlUser()->CurrentFightHero() : nullptr;
    const bool sameSide = hero != nullptr && hero->TeamId == m_owner->TeamId;
    mForeground->SetColor(sameSide ? glm::vec4(0.0f, 1.0f, 0.0f, 1.0f) : glm::vec4(1.0f, 130.0f / 255.0f, 0.0f, 1.0f));
}

void UIActorValueBar::OnUpdate()
{
    // A bar whose SetUIData found no actor closes itself here on its next update.
    if (m_owner == nullptr || m_owner->IsDie()) {
        Close();
        return;
    }
    if (m_rectTrans) {
        PlaceOverHead(*m_owner, *m_rectTrans, false);
    }
}
