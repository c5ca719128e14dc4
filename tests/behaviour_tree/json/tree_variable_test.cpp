/*
 * Exercises tree variables and the common nodes built on them. A variable marked IsShare is looked
 * up in the tree by its Name, while an unshared one keeps its value in mValue; the tests follow
 * reads and writes down both routes, then through set, compare, wait and random nodes. InitData
 * begins a new run and drops names that were added during the last one.
 */
#include "behaviour_tree/json/behaviour_tree.h"
#include "behaviour_tree/json/common_nodes.h"
#include "behaviour_tree/json/tree_variable.h"
#include "support/log_watch.h"
#include "tree_test_support.h"

#include <gtest/gtest.h>

using namespace QuillBehaviorTree;

namespace {

class TreeVariableTest : public ::testing::Test {
protected:
    void SetUp() override { Testing::EnsureTreeTypesRegistered(); }
};

TEST_F(TreeVariableTest, SharedWriteToAnUnknownNameLastsUntilInitData)
{
    BehaviourTree tree;
    tree.InitData();
    Int_Variable shared;
    shared.Name = "hits";
    shared.IsShare = true;
    EXPECT_EQ(shared.GetValue(&tree), 0);
    // Nothing is declared under this name, so the write makes the tree adopt the variable object
    // itself, as the pointer comparison below shows.
    shared.SetValue(5, &tree);
    EXPECT_EQ(shared.GetValue(&tree), 5);
    EXPECT_EQ(tree.GetVariable<Int_Variable>("hits"), &shared);
    // A new name joins the run's variables; replacing it later leaves that list as it was.
    ASSERT_EQ(tree.RuntimeTreeVariable.size(), 1u);
    EXPECT_EQ(tree.RuntimeTreeVariable.front().get(), &shared);
    Int_Variable other;
    // Lookup by name now finds the new object, although the run's list still holds the first one.
    tree.AddRuntimeVariable("hits", &other);
    EXPECT_EQ(tree.GetVariable<Int_Variable>("hits"), &other);
    ASSERT_EQ(tree.RuntimeTreeVariable.size(), 1u);
    EXPECT_EQ(tree.RuntimeTreeVariable.front().get(), &shared);
    tree.InitData();
    Int_Variable reader;
    reader.Name = "hits";
    reader.IsShare = true;
    EXPECT_EQ(reader.GetValue(&tree), 0);
    // A shared variable without a tree has nowhere to write, so the call changes nothing and
    // mValue keeps the earlier 5.
    shared.SetValue(1, nullptr);
    EXPECT_EQ(shared.mValue, 5);
}

TEST_F(TreeVariableTest, AccessorsAndOwnValues)
{
    Int_Variable own(3);
    int stored = 0;
    // With a Setter in place, SetValue without a tree hands the value over and leaves mValue at 3.
    own.Setter = [&stored](std::int32_t value) { stored = value; };
    own.SetValue(8);
    EXPECT_EQ(stored, 8);
    EXPECT_EQ(own.mValue, 3);
    own.Gettter = [] { return 42; };
    EXPECT_EQ(own.Value(), 42);
    // Own values ignore the accessors.
    EXPECT_EQ(own.GetValue(nullptr), 3);
}

TEST_F(TreeVariableTest, DeclaredNamesAreUnique)
{
    Testing::LogWatch::Current().Expect("Variable Key Same");
    BehaviourTree tree;
    tree.AddVariable("a", std::make_shared<Int_Variable>(1));
    tree.TreeVariables.back()->Name = "a";
    // The second variable under a taken name is logged and refused, so the count stays at 1.
    tree.AddVariable("a", std::make_shared<Int_Variable>(2));
    EXPECT_EQ(tree.TreeVariables.size(), 1u);
}

TEST_F(TreeVariableTest, CommonNodesReadAndWriteThroughTheTree)
{
    BehaviourTree tree;
    auto declared = std::make_shared<Int_Variable>(5);
    declared->Name = "stored";
    tree.AddVariable("stored", declared);
    tree.InitData();

    struct Case {
        IntValueOperationType operation;
        std::int32_t expected;
    };

    // Starting from the declared 5, Superposition adds 2 and gives 7, while DirectChange
    // overwrites with 2 whatever was stored.
    for (const Case c : {Case{IntValueOperationType::Superposition, 7}, Case{IntValueOperationType::DirectChange, 2}}) {
        tree.InitData();
        SetIntAction set;
        set.SetOwner(&tree);
        set.OperationType = c.operation;
        set.targetValue.mValue = 2;
        set.mStoreVariable.Name = "stored";
        set.mStoreVariable.IsShare = true;
        EXPECT_EQ(set.RunNode(0.0f, {}), ActionResult::Success);
        EXPECT_EQ(tree.GetVariable<Int_Variable>("stored")->Value(), c.expected);
    }

    IntComparison compare;
    compare.SetOwner(&tree);
    compare.compareType = ComparisonType::EQ;
    // Neither name exists in the tree, so both sides read 0 and EQ holds.
    compare.Value_1.Name = "nowhere";
    compare.Value_1.IsShare = true;
    compare.Value_2.Name = "elsewhere";
    compare.Value_2.IsShare = true;
    EXPECT_EQ(compare.RunNode(0.0f, {}), ActionResult::Success);
}

TEST_F(TreeVariableTest, WaitAndRandomNodes)
{
    WaitAction wait(1.0f);
    wait.endRes = ActionResult::Failure;
    std::vector<ActionResult> results;
    // The sum reaches 4 x 0.25 = 1.0 on the fourth tick, which is enough to finish. Quarters are
    // exact in binary, so comparing the timer for equality works. The finishing tick gives Success
    // even though endRes is Failure.
    for (int i = 0; i < 4; ++i) {
        results.push_back(wait.RunNode(0.25f, {}));
    }
    EXPECT_EQ(results, (std::vector{ActionResult::Running, ActionResult::Running, ActionResult::Running,
                                    ActionResult::Success}));
    EXPECT_EQ(wait.WaitTimer(), 1.0f);
    // The finished node starts counting again from its next entry.
    EXPECT_EQ(wait.RunNode(0.25f, {}), ActionResult::Running);
    EXPECT_EQ(wait.WaitTimer(), 0.25f);
    // The elapsed time is compared after the step is added: 0 of 0 finishes at once, 0 of 0.5 does
    // not.
    EXPECT_EQ(WaitAction(0.0f).RunNode(0.0f, {}), ActionResult::Success);
    EXPECT_EQ(WaitAction(0.5f).RunNode(0.0f, {}), ActionResult::Running);

    struct Case {
        std::int32_t value;
        std::int32_t roll;
        ActionResult expected;
    };

    // A roll succeeds when it is below value: 39 passes for 40, but 40 does not. Value 0 therefore
    // fails even on the lowest roll, and 100 passes on 99.
    const Case cases[] = {{0, 0, ActionResult::Failure},
                          {100, 99, ActionResult::Success},
                          {40, 39, ActionResult::Success},
                          {40, 40, ActionResult::Failure}};
    for (const Case& c : cases) {
        ConditionRandom::SetDraw([roll = c.roll](std::int32_t, std::int32_t) { return roll; });
        ConditionRandom random;
        random.value = c.value;
        EXPECT_EQ(random.RunNode(0.0f, {}), c.expected) << c.value << " " << c.roll;
    }
    // The draw is static and outlives the nodes, so the scripted roll must be taken out before
    // other tests run.
    ConditionRandom::SetDraw(nullptr);
}

} // namespace
