#pragma once

#include "battle/battle_types.h"
#include "behaviour_tree/json/base_node.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace QuillBehaviorTree {

/// The state of the stage's turn-based battle as `ConditionIsInTurnBasedBattle` reads it.
struct TurnBasedBattleState {
    bool isStart = false;
    bool isRunning = false;
};

/// What the battle conditions read of the running stage. An empty query, or one that gives nothing, means that
/// there is no stage (or stage manager, or controlling player) to ask, and the condition fails.
/// The stage manager installs them when a stage is made and clears them when it ends.
struct TreeBattleQueries {
    std::function<std::optional<std::int32_t>()> turnCount;
    std::function<std::optional<std::int32_t>()> controlUserSp;
    std::function<std::optional<std::int32_t>()> activeSkillsUsed;
    std::function<std::optional<std::int32_t>()> monsterBatchesRemaining;
    std::function<std::optional<std::int32_t>(std::int32_t idType, std::int32_t value, bool validOnly)> aliveUnits;
    std::function<std::optional<std::int32_t>(std::int32_t idType, std::int32_t value)> deadActors;
    /// None while the stage manager runs no turn-based battle.
    std::function<std::optional<TurnBasedBattleState>()> turnBased;
};

/// Replaces the queries for every battle condition; a default-constructed set means no stage.
void SetTreeBattleQueries(TreeBattleQueries queries);

/// A condition comparing one count of the running battle with `compareValue`.
class BattleCountCondition : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    ComparisonType compareType = ComparisonType::LT;
    std::int32_t compareValue = 0;

protected:
    /// The count, or none when there is nothing to count in.
    virtual std::optional<std::int32_t> Count() const = 0;
};

/// Compares the stage manager's turn count.
class ConditionTurnCount : public BattleCountCondition {
protected:
    std::optional<std::int32_t> Count() const override;
};

/// Compares the controlling player's SP.
class ConditionCheckSp : public BattleCountCondition {
protected:
    std::optional<std::int32_t> Count() const override;
};

/// Compares how many active skills have been used in the stage.
class ConditionUseActiveSkillCount : public BattleCountCondition {
protected:
    std::optional<std::int32_t> Count() const override;
};

/// Compares how many monster waves the turn-based stage has still to send.
class ConditionMonsterBatchCount : public BattleCountCondition {
protected:
    std::optional<std::int32_t> Count() const override;
};

/// Compares the living actors whose map data has id, group or team `value`; only valid ones unless
/// `includeValid`.
class ConditionMonsterCount : public BattleCountCondition {
public:
    MEAEleIdType idType = MEAEleIdType::Id;
    std::int32_t value = 0;
    bool includeValid = false;

protected:
    std::optional<std::int32_t> Count() const override;
};

/// Compares the dead valid actors whose map data has id, group or team `value`.
class ConditionActorDieCount : public BattleCountCondition {
public:
    MEAEleIdType idType = MEAEleIdType::Id;
    std::int32_t value = 0;

protected:
    std::optional<std::int32_t> Count() const override;
};

/// Tests or waits for the stage's turn-based battle: started, running, or (with neither flag) over.
class ConditionIsInTurnBasedBattle : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    bool CheckIsInBattle = true;
    bool CheckIsRuning = false;
    bool IsWait = true;
};

} // namespace QuillBehaviorTree
