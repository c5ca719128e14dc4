/*
 * Checks the way of a behaviour tree from JSON text to nodes and back. Deserialize builds the
 * tree, or gives null for text it cannot use, Serialize and ToValue write it, and CloneBTObject
 * makes copies that run apart from their prototype. A loaded tree is prepared with InitData, which
 * sets its variables to their declared values, and is then ticked to show that the stored fields
 * take effect. The log watch is told of each expected error before the call that writes it.
 */
#include "behaviour_tree/json/bt_json_convert.h"
#include "behaviour_tree/json/common_nodes.h"
#include "support/log_watch.h"
#include "tree_test_support.h"

#include <gtest/gtest.h>

#include <map>

using namespace QuillBehaviorTree;

namespace {

// Both arguments are the insides of JSON arrays: `top` may hold one node or several separated by
// commas, and empty `variables` gives an empty list.
std::string TreeWith(const std::string& top, const std::string& variables = "")
{
    return R"({"RootNode":{"NodeType":"RootNode","ChildNodes":[)" + top + R"(]},"TreeVariables":[)" + variables + "]}";
}

class BTJsonConvertTest : public ::testing::Test {
protected:
    void SetUp() override { Testing::EnsureTreeTypesRegistered(); }

    // The draw function is shared by all random conditions, so a fixed one left behind would
    // decide the results of later tests.
    void TearDown() override { ConditionRandom::SetDraw(nullptr); }
};

// One node of each class with stored fields away from their defaults, and what one tick of it gives.
struct NodeCase {
    const char* json;
    // Read from the tested node, not from the root around it.
    ActionResult firstTick;
};

// A condition that holds gives its endRes: 4 equals 4, and with endRes 1 IntComparison ends in
// Failure. The battle counts fail whatever their endRes, since no battle queries are installed
// here. A wait of zero seconds is over within the first tick.
const NodeCase kEveryNode[] = {
    {R"({"NodeType":"SequenceNode","ChildNodes":[{"NodeType":"WaitAction","endRes":1}]})", ActionResult::Success},
    {R"({"NodeType":"SequenceNode","ChildNodes":[{"NodeType":"ActionNode","endRes":1}]})", ActionResult::None},
    {R"({"NodeType":"SelectorNode","ChildNodes":[{"NodeType":"ConditionNode"}]})", ActionResult::Failure},
    {R"({"NodeType":"ParallSequenceNode","ChildNodes":[{"NodeType":"WaitAction","waitTime":0.5}]})",
     ActionResult::Running},
    {R"({"NodeType":"ParallSelectorNode","ChildNodes":[{"NodeType":"WaitAction"}]})", ActionResult::Success},
    {R"({"NodeType":"DecoratorNode","ChildNodes":[{"NodeType":"WaitAction"}]})", ActionResult::None},
    {R"({"NodeType":"IntComparison","compareType":2,"endRes":1,
        "Value_1":{"Name":"a","Type":"Int_Variable","Value":4},"Value_2":{"Type":"Int_Variable","Value":4}})",
     ActionResult::Failure},
    {R"({"NodeType":"ConditionRandom","value":40,"endRes":0})", ActionResult::Success},
    {R"({"NodeType":"SetIntAction","OperationType":1,"endRes":2,
        "targetValue":{"Type":"Int_Variable","Value":2},
        "mStoreVariable":{"Name":"n","IsShare":true,"Type":"Int_Variable"}})",
     ActionResult::Running},
    {R"({"NodeType":"WaitAction","waitTime":0.25,"endRes":1})", ActionResult::Running},
    {R"({"NodeType":"ConditionTurnCount","compareType":3,"compareValue":2})", ActionResult::Failure},
    {R"({"NodeType":"ConditionCheckSp","compareType":4,"compareValue":2,"endRes":1})", ActionResult::Failure},
    {R"({"NodeType":"ConditionUseActiveSkillCount","compareType":2})", ActionResult::Failure},
    {R"({"NodeType":"ConditionMonsterBatchCount","compareValue":3})", ActionResult::Failure},
    {R"({"NodeType":"ConditionMonsterCount","idType":2,"value":5,"includeValid":true})", ActionResult::Failure},
    {R"({"NodeType":"ConditionActorDieCount","idType":1,"value":3,"compareType":0})", ActionResult::Failure},
    {R"({"NodeType":"ConditionIsInTurnBasedBattle","CheckIsInBattle":false,"IsWait":false,"endRes":1})",
     ActionResult::Failure},
    // A log line succeeds whatever its end result says.
    {R"({"NodeType":"LogAction","endRes":1,"logMessage":{"Type":"String_Variable","Value":"tree says hi"}})",
     ActionResult::Success},
    {R"({"NodeType":"QBTAPlaySound","id":3,"soundType":1,"playType":1,"endRes":1})", ActionResult::Failure},
    {R"({"NodeType":"QBTAStopSound","soundType":1,"endRes":1})", ActionResult::Failure},
};

// The text written from the loaded tree is compared with the text written from its reloaded copy,
// not with the source, because the writer leaves out some defaults and adds fields that the source
// did not have. Running both trees then shows that nothing that matters to the result was lost on
// the way.
TEST_F(BTJsonConvertTest, EveryNodeClassLoadsWritesReloadsAndRunsAlike)
{
    // 39 lies just below the 40 stored in the ConditionRandom row, so that row succeeds each time.
    ConditionRandom::SetDraw([](std::int32_t, std::int32_t) { return 39; });
    // A plain action gives None, which its sequence reports, once for the source and once for the copy.
    Testing::LogWatch::Current().Expect("节点不可能返回 None!!!!");
    Testing::LogWatch::Current().Expect("节点不可能返回 None!!!!");
    for (const NodeCase& c : kEveryNode) {
        const std::string source = TreeWith(c.json);
        auto loaded = BTJsonConvert::Deserialize(source, "case.json");
        ASSERT_NE(loaded, nullptr) << c.json;
        const std::string written = BTJsonConvert::Serialize(*loaded);
        auto reloaded = BTJsonConvert::Deserialize(written, "written.json");
        ASSERT_NE(reloaded, nullptr) << written;
        EXPECT_EQ(BTJsonConvert::Serialize(*reloaded), written) << c.json;

        loaded->InitData();
        reloaded->InitData();
        // The step of 0.1 s is shorter than the waits of 0.25 and 0.5 s, which keeps those rows
        // Running.
        loaded->RunNode(0.1f, {});
        reloaded->RunNode(0.1f, {});
        const BaseNode& top = *loaded->RootNode->ChildNodes().front();
        EXPECT_EQ(top.ExcuteResult(), c.firstTick) << c.json;
        EXPECT_EQ(reloaded->RootNode->ChildNodes().front()->ExcuteResult(), c.firstTick) << written;
    }
}

// Not each default is left out. A false IsShare and a zero or false Value are missing from the
// output, while endRes and compareType are written even though the source did not name them.
TEST_F(BTJsonConvertTest, WriterOmitsDefaultsAndKeepsTheFieldOrder)
{
    auto tree = BTJsonConvert::Deserialize(
        TreeWith(R"({"NodeType":"IntComparison","Value_1":{"Name":"a","Type":"Int_Variable","Value":0}})",
                 R"({"Name":"flag","Type":"Bool_Variable","Value":false})"),
        "defaults.json");
    ASSERT_NE(tree, nullptr);
    const Engine::Value document = BTJsonConvert::ToValue(*tree);
    const Engine::ValueMap& flag = *document.Map()->Find("TreeVariables")->List()->front().Map();
    EXPECT_FALSE(flag.Contains("IsShare"));
    EXPECT_FALSE(flag.Contains("Value"));
    const Engine::ValueMap& root = *document.Map()->Find("RootNode")->Map();
    const Engine::ValueMap& node = *root.Find("ChildNodes")->List()->front().Map();
    // The map is walked in the order in which the writer filled it, so the list compares the order
    // of the fields as well as their presence.
    std::vector<std::string> keys;
    for (const auto& [key, value] : node) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"endRes", "compareType", "Value_1", "Value_2", "NodeType", "NodeData",
                                              "ChildNodes"}));
    EXPECT_FALSE(node.Find("Value_1")->Map()->Contains("Value"));
    EXPECT_EQ(node.Find("compareType")->TryGet<std::int32_t>(), 1);
}

// The sequence is made its own second child. A writer that followed each child would never come to
// an end; this one leaves out the repeated node and still writes its sibling and the rest of the
// sequence.
TEST_F(BTJsonConvertTest, TheWriterSkipsANodeMetAgainBelowItself)
{
    BehaviourTree tree;
    auto sequence = std::make_shared<SequenceNode>();
    tree.SetRoot(sequence);
    sequence->OpenBranch({std::make_shared<WaitAction>(0.5f), sequence});
    const Engine::Value document = BTJsonConvert::ToValue(tree);
    // Takes the sequence out of its own child list. Otherwise it would hold a shared pointer to
    // itself and never be freed. The document is already built at this point and keeps its
    // content.
    sequence->ChildNodes().pop_back();
    const Engine::ValueMap& written =
        *document.Map()->Find("RootNode")->Map()->Find("ChildNodes")->List()->front().Map();
    ASSERT_EQ(written.Find("ChildNodes")->List()->size(), 1u);
    EXPECT_EQ(written.Find("ChildNodes")->List()->front().Map()->Find("NodeType")->TryGet<std::string>(), "WaitAction");
    EXPECT_TRUE(written.Contains("NodeData"));
}

// Loading also links the node to its parent and its owning tree, which the JSON does not store.
TEST_F(BTJsonConvertTest, UnknownKeysAreIgnoredAndAbsentOnesKeepDefaults)
{
    auto tree = BTJsonConvert::Deserialize(
        TreeWith(R"({"NodeType":"WaitAction","NodeData":{"Comment":"x"},"unheardOf":3})"), "extra.json");
    ASSERT_NE(tree, nullptr);
    const auto* wait = dynamic_cast<const WaitAction*>(tree->RootNode->ChildNodes().front().get());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->waitTime, 0.0f);
    // The source does hold a "Comment" under NodeData; the loader does not take it over.
    EXPECT_FALSE(wait->NodeData.Comment.has_value());
    EXPECT_EQ(wait->endRes, ActionResult::Success);
    EXPECT_TRUE(wait->ChildNodes().empty());
    EXPECT_EQ(wait->Parent(), tree->RootNode.get());
    EXPECT_EQ(wait->Owner(), tree.get());
    EXPECT_EQ(tree->Id, 0);
}

TEST_F(BTJsonConvertTest, EditorSaveOrdersChildrenByWholeCanvasColumns)
{
    BehaviourTree tree;
    auto top = std::make_shared<SequenceNode>();
    tree.SetRoot(top);
    // Sorting by the exact values would give 9.9, 10.0, 10.2, 10.9. Only the whole part counts, so
    // the last three tie and a stable sort has to keep them as they were added.
    const float columns[] = {10.9f, 9.9f, 10.2f, 10.0f};
    for (float x : columns) {
        // The wait time repeats the offset, so each child can be recognised after the sort.
        auto child = std::make_shared<WaitAction>(x);
        child->NodeData.offsetX = x;
        top->ChildNodes().push_back(child);
    }
    // The sort has to remove an empty slot: the loop below dereferences each child, and four
    // values are expected from five slots.
    top->ChildNodes().push_back(nullptr);
    tree.UpdateTreeExcuteSort();
    std::vector<float> order;
    for (const auto& child : top->ChildNodes()) {
        order.push_back(static_cast<const WaitAction&>(*child).waitTime);
    }
    // 9.9 comes first; 10.9, 10.2 and 10.0 share column 10 and keep their order.
    EXPECT_EQ(order, (std::vector{9.9f, 10.9f, 10.2f, 10.0f}));
}

TEST_F(BTJsonConvertTest, UnknownOrMissingNodeTypesDropTheChild)
{
    // Only a missing "NodeType" is logged, with where in the document the node sits; an unknown one is dropped
    // silently (any other error line fails the test).
    Testing::LogWatch::Current().Expect("序列化出错 NodeType == null ,Path : RootNode.ChildNodes[0].ChildNodes[1]");
    // Only registered node classes are made: a class of the program that is not a node never is.
    auto tree = BTJsonConvert::Deserialize(
        TreeWith(R"({"NodeType":"SequenceNode","ChildNodes":[{"NodeType":"Program"},{"endRes":1},
                    {"NodeType":"TreeVariable"},{"NodeType":"WaitAction"}]})"),
        "unknown.json");
    ASSERT_NE(tree, nullptr);
    const BaseNode& sequence = *tree->RootNode->ChildNodes().front();
    // Of the four children only the wait is left. The log line still says ChildNodes[1], the place
    // in the source, although the child before it had been dropped as well.
    ASSERT_EQ(sequence.ChildNodes().size(), 1u);
    EXPECT_EQ(sequence.ChildNodes().front()->NodeType(), "WaitAction");
    tree->RunNode(0.0f, {});
}

// A file that cannot be used gives a null tree and an error that names the file, the same result
// as for a file that is not there.
TEST_F(BTJsonConvertTest, MalformedFilesCountAsMissing)
{
    struct Case {
        std::string json;
        const char* log;
    };

    // Grows from the inside out: each round wraps the tree so far in another sequence, until the
    // nesting exceeds kMaxDepth.
    std::string deep = R"({"NodeType":"SequenceNode"})";
    for (int i = 0; i < BTJsonConvert::kMaxDepth + 2; ++i) {
        deep = R"({"NodeType":"SequenceNode","ChildNodes":[)" + deep + "]}";
    }
    // 5e2049 is beyond the range of a double. The 15,000 nested brackets sit under an unknown key,
    // which would be ignored, yet the text is refused while it is being parsed. The last row
    // passes the length 8 because a plain literal would end at its leading zero byte; what follows
    // the closing brace makes the text invalid.
    const Case cases[] = {
        {"{\"RootNode\":", "is not valid JSON"},
        {R"({"RootNode":{"NodeType":"RootNode","x":5e2049}})", "is not valid JSON"},
        {"[1,2]", "is not a JSON object"},
        {R"({"RootNode":{"NodeType":"SequenceNode"}})", "has no \"RootNode\" of type RootNode"},
        {TreeWith(deep), "nest deeper than"},
        {TreeWith(R"({"NodeType":"SequenceNode","x":)" + std::string(15'000, '[') + std::string(15'000, ']') + "}"),
         "is not valid JSON"},
        {TreeWith(R"({"NodeType":"SequenceNode"})") + std::string("\0garbage", 8), "is not valid JSON"},
    };
    for (const Case& c : cases) {
        // The log is matched by file name; the `log` column only labels a failed assertion.
        Testing::LogWatch::Current().Expect(std::string("bad.json"));
        EXPECT_EQ(BTJsonConvert::Deserialize(c.json, "bad.json"), nullptr) << c.log;
    }
    const TreeFileSource none = [](std::string_view) { return std::optional<std::string>(); };
    Testing::LogWatch::Current().Expect("Tree file ai/7.json is missing");
    EXPECT_EQ(LoadTreeFile(none, "ai/7.json", 7), nullptr);
}

// A bad variable does not cost the whole tree. The declared one is left out of TreeVariables, and
// the node's field becomes an empty variable that takes over neither the name "a" nor the value 3.
TEST_F(BTJsonConvertTest, ABadVariableTypeGivesAnEmptyVariable)
{
    Testing::LogWatch::Current().Expect("declares a variable of no known type");
    Testing::LogWatch::Current().Expect("has no valid \"Type\"");
    auto tree = BTJsonConvert::Deserialize(
        TreeWith(R"({"NodeType":"IntComparison","Value_1":{"Name":"a","Type":"Float_Variable","Value":3}})",
                 R"({"Name":"x","Type":"BehaviourTree"})"),
        "vars.json");
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->TreeVariables.empty());
    const auto* compare = dynamic_cast<const IntComparison*>(tree->RootNode->ChildNodes().front().get());
    EXPECT_EQ(compare->Value_1.mValue, 0);
    EXPECT_EQ(compare->Value_1.Name, "");
}

TEST_F(BTJsonConvertTest, CopiesAreIndependentAndStartFromDeclaredValues)
{
    // Adds 1 to the declared counter each tick.
    const std::string source = TreeWith(
        R"({"NodeType":"SetIntAction","OperationType":1,"targetValue":{"Type":"Int_Variable","Value":1},
            "mStoreVariable":{"Name":"count","IsShare":true,"Type":"Int_Variable"}})",
        R"({"Name":"count","Type":"Int_Variable","Value":10})");
    // The prototype is only copied, never initialised or run, so it keeps the declared value of 10
    // for later copies.
    auto prototype = BTJsonConvert::Deserialize(source, "ai/1.json");
    ASSERT_NE(prototype, nullptr);
    auto first = BTJsonConvert::CloneBTObject(*prototype);
    auto second = BTJsonConvert::CloneBTObject(*prototype);
    first->InitData();
    second->InitData();
    // Two ticks take the first copy from 10 to 12 and one takes the second to 11. With a shared
    // variable both would read 13.
    first->RunNode(0.0f, {});
    first->RunNode(0.0f, {});
    second->RunNode(0.0f, {});
    EXPECT_EQ(first->GetVariable<Int_Variable>("count")->Value(), 12);
    EXPECT_EQ(second->GetVariable<Int_Variable>("count")->Value(), 11);
    EXPECT_EQ(prototype->TreeVariables.front()->Name, "count");
    EXPECT_EQ(std::static_pointer_cast<Int_Variable>(prototype->TreeVariables.front())->mValue, 10);

    // Handed to a new user, the pooled copy forgets what its last user wrote.
    first->InitData();
    EXPECT_EQ(first->GetVariable<Int_Variable>("count")->Value(), 10);
    EXPECT_FALSE(first->RootNode->ChildNodes().front()->IsRunning());
}

} // namespace
