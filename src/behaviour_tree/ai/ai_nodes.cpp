/*
 * Runs the leaves of an AI tree: actions that make an actor attack, turn, use a skill or end its
 * turn, and conditions that test an actor or choose its target. The nodes share state through the
 * actor: select nodes store a target in its AIAgent, which the rotation, base attack and condition
 * nodes read back later. Actions that last start their work in OnEnter, which BaseNode::RunNode
 * calls in the same tick as the first Excute, and then answer Running while AIBattle reports an
 * attack. A met condition or finished action mostly answers `endRes`, an unmet one
 * `reverseEndRes`.
 */
#include "behaviour_tree/ai/ai_nodes.h"

#include "actor/base_actor.h"
#include "actor/motion/rotate_agent.h"
#include "battle/stage_base.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "behaviour_tree/ai/ai_battle.h"
#include "core/debug.h"
#include "core/math/vfactor.h"
#include "core/math/vint3.h"

namespace QuillBehaviorTree {

// A context that holds another alternative of the variant and one that holds a null actor both
// come out as null, so callers need one test.
BaseActor* ContextActor(TreeContext owner)
{
    BaseActor* const* actor = std::get_if<BaseActor*>(&owner);
    return actor != nullptr ? *actor : nullptr;
}

// dynamic_cast passes null through, so null here means no actor, or an actor that is not a
// BattleActor.
BattleActor* ContextBattleActor(TreeContext owner)
{
    return dynamic_cast<BattleActor*>(ContextActor(owner));
}

namespace {

// The pointer is borrowed from the actor's AgentAI; fetch it again on each use and do not keep it
// between ticks.
AIAgent* AgentOf(BaseActor* actor)
{
    return actor != nullptr ? actor->AgentAI.get() : nullptr;
}

// Null covers three cases: no actor, an actor without an AI agent, and an AI target that has no
// actor.
BaseActor* AITargetActor(BaseActor* actor)
{
    AIAgent* agent = AgentOf(actor);
    return agent != nullptr ? agent->aiTarget.TargetJunit() : nullptr;
}

// Does nothing for an actor without an AI agent; the select nodes do not notice this and still
// answer `endRes`.
void SetAITarget(BaseActor* actor, BaseActor* target)
{
    if (AIAgent* agent = AgentOf(actor)) {
        agent->aiTarget.SetTarget(target);
    }
}

// When several actors match, as with a group or team, the first in the order of GetActorByMapId
// wins. No stage and no match both give null.
BaseActor* FirstByMapId(MEAEleIdType idType, std::int32_t value)
{
    StageBase* stage = AIBattle::CurrentStage();
    if (stage == nullptr) {
        return nullptr;
    }
    const std::vector<BattleActor*> found = stage->GetActorByMapId(idType, value);
    return found.empty() ? nullptr : found.front();
}

// The stage's actors that a select node may pick, in stage order, into the node's own list.
const ActorList& Candidates(StageBase& stage, BaseActor* self, ECampType camp, bool excludeSelf, ActorList& candidates)
{
    // The filter reads `self->TeamId`, so callers must rule out a null `self` first. With a `self`
    // of team 1, Enemy keeps teams 2 and 3, Team keeps team 1, and None keeps everyone.
    // `excludeSelf` makes no difference for Enemy, since `self` shares its own team.
    stage.GetTargets(
        [self, camp, excludeSelf](BaseActor* actor) {
            if (actor == nullptr || (excludeSelf && actor == self)) {
                return false;
            }
            switch (camp) {
            case ECampType::Enemy:
                return actor->TeamId != self->TeamId;
            case ECampType::Team:
                return actor->TeamId == self->TeamId;
            default:
                return true;
            }
        },
        candidates);
    // Callers must go on with the returned list, the result of Filtration, and not with the one
    // they passed in.
    return AIAgent::Filtration(candidates);
}

// Reads plain attributes only. HpPercent also needs HPMax, so AIConActorAttribute works it out
// itself.
std::int64_t AttributeValue(const BaseActor& actor, AttriOption option)
{
    switch (option) {
    case AttriOption::Hp:
        return actor.GetAttribute(EAttributeType::HP);
    case AttriOption::Atk:
        return actor.GetAttribute(EAttributeType::Atk);
    case AttriOption::Def:
        return actor.GetAttribute(EAttributeType::Def);
    default:
        return 0;
    }
}

// An enum variable can hold a number that has no enumerator. The conditions ask here before
// comparing and answer `reverseEndRes` for a number outside 0 to 5.
bool ComparisonKnown(ComparisonType type)
{
    const auto number = static_cast<std::int32_t>(type);
    return number >= 0 && number <= 5;
}

} // namespace

// --- AIActionControlActor ---

void AIActionControlActor::OnEnter(TreeContext owner)
{
    ActionNode::OnEnter(owner);
    // The action is played by the actor found on the stage, not by the one the tree runs for. The
    // pointer stays null without a stage, a match or a BattleActor, and Excute then answers
    // `reverseEndRes`.
    mControlActor = dynamic_cast<BattleActor*>(FirstByMapId(idType, value));
    if (mControlActor != nullptr) {
        AIBattle::ChangeActionStatus(mControlActor, StatusId, SkillId);
    }
}

ActionResult AIActionControlActor::Excute(float /*deltaTime*/, TreeContext /*owner*/)
{
    if (mControlActor == nullptr) {
        return reverseEndRes;
    }
    // Tested before the attack state, so that an actor that dies in the middle of its attack ends
    // the wait.
    if (mControlActor->IsDie() || mControlActor->IsDestroy) {
        return endRes;
    }
    return AIBattle::IsAttackAction(mControlActor) ? ActionResult::Running : endRes;
}

void AIActionControlActor::OnExit(TreeContext /*owner*/)
{
    mControlActor = nullptr;
}

// --- AIActionRotation ---

void AIActionRotation::TurnToTarget(BaseActor& actor)
{
    AIAgent* agent = AgentOf(&actor);
    const VInt3 target = agent != nullptr ? agent->aiTarget.TargetPosition() : VInt3{};
    // Height is dropped, so a target straight above or below gives a zero direction. That has no
    // angle to turn by, and the node counts as done.
    const VInt3 direction = VInt3::ProjectOnXZ(target - actor.Position());
    if (direction == VInt3{}) {
        mResult = endRes;
        return;
    }
    // The factor is 180 / 3.1416, which turns radians into degrees. An angle of 0.1 rad becomes
    // about 5.7 and starts a turn; 0.08 rad becomes about 4.6 and is close enough to leave alone.
    const VFactor degrees = VInt3::AngleInt(direction, actor.Forward()) * VFactor(1800000, 31416);
    if (!(degrees > 5)) {
        mResult = endRes;
        return;
    }
    // A target exactly behind the actor gives a cross product of 0 and so takes
    // RotateLefeStatusId.
    const std::int32_t turning =
        VInt3::Cross(direction, actor.Forward()).y < 1 ? RotateLefeStatusId : RotateRightStatusId;
    // A status id of 0 only skips the action change; the rotation below still takes place.
    if (turning != 0) {
        AIBattle::ChangeActionStatus(&actor, turning, -1);
    }
    if (const std::shared_ptr<RotateAgent> rotate = actor.AgentRotate) {
        rotate->SetTargetRotation(direction, rotateSpeed, true, 0, true);
    }
}

void AIActionRotation::OnEnter(TreeContext owner)
{
    ActionNode::OnEnter(owner);
    if (BattleActor* actor = ContextBattleActor(owner)) {
        TurnToTarget(*actor);
    }
}

ActionResult AIActionRotation::Excute(float deltaTime, TreeContext owner)
{
    BattleActor* actor = ContextBattleActor(owner);
    if (actor == nullptr) {
        return reverseEndRes;
    }
    switch (rotateType) {
    case RotateType::LockRotate:
        if (interval < 1) {
            break;
        }
        // The duration is checked against whole intervals, not against each tick. With an interval
        // of 2 and a duration of 5, `durationTimer` goes 2, 4, 6 and the node ends at the third
        // interval. The test is strict, so a duration of 4 also needs the third one.
        rotateTimer += deltaTime;
        if (rotateTimer >= static_cast<float>(interval)) {
            durationTimer += rotateTimer;
            rotateTimer = 0.0f;
            // Without a target the turn is skipped but the timers go on, so losing the target does
            // not prolong the node.
            if (AIAgent* agent = AgentOf(actor); agent != nullptr && agent->aiTarget.IsHasTarget()) {
                TurnToTarget(*actor);
            }
        }
        mResult = durationTimer > static_cast<float>(duration) ? endRes : ActionResult::Running;
        break;
    case RotateType::NormalRotate: {
        const std::shared_ptr<RotateAgent> rotate = actor->AgentRotate;
        // An actor without a rotate agent has nothing to wait for and ends at once.
        mResult = !rotate || rotate->IsDone() ? endRes : ActionResult::Running;
        break;
    }
    default:
        break;
    }
    return mResult;
}

// --- AIActionSetTurnEnd ---

ActionResult AIActionSetTurnEnd::Excute(float /*deltaTime*/, TreeContext owner)
{
    BattleActor* actor = ContextBattleActor(owner);
    if (actor == nullptr) {
        return reverseEndRes;
    }
    actor->SetIsTurnRunning(false);
    return endRes;
}

// --- AIActionSkill ---

void AIActionSkill::OnEnter(TreeContext owner)
{
    ActionNode::OnEnter(owner);
    if (BaseActor* actor = ContextActor(owner)) {
        AIBattle::ChangeActionStatus(actor, statusId, skillId);
    }
}

ActionResult AIActionSkill::Excute(float /*deltaTime*/, TreeContext owner)
{
    BaseActor* actor = ContextActor(owner);
    if (actor == nullptr) {
        return reverseEndRes;
    }
    // OnEnter has already changed the action in this tick, so the first call sees the new one.
    // `lockAttack` ends the node here while the attack plays on.
    if (AIBattle::IsAttackAction(actor)) {
        return lockAttack ? endRes : ActionResult::Running;
    }
    return endRes;
}

// --- AIActionSuicide ---

ActionResult AIActionSuicide::Excute(float /*deltaTime*/, TreeContext owner)
{
    BattleActor* actor = ContextBattleActor(owner);
    if (actor == nullptr) {
        return reverseEndRes;
    }
    actor->Suicide(isChangeStatus);
    // Answers Success whatever `endRes` is set to.
    return ActionResult::Success;
}

// --- AIActionUseActiveSkill ---

ActionResult AIActionUseActiveSkill::Excute(float /*deltaTime*/, TreeContext owner)
{
    BattleActor* actor = ContextBattleActor(owner);
    if (actor == nullptr || !AIBattle::HasTurnBased()) {
        return ActionResult::Failure;
    }
    const std::shared_ptr<PlayerSkillAgent> skills = actor->AgentSkill;
    const std::shared_ptr<BattleSkill> skill = skills != nullptr ? skills->ActiveSkill : nullptr;
    if (skill == nullptr) {
        Debug::LogError("使用英雄主动技能出错！找不到主动技能");
        return ActionResult::Failure;
    }
    const std::int32_t id = skill->SkillID();
    // useActiveSkill must stay last: it is the one call here that sets the skill going, and the
    // short circuit keeps it from running when cool-down, energy or CheckSkill refuse.
    if (skills->SkillIsInCoolDown(id) || !skills->SkillEnergyIsEnough(id) || !skills->CheckSkill(id) ||
        !AIBattle::Hooks().useActiveSkill(actor, skill)) {
        return ActionResult::Failure;
    }
    AIAgent* agent = AgentOf(actor);
    // The target left by AIConSelectActiveSkillTarget is handed over only once the skill was
    // accepted, and is then cleared so that it serves a single skill. A group attack takes no
    // target and leaves the stored one in place.
    if (agent != nullptr && agent->mActiveSkillAITarget != nullptr && !skill->IsGroupAttack()) {
        AIBattle::Hooks().setInitiativeSkillTarget(agent->mActiveSkillAITarget);
        agent->mActiveSkillAITarget = nullptr;
    }
    return endRes;
}

// --- AIActionUseBaseAttack ---

void AIActionUseBaseAttack::BaseAttack(BattleActor& actor) const
{
    AIBattle::ChangeActionStatus(&actor, StatusId, SkillId);
    --actor.BaseAttackNum;
}

void AIActionUseBaseAttack::OnEnter(TreeContext owner)
{
    ActionNode::OnEnter(owner);
    mResult = ActionResult::Running;
    if (BattleActor* actor = ContextBattleActor(owner)) {
        // The first attack starts without a look at the count or the target; Excute tests both
        // before each further one.
        BaseAttack(*actor);
    }
}

ActionResult AIActionUseBaseAttack::Excute(float /*deltaTime*/, TreeContext owner)
{
    BattleActor* actor = ContextBattleActor(owner);
    if (actor == nullptr) {
        return reverseEndRes;
    }
    if (AIBattle::IsAttackAction(actor)) {
        return ActionResult::Running;
    }
    // An AI target without an actor counts as a dead one: there is nothing left to attack.
    const BaseActor* target = AITargetActor(actor);
    // Reached only when no attack is playing. With a BaseAttackNum of 3, OnEnter lowers it to 2,
    // two more attacks bring it to 0, and the next call ends the node: three attacks in all. A
    // target that dies ends it sooner.
    if (actor->BaseAttackNum < 1 || target == nullptr || target->IsDie()) {
        mResult = endRes;
    } else {
        BaseAttack(*actor);
    }
    return mResult;
}

void AIActionUseBaseAttack::OnExit(TreeContext owner)
{
    if (BattleActor* actor = ContextBattleActor(owner)) {
        // Restores one attack for the next entry, however many were used or left.
        actor->BaseAttackNum = 1;
    }
}

// --- AIAExcuteAttackList ---

namespace {

bool ExecuteOneAttack(BattleActor& actor)
{
    if (actor.AttackDataList.empty()) {
        return false;
    }
    // Moved out before the erase, which would destroy the entry and its target list. Whatever
    // ChangeActionStatus sets off then finds the queue without this attack.
    BattleActor::AttackData attack = std::move(actor.AttackDataList.front());
    actor.AttackDataList.erase(actor.AttackDataList.begin());
    // The entry is already gone from the queue here, so an attack whose first target is missing or
    // dead is dropped and not tried again.
    if (attack.TargetList.empty() || attack.TargetList.front() == nullptr || attack.TargetList.front()->IsDie()) {
        return false;
    }
    SetAITarget(&actor, attack.TargetList.front());
    AIBattle::ChangeActionStatus(&actor, attack.StatusId, attack.SkillId);
    return true;
}

} // namespace

void AIAExcuteAttackList::OnEnter(TreeContext owner)
{
    ActionNode::OnEnter(owner);
    mResult = ActionResult::Running;
    if (BattleActor* actor = ContextBattleActor(owner)) {
        // The result is not used: if the first entry is dropped and no attack is playing, Excute
        // takes the second in the same tick.
        ExecuteOneAttack(*actor);
    }
}

ActionResult AIAExcuteAttackList::Excute(float /*deltaTime*/, TreeContext owner)
{
    BattleActor* actor = ContextBattleActor(owner);
    if (actor == nullptr) {
        return reverseEndRes;
    }
    if (AIBattle::IsAttackAction(actor)) {
        return ActionResult::Running;
    }
    // An empty queue and a dropped entry both end the node, and OnExit then clears whatever is
    // still queued.
    if (!ExecuteOneAttack(*actor)) {
        mResult = endRes;
    }
    return mResult;
}

void AIAExcuteAttackList::OnExit(TreeContext owner)
{
    if (BattleActor* actor = ContextBattleActor(owner)) {
        actor->AttackDataList.clear();
    }
}

// --- AIConActorAttribute ---

ActionResult AIConActorAttribute::Excute(float /*deltaTime*/, TreeContext owner)
{
    BaseActor* actor = ContextActor(owner);
    BaseActor* subject = nullptr;
    if (selectTarget == AttributeTargetType::Self) {
        subject = actor;
    } else if (selectTarget == AttributeTargetType::Target) {
        subject = AITargetActor(actor);
    }
    if (subject == nullptr) {
        return ActionResult::Failure;
    }
    std::int64_t left = 0;
    std::int64_t right = 0;
    // The member has the name of its enum. Before `::` only the type is looked up, so the left
    // side is the member and the right side an enumerator.
    if (AttriOption == AttriOption::HpPercent) {
        // Formed in 64 bits: 32-bit products of large HP wrap and invert the test.
        left = static_cast<std::int64_t>(subject->GetAttribute(EAttributeType::HP)) * 100;
        // Both sides are multiplied out, so no division rounds. HP 301 of 1000 against a value of
        // 30 compares 30100 with 30000 and GT holds, where a whole percentage of 30 would fail.
        right = static_cast<std::int64_t>(value) * subject->GetAttribute(EAttributeType::HPMax);
    } else if (AttriOption == AttriOption::Hp || AttriOption == AttriOption::Atk || AttriOption == AttriOption::Def) {
        left = AttributeValue(*subject, AttriOption);
        right = value;
    }
    if (!ComparisonKnown(comparisonType)) {
        return reverseEndRes;
    }
    return CompareValue(comparisonType, left, right) ? endRes : reverseEndRes;
}

// --- AIConBuff ---

ActionResult AIConBuff::Excute(float /*deltaTime*/, TreeContext owner)
{
    BaseActor* actor = ContextActor(owner);
    BaseActor* subject = nullptr;
    if (selectTarget == AttributeTargetType::Self) {
        subject = actor;
    } else if (selectTarget == AttributeTargetType::Target) {
        subject = AITargetActor(actor);
    }
    if (subject == nullptr) {
        return ActionResult::Failure;
    }
    const std::optional<std::int32_t> count = AIBattle::Hooks().buffCountById(subject, buffID);
    // No buff agent answers Failure whatever `endRes` is. An agent without such a buff gives 0,
    // which is compared like any other count.
    if (!count) {
        return ActionResult::Failure;
    }
    if (!ComparisonKnown(comparisonType)) {
        return reverseEndRes;
    }
    return CompareValue(comparisonType, *count, value) ? endRes : reverseEndRes;
}

// --- AIConCheckChargeSkill ---

ActionResult AIConCheckChargeSkill::Excute(float /*deltaTime*/, TreeContext owner)
{
    BaseActor* actor = ContextActor(owner);
    const std::shared_ptr<PlayerSkillAgent> skills = actor != nullptr ? actor->AgentSkill : nullptr;
    const std::shared_ptr<BattleSkill> skill = skills != nullptr ? skills->GetSkillById(skillId) : nullptr;
    if (skill == nullptr) {
        return ActionResult::Failure;
    }
    return skill->mChargeSkillStatus == mChargeSkillStatus ? endRes : reverseEndRes;
}

// --- AIConCheckSkill ---

ActionResult AIConCheckSkill::Excute(float /*deltaTime*/, TreeContext owner)
{
    BaseActor* actor = ContextActor(owner);
    const std::shared_ptr<PlayerSkillAgent> skills = actor != nullptr ? actor->AgentSkill : nullptr;
    if (skills == nullptr) {
        return ActionResult::Failure;
    }
    // A flag that is off lets its test pass, so with all three off the node only asks that the
    // actor has a skill agent.
    const bool pass = (!CheckCD || !skills->SkillIsInCoolDown(skillId)) &&
                      (!EnergyIsEnough || skills->SkillEnergyIsEnough(skillId)) &&
                      (!IsBan || skills->CheckSkill(skillId));
    return pass ? endRes : reverseEndRes;
}

// --- AIConIsTargetTurn ---

ActionResult AIConIsTargetTurn::Excute(float /*deltaTime*/, TreeContext owner)
{
    switch (TargetTurn) {
    case GameTurnEnum::SelfTurn: {
        const BattleActor* actor = ContextBattleActor(owner);
        return actor != nullptr && actor->IsTurnRunning() ? endRes : reverseEndRes;
    }
    case GameTurnEnum::PlayerTurn:
        Debug::LogError("检查当前回合所属我方！逻辑未实现！");
        return reverseEndRes;
    case GameTurnEnum::EnemyTurn:
        Debug::LogError("检查当前回合所属敌方！逻辑未实现！");
        return reverseEndRes;
    default:
        return reverseEndRes;
    }
}

// --- select nodes ---

ActionResult AIConSelectTarget::Excute(float /*deltaTime*/, TreeContext owner)
{
    StageBase* stage = AIBattle::CurrentStage();
    if (stage == nullptr) {
        return reverseEndRes;
    }
    mSelf = ContextActor(owner);
    if (mSelf == nullptr) {
        return reverseEndRes;
    }
    // A taunt's caster is obeyed whatever its team or state.
    if (isTaunt) {
        // A taunt skips the camp filter and the pick altogether; without a caster the normal
        // selection follows.
        if (BaseActor* caster = AIBattle::Hooks().tauntCaster(mSelf)) {
            SetAITarget(mSelf, caster);
            return endRes;
        }
    }
    const ActorList& candidates = Candidates(*stage, mSelf, selectCampType, excludeSelf, mCandidates);
    BaseActor* picked = AIBattle::Hooks().selectTargetByList(mSelf, candidates, selectAITargetType);
    // A failed pick leaves the earlier AI target in place.
    if (picked == nullptr) {
        return reverseEndRes;
    }
    SetAITarget(mSelf, picked);
    return endRes;
}

ActionResult AIConSelectActiveSkillTarget::Excute(float /*deltaTime*/, TreeContext owner)
{
    StageBase* stage = AIBattle::CurrentStage();
    if (stage == nullptr) {
        return reverseEndRes;
    }
    mSelf = ContextActor(owner);
    if (mSelf == nullptr) {
        return reverseEndRes;
    }
    const ActorList& candidates = Candidates(*stage, mSelf, selectCampType, excludeSelf, mCandidates);
    BaseActor* picked = AIBattle::Hooks().selectTargetByList(mSelf, candidates, selectAITargetType);
    if (picked == nullptr) {
        return reverseEndRes;
    }
    // Kept apart from the normal AI target, which stays as it is; AIActionUseActiveSkill reads and
    // clears this one.
    if (AIAgent* agent = AgentOf(mSelf)) {
        agent->mActiveSkillAITarget = picked;
    }
    return endRes;
}

ActionResult AIConSelectTargetById::Excute(float /*deltaTime*/, TreeContext owner)
{
    mSelf = ContextActor(owner);
    if (AIBattle::CurrentStage() == nullptr || mSelf == nullptr) {
        return reverseEndRes;
    }
    BaseActor* found = FirstByMapId(idType, value);
    if (found == nullptr) {
        return reverseEndRes;
    }
    SetAITarget(mSelf, found);
    return endRes;
}

} // namespace QuillBehaviorTree
