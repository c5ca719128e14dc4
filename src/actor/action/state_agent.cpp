/*
 * Drives an actor's actions as a state machine: a group supplies the statuses, and one status at a
 * time runs along a percent timeline. A transition swaps the status record, settles the running
 * skill and pushes the new flags to the movement, rotation and collision agents, but leaves a
 * reset pending. The next DoUpdate carries that reset out, then runs hit-stop, clock, delayed
 * interrupts, events, interrupts and the link to a following status, in that order. Nearly
 * everything reads the shared curActionData and actionGroupData, so a group has to be loaded
 * before a status can be entered.
 */
#include "actor/action/state_agent.h"

#include "actor/action/action_data.h"
#include "actor/action/action_manager.h"
#include "actor/action/interrupt_agent.h"
#include "actor/animation_agent.h"
#include "actor/base_actor.h"
#include "actor/event/action_event_agent.h"
#include "actor/event/attack_events.h"
#include "actor/event/base_event.h"
#include "actor/event/effect_agent.h"
#include "actor/motion/body_part_agent.h"
#include "actor/motion/i_move_component.h"
#include "actor/motion/obstruct_agent.h"
#include "actor/motion/rotate_agent.h"
#include "battle/combat/battle_skill.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "behaviour_tree/script_event/script_event_data.h"
#include "core/debug.h"
#include "core/math/int_math.h"
#include "emitter/fly_emitter_manager.h"
#include "map/path_move_agent.h"

#include <algorithm>

namespace {

constexpr std::int32_t HundredPercent = 100;
constexpr std::int32_t FinishedPercent = 200;

} // namespace

StateAgent::StateAgent(BaseActor* owner)
    : _owner(owner),
      interruptAgent(std::make_shared<InterruptAgent>(owner)),
      eventAgent(std::make_shared<ActionEventAgent>(owner))
{}

StateAgent::~StateAgent() = default;

void StateAgent::InitActionRoleData(std::int32_t roleId, std::int32_t groupId, std::int32_t statusId)
{
    // The role id has to be stored first, because ChangeActionGroup looks the group up by
    // actionRoleId.
    actionRoleId = roleId;
    actionGroupId = groupId;
    ChangeActionGroup(groupId);
    if (statusId > 0) {
        ChangeActionStatus(statusId, -1, true, true, false);
    }
    if (_owner != nullptr && curActionData) {
        if (const std::shared_ptr<AnimationAgent> animation = _owner->AgentAnimation) {
            animation->PlayAnimation(this);
        }
    }
}

void StateAgent::ChangeActionGroup(std::int32_t groupId)
{
    if (_owner == nullptr) {
        return;
    }
    std::shared_ptr<const DataActionGroup> group = ActionManager::Instance().GetActionGroup(actionRoleId, groupId);
    if (!group) {
        return;
    }
    FlyEmitterManager::Instance().CreateRoleEmitterData(actionRoleId, groupId);
    actionGroupId = groupId;
    actionGroupData = std::move(group);
    // Gravity is drawn before the attenuation; each draws only when its range is not a single value.
    curGroupGravity = actionGroupData->defaultGravity();
    // The curGroup values are only a store: ResetActionData copies them to the live ones at the
    // first step of each status.
    curYAttenuation = actionGroupData->yAttenuation;
    curGroupXZAttenuation = actionGroupData->XZAttenuation();
    curGroupImpactResistance_x = actionGroupData->impactResistance_x;
    curGroupImpactResistance_y = actionGroupData->impactResistance_y;
    curGroupImpactResistance_z = actionGroupData->impactResistance_z;
    // Percent and hundredths of a world unit become thousandths.
    _owner->SetModelScale(
        VInt3(actionGroupData->ScaleX * 10, actionGroupData->ScaleY * 10, actionGroupData->ScaleZ * 10));
    _owner->ModelOffset = VInt3(actionGroupData->ModelOffsetX * 10, actionGroupData->ModelOffsetY * 10,
                                actionGroupData->ModelOffsetZ * 10);
    // Entering Default through this overload counts as a direct change, not a link, so it breaks
    // the running skill and sets curSkillId to -1.
    ChangeActionStatus(ActionCommon::eActorStatusType::Default, -1);
    if (const std::shared_ptr<ObstructAgent> obstruct = _owner->AgentObstruct) {
        obstruct->SetObstructBoxMain(actionGroupData->obstructBoxMain);
    }
}

// Swaps the record, settles the old skill, applies the flags, rewinds the clock and only then uses
// the new skill. It plays no animation itself: mActionChange leaves that to ResetActionData at the
// next step.
void StateAgent::ChangeActionStatus(std::int32_t statusId, std::int32_t skillId, bool isUseEnergy, bool isTriggerScript,
                                    bool isDefaultLinkStatus)
{
    if (_owner == nullptr || !actionGroupData) {
        return;
    }
    // The lookup comes before any change, so an unknown status id leaves the current status, its
    // effects and its skill running.
    std::shared_ptr<const DataActionStatus> next = actionGroupData->GetActionData(statusId);
    if (!next) {
        return;
    }
    if (const std::shared_ptr<EffectAgent> effect = _owner->AgentEffect) {
        effect->ClearJUnitEffect();
    }
    std::shared_ptr<const DataActionStatus> previous = std::exchange(curActionData, std::move(next));
    ++changeStatusCounter;

    // A direct change breaks the skill under its old id before curSkillId takes the new one, which
    // is -1 when no skill comes with it.
    if (!isDefaultLinkStatus) {
        if (const std::shared_ptr<PlayerSkillAgent> skills = _owner->AgentSkill) {
            skills->BreakSkill(curSkillId);
        }
        curSkillId = skillId;
    } else if (curActionData->id == DefaultIdleId && curSkillId > 0) {
        // Links keep curSkillId, so a skill can span several statuses. If skill 7 links from a
        // first status to a second and then to 1000, it is still current in the second, and
        // OnSkillEnd is raised on entering 1000.
        BattleActor* attacker = dynamic_cast<BattleActor*>(_owner);
        const std::shared_ptr<PlayerSkillAgent> skills = _owner->AgentSkill;
        const std::shared_ptr<BattleSkill> skill = skills ? skills->GetSkillById(curSkillId) : nullptr;
        _owner->ExecuteScriptEvent(ScriptEventTriggerType::OnSkillEnd, attacker, nullptr, skill, nullptr, nullptr,
                                   nullptr);
        // Cleared after the event, so scripts run by it can still read the ended skill, and idling
        // again does not raise the event twice.
        curSkillId = 0;
    }

    ApplyStatusChange(previous);

    if (_owner != nullptr && interruptAgent) {
        interruptAgent->CleanDelayInterrupt();
    }
    // ResetActionData zeroes these too; doing it here keeps queries made before the next step from
    // seeing the old status's progress.
    curPecTimeKey = 0;
    actionTime = 0;
    mActionChange = true;
    isActionFinish = false;
    mCaptured = false;
    if (skillId != -1) {
        if (const std::shared_ptr<PlayerSkillAgent> skills = _owner->AgentSkill) {
            skills->UseSkill(skillId, isUseEnergy, isTriggerScript);
        }
    }
    if (!curActionData->IsNotCleanBullte()) {
        FlyEmitterManager::Instance().ClearEmitterBreak(_owner, false);
    }
}

// Needs a set _owner and curActionData, which ChangeActionStatus has checked. Flags and speeds are
// applied on every call, but the agents' boxes, turning and path settings only when the status id
// differs from the previous one.
void StateAgent::ApplyStatusChange(const std::shared_ptr<const DataActionStatus>& previous)
{
    const DataActionStatus& status = *curActionData;
    SetIsCanMove(status.IsCanMove());
    mIsCanRotate = status.IsCanRotate();
    mIsBattle = status.IsBattle();
    mIgnoreGravity = status.IsIgnoreGravity();
    ResetSpeed(status.IsResetSpeedY(), status.IsResetSpeedXZ());

    const std::shared_ptr<PathMoveAgent> pathMove = _owner->AgentPathMove;
    if (previous && previous->id == status.id) {
        ++mStatusLoopCount;
    } else {
        mStatusLoopCount = 0;
        if (const std::shared_ptr<BodyPartAgent> bodyPart = _owner->AgentBodyPart) {
            bodyPart->ResetHurtDefines(status.serverHurtBoxList);
        }
        if (const std::shared_ptr<ObstructAgent> obstruct = _owner->AgentObstruct) {
            obstruct->SetObstruct(status.obstructBox);
        }
        if (const std::shared_ptr<RotateAgent> rotate = _owner->AgentRotate) {
            rotate->Stop();
            rotate->SetRotateSpeed(status.turnSpeed);
        }
        if (pathMove) {
            // A path being walked survives the change only if the new status is itself a Move
            // status.
            if (pathMove->isMoving() && status.animatorStatus != ActionCommon::eAnimatorStatusType::Move) {
                pathMove->Stop(e_type_sync_moveStop::NormalStop, true);
            }
            pathMove->SetCanMove(mIsCanMove);
            pathMove->SetIsIgnoreBuildingBlock(status.IsIgnoreMapObstruct());
            pathMove->SetIsIgnoreRoleBlock(status.IsIgnoreRoleObstruct());
            pathMove->SetCanRotate(mIsCanRotate);
        }
    }
    mAniSpeedPer = AniSpeedPer();
    if (pathMove) {
        // moveSpeed is in hundredths, so 350 becomes the exact fraction 350/100, with no floating
        // point.
        pathMove->SetMoveSpeed(VFactor(status.moveSpeed, 100));
    }
}

// Translates a kind into the group's status id and makes a direct change. True means that an id
// was configured; the transition it calls reports nothing back.
bool StateAgent::ChangeActionStatus(ActionCommon::eActorStatusType type, std::int32_t skillId)
{
    if (!actionGroupData) {
        return false;
    }
    const DataActionGroup& group = *actionGroupData;
    std::int32_t statusId = 0;
    using ActionCommon::eActorStatusType;
    switch (type) {
    case eActorStatusType::Dizziness:
        statusId = group.dizzyStatusId;
        break;
    case eActorStatusType::Sleeping:
        statusId = group.SleepingStatusId;
        break;
    case eActorStatusType::Default:
        statusId = group.defaultStatusId;
        break;
    case eActorStatusType::Victory:
        statusId = group.victoryStatusId;
        break;
    case eActorStatusType::Fail:
        statusId = group.failStatusId;
        break;
    case eActorStatusType::Die:
        statusId = group.dieStatusId();
        break;
    case eActorStatusType::Resurgence:
        statusId = group.rebirthStatusId;
        break;
    case eActorStatusType::Run:
        statusId = group.runStatusId;
        break;
    default:
        return false;
    }
    if (statusId <= 0) {
        return false;
    }
    ChangeActionStatus(statusId, skillId, true, true, false);
    return true;
}

bool StateAgent::CheckHitActionChange(ActionCommon::eAttackType attackType)
{
    if (!curActionData || !actionGroupData) {
        return false;
    }
    // The reaction depends on the height class of the status being left, so it is looked up before
    // the change.
    const std::int32_t statusId = actionGroupData->HitReaction(curActionData->heightStatus, attackType);
    if (statusId == 0 || statusId == -1) {
        return false;
    }
    ChangeActionStatus(statusId, -1, true, true, false);
    return true;
}

// Returns to the saved role and group without removing the entry; PopActionStackData has to be
// called for that.
void StateAgent::RevertAction(std::int32_t statusId)
{
    const ActionStackData* top = PeekActionStackData();
    if (top == nullptr) {
        return;
    }
    // Copied because top points into stack_action, and a push or pop during the transition would
    // leave it dangling.
    const ActionStackData data = *top;
    InitActionRoleData(data.actionRoleId, data.actionGroupId, statusId);
}

void StateAgent::PushActionStackData(const ActionStackData* data)
{
    if (data != nullptr) {
        stack_action.push_back(*data);
    }
}

const ActionStackData* StateAgent::PeekActionStackData() const
{
    return stack_action.empty() ? nullptr : &stack_action.back();
}

void StateAgent::PopActionStackData()
{
    if (!stack_action.empty()) {
        stack_action.pop_back();
    }
}

void StateAgent::PushOwnActionStackData()
{
    if (actionRoleId > 0) {
        stack_action.push_back({actionRoleId, actionGroupId});
    }
}

void StateAgent::DoUpdate(float deltaTime, std::int32_t millisDeltaTime, float /*fixDeltaTime*/,
                          std::int32_t /*fixMillisDeltaTime*/)
{
    if (millisDeltaTime < 1) {
        return;
    }
    // The reset must precede the step, or the new status would start with the old one's hit flags
    // and event progress.
    if (mActionChange) {
        ResetActionData();
        mActionChange = false;
    }
    ProcessAction(deltaTime, millisDeltaTime);
}

void StateAgent::ResetActionData()
{
    if (!curActionData || _owner == nullptr) {
        return;
    }
    curPecTimeKey = 0;
    actionTime = 0;
    SpeedMinX = SpeedMinY = SpeedMinZ = SPEEDMIN;
    SpeedMaxX = SpeedMaxY = SpeedMaxZ = SPEEDMAX;
    mOnHighest = false;
    mIsHitTarget = false;
    mIsBeHit = false;
    mIsTouchWall = false;
    // Taken from the group's stored draw, so the statuses of one group start with the same gravity
    // until a group is loaded again.
    gravity = curGroupGravity;
    mXZAttenuation = curGroupXZAttenuation;
    mImpactResistance_x = curGroupImpactResistance_x;
    mImpactResistance_y = curGroupImpactResistance_y;
    mImpactResistance_z = curGroupImpactResistance_z;
    mIgnoreGravity = curActionData->IsIgnoreGravity();
    if (const std::shared_ptr<AnimationAgent> animation = _owner->AgentAnimation) {
        animation->PlayAnimation(this);
    }
    if (eventAgent) {
        eventAgent->Reset();
    }
}

// Advances the clock and turns it into a percent key. With 400 ms of animation and 200 ms of pose,
// 200 ms gives 50, 400 gives 100, 500 gives 150 and 600 or more gives 200.
void StateAgent::ProcessAction(float deltaTime, std::int32_t millisDeltaTime)
{
    if (!curActionData) {
        return;
    }
    // While a hit-stop runs, the status's time, events, interrupts and finish stand still.
    if (ProcessStraighting(millisDeltaTime)) {
        return;
    }
    actionTime += millisDeltaTime;
    const std::int32_t ani = CurActionAniTime();
    const std::int32_t pose = GetActionPoseTime();
    const std::int32_t total = ani + pose;
    // A zero length is not divided by: with ani 0 the clock, at least 1 ms on after a step from
    // DoUpdate, skips this branch, and with pose 0 the next range is empty.
    if (actionTime <= ani) {
        curPecTimeKey = static_cast<std::int32_t>(std::int64_t{actionTime} * HundredPercent / ani);
    } else if (actionTime < total) {
        curPecTimeKey =
            HundredPercent + static_cast<std::int32_t>(std::int64_t{actionTime - ani} * HundredPercent / pose);
    } else {
        curPecTimeKey = FinishedPercent;
    }
    isActionFinish = actionTime >= total;
    if (pose >= 1 && curPecTimeKey >= HundredPercent && _owner != nullptr) {
        if (const std::shared_ptr<AnimationAgent> animation = _owner->AgentAnimation) {
            animation->SetEnterPoseTime();
        }
    }
    // True from here or from ProcessInterrupt ends the step, because the percent key was worked
    // out for a status that may have been left.
    if (ProcessDelayInterrupt(millisDeltaTime)) {
        return;
    }
    // Events come before interrupts, so those due at this percent fire even when an interrupt then
    // ends the status.
    ProcessEvent(curPecTimeKey);
    if (ProcessInterrupt(deltaTime)) {
        return;
    }
    // The member is read afresh here: if an event has changed the status, the transition has
    // cleared it, and the new status is not linked away.
    if (isActionFinish) {
        ProcessActionFinish();
    }
}

// With 30 ms left and steps of 16, the first leaves 14, the second reaches -2 and ends the stop,
// yet both return true. The 2 ms of overshoot are not given to the action.
bool StateAgent::ProcessStraighting(std::int32_t& millisDeltaTime)
{
    if (mStraightTime < 1) {
        return false;
    }
    mStraightTime -= millisDeltaTime;
    if (mStraightTime <= 0 && _owner != nullptr) {
        if (const std::shared_ptr<AnimationAgent> animation = _owner->AgentAnimation) {
            animation->EndStaight();
        }
    }
    return true;
}

void StateAgent::ProcessActionFinish()
{
    // Without a link the status stays finished, and this is tried again each step until something
    // else changes the status.
    if (curActionData && curActionData->defaultLinkStatus > 0) {
        // The link flag keeps the current skill alive across the change; a status linked to itself
        // loops.
        ChangeActionStatus(curActionData->defaultLinkStatus, -1, true, true, true);
    }
}

void StateAgent::ProcessEvent(std::int32_t percent)
{
    if (const std::shared_ptr<ActionEventAgent> events = eventAgent; _owner != nullptr && events) {
        events->ProcessEventList(percent);
    }
}

bool StateAgent::ProcessInterrupt(float deltaTime)
{
    // The agent is copied: a status change inside its call must not free it under it.
    const std::shared_ptr<InterruptAgent> interrupts = interruptAgent;
    return _owner != nullptr && interrupts && interrupts->DoUpdate(deltaTime, false);
}

bool StateAgent::ProcessDelayInterrupt(std::int32_t millisDeltaTime)
{
    const std::shared_ptr<InterruptAgent> interrupts = interruptAgent;
    return _owner != nullptr && interrupts && interrupts->DoDelayInterrupt(millisDeltaTime);
}

void StateAgent::ResetInterruptList()
{
    if (_owner != nullptr && interruptAgent) {
        interruptAgent->CleanDelayInterrupt();
    }
}

std::int32_t StateAgent::ScaledTime(std::int32_t ms) const
{
    // A factor of 3/2 turns 400 ms into 600; a zero or negative factor leaves the time unscaled.
    // The product is formed in 64 bits to leave room for large numerators.
    if (mAniSpeedPer > 0) {
        return static_cast<std::int32_t>(IntMath::Divide(std::int64_t{ms} * mAniSpeedPer.nom, mAniSpeedPer.den));
    }
    return ms;
}

std::int32_t StateAgent::GetActionTotalTime() const
{
    return CurActionAniTime() + GetActionPoseTime();
}

std::int32_t StateAgent::CurActionAniTime() const
{
    return curActionData ? ScaledTime(curActionData->aniTime) : 0;
}

std::int32_t StateAgent::GetActionPoseTime() const
{
    return curActionData ? ScaledTime(curActionData->poseTime) : 0;
}

std::int32_t StateAgent::GetActionBlendTime() const
{
    return curActionData ? ScaledTime(curActionData->blendTime) : 0;
}

void StateAgent::SetStraightTime(std::int32_t time, std::int32_t percent)
{
    const std::shared_ptr<AnimationAgent> animation = _owner != nullptr ? _owner->AgentAnimation : nullptr;
    // A stop still running is closed first, so that the animation sees an end before the new
    // beginning. The new time replaces what was left and is not added to it.
    if (mStraightTime > 0 && animation) {
        mStaightPer = VFactor::one;
        animation->EndStaight();
    }
    // A straightModify of 50 halves a 100 ms stop to 50, and 0 removes it; fractions are cut off.
    if (actionGroupData) {
        time = static_cast<std::int32_t>(std::int64_t{time} * actionGroupData->straightModify / 100);
    }
    mStraightTime = time;
    if (time >= 1 && animation) {
        mStaightPer = VFactor(percent, 100);
        animation->BeginStaight(percent);
    }
}

std::int32_t StateAgent::StatusId() const
{
    return curActionData ? curActionData->id : 0;
}

std::int32_t StateAgent::CurActionMoveSpeed() const
{
    return curActionData ? curActionData->moveSpeed : 0;
}

std::shared_ptr<const DataActionStatus> StateAgent::GetActionByStatusID(std::int32_t statusId) const
{
    return actionGroupData ? actionGroupData->GetActionData(statusId) : nullptr;
}

std::int32_t StateAgent::CurActionLevel() const
{
    if (curActionData && curActionData->level != 0) {
        return curActionData->level;
    }
    return actionGroupData ? actionGroupData->groupActionLevel : 0;
}

ActionCommon::eHitToTurnType StateAgent::IsHitRotate() const
{
    // None means the status leaves the choice to its group, while No is an answer of its own and
    // stops the fallback.
    if (curActionData && curActionData->hitToTurnType != ActionCommon::eHitToTurnType::None) {
        return curActionData->hitToTurnType;
    }
    return actionGroupData ? actionGroupData->hitToTurnType : ActionCommon::eHitToTurnType::No;
}

// Tells the move component at once; the path agent learns the value only when ApplyStatusChange
// enters a different status.
void StateAgent::SetIsCanMove(bool value)
{
    mIsCanMove = value;
    if (const std::shared_ptr<IMoveComponent> motor = _owner != nullptr ? _owner->MoveComponent : nullptr) {
        motor->SetCanMove(value);
    }
}

bool StateAgent::IsAIControl() const
{
    // While the actor's AI tree exists and is neither paused nor super-paused.
    const std::shared_ptr<AIAgent> ai = _owner != nullptr ? _owner->AgentAI : nullptr;
    return ai != nullptr && ai->MainTree() != nullptr && !ai->IsPause() && !ai->IsSuperPause();
}

void StateAgent::SetHitTarget(BaseActor* target)
{
    if (_owner == nullptr || !_owner->AgentState) {
        return;
    }
    // Both marks last until the next ResetActionData of the actor that carries them.
    if (target != nullptr && target->AgentState) {
        target->AgentState->mIsBeHit = true;
    }
    mIsHitTarget = true;
}

std::int32_t StateAgent::GetCustomVar(std::int32_t index) const
{
    const auto found = customVarHash.find(index);
    return found != customVarHash.end() ? found->second : 0;
}

void StateAgent::SetDirectionWanted(const VInt3& direction, std::int32_t pressTime)
{
    _directionWanted = direction;
    if (pressTime > 0) {
        _directionPressTime = pressTime;
    }
}

// Resolves status, attack event and skill in turn, and a missing one logs and starts nothing. A
// count of 0 or less passes the checks but creates no emitter.
void StateAgent::DoAttackEvent(std::int32_t skillId, std::int32_t /*emitterId*/, std::int32_t count,
                               std::int32_t statusId)
{
    const std::shared_ptr<const DataActionStatus> status = GetActionByStatusID(statusId);
    if (!status) {
        Debug::LogError("产生攻击定义 状态不存在 roleId={} groupId={}  statusId={}:  skillId={}", actionRoleId,
                        actionGroupId, statusId, skillId);
        return;
    }
    const auto found = std::find_if(status->eventList.begin(), status->eventList.end(), [](const auto& event) {
        return event && event->type == ActionCommon::eEventType::AttackDefine;
    });
    const std::shared_ptr<const AttackEvent> attack =
        found != status->eventList.end() ? std::dynamic_pointer_cast<const AttackEvent>(*found) : nullptr;
    if (!attack) {
        Debug::LogError("发射器没状态 _atke == null");
        return;
    }
    const std::shared_ptr<PlayerSkillAgent> skills = _owner != nullptr ? _owner->AgentSkill : nullptr;
    const std::shared_ptr<BattleSkill> skill = skills ? skills->GetSkillById(skillId) : nullptr;
    if (!skill) {
        Debug::LogError("产生攻击定义 技能不存在 roleId={} groupId={}  statusId={}: skillId={}", actionRoleId,
                        actionGroupId, statusId, skillId);
        return;
    }
    BattleActor* attacker = dynamic_cast<BattleActor*>(_owner);
    FlyEmitterManager& emitters = FlyEmitterManager::Instance();
    for (std::int32_t i = 0; i < count; ++i) {
        // EmitterId is asked anew for each emitter, and the level is that of the status now
        // running, which need not be statusId.
        emitters.AddEmitter(skill, attacker, actionRoleId, actionGroupId, emitters.EmitterId(), attack,
                            CurActionLevel());
    }
}
