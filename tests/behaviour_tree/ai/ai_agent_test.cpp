/*
 * Checks how an AIAgent loads, ticks, pauses and gives back its behaviour trees, and how it
 * filters targets and stores custom integers. PutAI supplies a tree file by id, Fighter builds an
 * actor whose agent loads it, and DoUpdate ticks the trees. Ticks are read from the tree variable
 * "n", which starts at 3 and grows by 1 per tick, so 5 means two ticks. The reads map counts file
 * reads by path, which shows whether the manager went back to the file or used what it had.
 */
#include "ai_test_support.h"
#include "behaviour_tree/json/behaviour_tree.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace {

using AITesting::Tree;
using QuillBehaviorTree::Int_Variable;

// Each tick adds 1 to the tree variable "n".
const std::string kCounting = Tree(R"({"NodeType":"SetIntAction","OperationType":1,
    "targetValue":{"Type":"Int_Variable","Value":1},"mStoreVariable":{"Name":"n","IsShare":true,"Type":"Int_Variable"}})",
                                   R"({"Name":"n","Type":"Int_Variable","Value":3})");

// Returns -1 when there is no tree or no such variable. The counter starts at 3 and only grows, so
// -1 cannot be mistaken for a real count.
int Counter(const AIAgent::TreePtr& tree)
{
    const auto* variable = tree ? tree->GetVariable<Int_Variable>("n") : nullptr;
    return variable != nullptr ? variable->Value() : -1;
}

class AIAgentTest : public AITesting::AITest {};

TEST_F(AIAgentTest, CopiesAreIndependentAndAPooledCopyStartsFromItsDeclaredValues)
{
    PutAI(7, kCounting);
    auto first = Fighter(1, 7);
    auto second = Fighter(1, 7);
    ASSERT_TRUE(first->AgentAI->MainTree());
    ASSERT_NE(first->AgentAI->MainTree(), second->AgentAI->MainTree());
    EXPECT_EQ(first->AgentAI->BehaviorType(), 7);

    first->AgentAI->DoUpdate(0.05f);
    first->AgentAI->DoUpdate(0.05f);
    EXPECT_EQ(Counter(first->AgentAI->MainTree()), 5);
    // A tree shared by both fighters would show 5 here as well.
    EXPECT_EQ(Counter(second->AgentAI->MainTree()), 3);

    // Kept only to compare addresses after the tree has gone back to the pool.
    const QuillBehaviorTree::BehaviourTree* pooled = first->AgentAI->MainTree().get();
    first->AgentAI->ClearData();
    EXPECT_FALSE(first->AgentAI->MainTree());
    EXPECT_EQ(AIBehaviourTreeMgr::Instance().PooledCount(7), 1u);

    auto third = Fighter(1, 7);
    EXPECT_EQ(third->AgentAI->MainTree().get(), pooled);
    // The pooled tree had counted to 5, so 3 shows that its variables were reset for the new
    // owner.
    EXPECT_EQ(Counter(third->AgentAI->MainTree()), 3);
    // Three fighters used this AI, but the file was read once: the second got a copy and the third
    // the pooled tree.
    EXPECT_EQ(reads["Data/AI/ai_7.json"], 1);
}

// The failed read is remembered, so later requests log again without touching the file. The active
// skill request shares that memory but logs its own message, which is why the main message counts
// 2 and not 3.
TEST_F(AIAgentTest, AMissingFileIsReadOnceAndLoggedAtEachRequest)
{
    Testing::LogWatch::Current().Expect("无法加载AI行为树，ID=9");
    Testing::LogWatch::Current().Expect("无法LoadActiveSkillAI，Id=9");
    auto actor = Fighter(1, 0);
    actor->AgentAI->LoadAI(9, false);
    actor->AgentAI->LoadAI(9, false);
    actor->AgentAI->LoadActiveSkillAI(9);
    EXPECT_EQ(Testing::LogWatch::Current().Count("无法加载AI行为树，ID=9"), 2);
    EXPECT_EQ(reads["Data/AI/ai_9.json"], 1);
    EXPECT_FALSE(actor->AgentAI->MainTree());

    // A failed load keeps the tree in place; a malformed file is logged and counts as missing.
    PutAI(7, kCounting);
    PutAI(8, "{not json");
    Testing::LogWatch::Current().Expect("ai_8.json");
    Testing::LogWatch::Current().Expect("LoadAI 出错 8");
    Testing::LogWatch::Current().Expect("无法加载AI行为树，ID=8");
    actor->AgentAI->LoadAI(7, false);
    // Holds the tree itself, so the comparison below shows that the agent kept the same object and
    // not an equal copy.
    const auto kept = actor->AgentAI->MainTree();
    actor->AgentAI->LoadAI(8, false);
    EXPECT_EQ(actor->AgentAI->MainTree(), kept);
    EXPECT_EQ(actor->AgentAI->BehaviorType(), 7);
    // The manager's headline comes first, then the reader's own line, then the agent's.
    std::vector<std::string> order;
    for (const std::string& line : Testing::LogWatch::Current().Lines()) {
        for (const char* text : {"LoadAI 出错 8", "ai_8.json", "无法加载AI行为树，ID=8"}) {
            // Texts are added in the order the log holds them, and a repeated message would add an
            // extra entry, so the comparison checks both order and count.
            if (line.find(text) != std::string::npos) {
                order.push_back(text);
            }
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"LoadAI 出错 8", "ai_8.json", "无法加载AI行为树，ID=8"}));
}

TEST_F(AIAgentTest, PausesDecideWhichTreesTick)
{
    PutAI(7, kCounting);
    bool banRunAI = false;
    // Captures the flag by reference, so each row can change the answer without installing the
    // hooks again.
    hooks.isBanRunAI = [&banRunAI](const BaseActor*) { return banRunAI; };
    Install();

    // The plain pause and the ban stop the main tree only, the active pause stops the active skill
    // tree only, and the super pause stops both. The last row shows that two separate pauses add
    // up.
    const struct {
        bool pause, superPause, activePause, ban;
        int mainTicks, activeTicks;
    } cases[] = {
        {false, false, false, false, 1, 1}, {true, false, false, false, 0, 1}, {false, true, false, false, 0, 0},
        {false, false, true, false, 1, 0},  {false, false, false, true, 0, 1}, {true, false, true, false, 0, 0},
    };

    for (const auto& c : cases) {
        auto actor = Fighter(1, 7);
        actor->AgentAI->LoadActiveSkillAI(7);
        actor->AgentAI->SetAIPause(c.pause);
        actor->AgentAI->SetAISuperPause(c.superPause);
        // Set in every row because the active skill tree starts paused.
        actor->AgentAI->IsActiveSkillAIPause = c.activePause;
        banRunAI = c.ban;
        actor->AgentAI->DoUpdate(0.05f);
        SCOPED_TRACE(testing::Message() << c.pause << c.superPause << c.activePause << c.ban);
        EXPECT_EQ(Counter(actor->AgentAI->MainTree()), 3 + c.mainTicks);
        EXPECT_EQ(Counter(actor->AgentAI->ActiveSkillTree()), 3 + c.activeTicks);
    }
}

TEST_F(AIAgentTest, DataWithoutIdsGivesNoTreesAndTheActiveSkillTreeStartsPaused)
{
    PutAI(7, kCounting);
    auto none = Fighter(1, 0);
    EXPECT_FALSE(none->AgentAI->MainTree());
    EXPECT_FALSE(none->AgentAI->ActiveSkillTree());
    EXPECT_TRUE(none->AgentAI->IsActiveSkillAIPause);

    auto withActive = Monster({{EAttributeType::HP, 10}});
    // The agent reads the ids from the actor's data while it is constructed, so the id has to be
    // set first.
    withActive->Data->ActiveSkillAiId = 7;
    withActive->AgentAI = std::make_shared<AIAgent>(withActive.get());
    ASSERT_TRUE(withActive->AgentAI->ActiveSkillTree());
    withActive->AgentAI->DoUpdate(0.05f);
    // The tree is loaded but paused, so the update leaves it at its declared 3.
    EXPECT_EQ(Counter(withActive->AgentAI->ActiveSkillTree()), 3);
}

// Filtration edits the caller's list in place and returns that same list. A null entry stays
// although IsAITarget rejects null, so callers must still expect nulls in the result.
TEST_F(AIAgentTest, FiltrationKeepsEmptyEntriesAndValidTargetsOnly)
{
    auto alive = Fighter(2);
    auto dead = Fighter(2);
    dead->SetDie(true, nullptr, nullptr, false);
    auto hidden = Fighter(2);
    hidden->SetIsVisible(false);
    auto invalid = Fighter(2);
    invalid->SetIsValid(false);
    ActorList list{dead.get(), nullptr, alive.get(), hidden.get(), invalid.get()};
    ActorList& same = AIAgent::Filtration(list);
    EXPECT_EQ(&same, &list);
    EXPECT_EQ(list, (ActorList{nullptr, alive.get()}));
    EXPECT_FALSE(AIAgent::IsAITarget(nullptr));
}

TEST_F(AIAgentTest, CustomIntegersDefaultToZeroAndEmptyOnALoad)
{
    PutAI(7, kCounting);
    auto actor = Fighter(1);
    EXPECT_EQ(actor->AgentAI->GetCustomAttribute(4), 0);
    actor->AgentAI->SetCustomAttribute(4, 12);
    actor->AgentAI->SetCustomAttribute(4, 13);
    EXPECT_EQ(actor->AgentAI->GetCustomAttribute(4), 13);
    // Loading a tree drops the custom integers, so values needed afterwards must be set again.
    actor->AgentAI->LoadAI(7, false);
    EXPECT_EQ(actor->AgentAI->GetCustomAttribute(4), 0);
}

} // namespace
