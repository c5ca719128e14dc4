/*
 * Runs the script-event nodes that pick targets, change hit records, skills or the owner, and test
 * the battle context. Each node takes its ScriptEventData from the tree context and gives
 * reverseEndRes when the data it needs is absent. Nodes of one run share the owner agent's target
 * list: SEASelectTarget fills it, and SEAAddAttackData and SEAChangeSp read it, so selection has
 * to come earlier in the tree. ScriptEventAgent clears that list before each run. An enumeration
 * value a node rejects is thrown as std::out_of_range, which ScriptEventAgent catches and logs,
 * ending the run.
 */
#include "behaviour_tree/script_event/skill_event_nodes.h"

#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "battle/combat/before_calculation_data.h"
#include "battle/stage_base.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "behaviour_tree/ai/ai_battle.h"
#include "behaviour_tree/script_event/script_event_agent.h"
#include "core/debug.h"
#include "emitter/hit_result_data.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace QuillBehaviorTree {

ScriptEventData* ContextEvent(TreeContext owner)
{
    // get_if gives null when the context holds another alternative, so a node run outside a script
    // event sees no data instead of an exception. The result points at the caller's data, not at
    // the local parameter.
    ScriptEventData* const* data = std::get_if<ScriptEventData*>(&owner);
    return data != nullptr ? *data : nullptr;
}

bool IsSameGroup(const BaseActor* first, const BaseActor* second)
{
    // With no first actor there is no group, even when the second is null too; the equality test
    // below would otherwise call two nulls the same group.
    if (first == nullptr) {
        return false;
    }
    // An actor is in its own group whatever its team, including team -1.
    if (first == second) {
        return true;
    }
    // Team -1 joins nobody: two different actors that both have -1 are not in the same group,
    // while two with team 2 are.
    return second != nullptr && first->TeamId == second->TeamId && first->TeamId != -1;
}

namespace {

ScriptEventAgent* AgentOf(BaseActor* actor)
{
    // The agent stays owned by the actor; callers only borrow it.
    return actor != nullptr ? actor->AgentScriptEvent.get() : nullptr;
}

// The owner's target list when it holds an entry; none otherwise, with `emptyLog` when there is an owner.
ActorList* Targets(const ScriptEventData& data, const char* emptyLog)
{
    ScriptEventAgent* agent = AgentOf(data.OwnerActor);
    if (agent == nullptr) {
        return nullptr;
    }
    // Not being empty says nothing about the entries: SEASelectTarget may store a null hurt actor
    // or attacker, so users that dereference an entry test it first.
    if (agent->GetTargetList().empty()) {
        Debug::LogError(emptyLog);
        return nullptr;
    }
    // This is the live list, not a copy. A script run started while the caller still uses it
    // clears and refills the same object.
    return &agent->GetTargetList();
}

BaseActor* ContextActorOf(const ScriptEventData& data, SelectTarget which)
{
    // Null stands both for a role that this trigger left unfilled and for a selection outside the
    // three cases; SECActorAttribute turns either into Failure.
    switch (which) {
    case SelectTarget::Self:
        return data.OwnerActor;
    case SelectTarget::BeHit:
        return data.HurtUnit;
    case SelectTarget::Attacker:
        return data.AtkUnit;
    default:
        return nullptr;
    }
}

// Two products of 32-bit values times a percentage or a 32-bit value exceed 64 bits at the extremes.
__extension__ typedef __int128 Wide;

bool CompareWide(ComparisonType type, Wide left, Wide right)
{
    switch (type) {
    case ComparisonType::GT:
        return left > right;
    case ComparisonType::LT:
        return left < right;
    case ComparisonType::EQ:
        return left == right;
    case ComparisonType::GTOEQ:
        return left >= right;
    case ComparisonType::LTOEQ:
        return left <= right;
    case ComparisonType::Multiple:
        // Testing right > 0 first keeps the remainder from dividing by zero. With left 60, a right
        // of 20 holds, a right of 25 does not, and 0 or a negative right never does.
        return right > 0 && left % right == 0;
    default:
        return false;
    }
}

// Adds to a per-10000 field of the hit record, held to 32 bits.
void AddClamped(std::int32_t& field, std::int64_t amount)
{
    // The sum is formed in 64 bits before it is narrowed: 2147483000 plus 1000 is stored as
    // 2147483647 instead of wrapping to a negative number.
    field = static_cast<std::int32_t>(std::clamp<std::int64_t>(field + amount, INT32_MIN, INT32_MAX));
}

} // namespace

// --- SEASelectTarget ---

ActionResult SEASelectTarget::Excute(float /*deltaTime*/, TreeContext owner)
{
    // Replaces the owner's target list by the chosen actors. Self, BeHit and Attacker are stored
    // as they are; the Enemy and Team kinds first pass the stage's actors through the filters.
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr || !AIBattle::HasTurnBased()) {
        return reverseEndRes;
    }
    BattleActor* self = data->OwnerActor;
    BattleActor* hurt = data->HurtUnit;
    ScriptEventAgent* agent = AgentOf(self);
    if (agent == nullptr) {
        return reverseEndRes;
    }
    ActorList& targets = agent->GetTargetList();
    // Cleared so that a second selection in the same run replaces the first instead of adding to
    // it. It also leaves the list empty if the switch below throws.
    targets.clear();
    const auto passes = [this, self, hurt](BaseActor* actor, bool enemies) {
        // These tests come first, so dead, invisible or invalid actors drop out whatever the
        // node's settings are.
        if (actor == nullptr || actor->IsDie() || !actor->IsVisible() || !actor->IsValid()) {
            return false;
        }
        if ((IsFiltrationSelf && actor == self) || (IsFiltrationBeHit && actor == hurt)) {
            return false;
        }
        // With the filter on, an actor without Data cannot match and is dropped; with it off,
        // missing Data does not matter.
        if (IsCounterType && (actor->Data == nullptr || actor->Data->CounterType != CounterTypeId)) {
            return false;
        }
        if (IsRoleId && (actor->Data == nullptr || actor->Data->RoleId != RoleId)) {
            return false;
        }
        // Team numbers are compared directly, without the -1 rule of IsSameGroup. The owner
        // matches its own team, so a Team selection includes it unless IsFiltrationSelf is set.
        const std::int32_t team = self != nullptr ? self->TeamId : 0;
        return enemies ? actor->TeamId != team : actor->TeamId == team;
    };
    // Without a current stage the result is an empty list, which an Enemy or Team selection
    // reports as reverseEndRes.
    const auto stageActors = [&passes](bool enemies) {
        StageBase* stage = AIBattle::CurrentStage();
        return stage != nullptr ? stage->GetTargets([&](BaseActor* actor) { return passes(actor, enemies); })
                                : ActorList{};
    };
    switch (SelectTarget) {
    case SEASelectTargetType::Self:
        targets.push_back(self);
        break;
    case SEASelectTargetType::BeHit:
        targets.push_back(hurt);
        break;
    case SEASelectTargetType::Attacker:
        targets.push_back(data->AtkUnit);
        break;
    case SEASelectTargetType::Enemy:
    case SEASelectTargetType::Team:
        targets = stageActors(SelectTarget == SEASelectTargetType::Enemy);
        break;
    case SEASelectTargetType::EnemySingle:
    case SEASelectTargetType::TeamSingle:
        // The hook chooses one actor from the filtered candidates by SelectSingleTargetType. Its
        // answer is stored unchecked, so the list then has exactly one entry.
        targets.push_back(AIBattle::Hooks().selectTargetByList(
            self, stageActors(SelectTarget == SEASelectTargetType::EnemySingle), SelectSingleTargetType));
        break;
    default:
        throw std::out_of_range("SEASelectTarget.SelectTarget");
    }
    // Only the Enemy and Team kinds can arrive here with nothing, since every other kind has
    // pushed one entry.
    if (targets.empty()) {
        return reverseEndRes;
    }
    if (SetAITarget && self != nullptr && self->AgentAI != nullptr) {
        // The AI gets the first entry only, even when several targets were selected.
        self->AgentAI->aiTarget.SetTarget(targets.front());
    }
    return endRes;
}

// --- hit records ---

ActionResult SEAAddAttackData::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr || data->OwnerActor == nullptr) {
        return reverseEndRes;
    }
    ActorList* targets = Targets(*data, "增加攻击数据到攻击列表时，目标列表是空！请先选择目标");
    if (targets == nullptr) {
        return reverseEndRes;
    }
    // A copy: the next script run of the owner clears and refills the live list before the AI plays the record.
    data->OwnerActor->AttackDataList.push_back(BattleActor::AttackData{*targets, SkillId, StatusId});
    return endRes;
}

// The mark goes on the shared calculation record. Triggers raised without one, such as OnFrame
// from DoUpdate, end in reverseEndRes.
ActionResult SEAAttackCrit::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr || data->BeforeCalData == nullptr) {
        return reverseEndRes;
    }
    data->BeforeCalData->Crit = true;
    return endRes;
}

ActionResult SEAAttackExtraDamageFactor::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr || data->BeforeCalData == nullptr) {
        return reverseEndRes;
    }
    AddClamped(data->BeforeCalData->ExtraDamageFactor, value);
    return endRes;
}

// Works like SEAAttackExtraDamageFactor but adds to ExtraDamagePre, the field that
// SEAMaxHpExtraDamagePre also raises, so the amounts of both add up there.
ActionResult SEAAttackExtraDamagePre::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr || data->BeforeCalData == nullptr) {
        return reverseEndRes;
    }
    AddClamped(data->BeforeCalData->ExtraDamagePre, value);
    return endRes;
}

ActionResult SEAMaxHpExtraDamagePre::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr || data->OwnerActor == nullptr || data->BeforeCalData == nullptr) {
        return reverseEndRes;
    }
    const std::int64_t maxHp = data->OwnerActor->MaxHP();
    // Both numbers are divisors below, so either being 0 has to stop the node here.
    if (maxHp == 0 || HpValue == 0) {
        Debug::LogError("SEAMaxHpExtraDamagePre: MaxHP {} or HpValue {} is 0; nothing is added", maxHp, HpValue);
        return reverseEndRes;
    }
    // Both divisions drop the remainder, so only full steps count. With 1300 of 2000 HP, lost is
    // 700 * 100 / 2000 = 35; an HpValue of 10 gives 3 steps, and a value of 200 adds 600.
    const std::int64_t lost = (maxHp - data->OwnerActor->HP()) * 100 / maxHp;
    AddClamped(data->BeforeCalData->ExtraDamagePre, static_cast<std::int64_t>(value) * (lost / HpValue));
    return endRes;
}

// --- the owner ---

ActionResult SEABaseAttackNum::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr || data->OwnerActor == nullptr) {
        return reverseEndRes;
    }
    // With a current count of 3 and Num 2, DirectChange leaves 2 and Superposition leaves 5.
    switch (OperationType) {
    case IntValueOperationType::DirectChange:
        data->OwnerActor->BaseAttackNum = Num;
        break;
    case IntValueOperationType::Superposition:
        data->OwnerActor->BaseAttackNum += Num;
        break;
    default:
        throw std::out_of_range("SEABaseAttackNum.OperationType");
    }
    return endRes;
}

ActionResult SEAChangeRebound::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr || data->OwnerActor == nullptr) {
        return reverseEndRes;
    }
    // The actor accumulates rebound within a hit; hit resolution resets it afterwards.
    data->OwnerActor->SetRebound(Num);
    return endRes;
}

ActionResult SEAChangeSp::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr) {
        return reverseEndRes;
    }
    ActorList* targets = Targets(*data, "改变Sp时，目标列表是空！请先选择目标");
    if (targets == nullptr) {
        return reverseEndRes;
    }
    // Checked before the loop, so a bad value throws before any side is changed, and the else
    // branch below can only mean Superposition.
    if (OperationType != IntValueOperationType::DirectChange && OperationType != IntValueOperationType::Superposition) {
        throw std::out_of_range("SEAChangeSp.OperationType");
    }
    // By index: changing SP notifies listeners, which may run scripts that refill the list.
    for (std::size_t i = 0; i < targets->size(); ++i) {
        BaseActor* target = (*targets)[i];
        // Holding a shared pointer keeps the side alive while its listeners run. The change is
        // made once per entry, so two targets of one side with Superposition and Num 5 call
        // ChangeSp(5) twice.
        const std::shared_ptr<BattleUserPlayer> side = target != nullptr ? target->UserPlayer : nullptr;
        if (side == nullptr) {
            continue;
        }
        if (OperationType == IntValueOperationType::DirectChange) {
            side->SetSp(Num);
        } else {
            side->ChangeSp(Num);
        }
    }
    return endRes;
}

// Marks the skill that raised the trigger, which need not be the skill that owns the script
// (BelongSkill). The node never clears MustCrit, so the mark outlasts this run.
ActionResult SEASkillCrit::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr || data->TriggerSkill == nullptr) {
        return reverseEndRes;
    }
    data->TriggerSkill->MustCrit = true;
    return endRes;
}

// The status change is made on entry, not in Excute, so repeated Excute calls do not start the
// skill again.
void SEAUseSkill::OnEnter(TreeContext owner)
{
    ActionNode::OnEnter(owner);
    ScriptEventData* data = ContextEvent(owner);
    if (data != nullptr && data->OwnerActor != nullptr) {
        AIBattle::ChangeActionStatus(data->OwnerActor, StatusId, SkillId);
    }
}

// Only reports whether there was an owner to act on; the result of the status change itself is not
// looked at.
ActionResult SEAUseSkill::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    return data != nullptr && data->OwnerActor != nullptr ? endRes : reverseEndRes;
}

// --- conditions ---

ActionResult SECActorAttribute::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr) {
        return reverseEndRes;
    }
    BaseActor* subject = ContextActorOf(*data, SelectTarget);
    // A plain Failure instead of reverseEndRes, so a missing subject gives the same result
    // whatever that member holds.
    if (subject == nullptr) {
        return ActionResult::Failure;
    }
    // The first set flag wins: CompareSelf, then CompareBeHit, then CompareAttacker. If its actor
    // is absent, the partner is null and the test falls back to Value.
    BaseActor* partner = CompareSelf       ? data->OwnerActor
                         : CompareBeHit    ? data->HurtUnit
                         : CompareAttacker ? data->AtkUnit
                                           : nullptr;
    Wide left = 0;
    Wide right = 0;
    // Called only for Hp, Atk and Def, so the default branch stands for Def.
    const auto attribute = [this](const BaseActor& actor) -> Wide {
        switch (AttriOption) {
        case AttriOption::Hp:
            return actor.GetAttribute(EAttributeType::HP);
        case AttriOption::Atk:
            return actor.GetAttribute(EAttributeType::Atk);
        default:
            return actor.GetAttribute(EAttributeType::Def);
        }
    };
    switch (AttriOption) {
    case AttriOption::Hp:
    case AttriOption::Atk:
    case AttriOption::Def:
        left = attribute(*subject);
        right = partner != nullptr ? attribute(*partner) : Value;
        break;
    case AttriOption::HpPercent: {
        // Wide products: the 32-bit forms wrap for large HP and invert the test.
        const Wide hp = subject->HP();
        const Wide maxHp = subject->MaxHP();
        if (partner != nullptr) {
            // Tests the difference of the two HP percentages against Value, multiplied out by both
            // maxima to avoid rounding. For 80 of 100 against 100 of 200, left is 100 * (16000 -
            // 10000) = 600000; Value 30 gives right 100 * 200 * 30 = 600000, so EQ holds. The
            // direction of the test relies on positive maxima.
            left = 100 * (hp * partner->MaxHP() - partner->HP() * maxHp);
            right = maxHp * partner->MaxHP() * Value;
        } else {
            // Multiplying instead of dividing keeps fractions: 1 of 3 HP against Value 33 compares
            // 100 with 99, so GT holds, where a truncated 33 would not exceed 33.
            left = hp * 100;
            right = Value * maxHp;
        }
        break;
    }
    default:
        break;
    }
    return CompareWide(ComparisonType, left, right) ? endRes : reverseEndRes;
}

// The three flags are alternatives, and with none set nothing holds. SelectTeammate leaves out an
// actor hitting itself, although IsSameGroup is true there, because SelectSelf covers that case.
ActionResult SECAtkActorGroup::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr) {
        return reverseEndRes;
    }
    const BaseActor* attacker = data->AtkUnit;
    const BaseActor* hurt = data->HurtUnit;
    const bool sameGroup = IsSameGroup(attacker, hurt);
    // SelectSelf accepts a hit of an actor on itself, beside the other two relations.
    const bool holds = (SelectEnemy && !sameGroup) || (SelectTeammate && sameGroup && attacker != hurt) ||
                       (SelectSelf && attacker != nullptr && attacker == hurt);
    return holds ? endRes : reverseEndRes;
}

// Needs the hit result, so a trigger raised without ResultData gives reverseEndRes, just as a hit
// that was no crit does.
ActionResult SECAttackIsCrit::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    return data != nullptr && data->ResultData != nullptr && data->ResultData->isCrit() ? endRes : reverseEndRes;
}

ActionResult SECDieActorCamp::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr) {
        return reverseEndRes;
    }
    // Tested before the switch because IsSameGroup answers false for a null first actor, which the
    // Enemy case would read as an enemy's death.
    if (data->DieActor == nullptr) {
        return ActionResult::Failure;
    }
    bool holds = false;
    switch (CampType) {
    case SEECampType::Enemy:
        holds = !IsSameGroup(data->DieActor, data->OwnerActor);
        break;
    case SEECampType::Teammate:
        // Includes the owner's own death, since an actor is in its own group; the Self case
        // accepts nothing else.
        holds = IsSameGroup(data->DieActor, data->OwnerActor);
        break;
    case SEECampType::Self:
        holds = data->DieActor == data->OwnerActor;
        break;
    default:
        throw std::out_of_range("SECDieActorCamp.CampType");
    }
    return holds ? endRes : reverseEndRes;
}

// Each flag admits one attack type, and the skill has a single type, so at most one of the
// alternatives can match. With every flag off the node gives reverseEndRes.
ActionResult SECTriggerSkillAttackType::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr) {
        return reverseEndRes;
    }
    if (data->TriggerSkill == nullptr) {
        Debug::LogError("判断触发脚本技能的伤害类型，技能为空！");
        return reverseEndRes;
    }
    const ESkillAttackType type = data->TriggerSkill->AttackType();
    const bool holds = (Damage && type == ESkillAttackType::Damage) || (Heal && type == ESkillAttackType::Heal) ||
                       (State && type == ESkillAttackType::State) ||
                       (TrueDamage && type == ESkillAttackType::TrueDamage);
    return holds ? endRes : reverseEndRes;
}

ActionResult SECTriggerSkillType::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr) {
        return reverseEndRes;
    }
    // A missing skill is logged and rejected before the comparison, so it never counts as
    // ESkillType::None.
    if (data->TriggerSkill == nullptr) {
        Debug::LogError("判断触发脚本技能的技能类型，技能为空！");
        return reverseEndRes;
    }
    return data->TriggerSkill->SkillType() == SkillType ? endRes : reverseEndRes;
}

// The several-type form of SECTriggerSkillType: with IsAttack and IsActiveSkill set, either type
// holds and a passive skill does not.
ActionResult SECTriggerSkillTypeOr::Excute(float /*deltaTime*/, TreeContext owner)
{
    ScriptEventData* data = ContextEvent(owner);
    if (data == nullptr) {
        return reverseEndRes;
    }
    if (data->TriggerSkill == nullptr) {
        Debug::LogError("判断触发脚本技能的技能类型，技能为空！");
        return reverseEndRes;
    }
    const ESkillType type = data->TriggerSkill->SkillType();
    const bool holds = (IsNone && type == ESkillType::None) || (IsAttack && type == ESkillType::Attack) ||
                       (IsActiveSkill && type == ESkillType::ActiveSkill) ||
                       (IsPassiveSkill && type == ESkillType::PassiveSkill);
    return holds ? endRes : reverseEndRes;
}

} // namespace QuillBehaviorTree
