/*
 * Drives script events from the raising of a trigger down to the node that runs, and checks which
 * scripts ran, in what order and with which context. PutHook stores a script made of one HookNode;
 * when an agent runs it, the node passes its tag and the event context to a static callback, and
 * the fixture appends both to `runs` and `contexts`. Tests register entries on a fighter's
 * AgentScriptEvent, raise a trigger through a hit, a skill use, a frame update or a buff, and
 * compare `runs` with the expected ids. Hooks have to be stored before the trigger is raised, and
 * `runs` keeps growing until a test clears it.
 */
#include "battle/combat/buff.h"
#include "battle/combat/server_battle_room_manager.h"
#include "behaviour_tree/ai/ai_test_support.h"
#include "behaviour_tree/json/behaviour_tree.h"
#include "behaviour_tree/script_event/skill_event_nodes.h"
#include "data/tables/csv_manager.h"
#include "data/tables/rows/combat_tables.h"
#include "engine/base/type_registry.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using AITesting::Tree;
using CombatTesting::SkillRow;
using QuillBehaviorTree::ActionResult;
using QuillBehaviorTree::TreeContext;
using T = ScriptEventTriggerType;

/// A script node that hands its tag and context to the test.
class HookNode : public QuillBehaviorTree::ActionNode {
public:
    // Static because the nodes are built from script JSON, so a test has no instance on which to
    // set a callback.
    static inline std::function<void(int, ScriptEventData&)> onRun;

    ActionResult Excute(float, TreeContext owner) override
    {
        // A context without event data, or a time when no test has set the callback, skips the
        // report, but the node still ends with endRes.
        if (ScriptEventData* data = QuillBehaviorTree::ContextEvent(owner); data != nullptr && onRun) {
            onRun(tag, *data);
        }
        return endRes;
    }

    // Filled from the "tag" key of the script through the field registered in SetUp; PutHook makes
    // it equal to the script id, so `runs` reads as a list of script ids.
    std::int32_t tag = 0;
};

class ScriptEventTest : public AITesting::AITest {
protected:
    void SetUp() override
    {
        AITest::SetUp();
        auto& types = Engine::TypeRegistry::Instance();
        // The registry outlives a single test while SetUp runs before each one, so the type is
        // added only if an earlier test has not done so. Scripts name the node without the
        // namespace prefix used here.
        if (types.Find("QuillBehaviorTree.TestHookNode") == nullptr) {
            types.Add<HookNode, QuillBehaviorTree::ActionNode>("QuillBehaviorTree.TestHookNode")
                .Field("tag", &HookNode::tag);
        }
        // The lambda captures this fixture, so TearDown has to clear it before the fixture is
        // destroyed.
        HookNode::onRun = [this](int tag, ScriptEventData& data) {
            runs.push_back(tag);
            // Stores a copy, so the context can still be inspected after the run that owned it has
            // ended.
            contexts.push_back(data);
            // The test's own callback comes after the recording, so a run is already listed when
            // the callback removes entries or raises another trigger.
            if (onRun) {
                onRun(tag, data);
            }
        };
    }

    void TearDown() override
    {
        HookNode::onRun = nullptr;
        AITest::TearDown();
    }

    /// Script `id` runs the hook with tag `id`.
    void PutHook(int id) { PutScript(id, Tree(R"({"NodeType":"TestHookNode","tag":)" + std::to_string(id) + "}")); }

    // Makes an entry tied to no buff object. The cast gives the null pointer a type, which selects
    // the constructor that takes a buff.
    static std::shared_ptr<EventScriptStruct> BuffEntry(T type, int id)
    {
        return std::make_shared<EventScriptStruct>(static_cast<BaseBuff*>(nullptr), type, id);
    }

    std::vector<int> runs;
    std::vector<ScriptEventData> contexts;
    std::function<void(int, ScriptEventData&)> onRun;
};

TEST_F(ScriptEventTest, OneHitRaisesTheCalculationMomentsInOrder)
{
    for (int id : {102, 104, 105, 106, 107, 108, 109, 110, 204}) {
        PutHook(id);
    }

    // Both cases share one sequence of moments; the hurt actor with 300 HP gets the extra script
    // 102, placed after 110 and before 108.
    const struct {
        int hp;
        std::vector<int> expected;
    } cases[] = {
        {5000, {104, 105, 106, 107, 110, 108, 109}},
        {300, {104, 105, 106, 107, 110, 102, 108, 109}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        // Each pair in `scripts` is a trigger type and a script id, so "4,104" runs script 104 on
        // type 4. Id 204 sits on type 5 of the attacker's skill and is in neither expected list:
        // type 5 runs the hurt actor's passive (105) but not the attacker's skill.
        PutSkills({{.id = 1001, .attackType = 1, .params = {1, 1000}, .scripts = "4,104;5,204;6,106;8,108"},
                   {.id = 3001, .type = 4, .scripts = "5,105;7,107;9,109;10,110;2,102"}});
        auto atk = Fighter(1);
        atk->Data->DirectSetAttribute(EAttributeType::CritHurt, 20000);
        auto hurt = Fighter(2, 0, c.hp);
        hurt->Data->DirectSetAttribute(EAttributeType::HPMax, 5000);
        hurt->Data->DirectSetAttribute(EAttributeType::Def, 1000);
        auto skill = BattleSkill::CreateSkill(1001, 1);
        skill->ActorBelong = atk.get();
        auto passive = BattleSkill::CreateSkill(3001, 1);
        passive->ActorBelong = hurt.get();
        hurt->AgentScriptEvent->AddPassiveSkillScript(passive.get());
        // The vectors belong to the fixture and would otherwise still hold the runs of the
        // previous case.
        runs.clear();
        contexts.clear();
        Draws({0.99});
        ASSERT_TRUE(ServerBattleRoomManager::Instance().DoBulletHit(atk.get(), hurt.get(), skill, 100));
        EXPECT_EQ(runs, c.expected);
        // The hurt actor's passive runs with the attacker's skill as its trigger and its own as the owner.
        ASSERT_GE(contexts.size(), 2u);
        // Index 1 is the run of script 105 from the hurt actor's passive, and index 0 is script
        // 104 from the attacker's skill.
        EXPECT_EQ(contexts[1].OwnerActor, hurt.get());
        EXPECT_EQ(contexts[1].TriggerSkill, skill);
        EXPECT_EQ(contexts[1].BelongSkill, passive);
        EXPECT_EQ(contexts[1].AtkUnit, atk.get());
        EXPECT_NE(contexts[1].BeforeCalData, nullptr);
        EXPECT_EQ(contexts[0].OwnerActor, atk.get());
        EXPECT_EQ(contexts[0].BelongSkill, skill);
    }
}

TEST_F(ScriptEventTest, BannedPassivesSkipWhileUsedSkillsAndBuffsRun)
{
    for (int id : {11, 12, 13}) {
        PutHook(id);
    }
    PutSkills({{.id = 1001, .scripts = "3,11"}, {.id = 3001, .type = 4, .scripts = "3,12"}});
    auto actor = Fighter(1);
    auto used = BattleSkill::CreateSkill(1001, 1);
    used->ActorBelong = actor.get();
    auto passive = BattleSkill::CreateSkill(3001, 1);
    passive->ActorBelong = actor.get();
    actor->AgentScriptEvent->AddPassiveSkillScript(passive.get());
    // The used skill is also registered as a passive, yet script 11 is expected once per raise:
    // the walk over the list must not run it again.
    actor->AgentScriptEvent->AddPassiveSkillScript(used.get());
    actor->AgentScriptEvent->AddScript({BuffEntry(T::OnUseSkill, 13)});

    actor->ExecuteScriptEvent(T::OnUseSkill, actor.get(), nullptr, used, nullptr, nullptr, nullptr);
    // The used skill's script comes first, then the registered entries from last to first: 13 was
    // added after 12, so it runs earlier.
    EXPECT_EQ(runs, (std::vector<int>{11, 13, 12}));
    runs.clear();
    actor->SetIsBanPassiveSkill(true);
    actor->ExecuteScriptEvent(T::OnUseSkill, actor.get(), nullptr, used, nullptr, nullptr, nullptr);
    // The ban drops only 12. Script 11 stays because its skill is the one being used, and 13
    // because it comes from a buff entry.
    EXPECT_EQ(runs, (std::vector<int>{11, 13}));
    // Another actor's skill is not looked at.
    runs.clear();
    auto other = Fighter(2);
    other->ExecuteScriptEvent(T::OnUseSkill, other.get(), nullptr, used, nullptr, nullptr, nullptr);
    EXPECT_TRUE(runs.empty());
}

TEST_F(ScriptEventTest, EntriesRemovedOrAddedDuringTheWalkRunAtMostOnce)
{
    for (int id : {1, 2, 3, 4, 9}) {
        PutHook(id);
    }
    auto actor = Fighter(1);
    ScriptEventAgent& agent = *actor->AgentScriptEvent;
    const auto e1 = BuffEntry(T::OnFrame, 1);
    const auto e2 = BuffEntry(T::OnFrame, 2);
    const auto e3 = BuffEntry(T::OnFrame, 3);
    const auto e4 = BuffEntry(T::OnFrame, 4);
    agent.AddScript({e1, e2, e3, e4});
    // Entry 4 removes entries 2 and itself and adds entry 9; entry 3 removes entry 1.
    onRun = [&](int tag, ScriptEventData&) {
        if (tag == 4) {
            agent.DeleteScript({e2, e4});
            agent.AddScript({BuffEntry(T::OnFrame, 9)});
        } else if (tag == 3) {
            agent.DeleteScript({e1});
        }
    };
    agent.DoUpdate(0.05f, 50);
    // The walk goes from last to first. Entry 4 runs and removes 2 before its turn, 3 runs and
    // removes 1, and the new 9 waits for the next walk.
    EXPECT_EQ(runs, (std::vector<int>{4, 3}));
    runs.clear();
    onRun = nullptr;
    agent.DoUpdate(0.05f, 50);
    // Entries 3 and 9 are left, and 9 was added later, so it runs first.
    EXPECT_EQ(runs, (std::vector<int>{9, 3}));
}

TEST_F(ScriptEventTest, RemovingSeveralEntriesAroundTheWalkStillRunsEachOnce)
{
    // Five entries 1..5 walked last to first; the entry tagged `by` removes the listed ones and may add entry 9.
    const struct {
        int by;
        std::vector<int> removed;
        bool adds;
        std::vector<int> expected;
    } cases[] = {
        {4, {1, 2, 3, 4}, false, {5, 4}},
        {5, {5, 4, 2}, true, {5, 3, 1}},
        {4, {4, 3, 1}, true, {5, 4, 2}},
        {3, {5, 1}, false, {5, 4, 3, 2}},
    };

    for (int id : {1, 2, 3, 4, 5, 9}) {
        PutHook(id);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.by);
        auto actor = Fighter(1);
        ScriptEventAgent& agent = *actor->AgentScriptEvent;
        std::map<int, std::shared_ptr<EventScriptStruct>> entries;
        for (int id = 1; id <= 5; ++id) {
            entries[id] = BuffEntry(T::OnFrame, id);
            agent.AddScript({entries[id]});
        }
        onRun = [&](int tag, ScriptEventData&) {
            if (tag != c.by) {
                return;
            }
            for (int id : c.removed) {
                // Entries are deleted one call at a time, so the list changes several times within
                // a single step of the walk.
                agent.DeleteScript({entries[id]});
            }
            if (c.adds) {
                agent.AddScript({BuffEntry(T::OnFrame, 9)});
            }
        };
        runs.clear();
        agent.DoUpdate(0.05f, 50);
        EXPECT_EQ(runs, c.expected);
        // The lambda refers to the agent, the entries and the case of this iteration, so it is
        // dropped before they go out of scope.
        onRun = nullptr;
    }
}

TEST_F(ScriptEventTest, AScriptThatRaisesItsOwnTriggerStopsAtTheDepthLimit)
{
    PutHook(5);
    auto actor = Fighter(1);
    actor->AgentScriptEvent->AddScript({BuffEntry(T::OnUseSkill, 5)});
    // Each run raises the same trigger again from inside itself, so only the depth limit ends the
    // recursion.
    onRun = [&](int, ScriptEventData& data) {
        data.OwnerActor->ExecuteScriptEvent(T::OnUseSkill, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    };
    Testing::LogWatch::Current().Expect("nests more than");
    actor->ExecuteScriptEvent(T::OnUseSkill, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(runs.size(), static_cast<std::size_t>(ScriptEventAgent::kMaxRunDepth));
    // Unwinding through all the levels must not repeat the message, so it is counted as well as
    // the runs.
    EXPECT_EQ(Testing::LogWatch::Current().Count("nests more than"), 1);
}

TEST_F(ScriptEventTest, MissingFilesAreLookedForAgainAndBrokenOnesAreLogged)
{
    auto actor = Fighter(1);
    actor->AgentScriptEvent->AddScript({BuffEntry(T::OnFrame, 41), BuffEntry(T::OnFrame, 42)});
    actor->AgentScriptEvent->GetTargetList() = {actor.get()};
    // Script 42 exists but its JSON breaks off, while script 41 is given no file at all, so one
    // update covers both kinds of load failure.
    files["Data/ScriptEvent/script_event_42.json"] = "[1,";
    Testing::LogWatch::Current().Expect("script_event_42.json");
    Testing::LogWatch::Current().Expect("LoadScriptEvent 出错 42");
    actor->AgentScriptEvent->DoUpdate(0.05f, 50);
    // The headline comes before the reader's own line.
    std::vector<std::string> order;
    for (const std::string& line : Testing::LogWatch::Current().Lines()) {
        if (line.find("LoadScriptEvent 出错 42") != std::string::npos) {
            order.push_back("headline");
        } else if (line.find("script_event_42.json") != std::string::npos) {
            order.push_back("reader");
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"headline", "reader"}));
    actor->AgentScriptEvent->DoUpdate(0.05f, 50);
    // Two updates give two reads for each id: a failed load is not remembered, so a file that
    // turns up later can still be picked up.
    EXPECT_EQ(reads["Data/ScriptEvent/script_event_41.json"], 2);
    EXPECT_EQ(reads["Data/ScriptEvent/script_event_42.json"], 2);
    // No tree ran, so the target list is as it was.
    EXPECT_EQ(actor->AgentScriptEvent->GetTargetList(), (ActorList{actor.get()}));
    // One shared tree per id.
    PutHook(43);
    // A tree that loads is kept: both calls return the same object, and the file is read once.
    EXPECT_EQ(ScriptEventMgr::Instance().GetBTTree(43), ScriptEventMgr::Instance().GetBTTree(43));
    EXPECT_EQ(reads["Data/ScriptEvent/script_event_43.json"], 1);
}

TEST_F(ScriptEventTest, AnOutOfRangeEnumerationEndsOnlyThatRun)
{
    // The hook stands before the node with the bad value, so its tag proves that the script
    // started before it was stopped.
    PutScript(6, Tree(R"({"NodeType":"SequenceNode","ChildNodes":[{"NodeType":"TestHookNode","tag":6},
        {"NodeType":"SEASelectTarget","SelectTarget":99}]})"));
    auto actor = Fighter(1);
    actor->AgentScriptEvent->AddScript({BuffEntry(T::OnFrame, 6)});
    Testing::LogWatch::Current().Expect("Script event 6 stopped");
    actor->AgentScriptEvent->DoUpdate(0.05f, 50);
    actor->AgentScriptEvent->DoUpdate(0.05f, 50);
    // The second update runs the script again, so stopping one run neither removes the entry nor
    // disables the script.
    EXPECT_EQ(runs, (std::vector<int>{6, 6}));
    EXPECT_EQ(Testing::LogWatch::Current().Count("Script event 6 stopped"), 2);
}

TEST_F(ScriptEventTest, ADetonatedBuffRunsItsScriptOnceWithItsOwnContextAndEnds)
{
    PutHook(31);
    auto row = Testing::EmptyRow(CSVBuff::kSpec);
    row[int(ECSVBuff::BuffId)] = 5;
    // Five turns are configured, so the buff being over right after Detonate comes from the
    // detonation and not from its turns running out.
    row[int(ECSVBuff::LiveTurnCount)] = 5;
    row[int(ECSVBuff::MaxOverLayer)] = 10;
    row[int(ECSVBuff::CanRemove)] = true;
    row[int(ECSVBuff::DetonateEventId)] = 31;
    PutRows(CSVBuff::kSpec, {row});
    CSVManager::Instance().UnLoadALl();

    auto owner = Fighter(1);
    auto caster = Fighter(2);
    owner->AgentBuff = std::make_shared<BuffAgent>(owner.get());
    const std::shared_ptr<BaseBuff> buff = owner->AgentBuff->AddBuff(5, caster.get(), nullptr, 1);
    ASSERT_NE(buff, nullptr);
    // The list starts with an entry in it, so finding it empty afterwards shows that the run
    // cleared it.
    owner->AgentScriptEvent->GetTargetList() = {caster.get()};
    buff->Detonate();

    EXPECT_EQ(runs, (std::vector<int>{31}));
    ASSERT_EQ(contexts.size(), 1u);
    EXPECT_EQ(contexts[0].OwnerActor, owner.get());
    // For a buff script the caster takes the attacker's place and the bearer is both owner and
    // hurt unit; there is no skill and no hit record.
    EXPECT_EQ(contexts[0].AtkUnit, caster.get());
    EXPECT_EQ(contexts[0].HurtUnit, owner.get());
    EXPECT_EQ(contexts[0].BelongBuff, buff);
    EXPECT_EQ(contexts[0].BelongSkill, nullptr);
    EXPECT_EQ(contexts[0].BeforeCalData, nullptr);
    EXPECT_TRUE(owner->AgentScriptEvent->GetTargetList().empty()) << "a run starts from an empty list";
    EXPECT_TRUE(buff->IsEnd());
}

} // namespace
