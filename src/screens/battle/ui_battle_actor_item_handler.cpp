/*
 * Drives one hero's skill button and HP bar by polling the actor and the skill each frame instead
 * of waiting for change events. `OnAutoInit` binds the widgets, `InitData` supplies the actor and
 * skill, and until both are set `OnUpdate` does nothing. Each frame then goes through blood,
 * cooldown, readiness, press and button in turn, with `mReady` carrying the readiness result to
 * the button step. The pointer handlers run between frames and share only the press flags with
 * `UpdatePress`, which is how a long hold turns into a description and cancels the click that
 * follows.
 */
#include "screens/battle/ui_battle_actor_item_handler.h"

#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "assets/asset_manager.h"
#include "battle/combat/battle_skill.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "core/utility/scene_utility.h"
#include "data/tables/rows/skill_table.h"
#include "engine/base/clock.h"
#include "engine/base/number_text.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_animation.h"
#include "presentation/effects/vfx_data.h"
#include "ui/utility/ui_utility.h"
#include "ui/widgets/nf_button.h"
#include "ui/widgets/ui_image_extens.h"

#include <cmath>

namespace {

// Smallest change of fill between two frames that starts the damage trail; smaller differences
// count as no change, so float noise cannot restart it.
constexpr float kTrailThreshold = 0.001f;

std::shared_ptr<StageManager> Stage()
{
    return Global::GlobalStageManager();
}

// A missing stage and a stage without a turn-based part both count as no battle, so callers may
// dereference `Stage()->TurnBased()` right after this returns true.
bool InTurnBasedBattle()
{
    const std::shared_ptr<StageManager> stage = Stage();
    return stage && stage->TurnBased() != nullptr;
}

} // namespace

// The tags `SkillIcon` and `BloodProgress` are each looked up twice because one object carries two
// components: the plain image takes sprite, fill and colour, the extended one takes the grey and
// pure-colour switches.
void UIBattleActorItemHandler::OnAutoInit()
{
    UIHandler::OnAutoInit();
    ButtonSkill = GetComByTag<NFButton>("ButtonSkill", false);
    SkillIcon = GetComByTag<UIImageExtens>("SkillIcon", false);
    SkillIconImage = GetComByTag<Engine::Image>("SkillIcon", false);
    CDMask = GetComByTag<Engine::Image>("CDMask", false);
    FXU_Shine02_pre = GetBindObject("FXU_Shine02_pre");
    SkillActiveZone = GetBindObject("SkillActiveZone");
    BanActiveSkillMask = GetBindObject("BanActiveSkillMask");
    CostValue = GetComByTag<Engine::Text>("CostValue", false);
    BloodZone = GetBindObject("BloodZone");
    BloodProgress = GetComByTag<Engine::Image>("BloodProgress", false);
    BloodProgressExtens = GetComByTag<UIImageExtens>("BloodProgress", false);
    SecondBlood = GetComByTag<Engine::Image>("SecondBlood", false);
    LowHpEffect = GetBindObject("LowHpEffect");
    BloodMask = GetBindObject("BloodMask");
    DieImage = GetBindObject("DieImage");
}

// The trail bar starts full to match the initial `mTargetProgress` of 1, so the first loss of HP
// has something to fall from.
void UIBattleActorItemHandler::OnInit()
{
    VeltExtension::TrySetActive(FXU_Shine02_pre, false);
    VeltExtension::TrySetActive(SkillActiveZone, false);
    VeltExtension::TrySetActive(DieImage, false);
    if (SecondBlood) {
        SecondBlood->SetFillAmount(1.0f);
    }
}

Engine::Handle<Engine::Node> UIBattleActorItemHandler::ButtonSceneNode() const
{
    return ButtonSkill ? ButtonSkill->Owner() : Engine::Handle<Engine::Node>();
}

// While the battle runs, the interactable state set here lasts only until the next `UpdateButton`,
// which puts it back in line with `mReady`.
void UIBattleActorItemHandler::SetIsCostEnough(bool enough)
{
    mIsCostEnough = enough;
    if (ButtonSkill) {
        ButtonSkill->SetInteractable(enough);
    }
}

// Both arguments are checked before anything is stored, so a failed call hides the item but keeps
// the previous actor and skill.
void UIBattleActorItemHandler::InitData(BaseActor* actor, std::shared_ptr<BattleSkill> skill)
{
    if (actor == nullptr) {
        Debug::LogError("设置技能的拥有者，但是数据为空！");
        Hide();
        return;
    }
    if (skill == nullptr) {
        Debug::LogError("尝试设置技能，但是技能为空！");
        Hide();
        return;
    }
    m_actor = actor;
    m_actor->OnHit();
    mSkillData = std::move(skill);
    const std::shared_ptr<PlayerSkillAgent> agent = m_actor->AgentSkill;
    // The icon comes from the actor's own skill agent, not from the `skill` argument; without an
    // active skill there the old picture stays.
    if (agent && agent->ActiveSkill && SkillIconImage) {
        UIUtility::SetImage(SkillIconImage, agent->ActiveSkill->skill_Icon(), false, 0.0f, false);
    }
    if (CostValue) {
        // The cost is stored in thousandths and integer division drops the rest: 30000 shows as
        // 30, 2500 as 2.
        CostValue->SetContent(std::to_string(mSkillData->useConsume / 1000));
    }
    if (SkillIconImage) {
        VeltExtension::TrySetActive(SkillIconImage->Owner(), true);
    }
}

void UIBattleActorItemHandler::InitBindKey(std::int32_t /*key*/)
{
    EventRegister(true);
}

// Adding and removing go through the same three bindings, so a handler added here can be taken off
// again with `add` false. The item must already be owned by a `shared_ptr`, since
// `shared_from_this` is needed to bind.
void UIBattleActorItemHandler::EventRegister(bool add)
{
    const Engine::Handle<Engine::Node> button = ButtonSceneNode();
    if (!button) {
        return;
    }
    const auto self = std::static_pointer_cast<UIBattleActorItemHandler>(shared_from_this());
    RegisterDown(button, PointerEventDelegate::Bind(self, &UIBattleActorItemHandler::OnSkillButtonDown), add);
    RegisterUp(button, PointerEventDelegate::Bind(self, &UIBattleActorItemHandler::OnSkillButtonUp), add);
    RegisterClick(button, PointerEventDelegate::Bind(self, &UIBattleActorItemHandler::OnSkillButtonClick), add);
}

void UIBattleActorItemHandler::OnSkillButtonDown(Engine::Handle<Engine::Node> /*node*/,
                                                 Engine::PointerEventData* /*data*/)
{
    mIsPressSkillButton = true;
    mSkillButtonPressTime = 0.0f;
    // Cleared on press and not on release, so that a click arriving after the release can still
    // tell that the hold already showed the description.
    mHasShowSkillInfo = false;
}

void UIBattleActorItemHandler::OnSkillButtonUp(Engine::Handle<Engine::Node> /*node*/,
                                               Engine::PointerEventData* /*data*/)
{
    mIsPressSkillButton = false;
    mSkillButtonPressTime = 0.0f;
    if (const UIHandler::Ptr parent = ParentHandler()) {
        // Sent on every release, even after a short tap that never opened the description.
        parent->SetUIData({Engine::Value("HideSkillInfo")});
    }
}

// A press that already opened the description is not a tap, hence the `mHasShowSkillInfo` test.
// Cooldown and energy are asked of the agent again at this moment, because `mReady` dates from the
// last update.
void UIBattleActorItemHandler::OnSkillButtonClick(Engine::Handle<Engine::Node> /*node*/,
                                                  Engine::PointerEventData* /*data*/)
{
    if (m_actor == nullptr || !m_actor->AgentSkill || mHasShowSkillInfo || !mSkillData) {
        return;
    }
    const std::shared_ptr<PlayerSkillAgent> agent = m_actor->AgentSkill;
    if (agent->SkillIsInCoolDown(mSkillData->SkillID())) {
        return;
    }
    if (agent->SkillEnergyIsEnough(mSkillData->SkillID()) && InTurnBasedBattle()) {
        // The battle refuses when it cannot start it.
        Stage()->TurnBased()->UseActiveSkill(m_actor, mSkillData);
    }
}

void UIBattleActorItemHandler::RefreshPlayerSp(std::int32_t sp)
{
    if (mSkillData && mSkillData->useType() == e_type_skill_use_type::SP) {
        SetIsCostEnough(sp >= mSkillData->useConsume);
    }
}

void UIBattleActorItemHandler::RefreshPlayerHp(std::int32_t hp)
{
    if (mSkillData && mSkillData->useType() == e_type_skill_use_type::HP) {
        // Integer division rounds the cost down: a `useConsume` of 25000 becomes 2, so 2 HP is
        // enough.
        SetIsCostEnough(hp >= mSkillData->useConsume / 10000);
    }
}

void UIBattleActorItemHandler::CleanWhenBattleOver()
{
    StopGlow();
}

void UIBattleActorItemHandler::ShowBloodMask(bool show)
{
    VeltExtension::TrySetActive(BloodMask, show);
}

void UIBattleActorItemHandler::OnUpdate()
{
    if (m_actor == nullptr || !mSkillData) {
        return;
    }
    if (!InTurnBasedBattle()) {
        // `mHasClean` is a latch: the clean-up runs on the first update without a battle and not
        // on every later one.
        if (!mHasClean) {
            mHasClean = true;
            CleanWhenBattleOver();
        }
        return;
    }
    const bool dead = m_actor->IsDie();
    if (SkillIcon) {
        SkillIcon->SetIsGray(dead);
    }
    if (dead) {
        VeltExtension::TrySetActive(FXU_Shine02_pre, false);
        VeltExtension::TrySetActive(BloodZone, false);
        VeltExtension::TrySetActive(SkillActiveZone, false);
        // A hero who died while a skill ran would otherwise keep the button that the skill hid, and its column a gap.
        UpdateButton(false);
        return;
    }
    const float dt = Engine::Clock::Main().DeltaTime();
    UpdateBlood(dt);
    // Undoes what the dead branch above hid, so the HP bar comes back if the hero is alive again.
    VeltExtension::TrySetActive(BloodZone, true);
    if (SkillIconImage) {
        VeltExtension::TrySetActive(SkillIconImage->Owner(), true);
    }
    UpdateCooldown();
    // Must come before `UpdateButton`, which takes the `mReady` computed here.
    UpdateReadiness();
    UpdatePress(dt);
    UpdateButton(mReady);
    VeltExtension::TrySetActive(BanActiveSkillMask, m_actor->IsBanActiveSkill());
    if (CostValue) {
        CostValue->SetContent(std::to_string(mSkillData->useConsume / 1000));
    }
}

void UIBattleActorItemHandler::UpdateCooldown()
{
    if (!CDMask) {
        return;
    }
    const bool cooling = mSkillData->IsInCoolDown();
    VeltExtension::TrySetActive(CDMask->Owner(), cooling);
    if (cooling) {
        // The length is in milliseconds while the current value is in seconds: a length of 10000
        // gives 10, and a current value of 4 then fills 0.4 of the mask.
        const float total = static_cast<float>(mSkillData->CoolDown()) * 0.001f;
        // A skill without a cooldown length shows an empty mask instead of dividing by zero.
        CDMask->SetFillAmount(total > 0.0f ? mSkillData->CurCDInSecond() / total : 0.0f);
    }
}

// Dereferences `mSkillData` unchecked; it relies on `OnUpdate` having returned early when there is
// no skill.
bool UIBattleActorItemHandler::IsReady(std::int32_t sp) const
{
    return sp >= mSkillData->useConsume && !mSkillData->IsInCoolDown();
}

void UIBattleActorItemHandler::UpdateReadiness()
{
    const std::shared_ptr<StageManager> stage = Stage();
    // Without a stage or a controlling user the SP counts as 0, which leaves ready only a skill
    // that costs nothing.
    const std::int32_t sp = stage && stage->ControlUser() ? stage->ControlUser()->Sp() : 0;
    mReady = IsReady(sp);
    if (!mReady) {
        VeltExtension::TrySetActive(SkillActiveZone, false);
        hasShowFxActive = false;
        return;
    }
    VeltExtension::TrySetActive(SkillActiveZone, !m_actor->IsBanActiveSkill());
    // The glow plays once each time the skill turns from not ready to ready; the flag is cleared
    // above as soon as readiness is lost, which arms it for the next time.
    if (!hasShowFxActive) {
        hasShowFxActive = true;
        StartGlow();
    }
}

void UIBattleActorItemHandler::UpdatePress(float dt)
{
    if (!mIsPressSkillButton || mHasShowSkillInfo) {
        return;
    }
    mSkillButtonPressTime += dt;
    if (mSkillButtonPressTime < mTargetPressTime) {
        return;
    }
    // Set before the parent is told, so the description is requested once per press however long
    // the button is held.
    mHasShowSkillInfo = true;
    if (const UIHandler::Ptr parent = ParentHandler()) {
        parent->SetUIData({Engine::Value("ShowSkillInfo"), Engine::Value(GetUIObject()),
                           Engine::Value::FromObject(mSkillData->table)});
    }
}

void UIBattleActorItemHandler::UpdateButton(bool ready)
{
    const Engine::Handle<Engine::Node> button = ButtonSceneNode();
    if (!button) {
        return;
    }
    VeltExtension::TrySetActive(button, !isOnSkill);
    // `ButtonSkill` needs no test of its own, because `ButtonSceneNode` returns a node only when
    // it is set. The comparison skips the setter on frames where nothing changed.
    if (ButtonSkill->Interactable() != ready) {
        ButtonSkill->SetInteractable(ready);
    }
}

// The front bar jumps to the new ratio and the second one follows. Dropping from 100 to 60 of 100
// HP sets the target to 0.6, and the second bar then sinks from 1.0 at 0.3 a second, arriving
// after about 1.3 seconds.
void UIBattleActorItemHandler::UpdateBlood(float dt)
{
    const auto& data = m_actor->Data;
    if (!data || !BloodProgress) {
        return;
    }
    const std::int32_t hp = data->GetAttributeValue(EAttributeType::HP);
    const std::int32_t max = data->GetAttributeValue(EAttributeType::HPMax);
    // A zero maximum shows an empty bar instead of dividing by zero.
    const float ratio = max != 0 ? static_cast<float>(hp) / static_cast<float>(max) : 0.0f;
    // Read before the fill is overwritten; the trail logic below needs the old value to notice a
    // change.
    const float previous = BloodProgress->FillAmount();
    BloodProgress->SetFillAmount(ratio);

    // The whole low-HP warning, colour and effect included, depends on this component; a bar
    // without it keeps its look at any HP.
    if (const auto animation = BloodProgress->GetNode().GetComponent<Engine::TweenAnimation>()) {
        const float low = GetConfigKey<float>("LowHp", kDefaultLowHp);
        const bool playing = animation->Tween().IsPlaying();
        // The limit itself counts as low: with a maximum of 1000 and a setting of 0.3, the warning
        // is on at 300 HP.
        if (static_cast<float>(hp) <= static_cast<float>(max) * low) {
            BloodProgress->SetColor(UIUtility::HexToColor(kLowHpColour));
            if (BloodProgressExtens) {
                BloodProgressExtens->SetIsPureColor(true);
            }
            VeltExtension::TrySetActive(LowHpEffect, true);
            // Starts the tween only when it is idle, as this branch runs on every frame spent at
            // low HP.
            if (!playing) {
                animation->SetEnabled(true);
                animation->Play();
            }
        } else {
            BloodProgress->SetColor(glm::vec4(1.0f));
            if (BloodProgressExtens) {
                BloodProgressExtens->SetIsPureColor(false);
            }
            VeltExtension::TrySetActive(LowHpEffect, false);
            if (playing) {
                animation->Rewind();
                animation->Pause();
            }
        }
    }

    if (std::abs(previous - ratio) > kTrailThreshold) {
        // A new change during a running trail first snaps the second bar to the old target, so the
        // next trail starts where the last one should have ended.
        if (mIsPlayingBloodEffect && SecondBlood) {
            SecondBlood->SetFillAmount(mTargetProgress);
        }
        mTargetProgress = ratio;
        mIsPlayingBloodEffect = true;
    } else if (mIsPlayingBloodEffect && SecondBlood) {
        const float next = SecondBlood->FillAmount() - mBloodEffectSpeed * dt;
        // Stops exactly on the target instead of passing it. After a heal the target already lies
        // above the bar, so the bar jumps up to it in one step.
        if (mTargetProgress > next) {
            SecondBlood->SetFillAmount(mTargetProgress);
            mIsPlayingBloodEffect = false;
        } else {
            SecondBlood->SetFillAmount(next);
        }
    }
}

void UIBattleActorItemHandler::StartGlow()
{
    // Ends a glow still running, so that its delayed switch-off cannot cut the new one short.
    StopGlow();
    mShowActiveFX = StartRoutine(ShowActiveFx());
}

void UIBattleActorItemHandler::StopGlow()
{
    if (mShowActiveFX != 0) {
        StopRoutine(mShowActiveFX);
    }
    // Zero stands for no routine, which makes a repeated stop harmless.
    mShowActiveFX = 0;
}

Engine::Routine UIBattleActorItemHandler::ShowActiveFx()
{
    const Engine::Handle<Engine::Node> glow = FXU_Shine02_pre;
    if (!glow) {
        co_return;
    }
    glow->SetActive(true);
    const auto vfx = glow->GetComponent<VFXData>();
    // Without `VFXData` the wait is zero seconds.
    co_await Engine::WaitSeconds{vfx ? vfx->lifeTime : 0.0f};
    // Tested again because the node may have been destroyed during the wait.
    if (glow) {
        glow->SetActive(false);
    }
}
