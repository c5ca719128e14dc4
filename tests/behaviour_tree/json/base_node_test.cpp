/*
 * Checks the rules by which composite nodes turn their children's results into their own, and how
 * a tree is started, interrupted, restarted and walked. Leaves with scripted results count their
 * ticks and entries, so a test sees not only what a composite returns but also which children it
 * ran again. With() builds a composite over such leaves and Tick() runs it several times in a row,
 * as a tree does over successive frames. A table of CompareValue results closes the set.
 */
#include "behaviour_tree/json/base_node.h"
#include "behaviour_tree/json/behaviour_tree.h"
#include "support/log_watch.h"
#include "tree_test_support.h"

#include <gtest/gtest.h>

using namespace QuillBehaviorTree;
using Testing::ScriptedLeaf;

namespace {

constexpr auto S = ActionResult::Success;
constexpr auto F = ActionResult::Failure;
constexpr auto R = ActionResult::Running;
constexpr auto N = ActionResult::None;

// The results are given out in order, one per tick. `ticks` counts runs and `entries` counts
// starts, so {R, R, S} played to its end gives 3 ticks and 1 entry.
std::shared_ptr<ScriptedLeaf> Leaf(std::vector<ActionResult> results)
{
    return std::make_shared<ScriptedLeaf>(std::move(results));
}

// Children keep the order given, which the composites' rules depend on. The result of AddChild is
// not looked at, so a leaf beyond the node's capacity is left out without notice.
template <typename Node>
std::shared_ptr<Node> With(std::vector<std::shared_ptr<ScriptedLeaf>> leaves)
{
    auto node = std::make_shared<Node>();
    for (auto& leaf : leaves) {
        node->AddChild(leaf);
    }
    return node;
}

std::vector<ActionResult> Tick(BaseNode& node, int times)
{
    std::vector<ActionResult> results;
    for (int i = 0; i < times; ++i) {
        results.push_back(node.RunNode(0.1f, {}));
    }
    return results;
}

class BaseNodeTest : public ::testing::Test {
protected:
    void SetUp() override { Testing::EnsureTreeTypesRegistered(); }
};

// A child that succeeds hands over to the next within the same tick. Tick 1 runs `first` and then
// `second`, which stays Running; tick 3 finishes `second` and runs `third` as well. `first` is not
// run again in between.
TEST_F(BaseNodeTest, SequenceResumesAtItsRunningChild)
{
    auto first = Leaf({S});
    auto second = Leaf({R, R, S});
    auto third = Leaf({S});
    auto sequence = With<SequenceNode>({first, second, third});

    EXPECT_EQ(Tick(*sequence, 1), (std::vector{R}));
    EXPECT_EQ(sequence->ActiveIndex(), 1);
    EXPECT_EQ(Tick(*sequence, 2), (std::vector{R, S}));
    EXPECT_EQ(first->ticks, 1u);
    EXPECT_EQ(second->ticks, 3u);
    EXPECT_EQ(second->entries, 1u);
    EXPECT_EQ(third->ticks, 1u);
}

TEST_F(BaseNodeTest, CompositesDecideByTheirRules)
{
    struct Case {
        const char* name;
        std::shared_ptr<BaseNode> node;
        ActionResult expected;
    };

    // Each node is run once. In the parallel selector the first child that does not succeed
    // decides: {F, R} gives F and {R, F} gives R. In the parallel sequence it is the first that
    // does not fail: {F, S} gives S.
    const Case cases[] = {
        {"empty sequence", std::make_shared<SequenceNode>(), F},
        {"empty selector", std::make_shared<SelectorNode>(), F},
        {"root without child", std::make_shared<RootNode>(), R},
        {"sequence stops at failure", With<SequenceNode>({Leaf({S}), Leaf({F}), Leaf({S})}), F},
        {"selector stops at success", With<SelectorNode>({Leaf({F}), Leaf({S}), Leaf({F})}), S},
        {"selector runs out", With<SelectorNode>({Leaf({F}), Leaf({F})}), F},
        // The parallel rules are reversed against their names; stored trees rely on it.
        {"parallel selector: failure first", With<ParallSelectorNode>({Leaf({F}), Leaf({R})}), F},
        {"parallel selector: running first", With<ParallSelectorNode>({Leaf({R}), Leaf({F})}), R},
        {"parallel selector: all succeed", With<ParallSelectorNode>({Leaf({S}), Leaf({S})}), S},
        {"parallel sequence: running first", With<ParallSequenceNode>({Leaf({R}), Leaf({S})}), R},
        {"parallel sequence: success decides", With<ParallSequenceNode>({Leaf({F}), Leaf({S})}), S},
        {"parallel sequence: all fail", With<ParallSequenceNode>({Leaf({F}), Leaf({F})}), F},
        {"decorator runs nothing", With<DecoratorNode>({Leaf({S})}), N},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.node->RunNode(0.0f, {}), c.expected) << c.name;
    }
}

// None is reported in the log but does not stop the sequence: the next child still runs and its
// Success becomes the result.
TEST_F(BaseNodeTest, SequenceLogsANoneChildAndGoesOn)
{
    Testing::LogWatch::Current().Expect("节点不可能返回 None!!!!");
    auto last = Leaf({S});
    auto sequence = With<SequenceNode>({Leaf({N}), last});
    EXPECT_EQ(sequence->RunNode(0.0f, {}), S);
    EXPECT_EQ(last->ticks, 1u);
}

// The selector goes back to its running child without asking the failed one again. The parallel
// node ticks only the child still running and keeps the finished one's result, so its third tick
// weighs the old Success against the new Failure and gives F.
TEST_F(BaseNodeTest, SelectorAndParallelDoNotRerunFinishedChildren)
{
    auto failed = Leaf({F});
    auto running = Leaf({R, R, S});
    auto selector = With<SelectorNode>({failed, running});
    EXPECT_EQ(Tick(*selector, 3), (std::vector{R, R, S}));
    EXPECT_EQ(failed->ticks, 1u);

    auto done = Leaf({S});
    auto busy = Leaf({R, R, F});
    auto parallel = With<ParallSelectorNode>({done, busy});
    EXPECT_EQ(Tick(*parallel, 3), (std::vector{R, R, F}));
    EXPECT_EQ(done->ticks, 1u);
    EXPECT_EQ(busy->ticks, 3u);
}

// With the old entries left in place, `first` would count as finished and stay at 1 tick. The size
// of 2 shows one entry per child, not a second set added to the first.
TEST_F(BaseNodeTest, PooledParallelNodeStartsWithFreshEntries)
{
    auto first = Leaf({S});
    auto second = Leaf({R});
    auto parallel = With<ParallSelectorNode>({first, second});
    ASSERT_EQ(parallel->RunNode(0.0f, {}), R);
    // Reset as a pool does it, without an exit: the next owner must run both children again.
    parallel->CleanData();
    parallel->RunNode(0.0f, {});
    EXPECT_EQ(first->ticks, 2u);
    EXPECT_EQ(parallel->ChildActionRes().size(), 2u);
}

// OnEnter derives reverseEndRes from endRes, so endRes must be set before it. Success and Failure
// swap, Running stays as it is and None becomes Success.
TEST_F(BaseNodeTest, LeavesReverseTheirEndResultOnEntry)
{
    const std::pair<ActionResult, ActionResult> cases[] = {{S, F}, {F, S}, {R, R}, {N, S}};
    for (const auto& [endRes, reverse] : cases) {
        ActionNode leaf;
        leaf.endRes = endRes;
        leaf.OnEnter({});
        EXPECT_EQ(leaf.reverseEndRes, reverse) << static_cast<int>(endRes);
    }
}

// The sequence and its running leaf keep their state through the interrupt. The next run therefore
// goes straight on with `second`: a second tick but no second entry, and no new tick for `first`.
TEST_F(BaseNodeTest, InterruptResetsOnlyTheRootAndTheRunningPathContinues)
{
    BehaviourTree tree;
    auto first = Leaf({S});
    auto second = Leaf({R});
    auto sequence = With<SequenceNode>({first, second});
    tree.SetRoot(sequence);
    tree.RunNode(0.0f, {});
    tree.Interrupt({});
    EXPECT_FALSE(tree.RootNode->IsRunning());
    EXPECT_EQ(tree.RootNode->ExcuteResult(), N);
    tree.RunNode(0.0f, {});
    EXPECT_EQ(first->ticks, 1u);
    EXPECT_EQ(second->entries, 1u);
    EXPECT_EQ(second->ticks, 2u);
}

// Both leaves succeed, so the first run completes the tree; the second run must enter `first` anew
// instead of resuming behind it.
TEST_F(BaseNodeTest, AFinishedTreeStartsAgainFromItsFirstLeaf)
{
    BehaviourTree tree;
    auto first = Leaf({S});
    tree.SetRoot(With<SequenceNode>({first, Leaf({S})}));
    tree.RunNode(0.0f, {});
    tree.RunNode(0.0f, {});
    EXPECT_EQ(first->entries, 2u);
}

// A decorator holds one child and a plain action none, while a sequence takes more but not the
// same child twice.
TEST_F(BaseNodeTest, AddChildRespectsCapacityAndDuplicates)
{
    DecoratorNode decorator;
    auto child = Leaf({S});
    EXPECT_TRUE(decorator.AddChild(child));
    EXPECT_EQ(child->Parent(), &decorator);
    EXPECT_FALSE(decorator.AddChild(Leaf({S})));
    SequenceNode sequence;
    // `child` already hangs below the decorator; having a parent elsewhere does not make the
    // sequence refuse it.
    EXPECT_TRUE(sequence.AddChild(child));
    EXPECT_FALSE(sequence.AddChild(child));
    EXPECT_FALSE(ActionNode().AddChild(Leaf({S})));
}

TEST_F(BaseNodeTest, WalkHandsEachNodeWithItsParentInPreOrder)
{
    BehaviourTree tree;
    auto top = std::make_shared<SequenceNode>();
    tree.SetRoot(top);
    auto inner = With<SelectorNode>({Leaf({S})});
    top->AddChild(inner);
    top->AddChild(Leaf({S}));
    std::vector<std::pair<BaseNode*, BaseNode*>> visits;
    BehaviourTree::ForeachTree(tree.RootNode.get(), nullptr,
                               [&visits](BaseNode& node, BaseNode* parent) { visits.emplace_back(&node, parent); });
    // The root comes first, with a null parent. The leaf below `inner` comes before the second
    // child of `top`, since a branch is finished before its sibling starts.
    const std::vector<std::pair<BaseNode*, BaseNode*>> expected = {
        {tree.RootNode.get(), nullptr},
        {top.get(), tree.RootNode.get()},
        {inner.get(), top.get()},
        {inner->ChildNodes()[0].get(), inner.get()},
        {top->ChildNodes()[1].get(), top.get()},
    };
    EXPECT_EQ(visits, expected);
    int count = 0;
    BehaviourTree::ForeachTree(nullptr, [&count](BaseNode&) { ++count; });
    EXPECT_EQ(count, 0);
}

// The run has to log and return when there is no root to call.
TEST_F(BaseNodeTest, RunningATreeWithoutRootLogs)
{
    Testing::LogWatch::Current().Expect("RootNode 不能为空");
    BehaviourTree tree;
    tree.RootNode = nullptr;
    tree.RunNode(0.0f, {});
}

// Multiple holds only for a divisor above zero: 0 would divide by zero, and INT32_MIN by -1
// overflows 32 bits. The sign of the first operand does not matter, so -10 is a multiple of 5. A
// comparison outside the enumeration is false.
TEST_F(BaseNodeTest, CompareValueTable)
{
    struct Case {
        ComparisonType type;
        std::int32_t a;
        std::int32_t b;
        bool expected;
    };

    const Case cases[] = {
        {ComparisonType::GT, 2, 1, true},
        {ComparisonType::GT, 1, 1, false},
        {ComparisonType::LT, 1, 2, true},
        {ComparisonType::EQ, 3, 3, true},
        {ComparisonType::GTOEQ, 3, 3, true},
        {ComparisonType::LTOEQ, 4, 3, false},
        {ComparisonType::Multiple, 10, 0, false},
        {ComparisonType::Multiple, 10, -5, false},
        {ComparisonType::Multiple, 10, 5, true},
        {ComparisonType::Multiple, -10, 5, true},
        {ComparisonType::Multiple, INT32_MIN, -1, false},
        {static_cast<ComparisonType>(9), 1, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareValue(c.type, c.a, c.b), c.expected) << static_cast<int>(c.type) << " " << c.a << " " << c.b;
        // The 64-bit overload must agree with the 32-bit one on each row, including those at the
        // edge of the 32-bit range.
        EXPECT_EQ(CompareValue(c.type, std::int64_t{c.a}, std::int64_t{c.b}), c.expected);
    }
}

} // namespace
