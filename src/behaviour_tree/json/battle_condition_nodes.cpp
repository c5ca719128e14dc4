/*
 * Answers tree leaves from one program-wide set of query callbacks. A counting condition supplies
 * just its `Count`, which goes through `Ask`, and the shared `Excute` compares that number and
 * picks `endRes` or `reverseEndRes`. The turn-based condition reads the battle state directly and
 * can also give Running to wait.
 */
#include "behaviour_tree/json/battle_condition_nodes.h"

namespace QuillBehaviorTree {

namespace {

TreeBattleQueries& Queries()
{
    static TreeBattleQueries queries;
    return queries;
}

template <typename Query, typename... Args>
auto Ask(const Query& query, Args... args) -> decltype(query(args...))
{
    // Calling an empty `std::function` throws, so an unset query becomes "no value" here.
    if (!query) {
        return std::nullopt;
    }
    return query(args...);
}

} // namespace

void SetTreeBattleQueries(TreeBattleQueries queries)
{
    Queries() = std::move(queries);
}

ActionResult BattleCountCondition::Excute(float, TreeContext)
{
    const std::optional<std::int32_t> count = Count();
    // Without a count the answer is Failure itself, not `reverseEndRes`, whatever the node is set
    // to report.
    if (!count) {
        return ActionResult::Failure;
    }
    return CompareValue(compareType, *count, compareValue) ? endRes : reverseEndRes;
}

std::optional<std::int32_t> ConditionTurnCount::Count() const
{
    return Ask(Queries().turnCount);
}

std::optional<std::int32_t> ConditionCheckSp::Count() const
{
    return Ask(Queries().controlUserSp);
}

std::optional<std::int32_t> ConditionUseActiveSkillCount::Count() const
{
    return Ask(Queries().activeSkillsUsed);
}

std::optional<std::int32_t> ConditionMonsterBatchCount::Count() const
{
    return Ask(Queries().monsterBatchesRemaining);
}

std::optional<std::int32_t> ConditionMonsterCount::Count() const
{
    // The flag is inverted on the way: `includeValid` false arrives as `validOnly` true.
    return Ask(Queries().aliveUnits, static_cast<std::int32_t>(idType), value, !includeValid);
}

std::optional<std::int32_t> ConditionActorDieCount::Count() const
{
    return Ask(Queries().deadActors, static_cast<std::int32_t>(idType), value);
}

ActionResult ConditionIsInTurnBasedBattle::Excute(float, TreeContext)
{
    const std::optional<TurnBasedBattleState> battle = Ask(Queries().turnBased);
    const bool started = battle && battle->isStart;
    if (CheckIsRuning || CheckIsInBattle) {
        // `CheckIsRuning` wins when both flags are set.
        const bool holds = CheckIsRuning ? battle && battle->isRunning : started;
        if (holds) {
            return endRes;
        }
        return IsWait ? ActionResult::Running : reverseEndRes;
    }
    // With neither flag the node waits while a battle is under way.
    if (started) {
        return IsWait ? ActionResult::Running : endRes;
    }
    return endRes;
}

} // namespace QuillBehaviorTree
