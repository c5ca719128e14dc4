/*
 * Decides whether two actors belong together and picks one actor from a list by chance, priority,
 * attribute, counter type, distance or HP. SelectTargetByList maps a selection type to one of
 * these picks, and random choices draw their index from BattleRandom, so the number and order of
 * draws affect the outcome. List order matters too, since it settles ties. Most scans skip null
 * entries, but a purely random pick can return one.
 */
#include "battle/combat/battle_utils.h"

#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "battle/battle_random.h"
#include "data/tables/csv_helper.h"
#include "data/tables/rows/combat_tables.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

/// Nearest picks stay within this many world units squared.
constexpr std::int64_t kNearestBound = 999999999;

std::int32_t Count(const ActorList& list)
{
    return static_cast<std::int32_t>(list.size());
}

/// Starts from the pick and keeps the strictly better value in list order; missing entries are skipped.
BaseActor* ScanAttribute(BaseActor* pick, const ActorList& list, EAttributeType attribute, bool isMin)
{
    // The random pick is the starting choice and keeps its place on a tie. From a pick with 30 HP,
    // a minimum scan over 30, 20, 20 ends at the first 20. If the pick is null, the first non-null
    // entry takes over.
    BaseActor* choice = pick;
    for (BaseActor* actor : list) {
        if (actor == nullptr) {
            continue;
        }
        if (choice == nullptr) {
            choice = actor;
            continue;
        }
        const std::int32_t value = actor->GetAttribute(attribute);
        const std::int32_t best = choice->GetAttribute(attribute);
        if (isMin ? value < best : value > best) {
            choice = actor;
        }
    }
    return choice;
}

// Picks at random among the candidates whose counter type is the ConterID of the actor's own row.
// An actor that is null or has no data is looked up as type 0.
BaseActor* SelectRestrained(const BaseActor* actor, const ActorList& list)
{
    ActorList countered;
    const std::int32_t ownType = actor != nullptr && actor->Data != nullptr ? actor->Data->CounterType : 0;
    const auto row = CSVCounterType::Get(CSVHelper::GetKey(ownType), true);
    if (row != nullptr) {
        for (BaseActor* candidate : list) {
            if (candidate != nullptr && candidate->Data != nullptr && candidate->Data->CounterType == row->ConterID()) {
                countered.push_back(candidate);
            }
        }
    }
    // With no row or no matching candidate the whole list is used, so there is still a target.
    return BattleUtils::GetTargetByRandom(countered.empty() ? list : countered);
}

/// In thousandths squared; beyond the 64-bit range it saturates instead of wrapping.
std::int64_t SquaredDistance(const VInt3& a, const VInt3& b)
{
    std::uint64_t sum = 0;
    for (const auto [p, q] : {std::pair{a.x, b.x}, std::pair{a.y, b.y}, std::pair{a.z, b.z}}) {
        const std::int64_t d = static_cast<std::int64_t>(p) - q;
        // Unsigned arithmetic is used because the square of a full 32-bit difference can exceed
        // the signed 64-bit range.
        const std::uint64_t magnitude = static_cast<std::uint64_t>(d < 0 ? -d : d);
        const std::uint64_t square = magnitude * magnitude;
        // The room left is compared before adding, since an unsigned sum would wrap to a small
        // value and make a distant actor look near.
        sum = sum > std::numeric_limits<std::uint64_t>::max() - square ? std::numeric_limits<std::uint64_t>::max()
                                                                       : sum + square;
    }
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(sum > kMax ? kMax : sum);
}

} // namespace

bool BattleUtils::IsSameGroup(const BaseActor* attack, const BaseActor* target)
{
    if (attack == nullptr) {
        return false;
    }
    // This comes before the team test so that an actor without a team still belongs with itself.
    if (attack == target) {
        return true;
    }
    // A TeamId of -1 means no team: two different actors that both have -1 are not in the same
    // group. A null target also yields -1 and so never matches.
    return attack->TeamId != -1 && attack->TeamId == GetGroupId(target);
}

std::int32_t BattleUtils::GetGroupId(const BaseActor* actor)
{
    return actor != nullptr ? actor->TeamId : -1;
}

bool BattleUtils::IsConditionGroup(const BaseActor* attacker, const BaseActor* uni, ESkillTargetFirstType emitterType)
{
    if (attacker == nullptr || uni == nullptr) {
        return false;
    }
    switch (emitterType) {
    case ESkillTargetFirstType::Self:
        return uni == attacker;
    case ESkillTargetFirstType::Teamer:
        return uni != attacker && IsSameGroup(uni, attacker);
    case ESkillTargetFirstType::Us:
        return IsSameGroup(uni, attacker);
    case ESkillTargetFirstType::Enemy:
        // Enemy means whoever is outside the attacker's group, so an actor without a team is
        // included.
        return !IsSameGroup(uni, attacker);
    case ESkillTargetFirstType::SelfAndEnemy:
        return uni == attacker || !IsSameGroup(uni, attacker);
    case ESkillTargetFirstType::TeamerAndTarget:
        // No team test is made here: anyone but the attacker qualifies, enemies included.
        return uni != attacker;
    case ESkillTargetFirstType::All:
        return true;
    default:
        return false;
    }
}

BaseActor* BattleUtils::GetTargetByRandom(const ActorList& list)
{
    const std::int32_t index = BattleRandom::Random(0, Count(list));
    // The list must not be empty; at() throws on an index outside it. The calls in this file check
    // for entries first.
    return list.at(static_cast<std::size_t>(index));
}

BaseActor* BattleUtils::GetTargetByPriority(const ActorList& list)
{
    ActorList candidates;
    BaseActor* best = nullptr;
    // The lowest priority value wins, and equal ones are gathered from the back of the list. For
    // A, B, C with priorities 2, 1, 1 the candidates are C, B, so index 0 gives C. Walking forward
    // would map the same random index to another actor.
    for (std::size_t i = list.size(); i-- > 0;) {
        BaseActor* actor = list[i];
        if (actor == nullptr) {
            continue;
        }
        if (best == nullptr || actor->GetPriority() < best->GetPriority()) {
            best = actor;
            candidates.assign(1, actor);
        } else if (actor->GetPriority() == best->GetPriority()) {
            candidates.push_back(actor);
        }
    }
    return candidates.empty() ? nullptr : GetTargetByRandom(candidates);
}

BaseActor* BattleUtils::SelectTargetByList(BaseActor* actor, const ActorList& targetList,
                                           EActorTargetSelectType aiTargetType)
{
    if (targetList.empty()) {
        return nullptr;
    }
    const std::int32_t count = Count(targetList);
    // This draw happens for every selection type, even where the pick goes unused; Random, for
    // example, draws again below. Moving it into the cases would change how many values are taken
    // from BattleRandom.
    BaseActor* pick = targetList[static_cast<std::size_t>(BattleRandom::Random(0, count))];
    switch (aiTargetType) {
    case EActorTargetSelectType::Random: {
        const std::int32_t index = std::min(BattleRandom::Random(0, count), count - 1);
        return targetList[static_cast<std::size_t>(index)];
    }
    case EActorTargetSelectType::MinHP:
        return ScanAttribute(pick, targetList, EAttributeType::HP, true);
    case EActorTargetSelectType::MaxHP:
        return ScanAttribute(pick, targetList, EAttributeType::HP, false);
    case EActorTargetSelectType::MinAttack:
        return ScanAttribute(pick, targetList, EAttributeType::Atk, true);
    case EActorTargetSelectType::MaxAttack:
        return ScanAttribute(pick, targetList, EAttributeType::Atk, false);
    case EActorTargetSelectType::MinDEF:
        return ScanAttribute(pick, targetList, EAttributeType::Def, true);
    case EActorTargetSelectType::MaxDEF:
        return ScanAttribute(pick, targetList, EAttributeType::Def, false);
    case EActorTargetSelectType::Charge:
        // The first charging actor in list order wins; if nobody is charging, the random pick
        // stands, and it may be null.
        for (BaseActor* candidate : targetList) {
            const std::shared_ptr<StateAgent> state = candidate != nullptr ? candidate->AgentState : nullptr;
            if (state && state->CurAction() &&
                state->CurAction()->animatorStatus == ActionCommon::eAnimatorStatusType::Charge) {
                return candidate;
            }
        }
        return pick;
    case EActorTargetSelectType::Priority:
        return GetTargetByPriority(targetList);
    case EActorTargetSelectType::Restrain:
        return SelectRestrained(actor, targetList);
    }
    // Reached only by a value that no case handles. An empty list returns null earlier, whatever
    // the type.
    throw std::out_of_range("aiTargetType " + std::to_string(static_cast<std::int32_t>(aiTargetType)));
}

BaseActor* BattleUtils::GetTargetByDistance(const VInt3& position, const ActorList& list, bool isMin)
{
    BaseActor* choice = nullptr;
    std::int64_t bestKey = 0;
    for (BaseActor* actor : list) {
        if (actor == nullptr) {
            continue;
        }
        // Positions are in thousandths, so a distance of 2 units gives 2000 * 2000 / 1000 = 4000,
        // and dividing by 1000 once more gives 4 units squared. The division drops the remainder,
        // so nearly equal distances can tie, and the earlier entry then stays.
        const std::int64_t key = SquaredDistance(position, actor->Position()) / 1000;
        if (isMin) {
            // The bound is checked only for the first choice, as later ones must be nearer still.
            // If no actor is within it, the nearest pick is null; the farthest pick has no bound.
            const bool better = choice == nullptr ? key / 1000 < kNearestBound : key < bestKey;
            if (better) {
                choice = actor;
                bestKey = key;
            }
        } else if (choice == nullptr || key > bestKey) {
            choice = actor;
            bestKey = key;
        }
    }
    return choice;
}

BaseActor* BattleUtils::GetTargetByDistance(const BaseActor* attacker, const ActorList& list, bool isMin)
{
    if (attacker == nullptr) {
        return nullptr;
    }
    // The attacker is not filtered out: if the list contains it, its distance is 0 and a nearest
    // pick can return it.
    return GetTargetByDistance(attacker->Position(), list, isMin);
}

BaseActor* BattleUtils::GetTargetByHP(const ActorList& list, bool isMin)
{
    BaseActor* choice = nullptr;
    for (BaseActor* actor : list) {
        if (actor == nullptr) {
            continue;
        }
        // The comparison is strict, so the earlier of two equal actors stays. No random draw is
        // involved, unlike the HP cases of SelectTargetByList, and a list without usable entries
        // gives null.
        if (choice == nullptr || (isMin ? actor->HP() < choice->HP() : actor->HP() > choice->HP())) {
            choice = actor;
        }
    }
    return choice;
}
