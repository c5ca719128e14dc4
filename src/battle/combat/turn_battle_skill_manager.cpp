/*
 * Drives one active-skill interlude as a state machine that the owner advances through DoUpdate.
 * StartSkill records the attacker, skill and starting place, pauses battle time and enters target
 * selection, or goes straight to using the skill for a group attack. SetSkillTarget merely leaves
 * a choice behind, and the selection step picks it up on a later update. Cancelling, running out
 * of time and finishing normally all leave through OnSkillEnd, which undoes the pauses, the fog
 * and the move. mTime is shared: it counts down during selection and up during the closing wait.
 */
#include "battle/combat/turn_battle_skill_manager.h"

#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "battle/battle_timer.h"
#include "battle/combat/battle_skill.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "behaviour_tree/script_event/script_event_data.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "map/game_map_room.h"
#include "map/map_room_data.h"
#include "presentation/camera/camera_manager.h"
#include "screens/battle/ui_main_battle_handler.h"
#include "timeline/stage_drama.h"
#include "ui/ui_handler.h"
#include "ui/ui_manager.h"

namespace {

using Status = TurnBattleSkillManager::TurnBattleSkillStatus;

/// The events of a status as the turn-based event player reads them; empty for none.
ActionEventTrack TrackOf(const std::shared_ptr<const DataActionStatus>& status)
{
    if (!status) {
        return {};
    }
    // The aliasing shared_ptr points at the event list but owns the whole status, so the list
    // stays alive as long as the track does.
    return {std::shared_ptr<const ActionEventList>(status, &status->eventList), status->aniTime, status->id,
            status->name};
}

} // namespace

TurnBattleSkillManager::~TurnBattleSkillManager() = default;

void TurnBattleSkillManager::StartSkill(BaseActor* attacker, std::shared_ptr<BattleSkill> skill)
{
    // Returning before any member changes means nothing has been paused or darkened that would
    // need undoing.
    if (attacker == nullptr || !skill) {
        return;
    }
    mIsRunning = true;
    mAttacker = attacker;
    // The starting place must be saved now, because UseSkillStep moves the attacker and OnSkillEnd
    // restores these two values on every way out.
    mPosition = attacker->Position();
    mForward = attacker->Forward();
    mUseSkillDat = std::move(skill);
    mTargetActor = nullptr;
    mHasTarget = false;
    mTime = kSelectTargetTime;

    std::shared_ptr<const DataActionStatus> status;
    if (attacker->AgentState) {
        status = attacker->AgentState->GetActionByStatusID(mUseSkillDat->ActionStatusId());
    }
    // A missing status is logged but does not stop the interlude: TrackOf then hands the event
    // player an empty track.
    if (!status) {
        Debug::LogErrorFormat("技能对应的动编数据无法获取，技能Id={0}，ActionStatusId={1}", mUseSkillDat->SkillID(),
                              mUseSkillDat->ActionStatusId());
    }
    mNewActionEventAgent.Init(attacker, TrackOf(status), mUseSkillDat);

    // Dividing by 255 turns byte colours into fractions: 50 becomes about 0.196 and 30 about
    // 0.118.
    CameraManager::Instance().AddBulletFogEffect(glm::vec4(50.0f, 50.0f, 50.0f, 30.0f) / 255.0f, 5000.0f, 500.0f,
                                                 500.0f);
    if (UIMainBattleHandler* hud = Hud()) {
        hud->DestroyAttackShowSceneNode();
        hud->OnTurnBattleSkillStart();
    }
    // Pausing before the group-attack branch covers both routes; OnSkillEnd is what releases it.
    SetBattleTimePause(true);

    // A group attack opens no target screen and never pauses the speed-up. mTargetActor stays
    // null, and the skill is used on the next DoUpdate.
    if (mUseSkillDat->IsGroupAttack()) {
        mStatus = Status::UseSkill;
        return;
    }
    PauseSpeedup(true);
    if (UIMainBattleHandler* hud = Hud()) {
        hud->OnTurnBattleSelectTargetStart(mUseSkillDat->SkillTargetType());
    }
    // Set before the screen opens, since SetSkillTarget rejects a choice made in any other status.
    mStatus = Status::SelectTarget;
    OptionalActorList candidates;
    if (mBattle != nullptr) {
        candidates = mBattle->GetSkillTarget(attacker, mUseSkillDat->SkillTargetType());
    }
    Engine::ValueList data;
    Engine::ValueList list;
    for (BaseActor* candidate : candidates.value_or(ActorList{})) {
        // A null candidate stays in the list as a null object, so positions match what
        // GetSkillTarget returned. shared_from_this needs actors that a shared_ptr already owns.
        list.push_back(Engine::Value::FromObject(candidate != nullptr ? candidate->shared_from_this() : nullptr));
    }
    // The screen gets one argument that is itself a list: three candidates give a data list of
    // size one, holding a list of three.
    data.push_back(Engine::Value(std::move(list)));
    // The screen system hands the screen over before the call returns.
    UIManager::Instance().CreateAndShowUI(eUIType::UISelectTarget, [this, data](const UIHandler::Ptr& screen) {
        mSelectTargetUIHandler = screen;
        if (screen) {
            screen->SetUIData(data);
        }
    });
}

void TurnBattleSkillManager::DoUpdate(float deltaTime, std::int32_t deltaMilSec, float fixDeltaTime,
                                      std::int32_t fixedDeltaMilSec)
{
    // One status is handled per call, so a status set inside a step first runs on the next update.
    switch (mStatus) {
    case Status::None:
        return;
    case Status::SelectTarget:
        SelectTargetStep(deltaMilSec);
        return;
    case Status::UseSkill:
        UseSkillStep();
        return;
    case Status::PlayEvents:
        PlayEventsStep(deltaTime, deltaMilSec, fixDeltaTime, fixedDeltaMilSec);
        return;
    case Status::EndWait:
        // The wait starts from what the countdown left, so it usually ends at its first step.
        mTime += deltaMilSec;
        // A group attack still has the full 5000 here, so the first step passes 500 at once. If
        // the target was picked with 200 ms left, steps of 100 ms give 300, 400, 500, and the
        // third one ends the wait.
        if (mTime >= kEndWaitTime) {
            mTime = 0;
            mStatus = Status::Finish;
        }
        return;
    case Status::Finish:
        OnSkillEnd();
        return;
    }
}

// The time is shown first, then reduced, then tested, and only after that is a choice looked at.
// With 16 ms left and a step of 33 the time falls to -17, and the interlude closes even if a
// target was set just before.
void TurnBattleSkillManager::SelectTargetStep(std::int32_t deltaMilSec)
{
    SetCountdownVisible(true);
    if (UIMainBattleHandler* hud = Hud()) {
        hud->SetCountdownText(mTime);
    }
    // While the battle holds the selection time, the countdown is still redrawn but stands still.
    // Without a battle it keeps running.
    if (mBattle == nullptr || !mBattle->PauseSelectTargetTime) {
        mTime -= deltaMilSec;
    }
    if (mTime < 1) {
        // The aim closes unpaid: the player is told, or a skill he chose would seem to vanish.
        if (UIMainBattleHandler* hud = Hud()) {
            hud->OnTurnBattleSelectTargetTimeOut();
        }
        OnSkillEnd();
        return;
    }
    if (!mHasTarget) {
        return;
    }
    SetCountdownVisible(false);
    if (UIMainBattleHandler* hud = Hud()) {
        hud->OnTurnBattleSelectTargetEnd();
    }
    // Lifts the speed-up pause from StartSkill, so it covers target selection alone and not the
    // skill's events.
    PauseSpeedup(false);
    ClearSelectTargetEffect();
    if (mAttacker != nullptr) {
        // The later UseSkill call passes no target, so the choice is left in the attacker's AI
        // target before the status moves on.
        if (const std::shared_ptr<AIAgent> ai = mAttacker->AgentAI) {
            ai->aiTarget.SetTarget(mTargetActor);
        }
    }
    mStatus = Status::UseSkill;
}

void TurnBattleSkillManager::UseSkillStep()
{
    FogToWhite();
    StageManager* manager = mBattle != nullptr ? mBattle->GetStageManager() : nullptr;
    // Each link may be absent, from the room data to the stand point itself; the attacker then
    // uses the skill from where it stands.
    if (mBattle != nullptr && mBattle->mGameMapRoomData && mAttacker != nullptr) {
        if (MapRoomLogicData* logic = mBattle->mGameMapRoomData->LogicData()) {
            if (MapRoomDataForStandPoint* point = logic->GetPlayerStandPoint(kSkillStandPointId)) {
                mAttacker->SetPosition(point->Position());
                // The angle turns the fixed forward vector, not the attacker's present heading, so
                // the result does not depend on where it was looking.
                mAttacker->SetForward(VInt3::forward.RotateY(point->FaceAngle));
            }
        }
    }
    if (manager != nullptr) {
        // Recorded here rather than in StartSkill, so a cancelled or timed-out skill never enters
        // the list.
        manager->UseActiveSkillList.push_back(mUseSkillDat);
    }
    if (mAttacker != nullptr) {
        if (const std::shared_ptr<PlayerSkillAgent> skills = mAttacker->AgentSkill) {
            skills->UseSkill(mUseSkillDat->SkillID(), true, true);
        }
    }
    mStatus = Status::PlayEvents;
}

void TurnBattleSkillManager::PlayEventsStep(float deltaTime, std::int32_t deltaMilSec, float fixDeltaTime,
                                            std::int32_t fixedDeltaMilSec)
{
    mNewActionEventAgent.ProcessEventList(deltaTime, deltaMilSec, fixDeltaTime, fixedDeltaMilSec);
    if (!mNewActionEventAgent.IsFinish()) {
        return;
    }
    if (mAttacker != nullptr) {
        // The cast gives null when the attacker is not a BattleActor; the skill-end event is
        // raised all the same.
        auto* attacker = dynamic_cast<BattleActor*>(mAttacker);
        mAttacker->ExecuteScriptEvent(ScriptEventTriggerType::OnSkillEnd, attacker, nullptr, mUseSkillDat, nullptr,
                                      nullptr, nullptr);
    }
    mStatus = Status::EndWait;
}

// May run from any stage of the interlude, so it reverses everything StartSkill and UseSkillStep
// may have done without checking which of it happened.
void TurnBattleSkillManager::OnSkillEnd()
{
    mIsRunning = false;
    SetCountdownVisible(false);
    if (UIMainBattleHandler* hud = Hud()) {
        hud->OnTurnBattleSelectTargetEnd();
        hud->OnTurnBattleSkillEnd();
    }
    // From here SetSkillTarget refuses every call, so a choice made while the screen closes cannot
    // start this ending again.
    mStatus = Status::None;
    ClearSelectTargetEffect();
    if (mAttacker != nullptr) {
        mAttacker->SetPosition(mPosition);
        mAttacker->SetForward(mForward);
    }
    // Cleared only after the position and heading are restored, which still need the pointer.
    mAttacker = nullptr;
    mTargetActor = nullptr;
    mHasTarget = false;
    mNewActionEventAgent.Clear();
    FogToWhite();
    PauseSpeedup(false);
    SetBattleTimePause(false);
}

void TurnBattleSkillManager::SetSkillTarget(BaseActor* target)
{
    if (mStatus != Status::SelectTarget) {
        Debug::LogError("不在选择目标状态为什么会设置选择目标？mStatus={}", static_cast<std::int32_t>(mStatus));
        return;
    }
    // A null target ends the interlude inside this call, whereas a real one waits for the next
    // selection step.
    if (target == nullptr) {
        OnSkillEnd();
        return;
    }
    // A second choice before that step replaces the first.
    mTargetActor = target;
    mHasTarget = true;
}

void TurnBattleSkillManager::ClearSelectTargetEffect()
{
    if (mSelectTargetUIHandler) {
        // The member is emptied before Close, so a nested call finds nothing to close, while the
        // local pointer keeps the screen alive until Close returns.
        const std::shared_ptr<UIHandler> screen = std::move(mSelectTargetUIHandler);
        mSelectTargetUIHandler = nullptr;
        if (!screen->IsClose()) {
            screen->Close();
        }
    }
}

void TurnBattleSkillManager::FogToWhite() const
{
    CameraManager::Instance().AddBulletFogEffect(glm::vec4(1.0f), 0.0f, 500.0f, 500.0f);
}

void TurnBattleSkillManager::SetBattleTimePause(bool pause) const
{
    // The story stage also records it; cool-downs counted in ms stand still meanwhile.
    StageManager* manager = mBattle != nullptr ? mBattle->GetStageManager() : nullptr;
    // Exactly one of the two is told here: the story stage if there is one, otherwise the timer
    // directly.
    if (StageDrama* story = manager != nullptr ? manager->GetStageDrama() : nullptr) {
        story->SetIsBattleTimePause(pause);
    } else {
        BattleTimer::Instance().IsRealTimePause = pause;
    }
}

void TurnBattleSkillManager::SetCountdownVisible(bool visible) const
{
    if (UIMainBattleHandler* hud = Hud()) {
        hud->SetFunctionPanelVisible(ShowHideType::Countdown, visible);
    }
}

// Looked up afresh on each call, and borrowed from the stage manager: use the pointer at once and
// do not store it.
UIMainBattleHandler* TurnBattleSkillManager::Hud() const
{
    StageManager* manager = mBattle != nullptr ? mBattle->GetStageManager() : nullptr;
    return manager != nullptr ? manager->BattleUI().get() : nullptr;
}

void TurnBattleSkillManager::PauseSpeedup(bool pause) const
{
    if (mBattle != nullptr && mBattle->GetStageManager() != nullptr) {
        mBattle->GetStageManager()->PauseTurnBasedSpeedup(pause);
    }
}
