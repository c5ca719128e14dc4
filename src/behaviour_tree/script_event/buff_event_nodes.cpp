/*
 * Runs the script-event leaves that add, detonate and remove buffs, and those that test buffs, the
 * hurt actor or the triggering skill. A node takes the event data from its tree context; the
 * actions then work on the target list held by the owner's script agent, which earlier steps must
 * have filled, while the conditions read actors and the skill straight from the event. Changing a
 * buff can run further scripts that alter that same list, so the actions walk it by index and
 * check its size on every step.
 */
#include "behaviour_tree/script_event/buff_event_nodes.h"

#include "actor/base_actor.h"
#include "battle/battle_random.h"
#include "battle/combat/battle_skill.h"
#include "battle/combat/buff.h"
#include "behaviour_tree/script_event/script_event_agent.h"
#include "core/debug.h"
#include "data/tables/rows/combat_tables.h"
#include "data/tables/rows/skill_table.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <utility>

namespace QuillBehaviorTree {

namespace {

// Shared by the three removal nodes, which log it when the owner's agent has no targets.
constexpr const char* kRemoveEmpty = "移除Buff，目标列表是空！请先选择目标";

// The owner's target list when it holds an entry; none otherwise, logged when there is an owner agent.
ActorList* Targets(const ScriptEventData& data, const char* emptyLog)
{
    ScriptEventAgent* agent = data.OwnerActor != nullptr ? data.OwnerActor->AgentScriptEvent.get() : nullptr;
    if (agent == nullptr) {
        return nullptr;
    }
    if (agent->GetTargetList().empty()) {
        Debug::LogError(emptyLog);
        return nullptr;
    }
    // This is the agent's own list and not a copy, so changes made by scripts during a loop are
    // seen by the caller.
    return &agent->GetTargetList();
}

// An enum member can hold a number outside its enumerators, so the range 0 to 4 is checked before
// BuffsBy switches on it. `field` becomes the exception's text and tells which node is badly set.
void CheckGetBuffType(EGetBuffType type, const char* field)
{
    const auto number = static_cast<std::int32_t>(type);
    if (number < 0 || number > 4) {
        throw std::out_of_range(field);
    }
}

/// The buffs of `agent` that one criterion names: by id only the first buff of that id, otherwise every match.
BuffAgent::BuffList BuffsBy(const BuffAgent& agent, EGetBuffType type, std::int32_t buffId, std::int32_t groupId,
                            std::int32_t classifyId, EBuffFunctionType functionType, EBuffType buffType)
{
    switch (type) {
    case EGetBuffType::Id:
        if (std::shared_ptr<BaseBuff> first = agent.GetBuffByID(buffId)) {
            return {std::move(first)};
        }
        return {};
    case EGetBuffType::GroupId:
        return agent.GetBuffByGroupId(groupId);
    case EGetBuffType::Classify:
        return agent.GetBuffByBuffClassify(classifyId);
    case EGetBuffType::FunctionType:
        return agent.GetBuffByFunctionType(functionType);
    case EGetBuffType::BuffType:
        return agent.GetBuffByType(buffType);
    }
    // Reached only by a value that is no enumerator; both callers rule that out with
    // CheckGetBuffType.
    return {};
}

// Keeps duplicates: a buff that meets two criteria stands in the list twice.
void Append(BuffAgent::BuffList& to, const BuffAgent::BuffList& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

} // namespace

// --- SEAAddBuff ---

std::optional<std::int64_t> SEAAddBuff::CalculatedChance(std::int32_t hitProbability, std::int32_t resistEffect,
                                                         std::int32_t probability)
{
    // Widened to 64 bits so that adding 10000 to a large resistance cannot overflow.
    const std::int64_t divisor = static_cast<std::int64_t>(resistEffect) + 10000;
    if (divisor == 0) {
        Debug::LogError("SEAAddBuff: ResistEffect {} leaves a divisor of 0; no buff lands", resistEffect);
        return std::nullopt;
    }
    // The result is a chance out of 10000, truncated by the integer division. With hit 5000,
    // resistance 0 and probability 50 it is (500000 + 1000000) * 50 / 10000 = 7500. With hit 0,
    // resistance 5000 and probability 100 it is 100000000 / 15000 = 6666.
    return (100 * static_cast<std::int64_t>(hitProbability) + 1000000) * probability / divisor;
}

ActionResult SEAAddBuff::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr) {
        return reverseEndRes;
    }
    ActorList* targets = Targets(*data, "添加buff时，目标列表是空！请先选择目标");
    if (targets == nullptr) {
        return reverseEndRes;
    }
    // Checked before the first buff is added, so a bad setting throws without leaving some targets
    // changed. Without IsRandom the type is not looked at.
    if (IsRandom && RandomType != EBuffRandomType::Normal && RandomType != EBuffRandomType::Calculate) {
        throw std::out_of_range("SEAAddBuff.RandomType");
    }
    // The list is a member that outlives the run, so it must be emptied or the ids of the previous
    // run would be added again.
    mBuffIds.clear();
    if (BuffID > 0) {
        mBuffIds.push_back(BuffID);
    }
    const auto skillRow = data->BelongSkill != nullptr ? data->BelongSkill->table : nullptr;
    const std::shared_ptr<CSVBuff> buffRow = data->BelongBuff != nullptr ? data->BelongBuff->TableData() : nullptr;
    // One flag can add two ids, the skill's column and the buff's. A missing row supplies 0, which
    // the tests drop: with a skill value of 120 and no buff row, only 120 is added. Equal ids are
    // not merged.
    const auto addColumns = [&](bool flag, std::int32_t skillValue, std::int32_t buffValue) {
        if (!flag) {
            return;
        }
        if (skillValue > 0) {
            mBuffIds.push_back(skillValue);
        }
        if (buffValue > 0) {
            mBuffIds.push_back(buffValue);
        }
    };
    addColumns(Buff1, skillRow ? skillRow->Buff1() : 0, buffRow ? buffRow->AddBuff1() : 0);
    addColumns(Buff2, skillRow ? skillRow->Buff2() : 0, buffRow ? buffRow->AddBuff2() : 0);
    addColumns(Buff3, skillRow ? skillRow->Buff3() : 0, buffRow ? buffRow->AddBuff3() : 0);

    // By index: adding a buff runs its scripts, which may refill the list.
    for (std::size_t i = 0; i < targets->size(); ++i) {
        BaseActor* target = (*targets)[i];
        if (target == nullptr || target->AgentBuff == nullptr) {
            continue;
        }
        bool lands = true;
        // There is one roll for each target, not for each buff, so a target gets the whole id list
        // or nothing.
        if (IsRandom) {
            if (RandomType == EBuffRandomType::Normal) {
                lands = BattleRandom::IsRandomSuccessIn100(Probability);
            } else {
                const std::int32_t hit =
                    data->OwnerActor != nullptr ? data->OwnerActor->GetAttribute(EAttributeType::HitProbability) : 0;
                const std::optional<std::int64_t> chance =
                    CalculatedChance(hit, target->GetAttribute(EAttributeType::ResistEffect), Probability);
                // A divisor of 0 ends the whole node, not just this target; targets handled
                // earlier keep their buffs.
                if (!chance) {
                    return reverseEndRes;
                }
                // The chance can exceed 32 bits, and a plain cast would then change its value. Hit
                // 0, resistance -9999 and probability 10000 give 10000000000, which is clamped to
                // INT32_MAX.
                lands = BattleRandom::IsRandomSuccessIn10000(
                    static_cast<std::int32_t>(std::clamp<std::int64_t>(*chance, INT32_MIN, INT32_MAX)));
            }
        }
        if (!lands) {
            continue;
        }
        for (const std::int32_t id : mBuffIds) {
            target->AgentBuff->AddBuff(id, data->OwnerActor, data->BelongSkill, Num);
        }
    }
    // Also reached when no roll succeeded or no target could hold buffs: endRes means that the
    // node ran, not that a buff landed.
    return endRes;
}

// --- removal and detonation ---

ActionResult SEADetonateBuff::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    ActorList* targets = data != nullptr ? Targets(*data, "引爆Buff时，目标列表是空！请先选择目标") : nullptr;
    if (targets == nullptr) {
        return reverseEndRes;
    }
    // By index: a detonation runs the buff's scripts, which may refill the list.
    for (std::size_t i = 0; i < targets->size(); ++i) {
        BaseActor* target = (*targets)[i];
        if (target == nullptr || target->AgentBuff == nullptr) {
            continue;
        }
        // The local shared pointer keeps the buff alive while Detonate runs, even if the agent
        // drops it meanwhile. Only one buff for each target is detonated.
        if (const std::shared_ptr<BaseBuff> buff = target->AgentBuff->GetBuffByID(BuffId)) {
            buff->Detonate();
        }
    }
    return endRes;
}

ActionResult SEARemoveBuff::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    ActorList* targets = data != nullptr ? Targets(*data, kRemoveEmpty) : nullptr;
    if (targets == nullptr) {
        return reverseEndRes;
    }
    CheckGetBuffType(GetBuffType, "SEARemoveBuff.GetBuffType");
    // By index: a removal ends the buff, whose scripts may refill the list.
    for (std::size_t i = 0; i < targets->size(); ++i) {
        BaseActor* target = (*targets)[i];
        // Holding a share of the agent keeps it alive while the removals below run scripts.
        const std::shared_ptr<BuffAgent> agent = target != nullptr ? target->AgentBuff : nullptr;
        if (!agent) {
            continue;
        }
        // The matches are gathered in a separate list first, so removing buffs from the agent does
        // not disturb the loop over them.
        const BuffAgent::BuffList found =
            BuffsBy(*agent, GetBuffType, BuffID, GroupId, ClassifyId, FunctionType, BuffType);
        for (const std::shared_ptr<BaseBuff>& buff : found) {
            // The giver is tested after the search. With the Id criterion that leaves a single
            // candidate: if another actor gave it, nothing is removed from this target.
            if (!BuffFromActorIsOwner || buff->FromActor() == data->OwnerActor) {
                agent->RemoveBuff(buff);
            }
        }
    }
    return endRes;
}

ActionResult SEAMultiRemoveBuff::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    ActorList* targets = data != nullptr ? Targets(*data, kRemoveEmpty) : nullptr;
    if (targets == nullptr) {
        return reverseEndRes;
    }
    for (std::size_t i = 0; i < targets->size(); ++i) {
        BaseActor* target = (*targets)[i];
        const std::shared_ptr<BuffAgent> agent = target != nullptr ? target->AgentBuff : nullptr;
        if (!agent) {
            continue;
        }
        // Candidates from all criteria that are set are joined, not intersected. Their order
        // decides who goes first when MaxNum is small: id, group, class, then the kinds in the
        // order of the table below.
        BuffAgent::BuffList candidates;
        if (BuffID > 0) {
            if (std::shared_ptr<BaseBuff> first = agent->GetBuffByID(BuffID)) {
                candidates.push_back(std::move(first));
            }
        }
        if (GroupId > 0) {
            Append(candidates, agent->GetBuffByGroupId(GroupId));
        }
        if (ClassifyId > 0) {
            Append(candidates, agent->GetBuffByBuffClassify(ClassifyId));
        }
        const std::pair<bool, EBuffFunctionType> kinds[] = {{Normal, EBuffFunctionType::Normal},
                                                            {Buff, EBuffFunctionType::Buff},
                                                            {DeBuff, EBuffFunctionType::DeBuff},
                                                            {ControlBuff, EBuffFunctionType::ControlBuff}};
        for (const auto& [wanted, kind] : kinds) {
            if (wanted) {
                Append(candidates, agent->GetBuffByFunctionType(kind));
            }
        }
        // A candidate met twice, or one that may not be removed, still uses up an attempt.
        const std::size_t attempts = MaxNum > 0 ? std::min(candidates.size(), static_cast<std::size_t>(MaxNum)) : 0;
        // MaxNum applies to each target separately, and 0 or less removes nothing. With candidates
        // A, A, B and MaxNum 2, both attempts go to A and B stays.
        for (std::size_t at = 0; at < attempts; ++at) {
            agent->RemoveBuff(candidates[at]);
        }
    }
    return endRes;
}

ActionResult SEARemoveBuffLayer::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    ActorList* targets = data != nullptr ? Targets(*data, kRemoveEmpty) : nullptr;
    if (targets == nullptr) {
        return reverseEndRes;
    }
    for (std::size_t i = 0; i < targets->size(); ++i) {
        BaseActor* target = (*targets)[i];
        if (target == nullptr || target->AgentBuff == nullptr) {
            continue;
        }
        if (const std::shared_ptr<BaseBuff> buff = target->AgentBuff->GetBuffByID(BuffId)) {
            // Layers come off one call at a time; a LayerNum of 0 or less takes none. The shared
            // pointer held here keeps the buff valid for the remaining calls.
            for (std::int32_t layer = 0; layer < LayerNum; ++layer) {
                buff->RemoveLayer(1);
            }
        }
    }
    return endRes;
}

// --- conditions ---

ActionResult SECHasBuff::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr) {
        return reverseEndRes;
    }
    // The enum is written with its namespace because the node's member of the same name hides it.
    // An unlisted choice gives null.
    BaseActor* subject = SelectTarget == QuillBehaviorTree::SelectTarget::Self       ? data->OwnerActor
                         : SelectTarget == QuillBehaviorTree::SelectTarget::Attacker ? data->AtkUnit
                         : SelectTarget == QuillBehaviorTree::SelectTarget::BeHit    ? data->HurtUnit
                                                                                     : nullptr;
    // No subject, or one without a buff agent, gives a fixed Failure and not reverseEndRes, so the
    // node's configured result does not apply here.
    if (subject == nullptr || subject->AgentBuff == nullptr) {
        return ActionResult::Failure;
    }
    CheckGetBuffType(GetBuffType, "SECHasBuff.GetBuffType");
    const BuffAgent::BuffList found =
        BuffsBy(*subject->AgentBuff, GetBuffType, BuffID, GroupId, ClassifyId, FunctionType, BuffType);
    std::int64_t count = 0;
    for (const std::shared_ptr<BaseBuff>& buff : found) {
        // Buffs with 1, 2 and 4 layers count as 7 with IncludeOverLayer and as 3 without it. The
        // sum is 64 bits wide, so large layer counts do not overflow it.
        count += IncludeOverLayer ? buff->LayerCount : 1;
    }
    // Finding no buff is an ordinary count of 0, so a test for EQ 0 holds when the subject has an
    // agent but no match.
    return QuillBehaviorTree::CompareValue(ComparisonType, count, std::int64_t{Value}) ? endRes : reverseEndRes;
}

ActionResult SECHitActor::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr) {
        return reverseEndRes;
    }
    // The hurt actor is compared with the script's owner, as the other group conditions do with the dead actor.
    const BaseActor* self = data->OwnerActor;
    const BaseActor* hurt = data->HurtUnit;
    const bool sameGroup = IsSameGroup(hurt, self);
    // The flags widen the choice: one matching flag is enough, and with none set the condition
    // fails. A teammate must be someone other than the owner, who is covered by SelectSelf. The
    // null test there keeps a missing hurt actor from equalling a missing owner.
    const bool holds = (SelectEnemy && hurt != nullptr && !sameGroup) ||
                       (SelectTeammate && sameGroup && hurt != self) || (SelectSelf && hurt != nullptr && hurt == self);
    return holds ? endRes : reverseEndRes;
}

ActionResult SECTriggerSkillDamageType::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr) {
        return reverseEndRes;
    }
    // The skill that triggered the script is examined, not BelongSkill, which SEAAddBuff uses.
    // This test comes before the switch, so an invalid ThisType throws only when a skill is
    // present.
    if (data->TriggerSkill == nullptr) {
        Debug::LogError("判断触发脚本技能的伤害类型，技能为空！");
        return reverseEndRes;
    }
    const ESkillAttackType type = data->TriggerSkill->AttackType();
    switch (ThisType) {
    case ESkillDamageType::Atk:
        return type == ESkillAttackType::Damage ? endRes : reverseEndRes;
    case ESkillDamageType::State:
        return type == ESkillAttackType::State ? endRes : reverseEndRes;
    // None matches no skill at all, so it gives reverseEndRes whatever the attack type is.
    case ESkillDamageType::None:
        return reverseEndRes;
    default:
        throw std::out_of_range("SECTriggerSkillDamageType.ThisType");
    }
}

} // namespace QuillBehaviorTree
