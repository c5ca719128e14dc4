#pragma once

#include "behaviour_tree/json/base_node.h"
#include "behaviour_tree/json/tree_variable.h"

#include <cstdint>
#include <functional>

namespace QuillBehaviorTree {

/// Compares two integer variables, read through the tree, by `compareType`.
class IntComparison : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    ComparisonType compareType = ComparisonType::LT;
    Int_Variable Value_1;
    Int_Variable Value_2;
};

/// Holds with probability `value` percent: a draw in [0, 100) below `value` gives `endRes`.
class ConditionRandom : public ConditionNode {
public:
    using Draw = std::function<std::int32_t(std::int32_t min, std::int32_t max)>;

    ActionResult Excute(float deltaTime, TreeContext owner) override;

    /// Replaces the draw for every node; none restores the default.
    static void SetDraw(Draw draw);

    std::int32_t value = 0;
};

/// Gives a constant of its own or a function given in code; never read from a file.
class GeneralConditionalNode : public ConditionNode {
public:
    explicit GeneralConditionalNode(std::function<bool()> isOk) : mIsOk(std::move(isOk)) {}

    ActionResult Excute(float deltaTime, TreeContext owner) override;

private:
    std::function<bool()> mIsOk;
};

/// How `SetIntAction` combines the target with the stored value.
enum class IntValueOperationType : std::int32_t {
    DirectChange = 0,
    Superposition = 1,
};

/// Writes `targetValue` (plus the current value with `Superposition`) into `mStoreVariable`.
class SetIntAction : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    IntValueOperationType OperationType = IntValueOperationType::DirectChange;
    Int_Variable targetValue;
    Int_Variable mStoreVariable;
};

/// Succeeds once the deltas since its entry add up to `waitTime` seconds, whatever its `endRes`.
class WaitAction : public ActionNode {
public:
    WaitAction() = default;

    explicit WaitAction(float time) : waitTime(time) {}

    void OnEnter(TreeContext owner) override;
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    float waitTime = 0.0f;

    /// Seconds added up since the node's last entry.
    float WaitTimer() const { return mWaitTimer; }

private:
    float mWaitTimer = 0.0f;
};

/// Writes its message, read through the tree, as an information line, and succeeds.
class LogAction : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    String_Variable logMessage;
};

} // namespace QuillBehaviorTree
