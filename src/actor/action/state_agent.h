#pragma once

#include "actor/action/action_common.h"
#include "actor/motion/action_move_state.h"
#include "core/math/vfactor.h"
#include "core/math/vint3.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class ActionEventAgent;
class BaseActor;
class InterruptAgent;
struct DataActionGroup;
struct DataActionStatus;

/// A saved role and group, for `RevertAction`.
struct ActionStackData {
    std::int32_t actionRoleId = 0;
    std::int32_t actionGroupId = 0;
};

/// The per-actor action state machine. It holds the current action group and status, advances the status on its
/// timeline (0..100 over the animation time, 100..200 over the pose time, exactly 200 once finished), fires the
/// status's events, lets the interrupt agent switch statuses, follows a finished status to its link, and applies
/// each status's flags. Every status change goes through `ChangeActionStatus`.
///
/// The action records belong to the action cache and are shared; the agent keeps the current group alive.
class StateAgent : public ActionMoveState {
public:
    static constexpr std::int32_t DefaultIdleId = 1000;
    static constexpr std::int32_t keyPressSpan = 500;

    explicit StateAgent(BaseActor* owner);
    ~StateAgent();
    StateAgent(const StateAgent&) = delete;
    StateAgent& operator=(const StateAgent&) = delete;

    // --- set-up and changes ---

    /// Enters the group of the role (through its Default status) and then `statusId` when above 0, and plays the
    /// animation at once.
    void InitActionRoleData(std::int32_t roleId, std::int32_t groupId, std::int32_t statusId);
    /// Switches to another group of the current role; a group that cannot be had keeps the current one.
    void ChangeActionGroup(std::int32_t groupId);
    /// The central transition. A status the group lacks, or no group or owner, changes nothing. Skill id -1: none.
    void ChangeActionStatus(std::int32_t statusId, std::int32_t skillId, bool isUseEnergy, bool isTriggerScript,
                            bool isDefaultLinkStatus);
    /// Changes to the status of a kind; false when the group has no status id for it.
    bool ChangeActionStatus(ActionCommon::eActorStatusType type, std::int32_t skillId);
    /// Changes to a drawn hit-reaction status of the current height; false when there is none.
    bool CheckHitActionChange(ActionCommon::eAttackType attackType);

    void RevertAction(std::int32_t statusId);
    void PushActionStackData(const ActionStackData* data);
    const ActionStackData* PeekActionStackData() const;
    void PopActionStackData();

    void ClearActionStackData() { stack_action.clear(); }

    void PushOwnActionStackData();

    void ReloadActionGroup() {}

    // --- per step ---

    /// One logic step; nothing for a step below 1 ms. The first step after a change resets the per-status values.
    void DoUpdate(float deltaTime, std::int32_t millisDeltaTime, float fixDeltaTime, std::int32_t fixMillisDeltaTime);
    void ResetActionData();
    void ProcessAction(float deltaTime, std::int32_t millisDeltaTime);
    /// Counts a running hit-stop down by the step, ending it on the animation when it runs out; true while it held
    /// this step, which then advances nothing else.
    bool ProcessStraighting(std::int32_t& millisDeltaTime);
    void ProcessActionFinish();
    void ProcessEvent(std::int32_t percent);
    bool ProcessInterrupt(float deltaTime);
    bool ProcessDelayInterrupt(std::int32_t millisDeltaTime);
    void ResetInterruptList();

    // --- timing, scaled by the status's animation speed factor ---

    std::int32_t GetActionTotalTime() const;
    std::int32_t CurActionAniTime() const;
    std::int32_t GetActionPoseTime() const;
    std::int32_t GetActionBlendTime() const;

    VFactor AniSpeedPer() const { return VFactor::one; }

    // --- hit-stop and velocities ---

    /// Starts a hit-stop of `time` ms (scaled by the group's `straightModify`) with the animation at `percent` %.
    void SetStraightTime(std::int32_t time, std::int32_t percent);

    bool IsInStraightTime() const { return mStraightTime > 0; }

    // ResetSpeed, ResetRush, SetRushVelocity, ProcessRushMove and SetExternVelocity come with the movement state.

    // --- queries ---

    const std::shared_ptr<const DataActionGroup>& CurActionGroup() const { return actionGroupData; }

    const std::shared_ptr<const DataActionStatus>& CurAction() const { return curActionData; }

    std::int32_t StatusId() const;
    std::int32_t CurActionMoveSpeed() const;
    std::shared_ptr<const DataActionStatus> GetActionByStatusID(std::int32_t statusId) const;
    /// The status's level, else the group's, else 0.
    std::int32_t CurActionLevel() const;
    /// The status's turn-on-hit rule, else the group's, else No.
    ActionCommon::eHitToTurnType IsHitRotate() const;

    bool IsCanMove() const { return mIsCanMove; }

    void SetIsCanMove(bool value);

    bool IsCanRotate() const { return mIsCanRotate; }

    void SetIsCanRotate(bool value) { mIsCanRotate = value; }

    bool IsBattle() const { return mIsBattle; }

    bool IsOnGround() const { return mIsOnGround; }

    bool IsMoving() const { return mIsMoving; }

    bool OnHighest() const { return mOnHighest; }

    bool IsHitTarget() const { return mIsHitTarget; }

    bool IsBeHit() const { return mIsBeHit; }

    bool IsTouchWall() const { return mIsTouchWall; }

    bool IsActionFinish() const { return isActionFinish; }

    bool IsAIControl() const;

    /// Always false: its setter ignores the value.
    bool IsBattleStatus() const { return is_battle_status; }

    void SetIsBattleStatus(bool /*value*/) {}

    /// Marks this actor as having hit, and `target` as having been hit, in their current statuses.
    void SetHitTarget(BaseActor* target);

    void SetCustomVar(std::int32_t index, std::int32_t value) { customVarHash[index] = value; }

    std::int32_t GetCustomVar(std::int32_t index) const;

    /// Stores the direction key's direction, and its press time when above 0.
    void SetDirectionWanted(const VInt3& direction, std::int32_t pressTime);

    /// Starts `count` emitters from the first attack event of the status `statusId`.
    void DoAttackEvent(std::int32_t skillId, std::int32_t emitterId, std::int32_t count, std::int32_t statusId);

    BaseActor* Owner() const { return _owner; }

    const std::shared_ptr<InterruptAgent>& GetInterruptAgent() const { return interruptAgent; }

    const std::shared_ptr<ActionEventAgent>& EventAgent() const { return eventAgent; }

    std::int32_t ActionTime() const { return actionTime; }

    std::int32_t CurPecTimeKey() const { return curPecTimeKey; }

    std::int32_t CurSkillId() const { return curSkillId; }

    std::int32_t ChangeStatusCounter() const { return changeStatusCounter; }

    std::int32_t StatusLoopCount() const { return mStatusLoopCount; }

    std::int32_t ActionRoleId() const { return actionRoleId; }

    std::int32_t ActionGroupId() const { return actionGroupId; }

    // --- the status's own timing (the movement state is the base) ---

    std::int32_t mStraightTime = 0;
    VFactor mStaightPer = VFactor::one;
    VFactor mAniSpeedPer = VFactor::one;
    bool mIsOnGround = false;
    bool mIsMoving = false;
    bool mIsHitTarget = false;
    bool mIsBeHit = false;
    VInt3 _directionWanted;
    std::int32_t _directionPressTime = 0;

private:
    std::int32_t ScaledTime(std::int32_t ms) const;
    void ApplyStatusChange(const std::shared_ptr<const DataActionStatus>& previous);

    BaseActor* _owner = nullptr;
    std::shared_ptr<InterruptAgent> interruptAgent;
    std::shared_ptr<ActionEventAgent> eventAgent;
    std::shared_ptr<const DataActionGroup> actionGroupData;
    std::shared_ptr<const DataActionStatus> curActionData;
    std::int32_t changeStatusCounter = 0;
    std::int32_t curSkillId = 0;
    std::int32_t actionRoleId = 0;
    std::int32_t actionGroupId = 0;
    std::vector<ActionStackData> stack_action;
    bool mActionChange = false;
    std::int32_t actionTime = 0;
    bool isActionFinish = false;
    std::int32_t curPecTimeKey = 0;
    bool mIsCanMove = true;
    bool mIsCanRotate = true;
    bool mIsBattle = true;
    std::int32_t mStatusLoopCount = 0;
    bool is_battle_status = false;
    std::unordered_map<std::int32_t, std::int32_t> customVarHash;
};
