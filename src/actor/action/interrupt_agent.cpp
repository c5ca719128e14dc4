/*
 * Decides when an actor leaves its current status and carries out the change. A walk takes the
 * status's interrupts in list order, filters them by time window and skill, then tests their
 * condition groups; the first to pass runs at once or is parked with a countdown that
 * DoDelayInterrupt works off. The parked interrupt and the probability roll are kept between
 * calls, and CleanDelayInterrupt resets both. Conditions read the owner's agents or the actors of
 * a camp in the stage, and a camp check fails when there is no stage.
 */
#include "actor/action/interrupt_agent.h"

#include "actor/action/action_random.h"
#include "actor/action/key_agent.h"
#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "actor/motion/action_move_agent.h"
#include "actor/motion/i_move_component.h"
#include "actor/motion/rotate_agent.h"
#include "battle/combat/battle_skill.h"
#include "battle/combat/buff.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "map/path_move_agent.h"

namespace {

using ActionCommon::eLogicOperate;

// A roll lies in 0 to 99, so on a fresh roll a probability of 100 holds for certain and a
// probability of 1 only for a roll of 0.
constexpr std::int32_t RollRange = 100;

// The other-condition bits in the order they are tested.
constexpr std::int32_t OtherBitOrder[] = {
    DataActionInterrupt::interrupt_OnGround,         DataActionInterrupt::interrupt_TouchWall,
    DataActionInterrupt::interrupt_DonePlay,         DataActionInterrupt::interrupt_Die,
    DataActionInterrupt::interrupt_HitTarget,        DataActionInterrupt::interrupt_BeHit,
    DataActionInterrupt::interrupt_AtHighestPoint,   DataActionInterrupt::interrupt_DoneTurnAround,
    DataActionInterrupt::interrupt_DoneMoveToTarget, DataActionInterrupt::interrupt_TurnLeft,
    DataActionInterrupt::interrupt_TurnRight,        DataActionInterrupt::interrupt_NotAIControl,
    DataActionInterrupt::interrupt_AIControl,        DataActionInterrupt::interrupt_BattleArea,
    DataActionInterrupt::interrupt_SafeArea,
};

// A list of conditions cut into runs after each Or: the group holds when one run holds throughout.
template <typename Condition, typename Test>
bool AnyRunHolds(const std::vector<Condition>& list, Test&& test)
{
    // With conditions A (And), B (Or), C (And) the runs are [A, B] and [C], because the joiner
    // stored in a condition links it to the one after it. An empty list has no run and gives
    // false.
    bool runHolds = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Condition& condition = list[i];
        // Once a run has failed, its remaining conditions are not tested, but the loop still
        // visits them to find where the run ends.
        if (runHolds && !test(condition)) {
            runHolds = false;
        }
        // The last condition closes its run whatever its joiner says; otherwise a list without a
        // final Or would never be answered.
        const bool runEnds = condition.condition == eLogicOperate::Or || i + 1 == list.size();
        if (runEnds) {
            if (runHolds) {
                return true;
            }
            runHolds = true;
        }
    }
    return false;
}

// Anything but Teammate maps to Enemy, so callers must deal with Self first, as the target
// switches below do.
e_type_camp CampOf(ActionCommon::eTargetType type)
{
    return type == ActionCommon::eTargetType::Teammate ? e_type_camp::Teammate : e_type_camp::Enemy;
}

// The actors of a camp relative to `owner` in `stage`, or none without a stage.
OptionalActorList CampActors(const StageBase* stage, BaseActor* owner, ActionCommon::eTargetType type)
{
    return stage != nullptr ? stage->GetAllTargetByCamp(owner, CampOf(type)) : std::nullopt;
}

// The actors of a camp relative to `owner` in the stage manager's current stage, or none without a running stage.
OptionalActorList CampActors(BaseActor* owner, ActionCommon::eTargetType type)
{
    const std::shared_ptr<StageManager>& manager = Global::GlobalStageManager();
    return CampActors(manager ? manager->CurrentStage() : nullptr, owner, type);
}

} // namespace

// The frame time plays no part here: the state agent already knows how far the status has run, and
// that position is what the interrupt windows are compared with.
bool InterruptAgent::DoUpdate(float /*deltaTime*/, bool isFromeKeyAgent)
{
    if (_owner == nullptr || !_owner->AgentState) {
        return false;
    }
    return CheckInterruptList(_owner->AgentState->CurPecTimeKey(), isFromeKeyAgent);
}

// List order is priority, since the walk stops at the first interrupt that passes. True means one
// was accepted, which includes one that was only parked for later.
bool InterruptAgent::CheckInterruptList(std::int32_t pecTime, bool isFromeKeyAgent)
{
    // A parked interrupt that may not be replaced blocks the whole walk, so nothing can overtake
    // it before its countdown ends.
    if (IsHasDelayInterrupt(isFromeKeyAgent)) {
        return false;
    }
    if (_owner == nullptr || !_owner->AgentState) {
        return false;
    }
    // The status is held for the walk: a change made by the interrupt leaves its list alive until the walk ends.
    const std::shared_ptr<const DataActionStatus> status = _owner->AgentState->CurAction();
    if (!status) {
        return false;
    }
    for (const std::shared_ptr<const DataActionInterrupt>& interrupt : status->interruptList) {
        // The parked interrupt is passed over while others may still replace it. Without this it
        // could match again, be parked anew and end the walk before the later entries get their
        // turn.
        if (interrupt == _interrupt) {
            continue;
        }
        // Both ends belong to the window: one from 20 to 60 accepts 20 and 60 and refuses 61.
        if (pecTime < interrupt->timeQuantumStart || pecTime > interrupt->timeQuantumEnd) {
            continue;
        }
        // A skill id below 1 means the interrupt is tied to no skill and skips these tests. With a
        // skill, an owner without a skill agent cannot take the interrupt.
        if (interrupt->skillId >= 1) {
            const std::shared_ptr<PlayerSkillAgent> skills = _owner->AgentSkill;
            if (!skills || !skills->CheckSkill(interrupt->skillId)) {
                continue;
            }
            // Cooldown and energy are looked at only on request; without the flag, passing
            // CheckSkill is enough.
            if (interrupt->isCheckCD &&
                (skills->SkillIsInCoolDown(interrupt->skillId) || !skills->SkillEnergyIsEnough(interrupt->skillId))) {
                continue;
            }
        }
        // This comes after the cheaper filters for a reason beyond speed: the check may draw the
        // probability roll or use up part of it, and an interrupt outside its window must do
        // neither.
        if (!CheckInterrupt(interrupt.get(), isFromeKeyAgent)) {
            continue;
        }
        DistinguishInterrupt(interrupt);
        return true;
    }
    return false;
}

// Up to five groups are tested in a fixed order: keys, other conditions, environment, buffs,
// skills. With isNeedSatisfyAll the first failing group ends the check with false; without it the
// first holding group ends it with true. The order matters because a key group that settles the
// answer leaves the probability roll untouched.
bool InterruptAgent::CheckInterrupt(const DataActionInterrupt* interrupt, bool isFromeKeyAgent)
{
    if (interrupt == nullptr || _owner == nullptr || !_owner->AgentState || !_owner->AgentState->CurAction()) {
        return false;
    }
    const bool all = interrupt->isNeedSatisfyAll;
    std::int32_t held = 0;
    // Separates an interrupt whose groups all failed from one that has no group at all, which is
    // reported as a data error at the end.
    bool present = false;
    // A group's answer: true or false ends the check at once, none goes on.
    const auto group = [&](bool holds) -> std::optional<bool> {
        present = true;
        if (holds) {
            if (!all) {
                return true;
            }
            ++held;
        } else if (all) {
            return false;
        }
        return std::nullopt;
    };

    if (!interrupt->keyConditions.empty()) {
        if (const auto answer = group(
                CheckKeyList(interrupt->keyConditions, interrupt->skillId, interrupt->isCheckCD, isFromeKeyAgent))) {
            return *answer;
        }
    } else if (isFromeKeyAgent) {
        // A key press or release fires only interrupts that have key conditions.
        return false;
    }

    // The bits and the probability together count as a single group: 1 holds, -1 fails, and 0
    // means the interrupt has neither, so the group is left out.
    const std::int32_t other = CheckOtherCondition(*interrupt);
    if (other == 1 || other == -1) {
        if (const auto answer = group(other == 1)) {
            return *answer;
        }
    } else if (other != 0) {
        Debug::LogError("<------检查其他条件时出错了---->");
    }

    if (!interrupt->envConditions.empty()) {
        if (const auto answer = group(CheckEnvConditions(interrupt->envConditions))) {
            return *answer;
        }
    }
    if (!interrupt->buffConditions.empty()) {
        if (const auto answer = group(CheckBuffConditions(interrupt->buffConditions))) {
            return *answer;
        }
    }
    if (!interrupt->skillConditions.empty()) {
        if (const auto answer = group(CheckSkillConditions(interrupt->skillConditions))) {
            return *answer;
        }
    }

    if (!present) {
        const DataActionStatus& status = *_owner->AgentState->CurAction();
        Debug::LogError(" 中断: {} 条件为空，请检查。归属于状态：{} {}", interrupt->name, status.name, status.id);
        return false;
    }
    // When all groups are required, getting here means each present one held. When one is enough,
    // a holding group would have returned already, so the answer is false.
    return all && held > 0;
}

// A delay of 1 to 100 is a percentage of the animation time; above 100, the part over 100 is a
// percentage of the status's total time. With an animation time of 800, a delay of 50 gives the
// target 400, and at action time 250 the interrupt is parked for 150. With a total time of 2000, a
// delay of 150 gives the target 1000. A delay of 0 or a target already reached runs the interrupt
// at once.
void InterruptAgent::DistinguishInterrupt(const std::shared_ptr<const DataActionInterrupt>& interrupt)
{
    if (interrupt->delay > 0 && _owner != nullptr && _owner->AgentState) {
        const StateAgent& state = *_owner->AgentState;
        const bool ofAnimation = interrupt->delay <= 100;
        const std::int64_t base = ofAnimation ? state.CurActionAniTime() : state.GetActionTotalTime();
        const std::int64_t share = ofAnimation ? interrupt->delay : interrupt->delay - 100;
        // Multiplying before dividing keeps the precision, and the 64-bit operands keep the
        // product from overflowing.
        const auto target = static_cast<std::int32_t>(share * base / 100);
        if (state.ActionTime() < target) {
            delayTime = target - state.ActionTime();
            existDelayInterruptToCheck = true;
            // Overwrites any interrupt parked earlier; the walk reaches this point only if that
            // one was replaceable or the slot was empty.
            _interrupt = interrupt;
            return;
        }
    }
    DoInterrupt(interrupt);
}

void InterruptAgent::DoInterrupt(const std::shared_ptr<const DataActionInterrupt>& interrupt)
{
    if (!interrupt) {
        Debug::LogError("[中断为空] --->  DoInterrup（）");
        return;
    }
    if (_owner == nullptr) {
        return;
    }
    // The local copy keeps the state agent alive through the status change, even if the owner lets
    // go of it meanwhile.
    const std::shared_ptr<StateAgent> state = _owner->AgentState;
    if (!state) {
        Debug::LogError("[中断目标不存在] --->  DoInterrup（）");
        return;
    }
    state->ChangeActionStatus(interrupt->targetStatus, interrupt->skillId, interrupt->isUseEnergy,
                              interrupt->isTriggerScript, false);
}

// Counts the parked interrupt down and runs it when less than 1 remains: 150 with steps of 100 and
// 60 goes to 50, then to -10, and fires. Its conditions are not tested again at that point. True
// is returned only on the call that fires.
bool InterruptAgent::DoDelayInterrupt(std::int32_t millisDeltaTime)
{
    if (!_interrupt || !existDelayInterruptToCheck) {
        return false;
    }
    delayTime -= millisDeltaTime;
    if (delayTime >= 1) {
        return false;
    }
    delayTime = 0;
    // The slot and its flag are emptied before the change runs, so an interrupt parked during the
    // change is not wiped out afterwards.
    existDelayInterruptToCheck = false;
    // The change clears the pending slot; the copy keeps the record for the call.
    const std::shared_ptr<const DataActionInterrupt> pending = std::exchange(_interrupt, nullptr);
    DoInterrupt(pending);
    return true;
}

// Besides the parked interrupt this discards the probability roll, so the next interrupt with a
// probability draws a new one.
void InterruptAgent::CleanDelayInterrupt()
{
    existDelayInterruptToCheck = false;
    delayTime = 0;
    _interrupt.reset();
    probability = 0;
    isCheckProbability = false;
}

bool InterruptAgent::IsHasDelayInterrupt(bool /*isFromeKeyAgent*/) const
{
    return _interrupt && !_interrupt->isCanReplace;
}

// Every listed key must hold; key conditions have no Or. An empty list would pass, but
// CheckInterrupt calls this only for a list with entries.
bool InterruptAgent::CheckKeyList(const std::vector<KeyCondition>& keyList, std::int32_t skillId, bool /*isCheckCD*/,
                                  bool isFromeKeyAgent)
{
    if (_owner == nullptr || !_owner->AgentKey) {
        return false;
    }
    for (const KeyCondition& condition : keyList) {
        if (!CheckKey(condition.type, condition.code, skillId, isFromeKeyAgent)) {
            return false;
        }
    }
    return true;
}

bool InterruptAgent::CheckKey(ActionCommon::eInputType type, ActionCommon::eInputOperation code, std::int32_t skillId,
                              bool isFromeKeyAgent)
{
    const std::shared_ptr<KeyAgent> keys = _owner != nullptr ? _owner->AgentKey : nullptr;
    if (!keys) {
        return false;
    }
    const KeyAndAction* key = keys->Key(GetKeyId(code));
    if (key == nullptr) {
        return false;
    }
    // A skill id of 0 skips the test, and so does an owner without a skill agent.
    if (const std::shared_ptr<PlayerSkillAgent> skills = _owner->AgentSkill;
        skillId != 0 && skills && !skills->CheckSkill(skillId)) {
        return false;
    }
    using ActionCommon::eInputType;
    // Press, DoublePressed and Release react to the moment of a key event: they need a time of
    // exactly zero and a call coming from the key agent. The other types can also hold during an
    // ordinary update.
    switch (type) {
    case eInputType::Press:
        return key->pressTime == 0.0f && key->_keyPress && isFromeKeyAgent;
    case eInputType::DoublePressed:
        return key->pressTime == 0.0f && key->pressCount == 2 && isFromeKeyAgent;
    case eInputType::Release:
        return key->releaseTime == 0.0f && !key->_keyPress && isFromeKeyAgent;
    // Pressing begins only beyond ClickTime, while Click accepts a press time up to and including
    // it, so the two split the press duration without overlap.
    case eInputType::Pressing:
        return key->_keyPress && key->pressTime > KeyAndAction::ClickTime;
    case eInputType::Releasing:
        return !key->_keyPress;
    case eInputType::Click:
        return key->pressTime <= KeyAndAction::ClickTime && key->releaseTime == 0.0f;
    case eInputType::DoubleClick:
        return key->doubleClick && key->releaseTime == 0.0f;
    }
    Debug::LogError("按键类型不存在 {}", static_cast<std::int32_t>(type));
    return false;
}

// Move is the only operation with a key; any other is logged and yields -1.
std::int32_t InterruptAgent::GetKeyId(ActionCommon::eInputOperation code) const
{
    if (code == ActionCommon::eInputOperation::Move) {
        return moveKeyId;
    }
    Debug::LogError("不存在的按键类型{}", static_cast<std::int32_t>(code));
    return -1;
}

// Applies the interrupt's own all-or-any rule inside this group as well. With all required, the
// first failing bit returns -1 before the probability is reached, so no roll is drawn or used up.
std::int32_t InterruptAgent::CheckOtherCondition(const DataActionInterrupt& interrupt)
{
    const bool all = interrupt.isNeedSatisfyAll;
    std::int32_t held = 0;
    bool tested = false;
    for (const std::int32_t bit : OtherBitOrder) {
        if (!interrupt.HasBit(bit)) {
            continue;
        }
        tested = true;
        if (CheckOtherBit(bit)) {
            if (!all) {
                return 1;
            }
            ++held;
        } else if (all) {
            return -1;
        }
    }
    if (interrupt.probability > 0) {
        tested = true;
        // One roll a status, shared in list order: each failing interrupt uses up its share.
        if (!isCheckProbability) {
            probability = ActionRandom::Random(0, RollRange);
            isCheckProbability = true;
        }
        // A roll of 45 against a probability of 30 fails and leaves 15; a following interrupt with
        // 20 then holds, as 15 is below 20. Success leaves 0, which is below any positive
        // probability tested before the next reset.
        if (probability < interrupt.probability) {
            probability = 0;
            if (!all) {
                return 1;
            }
            ++held;
        } else {
            probability -= interrupt.probability;
            if (all) {
                return -1;
            }
        }
    }
    if (held > 0) {
        return 1;
    }
    // With all required, a failure has returned earlier, so -1 here means that any one condition
    // would have been enough and none held.
    return tested ? -1 : 0;
}

// Reads the owner without a null test and relies on CheckInterrupt having made it. A missing agent
// is logged and counts as a bit that does not hold.
bool InterruptAgent::CheckOtherBit(std::int32_t bit)
{
    const std::shared_ptr<StateAgent> state = _owner->AgentState;
    const auto needState = [&]() {
        if (!state) {
            Debug::LogError("CheckOtherCondition() , _owner.AgentState is null");
        }
        return state != nullptr;
    };
    const auto needRotate = [&]() {
        if (!_owner->AgentRotate) {
            Debug::LogError("CheckOtherCondition() ,_owner._rotateAgent is null");
            return false;
        }
        return true;
    };
    switch (bit) {
    case DataActionInterrupt::interrupt_OnGround:
        return _owner->OnGround();
    case DataActionInterrupt::interrupt_TouchWall:
        return needState() && state->IsTouchWall();
    case DataActionInterrupt::interrupt_DonePlay:
        // Holds while the status has NOT finished; action files rely on it.
        return needState() && !state->IsActionFinish();
    case DataActionInterrupt::interrupt_Die:
        return _owner->IsDie();
    case DataActionInterrupt::interrupt_HitTarget:
        return needState() && state->IsHitTarget();
    case DataActionInterrupt::interrupt_BeHit:
        return needState() && state->IsBeHit();
    case DataActionInterrupt::interrupt_AtHighestPoint:
        return needState() && state->OnHighest();
    case DataActionInterrupt::interrupt_DoneTurnAround:
    case DataActionInterrupt::interrupt_TurnLeft:
    case DataActionInterrupt::interrupt_TurnRight:
        if (!needRotate()) {
            return false;
        }
        switch (bit) {
        case DataActionInterrupt::interrupt_DoneTurnAround:
            return _owner->AgentRotate->IsDone();
        case DataActionInterrupt::interrupt_TurnLeft:
            return _owner->AgentRotate->IsTurnLeft();
        default:
            return _owner->AgentRotate->IsTurnRight();
        }
    case DataActionInterrupt::interrupt_DoneMoveToTarget:
        if (!_owner->AgentPathMove) {
            Debug::LogError("CheckOtherCondition() ,_owner._pathMoveAgent is null");
            return false;
        }
        // Holds whenever the path agent reports no movement; nothing here checks that a target was
        // reached.
        return !_owner->AgentPathMove->isMoving();
    case DataActionInterrupt::interrupt_NotAIControl:
        // Needing the state first means that without a state agent this bit fails just like its
        // opposite, rather than passing through the negation. The battle and safe area bits work
        // the same way.
        return needState() && !state->IsAIControl();
    case DataActionInterrupt::interrupt_AIControl:
        return needState() && state->IsAIControl();
    case DataActionInterrupt::interrupt_BattleArea:
        return needState() && state->IsBattleStatus();
    case DataActionInterrupt::interrupt_SafeArea:
        return needState() && !state->IsBattleStatus();
    default:
        return false;
    }
}

bool InterruptAgent::CheckEnvConditions(const std::vector<EnvCondition>& list)
{
    return AnyRunHolds(list, [&](const EnvCondition& condition) { return CheckAEnvCondition(&condition); });
}

// For a camp one matching actor is enough; no stage, no actor list or an empty list gives false.
bool InterruptAgent::CheckAEnvCondition(const EnvCondition* condition)
{
    if (condition == nullptr) {
        Debug::LogError("envCondition is null");
        return false;
    }
    using ActionCommon::eTargetType;
    switch (condition->type) {
    case eTargetType::Self:
        return CheckEvnConditionBaseAttribute(_owner, *condition, true);
    case eTargetType::Teammate:
    case eTargetType::Enemy: {
        const OptionalActorList actors = CampActors(_owner, condition->type);
        if (!actors) {
            return false;
        }
        for (BaseActor* actor : *actors) {
            if (actor != nullptr && CheckEvnConditionBaseAttribute(actor, *condition, false)) {
                return true;
            }
        }
        return false;
    }
    }
    Debug::LogError("不存在的  envCondition.type {}", static_cast<std::int32_t>(condition->type));
    return false;
}

bool InterruptAgent::CheckEvnConditionBaseAttribute(BaseActor* unit, const EnvCondition& condition, bool isSelf)
{
    if (unit == nullptr || !unit->AgentState) {
        Debug::LogError("unit._dataAgent or  unit.AgentState is null");
        return false;
    }
    const StateAgent& state = *unit->AgentState;
    using ActionCommon::eBaseAttribute;
    switch (condition.baseAttribute) {
    // The attribute value is a percentage of the maximum, compared by cross-multiplying so that no
    // fraction is lost. HP 305 of 1000 against 30 compares 30500 with 30000 and counts as greater,
    // where a division would round it to equal.
    case eBaseAttribute::Health:
        // In 64 bits: a 32-bit HP x 100 wraps for large pools and inverts the test.
        return CompareBaseAttribute(std::int64_t{unit->HP()} * 100, condition.moreOrLess,
                                    std::int64_t{unit->MaxHP()} * condition.attributeValue);
    case eBaseAttribute::CustomVariable:
        return CompareBaseAttribute(state.GetCustomVar(condition.attributeId), condition.moreOrLess,
                                    condition.attributeValue);
    // Only meaningful for the owner itself: in a camp check isSelf is false, so this attribute
    // never holds there.
    case eBaseAttribute::StatusLoopCount:
        return isSelf && _owner->AgentState &&
               CompareBaseAttribute(_owner->AgentState->StatusLoopCount(), condition.moreOrLess,
                                    condition.attributeValue);
    case eBaseAttribute::DetectSpeed:
        return unit->AgentActionMove && CompareBaseAttribute(unit->AgentActionMove->CurMoveSpeed, condition.moreOrLess,
                                                             condition.attributeValue);
    // Holds only once the state agent reports the highest point. A vertical velocity of -259 gives
    // 25, and an upward 50 gives -5.
    case eBaseAttribute::DetectVerticalSpeed: {
        if (!unit->MoveComponent || !unit->AgentState || !unit->AgentState->OnHighest()) {
            return false;
        }
        // A falling speed: the motor's downward velocity in tenths, truncated toward zero.
        const std::int64_t falling = -std::int64_t{unit->MoveComponent->GetVelocity().y} / 10;
        // Dividing a negated 32-bit velocity by 10 always fits 32 bits again, so the cast loses
        // nothing.
        return CompareBaseAttribute(static_cast<std::int32_t>(falling), condition.moreOrLess, condition.attributeValue);
    }
    }
    Debug::LogError("不存在的  ActionCommon.eBaseAttribute {}", static_cast<std::int32_t>(condition.baseAttribute));
    return false;
}

// A plain And over the list: unlike the environment and skill lists, a buff condition cannot start
// a new run.
bool InterruptAgent::CheckBuffConditions(const std::vector<BuffCondition>& list)
{
    for (const BuffCondition& condition : list) {
        if (!CheckABuffCondition(&condition)) {
            return false;
        }
    }
    return true;
}

bool InterruptAgent::CheckABuffCondition(const BuffCondition* condition)
{
    if (condition == nullptr) {
        Debug::LogError("buffCondition is null");
        return false;
    }
    // Turns the existence choice into the answer that CheckBuffAttribute has to give, so one
    // comparison serves both choices.
    const bool wanted = condition->isExist == ActionCommon::eIsExist::exist;
    using ActionCommon::eTargetType;
    switch (condition->type) {
    case eTargetType::Self:
        return CheckBuffAttribute(_owner, *condition) == wanted;
    case eTargetType::Teammate:
    case eTargetType::Enemy: {
        const OptionalActorList actors = CampActors(_owner, condition->type);
        if (!actors) {
            return false;
        }
        // One matching actor decides, so with notExist the condition holds as soon as one listed
        // actor lacks the buff, even if another has it.
        for (BaseActor* actor : *actors) {
            if (actor != nullptr && CheckBuffAttribute(actor, *condition) == wanted) {
                return true;
            }
        }
        return false;
    }
    }
    Debug::LogError("不存在的  buffCondition.type {}", static_cast<std::int32_t>(condition->type));
    return false;
}

bool InterruptAgent::CheckBuffAttribute(BaseActor* unit, const BuffCondition& condition)
{
    // The cast also yields null for a null unit. False here reads as having no buff, so a notExist
    // condition holds for an actor that is not a BattleActor.
    if (dynamic_cast<BattleActor*>(unit) == nullptr) {
        return false;
    }
    using ActionCommon::eTargetBuffType;
    switch (condition.tarBuffType) {
    case eTargetBuffType::buffType:
        return unit->AgentBuff && unit->AgentBuff->IsHasBuffType(static_cast<EBuffType>(condition.buffKind));
    case eTargetBuffType::buffId:
        return unit->AgentBuff && unit->AgentBuff->GetBuffByID(condition.buffId) != nullptr;
    }
    Debug::LogError("不存在的  buffCondition.tarBuffType {}", static_cast<std::int32_t>(condition.tarBuffType));
    return false;
}

// Skill conditions are joined like the environment ones, in runs separated by Or.
bool InterruptAgent::CheckSkillConditions(const std::vector<SkillCondition>& list)
{
    return AnyRunHolds(list, [&](const SkillCondition& condition) { return CheckASkillCondition(&condition); });
}

bool InterruptAgent::CheckASkillCondition(const SkillCondition* condition)
{
    if (condition == nullptr) {
        Debug::LogError("skillCondition is null");
        return false;
    }
    // Even a Self condition needs the turn-based stage, so outside one each skill condition fails.
    // The camp actors are also taken from that stage, not from the manager's current one.
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    if (!stage || stage->TurnBased() == nullptr) {
        Debug::LogError("TurnBased is null");
        return false;
    }
    using ActionCommon::eTargetType;
    switch (condition->type) {
    case eTargetType::Self:
        return CheckSkillAttribute(_owner, *condition);
    case eTargetType::Teammate:
    case eTargetType::Enemy: {
        const OptionalActorList actors = CampActors(stage->TurnBased(), _owner, condition->type);
        if (!actors) {
            return false;
        }
        for (BaseActor* actor : *actors) {
            if (actor != nullptr && CheckSkillAttribute(actor, *condition)) {
                return true;
            }
        }
        return false;
    }
    }
    Debug::LogError("不存在的  skillCondition.type {}", static_cast<std::int32_t>(condition->type));
    return false;
}

bool InterruptAgent::CheckSkillAttribute(BaseActor* unit, const SkillCondition& condition)
{
    // An actor without a skill agent fails whatever the comparison. That differs from having the
    // agent but not the skill, which is compared as level 0 and so satisfies, for example, less
    // than 1.
    if (unit == nullptr || !unit->AgentSkill) {
        return false;
    }
    // The level of the unit's skill of that id, 0 without it.
    const std::shared_ptr<BattleSkill> skill = unit->AgentSkill->GetSkillById(condition.skillId);
    const std::int32_t level = skill != nullptr ? skill->Level : 0;
    return CompareBaseAttribute(level, condition.moreOrLess, condition.attributeValue);
}

// The measured value stands on the left, so ECT_GREATER asks whether the actor's value exceeds the
// condition's. The 64-bit parameters carry the scaled health products unchanged, and an unknown
// comparison gives false.
bool InterruptAgent::CompareBaseAttribute(std::int64_t value, ActionCommon::eCompareType type, std::int64_t tarValue)
{
    using ActionCommon::eCompareType;
    switch (type) {
    case eCompareType::ECT_GREATER:
        return value > tarValue;
    case eCompareType::ECT_LESS:
        return value < tarValue;
    case eCompareType::ECT_EQUAL:
        return value == tarValue;
    case eCompareType::ECT_NOT_EUQAL:
        return value != tarValue;
    case eCompareType::ECT_GREATER_EQUAL:
        return value >= tarValue;
    case eCompareType::ECT_LESS_EQUAL:
        return value <= tarValue;
    }
    return false;
}
