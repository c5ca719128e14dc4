/*
 * Checks the condition nodes that compare figures of the running battle with their stored
 * settings. The nodes get those figures through the functions in TreeBattleQueries, which a test
 * fills in and installs with SetTreeBattleQueries before it runs a node. RunOnce then loads the
 * node from JSON, ticks it once and returns its result, so stored field names and number codes are
 * tested along with the logic.
 */
#include "behaviour_tree/json/battle_condition_nodes.h"
#include "behaviour_tree/json/bt_json_convert.h"
#include "tree_test_support.h"

#include <gtest/gtest.h>

using namespace QuillBehaviorTree;

namespace {

constexpr auto S = ActionResult::Success;
constexpr auto F = ActionResult::Failure;
constexpr auto R = ActionResult::Running;

class BattleConditionTest : public ::testing::Test {
protected:
    void SetUp() override { Testing::EnsureTreeTypesRegistered(); }

    // The queries are shared by the whole process; emptying them keeps one test's battle from
    // answering in the next.
    void TearDown() override { SetTreeBattleQueries({}); }

    // Wraps the node in a root, loads it and ticks it once with no time passing. The result is
    // read from the node itself, not from the root above it. Each call builds its own tree, so no
    // state passes between rows.
    static ActionResult RunOnce(const std::string& node)
    {
        auto tree = BTJsonConvert::Deserialize(R"({"RootNode":{"NodeType":"RootNode","ChildNodes":[)" + node + "]}}",
                                               "battle.json");
        EXPECT_NE(tree, nullptr) << node;
        tree->InitData();
        tree->RunNode(0.0f, {});
        return tree->RootNode->ChildNodes().front()->ExcuteResult();
    }
};

TEST_F(BattleConditionTest, CountsAreComparedWithTheirNodesSettings)
{
    TreeBattleQueries queries;
    queries.turnCount = [] { return 3; };
    queries.controlUserSp = [] { return 250; };
    queries.activeSkillsUsed = [] { return 2; };
    queries.monsterBatchesRemaining = [] { return 0; };
    // Answers only for the pair (1, 7), so exchanged arguments would give 0. The two counts tell
    // the flag apart: without includeValid the node expects 2, the valid units alone, and with it
    // 5.
    queries.aliveUnits = [](std::int32_t idType, std::int32_t value, bool validOnly) {
        return idType == 1 && value == 7 ? (validOnly ? 2 : 5) : 0;
    };
    queries.deadActors = [](std::int32_t idType, std::int32_t value) { return idType == 2 && value == 9 ? 4 : 0; };
    SetTreeBattleQueries(queries);

    struct Case {
        const char* node;
        ActionResult expected;
    };

    // A comparison that fails gives the reverse of endRes: 3 turns are not at least 4, and endRes
    // 1 turns that into Success. A comparison type of 17 and a multiple of 0 do not hold either.
    const Case cases[] = {
        // The default comparison (LT 0) never holds for a count.
        {R"({"NodeType":"ConditionTurnCount"})", F},
        {R"({"NodeType":"ConditionTurnCount","compareType":3,"compareValue":3})", S},
        {R"({"NodeType":"ConditionTurnCount","compareType":3,"compareValue":4,"endRes":1})", S},
        {R"({"NodeType":"ConditionTurnCount","compareType":5,"compareValue":0})", F},
        {R"({"NodeType":"ConditionTurnCount","compareType":17,"compareValue":0})", F},
        {R"({"NodeType":"ConditionCheckSp","compareType":0,"compareValue":200})", S},
        {R"({"NodeType":"ConditionUseActiveSkillCount","compareType":2,"compareValue":2})", S},
        {R"({"NodeType":"ConditionMonsterBatchCount","compareType":2,"compareValue":0})", S},
        {R"({"NodeType":"ConditionMonsterCount","idType":1,"value":7,"compareType":2,"compareValue":2})", S},
        {R"({"NodeType":"ConditionMonsterCount","idType":1,"value":7,"includeValid":true,
            "compareType":2,"compareValue":5})",
         S},
        {R"({"NodeType":"ConditionActorDieCount","idType":2,"value":9,"compareType":4,"compareValue":4})", S},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunOnce(c.node), c.expected) << c.node;
    }
}

// No queries are installed here. A missing count taken as 0 would pass "at least 0", the
// comparison of these rows, so Failure shows that it is not treated as 0. The first row shows that
// endRes 1 does not reverse this failure.
TEST_F(BattleConditionTest, WithoutAStageEveryCountFails)
{
    for (const char* node : {R"({"NodeType":"ConditionTurnCount","compareType":3,"endRes":1})",
                             R"({"NodeType":"ConditionCheckSp","compareType":3})",
                             R"({"NodeType":"ConditionMonsterCount","compareType":3})"}) {
        EXPECT_EQ(RunOnce(node), F) << node;
    }
}

// An empty optional means that there is no turn-based battle. Where a battle is asked for and the
// check is not met, IsWait decides between Running, which tries again on the next tick, and
// Failure.
TEST_F(BattleConditionTest, TurnBasedBattleFlags)
{
    struct Case {
        const char* flags;
        std::optional<TurnBasedBattleState> battle;
        ActionResult expected;
    };

    const TurnBasedBattleState started{true, false};
    const TurnBasedBattleState running{true, true};
    const Case cases[] = {
        {R"("CheckIsInBattle":true,"IsWait":true)", started, S},
        {R"("CheckIsInBattle":true,"IsWait":true)", std::nullopt, R},
        {R"("CheckIsInBattle":true,"IsWait":false)", std::nullopt, F},
        {R"("CheckIsRuning":true,"IsWait":false)", started, F},
        {R"("CheckIsRuning":true,"IsWait":false)", running, S},
        {R"("CheckIsInBattle":false,"IsWait":true)", started, R},
        {R"("CheckIsInBattle":false,"IsWait":false)", started, S},
        {R"("CheckIsInBattle":false,"IsWait":true)", std::nullopt, S},
    };
    for (const Case& c : cases) {
        TreeBattleQueries queries;
        queries.turnBased = [battle = c.battle] { return battle; };
        SetTreeBattleQueries(queries);
        EXPECT_EQ(RunOnce(std::string(R"({"NodeType":"ConditionIsInTurnBasedBattle",)") + c.flags + "}"), c.expected)
            << c.flags;
    }
}

} // namespace
