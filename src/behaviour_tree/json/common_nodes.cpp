/*
 * Runs the general leaves of a tree: comparison, chance, integer assignment, waiting and logging.
 * Variables are read through mOwner, and the context argument of Excute goes unused. Comparison
 * and chance answer with endRes or reverseEndRes, while the function-backed condition, waiting and
 * logging return fixed results. One static draw serves every ConditionRandom.
 */
#include "behaviour_tree/json/common_nodes.h"

#include "battle/battle_random.h"
#include "behaviour_tree/json/behaviour_tree.h"
#include "core/debug.h"

namespace QuillBehaviorTree {

namespace {

ConditionRandom::Draw& CurrentDraw()
{
    static ConditionRandom::Draw draw;
    return draw;
}

} // namespace

ActionResult IntComparison::Excute(float, TreeContext)
{
    const std::int32_t value1 = Value_1.GetValue(mOwner);
    const std::int32_t value2 = Value_2.GetValue(mOwner);
    return CompareValue(compareType, value1, value2) ? endRes : reverseEndRes;
}

void ConditionRandom::SetDraw(Draw draw)
{
    CurrentDraw() = std::move(draw);
}

ActionResult ConditionRandom::Excute(float, TreeContext)
{
    const Draw& draw = CurrentDraw();
    const std::int32_t roll = draw ? draw(0, 100) : BattleRandom::Random(0, 100);
    // For a draw in [0, 100), value 30 holds on 0 to 29; 0 never holds and 100 always does.
    return roll < value ? endRes : reverseEndRes;
}

ActionResult GeneralConditionalNode::Excute(float, TreeContext)
{
    return mIsOk && mIsOk() ? ActionResult::Success : ActionResult::Failure;
}

ActionResult SetIntAction::Excute(float, TreeContext)
{
    std::int32_t result = targetValue.GetValue(mOwner);
    // With target 5 and stored 3, Superposition writes 8 and DirectChange writes 5.
    if (OperationType == IntValueOperationType::Superposition) {
        // Wraps like the 32-bit sum it stands for, without leaving the overflow to the compiler.
        result = static_cast<std::int32_t>(static_cast<std::uint32_t>(result) +
                                           static_cast<std::uint32_t>(mStoreVariable.GetValue(mOwner)));
    } else if (OperationType != IntValueOperationType::DirectChange) {
        Debug::LogError("SetIntAction has no operation {}", static_cast<std::int32_t>(OperationType));
        // Leaves before SetValue, so the variable keeps its value.
        return reverseEndRes;
    }
    mStoreVariable.SetValue(result, mOwner);
    return endRes;
}

void WaitAction::OnEnter(TreeContext owner)
{
    ActionNode::OnEnter(owner);
    // Without this reset a re-entered node would count its earlier wait.
    mWaitTimer = 0.0f;
}

ActionResult WaitAction::Excute(float deltaTime, TreeContext)
{
    mWaitTimer += deltaTime;
    // With waitTime 1 and deltas of 0.4, the third call succeeds, at 1.2.
    return mWaitTimer >= waitTime ? ActionResult::Success : ActionResult::Running;
}

ActionResult LogAction::Excute(float, TreeContext)
{
    Debug::Log("{}", logMessage.GetValue(mOwner));
    // A log line always succeeds, whatever the stored end result.
    return ActionResult::Success;
}

} // namespace QuillBehaviorTree
