/*
 * Loads behaviour trees from XML text, ticks them and checks the results, the child handling and
 * the messages logged for bad input. Load wraps node elements in a root element and builds a tree
 * with nodes from the CreateNodeTool factory; Make builds a single node from the same factory and
 * hangs ScriptedAction children under it, whose results and counters a test controls. Tick then
 * runs the root several times with a fixed time step and collects the results. The factory, the
 * random draw, the SP query and the local player are shared by the whole process, so the fixture
 * resets them after each test.
 */
#include "behaviour_tree/xml/create_node_tool.h"
#include "data/player/user_player.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace {

constexpr auto S = ActionResult::Success;
constexpr auto F = ActionResult::Failure;
constexpr auto R = ActionResult::Running;
constexpr auto N = ActionResult::None;

/// A guide-style action giving a scripted result each tick (the last repeats), counting entries, ticks and exits.
class ScriptedAction : public BTActionNode {
public:
    // `results` must not be empty: Execute subtracts 1 from its size, which would wrap around for
    // an empty list and leave no element to return.
    explicit ScriptedAction(std::vector<ActionResult> results) : mResults(std::move(results)) { CreateBaseNodeData(); }

    const char* ClassName() const override { return "BTActionNode"; }

    void OnEnter(void* context) override
    {
        BTActionNode::OnEnter(context);
        ++entries;
    }

    ActionResult Execute(float, std::int32_t, void*) override
    {
        // Stays on the last entry once the list is used up: {R, S} gives R, S, S and so on.
        const std::size_t at = std::min(ticks, mResults.size() - 1);
        ++ticks;
        return mResults[at];
    }

    void OnExit(void* context) override
    {
        // Counts before the base class exit, mirroring OnEnter, where the base class goes first.
        ++exits;
        BTActionNode::OnExit(context);
    }

    std::size_t entries = 0;
    std::size_t ticks = 0;
    std::size_t exits = 0;

private:
    std::vector<ActionResult> mResults;
};

std::shared_ptr<ScriptedAction> Scripted(std::vector<ActionResult> results)
{
    return std::make_shared<ScriptedAction>(std::move(results));
}

template <typename Node>
std::shared_ptr<Node> Make(std::vector<std::shared_ptr<ScriptedAction>> children = {})
{
    // A temporary node supplies the class name, and the factory then makes the real one. Node
    // therefore needs a default constructor and a registered name; for an unknown name the cast
    // would yield null and the next line would dereference it.
    auto node = std::dynamic_pointer_cast<Node>(CreateNodeTool::CreateBTNode(Node().ClassName()));
    // Gives the node a record with default values, since no XML has filled one. A test that needs
    // other values replaces it afterwards with SetBaseNodeData.
    node->CreateBaseNodeData();
    for (auto& child : children) {
        node->AddChild(child);
    }
    return node;
}

std::vector<ActionResult> Tick(BaseNode& node, int times, std::int32_t milliseconds)
{
    std::vector<ActionResult> results;
    for (int i = 0; i < times; ++i) {
        // The same step is passed as seconds and as whole milliseconds, so 400 becomes 0.4 and
        // 400. The context is null.
        results.push_back(node.RunNode(static_cast<float>(milliseconds) / 1000.0f, milliseconds, nullptr));
    }
    return results;
}

std::shared_ptr<BaseNode> Load(const std::string& nodes)
{
    return LoadXmlTree("<tree>" + nodes + "</tree>", "guide.xml");
}

class XmlTreeTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Removes the node types a test has registered; without this the node count expected by
        // the factory test would depend on the order in which tests run.
        CreateNodeTool::ResetForTests();
        ConditionRandom::SetDraw(nullptr);
        // One test installs a query that refers to a local variable, so it must not remain after
        // that test has ended.
        ConditionSp::SetSpQuery(nullptr);
        UserPlayer::ClearMyUserPlayer();
    }
};

TEST_F(XmlTreeTest, TimeoutCutsARunningChildOffWhenTheTimeIsUp)
{
    auto tree = Load(R"(<node type="DecoratorTimeout" maxTime="1000" endRes="1">
                          <node type="ActionWait" maxTime="100000"/></node>)");
    ASSERT_NE(tree, nullptr);
    // In the XML, endRes 0 stands for Success and 1 for Failure. Elapsed time reaches 400, 800 and
    // 1200, so the third tick passes the limit of 1000 and returns Failure.
    EXPECT_EQ(Tick(*tree, 3, 400), (std::vector{R, R, F}));
    // A record that was never loaded allows no time at all.
    auto child = Scripted({R});
    auto timeout = Make<DecoratorTimeout>({child});
    EXPECT_EQ(Tick(*timeout, 1, 400), (std::vector{S}));
    // The child is closed properly even when it is cut off in its first tick.
    EXPECT_EQ(child->exits, 1u);

    // Elapsed time saturates rather than wrapping back below the limit.
    auto record = std::make_shared<DecoratorTimeoutData>();
    record->maxTime = INT32_MAX;
    record->endRes = F;
    auto longTimeout = Make<DecoratorTimeout>({Scripted({R})});
    longTimeout->SetBaseNodeData(record);
    // The first tick reaches 2000000000, still below the limit of 2147483647. A second one would
    // make 4000000000, which wraps to a negative 32-bit number and would keep the child running;
    // saturated at the limit, the time counts as up.
    EXPECT_EQ(Tick(*longTimeout, 2, 2000000000), (std::vector{R, F}));
}

TEST_F(XmlTreeTest, ConditionIsPassReadsTheLocalPlayersStageRecords)
{
    auto player = std::make_shared<UserPlayer>();
    Proto::Stage passed;
    passed.set_stageid(7);
    passed.set_status(1);
    Proto::Stage tried;
    tried.set_stageid(8);
    tried.set_status(2);
    player->GetStageDataManager().RefreshSingleData(&passed, false);
    player->GetStageDataManager().RefreshSingleData(&tried, false);

    // Stage 7 is passed, stage 8 has a record with another status, and stage 9 has no record. The
    // IsPass attribute states which answer makes the condition hold.
    const struct {
        const char* xml;
        bool loggedIn;
        ActionResult expected;
    } cases[] = {
        {R"(<node type="ConditionIsPass" StageId="7" IsPass="true"/>)", true, S},
        {R"(<node type="ConditionIsPass" StageId="7" IsPass="false"/>)", true, F},
        // A record that is not passed counts as not fought.
        {R"(<node type="ConditionIsPass" StageId="8" IsPass="true"/>)", true, F},
        {R"(<node type="ConditionIsPass" StageId="9" IsPass="false"/>)", true, S},
        // Nobody logged in has fought anything.
        {R"(<node type="ConditionIsPass" StageId="7" IsPass="true"/>)", false, F},
        {R"(<node type="ConditionIsPass" StageId="7" IsPass="false"/>)", false, S},
    };

    for (const auto& c : cases) {
        if (c.loggedIn) {
            UserPlayer::SetMyUserPlayer(player);
        } else {
            // The player object with its passed stage still exists here, so the last two cases
            // show that the node asks for the logged-in player each time.
            UserPlayer::ClearMyUserPlayer();
        }
        auto node = Load(c.xml);
        ASSERT_NE(node, nullptr) << c.xml;
        EXPECT_EQ(node->RunNode(0.0f, 0, nullptr), c.expected) << c.xml << " logged in " << c.loggedIn;
    }
}

TEST_F(XmlTreeTest, DecoratorsTable)
{
    struct Case {
        const char* xml;
        std::int32_t milliseconds;
        std::vector<ActionResult> expected;
    };

    // The number of expected results is also the number of ticks. DecoratorLimitTimes returns
    // endRes on the tick that reaches maxCount, so a count of 1 ends at once although the child is
    // still waiting. With steps of 10, a wait of 25 runs at 10 and 20, ends at 30 and then starts
    // over, hence the final R. DecoratorReturnSuccess passes Running through and changes only the
    // final result.
    const Case cases[] = {
        {R"(<node type="DecoratorLimitTimes" maxCount="3" endRes="1"><node type="ActionWait" maxTime="9999"/></node>)",
         10,
         {R, R, F}},
        {R"(<node type="DecoratorLimitTimes" maxCount="1" endRes="0"><node type="ActionWait" maxTime="9999"/></node>)",
         10,
         {S}},
        {R"(<node type="DecoratorInverter"><node type="ActionWait" maxTime="0" endRes="0"/></node>)", 10, {F}},
        {R"(<node type="DecoratorInverter"/>)", 10, {F}},
        {R"(<node type="DecoratorReturnSuccess"><node type="ActionWait" maxTime="15" endRes="1"/></node>)", 10, {R, S}},
        {R"(<node type="DecoratorReturnSuccess"/>)", 10, {S}},
        {R"(<node type="ActionWait" maxTime="0" endRes="1"/>)", 10, {F}},
        {R"(<node type="ActionWait" maxTime="25" endRes="0"/>)", 10, {R, R, S, R}},
        {R"(<node type="BTActionNode"/>)", 10, {F}},
    };
    for (const Case& c : cases) {
        auto tree = Load(c.xml);
        ASSERT_NE(tree, nullptr) << c.xml;
        EXPECT_EQ(Tick(*tree, static_cast<int>(c.expected.size()), c.milliseconds), c.expected) << c.xml;
    }
}

TEST_F(XmlTreeTest, InverterTurnsNoneIntoRunning)
{
    auto inverter = Make<DecoratorInverter>({Scripted({N})});
    // None is no finished result that could be inverted, so the parent is told to go on.
    EXPECT_EQ(Tick(*inverter, 1, 0), (std::vector{R}));
}

TEST_F(XmlTreeTest, CompositesAndTheReversedParallelRules)
{
    auto first = Scripted({S});
    auto second = Scripted({R, S});
    auto sequence = Make<BTSequenceNode>({first, second});
    // The sequence remembers its position: the first tick gets S from `first` and R from `second`,
    // and the next one resumes at `second`, so `first` is ticked once.
    EXPECT_EQ(Tick(*sequence, 2, 0), (std::vector{R, S}));
    EXPECT_EQ(first->ticks, 1u);

    struct Case {
        const char* name;
        std::shared_ptr<BaseNode> node;
        ActionResult expected;
    };

    // The parallel nodes follow the opposite of their usual names: the sequence succeeds as soon
    // as one child has succeeded, and the selector fails as soon as one has failed. A child that
    // is still running outweighs both. In the plain selector, None does not count as a success, so
    // it ends in Failure.
    const Case cases[] = {
        {"parallel sequence: any success", Make<BTParallelSequenceNode>({Scripted({F}), Scripted({S})}), S},
        {"parallel selector: any failure", Make<BTParallelSelectorNode>({Scripted({F}), Scripted({S})}), F},
        {"parallel sequence: none succeed", Make<BTParallelSequenceNode>({Scripted({F})}), F},
        {"parallel selector: none fail", Make<BTParallelSelectorNode>({Scripted({S})}), S},
        {"parallel: running first decides", Make<BTParallelSelectorNode>({Scripted({F}), Scripted({R})}), R},
        {"selector runs out", Make<BTSelectorNode>({Scripted({F}), Scripted({N})}), F},
        {"empty sequence", Make<BTSequenceNode>(), S},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.node->RunNode(0.0f, 0, nullptr), c.expected) << c.name;
    }

    auto failed = Scripted({F});
    auto busy = Scripted({R, R, S});
    auto parallel = Make<BTParallelSelectorNode>({failed, busy});
    // The failure from the first tick is kept while `busy` runs on and decides the result in the
    // third. A finished child is not ticked again in the meantime.
    EXPECT_EQ(Tick(*parallel, 3, 0), (std::vector{R, R, F}));
    EXPECT_EQ(failed->ticks, 1u);
}

TEST_F(XmlTreeTest, ConditionInterruptCutsOffItsChild)
{
    ConditionSp::SetSpQuery([] { return std::optional<std::int32_t>(500); });
    // The condition holds before the child has started: the child never runs.
    auto idle = Load(R"(<node type="DecConInterrupt" conditionType="ConditionSp" compareType="3"
                          compareValue="100" endResInterrupt="1"><node type="ActionWait" maxTime="50"/></node>)");
    ASSERT_NE(idle, nullptr);
    // With 500 SP the comparison with 100 holds from the start, so both ticks return
    // endResInterrupt, here 1 for Failure.
    EXPECT_EQ(Tick(*idle, 2, 10), (std::vector{F, F}));

    auto* decorator = dynamic_cast<DecConInterrupt*>(idle.get());
    ASSERT_NE(decorator->ConditionNodeOf(), nullptr);
    // The condition has no element of its own: its record takes compareType and compareValue from
    // the attributes of the decorator.
    const auto* spData = dynamic_cast<const ConditionSpData*>(decorator->ConditionNodeOf()->GetBaseNodeData().get());
    ASSERT_NE(spData, nullptr);
    EXPECT_EQ(spData->compareType, ComparisonType::GTOEQ);
    EXPECT_EQ(spData->compareValue, 100);

    // Once the child runs and the condition holds, maxTime 0 cuts it off in that tick.
    std::int32_t sp = 0;
    // Captured by reference, so assigning to `sp` changes what the condition sees on the next
    // tick.
    ConditionSp::SetSpQuery([&sp] { return std::optional<std::int32_t>(sp); });
    auto cut = Load(R"(<node type="DecConInterrupt" conditionType="ConditionSp" compareType="3" compareValue="100"
                         maxTime="0" endResInterrupt="2"><node type="DecoratorReturnSuccess">
                         <node type="ActionWait" maxTime="9999"/></node></node>)");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(Tick(*cut, 1, 10), (std::vector{R}));
    sp = 100;
    EXPECT_EQ(Tick(*cut, 1, 10), (std::vector{R}));
    const auto* child = dynamic_cast<const BTNode*>(cut->GetChildenNode().front().get());
    // The interrupted tick also returns Running, because endResInterrupt is 2, so the result alone
    // cannot show the cut. The child's own result, back at None, does.
    EXPECT_EQ(child->ExecuteRes(), N);
    sp = 0;
    // With the condition no longer met, the child can start again after having been cut off.
    EXPECT_EQ(Tick(*cut, 1, 10), (std::vector{R}));
}

TEST_F(XmlTreeTest, ConditionsTable)
{
    struct Case {
        const char* xml;
        std::int32_t roll;
        std::optional<std::int32_t> sp;
        ActionResult expected;
    };

    // endRes is what a condition returns when it holds, so a draw of 50 against value 50 with
    // endRes 1 gives Failure. The last ConditionSp cases include a query without a value, which
    // stands for SP that cannot be read.
    const Case cases[] = {
        // The draw holds when at most `value`: 0 holds for a draw of 0.
        {R"(<node type="ConditionRandom" value="0"/>)", 0, 0, S},
        {R"(<node type="ConditionRandom" value="0"/>)", 1, 0, F},
        {R"(<node type="ConditionRandom" value="50" endRes="1"/>)", 50, 0, F},
        // Without compareType a loaded record compares with GT.
        {R"(<node type="ConditionSp" compareValue="100"/>)", 0, 100, F},
        {R"(<node type="ConditionSp" compareValue="100"/>)", 0, 101, S},
        {R"(<node type="ConditionSp" compareValue="100" endRes="1"/>)", 0, 101, F},
        {R"(<node type="ConditionSp" compareValue="100" endRes="1"/>)", 0, std::nullopt, F},
        {R"(<node type="ConditionSp" compareType="5" compareValue="0"/>)", 0, 10, F},
    };
    for (const Case& c : cases) {
        // The roll is captured by value and the range arguments are ignored, so the condition gets
        // exactly the number from the table.
        ConditionRandom::SetDraw([roll = c.roll](std::int32_t, std::int32_t) { return roll; });
        ConditionSp::SetSpQuery([sp = c.sp] { return sp; });
        auto tree = Load(c.xml);
        ASSERT_NE(tree, nullptr) << c.xml;
        EXPECT_EQ(tree->RunNode(0.0f, 0, nullptr), c.expected) << c.xml << " roll " << c.roll;
    }
}

TEST_F(XmlTreeTest, LoaderRecordsAndChildLimits)
{
    auto sequence = LoadXmlTree(R"(<tree><skip type="DecoratorInverter"/>
        <node type="BTSequenceNode" NodeId="17" des="first"><node type="ActionWait" maxTime="5"/>
        <other type="ActionWait"/></node></tree>)",
                                "guide.xml");
    ASSERT_NE(sequence, nullptr);
    EXPECT_STREQ(sequence->ClassName(), "BTSequenceNode");
    const BaseNodeData* data = sequence->GetBaseNodeData().get();
    // typeid compares the exact class, so a record of a derived type would fail here where a
    // dynamic_cast would pass.
    EXPECT_EQ(typeid(*data), typeid(BTNodeData));
    EXPECT_EQ(data->nodeId, 17);
    EXPECT_EQ(data->des, "first");
    EXPECT_FALSE(data->IsSpread);
    // Only elements named `node` are loaded: `skip` before the root and `other` among the children
    // are passed over without ending the load.
    EXPECT_EQ(sequence->GetChildenCount(), 1);

    Testing::LogWatch::Current().Expect("该节点不能再添加子节点");
    auto inverter = Load(R"(<node type="DecoratorInverter"><node type="ActionWait"/><node type="ActionWait"/></node>)");
    ASSERT_NE(inverter, nullptr);
    // A decorator takes one child. The surplus one is refused with a log line, and the tree is
    // still returned with the first child in place.
    EXPECT_EQ(inverter->GetChildenCount(), 1);

    Testing::LogWatch::Current().Expect("无法创建节点，其类型的字符串是：AIActionSuicide");
    auto dropped = Load(R"(<node type="BTSelectorNode"><node type="AIActionSuicide"><node type="ActionWait"/></node>
                           </node>)");
    ASSERT_NE(dropped, nullptr);
    // A nested node of unknown type is dropped together with its subtree while the parent
    // survives. An unknown type at the root, by contrast, makes the whole load return null.
    EXPECT_EQ(dropped->GetChildenCount(), 0);
    // Records have names of their own in the factory, so a record can be created for a type that
    // has no node.
    EXPECT_NE(CreateNodeTool::CreateBTNodeData("AIActionSuicideData"), nullptr);
}

TEST_F(XmlTreeTest, MalformedFilesCountAsMissing)
{
    std::string deep = R"(<node type="BTSequenceNode"/>)";
    // Wrapping the innermost node kMaxXmlTreeDepth + 2 times gives kMaxXmlTreeDepth + 3 levels,
    // which is past the limit.
    for (int i = 0; i < kMaxXmlTreeDepth + 2; ++i) {
        deep = R"(<node type="BTSequenceNode">)" + deep + "</node>";
    }

    struct Case {
        std::string xml;
        const char* log;
    };

    const Case cases[] = {
        {"", "无法加载XML，数据为空！请检查文件！"},
        {"<tree><node type=", "guide.xml is malformed"},
        {"<tree><other/></tree>", "无法找到 根节点，请检查文件或者代码！"},
        {R"(<tree><node type="Nothing"/></tree>)", "无法获得节点，请检查文件及代码！"},
        {"<tree>" + deep + "</tree>", "guide.xml nests deeper than"},
        {R"(<tree><node type="DecConInterrupt" conditionType="ActionWait"/></tree>)", "names no condition node"},
    };
    // Two of the cases log a second line in addition to the one in the table, so those lines are
    // announced before the loop.
    Testing::LogWatch::Current().Expect("cannot load its DecConInterrupt node");
    Testing::LogWatch::Current().Expect("无法创建节点，其类型的字符串是：Nothing");
    for (const Case& c : cases) {
        Testing::LogWatch::Current().Expect(c.log);
        EXPECT_EQ(LoadXmlTree(c.xml, "guide.xml"), nullptr) << c.log;
    }
}

TEST_F(XmlTreeTest, ParentsCannotBecomeChildren)
{
    Testing::LogWatch::Current().Expect("无法把它的父节点添加为它的子节点");
    Testing::LogWatch::Current().Expect("node is null");
    auto outer = Make<BTSequenceNode>();
    auto inner = Make<BTSequenceNode>();
    ASSERT_TRUE(outer->AddChild(inner));
    // Accepting the parent as a child would close a loop, and anything that walks down the tree
    // would never reach its end.
    EXPECT_FALSE(inner->AddChild(outer));
    EXPECT_FALSE(outer->AddChild(nullptr));
    EXPECT_TRUE(inner->IsParentNode(outer.get()));
}

// A stand-in for a guide node: what the guide adds must load and run like the engine's own.
class StandInGuideNode : public BTActionNode {
public:
    // Keeps only the pointer, so the name must outlive the node; the names used below are string
    // literals.
    explicit StandInGuideNode(const char* name) : mName(name) {}

    const char* ClassName() const override { return mName; }

    // Returns the endRes loaded from the XML, which shows whether the attributes reached the
    // record; a node without a record fails.
    ActionResult Execute(float, std::int32_t, void*) override { return _nodeData ? _nodeData->endRes : F; }

private:
    const char* mName;
};

TEST_F(XmlTreeTest, TheFactoryMakesTheEngineNodesAndTakesTheGuides)
{
    static const char* const kEngine[] = {
        "BTActionNode",
        "BTCompositeNode",
        "BTConditionNode",
        "BTDecoratorNode",
        "BTNode",
        "ActionWait",
        "ConditionIsPass",
        "ConditionRandom",
        "ConditionSp",
        "BTParallelSelectorNode",
        "BTParallelSequenceNode",
        "BTSelectorNode",
        "BTSequenceNode",
        "DecConInterrupt",
        "DecoratorInverter",
        "DecoratorLimitTimes",
        "DecoratorReturnSuccess",
        "DecoratorTimeout",
    };
    // Holds only while the factory contains nothing but its own nodes, so it has to come before
    // the registrations below.
    EXPECT_EQ(CreateNodeTool::NodeCount(), std::size(kEngine));
    for (const char* name : kEngine) {
        auto node = CreateNodeTool::CreateBTNode(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_STREQ(node->ClassName(), name);
        EXPECT_NE(node->GetClone(), nullptr) << name;
    }
    EXPECT_EQ(CreateNodeTool::CreateBTNode(""), nullptr);
    // Names are matched with case.
    EXPECT_EQ(CreateNodeTool::CreateBTNode("btsequencenode"), nullptr);

    static const char* const kGuide[] = {
        "GANClickUIButton",
        "GANEndCurrentRunningGuide",
        "GANOperationUI",
        "GANRecordGuideFinish",
        "GANSetMaskActive",
        "GANSetPause",
        "GANStartGuide",
        "GCNCheckEquipDupDebris",
        "GCNCheckIsInTurnBasedBattle",
        "GCNCheckIsMainScene",
        "GCNCheckItem",
        "GCNCheckStageId",
        "GCNCheckUICardHeroAtr",
        "GCNCheckUISceneNodeState",
        "GCNCheckUIState",
        "GCNIsTargetGuideFinish",
        "GCNMainSceneFistEffectIsFinish",
    };
    for (const char* name : kGuide) {
        EXPECT_TRUE(CreateNodeTool::RegisterNode(name, [name] { return std::make_shared<StandInGuideNode>(name); }));
        // A node's record is registered under the node's name plus "Data", so both registrations
        // are needed for its attributes to be loaded.
        EXPECT_TRUE(CreateNodeTool::RegisterNodeData(std::string(name) + "Data",
                                                     [] { return std::make_shared<BTActionNodeData>(); }));
    }
    // 18 engine nodes and 17 guide nodes make 35.
    EXPECT_EQ(CreateNodeTool::NodeCount(), 35u);
    Testing::LogWatch::Current().Expect("already makes nodes named \"GANSetPause\"");
    // A name that is already taken is refused, and the caller learns it from the return value as
    // well as from the log.
    EXPECT_FALSE(CreateNodeTool::RegisterNode("GANSetPause", [] { return std::make_shared<BTNode>(); }));

    auto tree = Load(R"(<node type="BTSequenceNode"><node type="GANSetPause" endRes="0"/>
                        <node type="GCNCheckItem" endRes="1"/></node>)");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetChildenCount(), 2);
    // The first child returns Success, so the sequence goes on to the second, whose endRes of 1
    // makes the whole sequence fail.
    EXPECT_EQ(tree->RunNode(0.0f, 0, nullptr), F);
    auto clone = tree->GetClone();
    // A clone has nodes of its own but shares the records with the original, so a change to a
    // record through one tree shows in the other.
    EXPECT_EQ(clone->GetChildenNode()[1]->GetBaseNodeData(), tree->GetChildenNode()[1]->GetBaseNodeData());
    EXPECT_STREQ(clone->GetChildenNode()[1]->ClassName(), "GCNCheckItem");
}

} // namespace
