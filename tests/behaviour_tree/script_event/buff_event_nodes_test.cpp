/*
 * Tests the script event nodes that remove and count buffs. The fixture gives two monsters the
 * same four buffs and puts both into the owner's target list, and Run passes the event data to a
 * node as its context. The remove nodes walk that target list, so their effect is checked on both
 * monsters, while the counting node looks at a single subject. Removal changes the fixture, so
 * those tests rebuild it for each row.
 */
#include "battle/combat/buff.h"
#include "battle/combat/buff_fixture.h"
#include "behaviour_tree/script_event/buff_event_nodes.h"
#include "behaviour_tree/script_event/script_event_agent.h"
#include "behaviour_tree/script_event/script_event_data.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using CombatTesting::BuffRow;
using QuillBehaviorTree::ActionResult;
using QuillBehaviorTree::TreeContext;
namespace QBT = QuillBehaviorTree;

// The buff rows take functionType as a plain number while the nodes use EBuffFunctionType, so
// these values must stay in step with that enum.
constexpr int kNormal = 0;
constexpr int kDeBuff = 2;
constexpr int kControl = 3;

/// Two targets carrying buffs 1..4 (1 and 2 in group 7, 3 of classify 9; 1 a debuff, 4 a control buff, 4 not
/// removable), and an owner whose target list holds both.
class BuffEventNodesTest : public CombatTesting::BuffTest {
protected:
    void SetUp() override
    {
        BuffTest::SetUp();
        // The rows have to exist before AddBuff asks for them by id.
        PutBuffs({
            {.id = 1, .numberOfLayers = true, .group = 7, .functionType = kDeBuff},
            {.id = 2, .group = 7, .functionType = kNormal},
            {.id = 3, .classify = 9, .functionType = kNormal},
            {.id = 4, .canRemove = false, .functionType = kControl},
        });
        owner = Carrier();
        owner->AgentScriptEvent = std::make_shared<ScriptEventAgent>(owner.get());
        other = Carrier();
        for (BattleMonster* target : {owner.get(), other.get()}) {
            for (int id = 1; id <= 4; ++id) {
                // Every buff is cast by owner, also those on other. The test of
                // BuffFromActorIsOwner relies on this and swaps in a different caster for one
                // buff.
                ASSERT_NE(target->AgentBuff->AddBuff(id, owner.get(), nullptr, 1), nullptr);
            }
        }
        // The leading null makes the nodes prove that they pass over an empty entry and still
        // reach both actors behind it.
        owner->AgentScriptEvent->GetTargetList() = {nullptr, owner.get(), other.get()};
        // Just the owner is filled in. A node that asks for the attacker therefore finds no
        // subject.
        data.SetData(owner.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }

    ActionResult Run(QBT::BaseNode& node) { return node.RunNode(0, TreeContext(&data)); }

    static std::vector<int> Ids(const BattleMonster& actor)
    {
        std::vector<int> ids;
        for (const auto& buff : actor.AgentBuff->GetAllBuffList()) {
            ids.push_back(buff->BuffID());
        }
        // Sorting keeps the comparisons independent of the order in which the actor holds its
        // buffs.
        std::ranges::sort(ids);
        return ids;
    }

    std::shared_ptr<BattleMonster> owner;
    std::shared_ptr<BattleMonster> other;
    ScriptEventData data;
};

TEST_F(BuffEventNodesTest, RemoveBuffTakesWhatItsOneCriterionFindsOnEveryTarget)
{
    const struct {
        QBT::EGetBuffType by;
        std::vector<int> left;
    } cases[] = {
        {QBT::EGetBuffType::Id, {1, 3, 4}},              // BuffID 2
        {QBT::EGetBuffType::GroupId, {3, 4}},            // group 7
        {QBT::EGetBuffType::Classify, {1, 2, 4}},        // classify 9
        {QBT::EGetBuffType::FunctionType, {1, 2, 3, 4}}, // control: only 4, which may not be removed
    };

    for (const auto& c : cases) {
        // Rebuilds the buffs that the previous row removed. The calls stay balanced, because the
        // framework has run SetUp once before the body and runs TearDown once after it.
        TearDown();
        SetUp();
        QBT::SEARemoveBuff node;
        node.GetBuffType = c.by;
        // All criteria are filled in on purpose, and GetBuffType alone decides which one counts:
        // by Id, buff 2 goes but 1 stays, although group 7 would have matched both.
        node.BuffID = 2;
        node.GroupId = 7;
        node.ClassifyId = 9;
        node.FunctionType = EBuffFunctionType::ControlBuff;
        EXPECT_EQ(Run(node), ActionResult::Success);
        EXPECT_EQ(Ids(*owner), c.left) << static_cast<int>(c.by);
        EXPECT_EQ(Ids(*other), c.left) << static_cast<int>(c.by);
    }

    // Only what the context's owner cast: another caster's buff 3 stays.
    TearDown();
    SetUp();
    // Replaces the buff 3 cast by owner with one that other casts on itself, so the two targets
    // differ only in who cast it.
    other->AgentBuff->RemoveBuffByID(3);
    ASSERT_NE(other->AgentBuff->AddBuff(3, other.get(), nullptr, 1), nullptr);
    QBT::SEARemoveBuff mine;
    mine.GetBuffType = QBT::EGetBuffType::Classify;
    mine.ClassifyId = 9;
    mine.BuffFromActorIsOwner = true;
    EXPECT_EQ(Run(mine), ActionResult::Success);
    EXPECT_EQ(Ids(*owner), (std::vector{1, 2, 4}));
    EXPECT_EQ(Ids(*other), (std::vector{1, 2, 3, 4}));

    // An empty list is logged and gives the reverse result.
    owner->AgentScriptEvent->GetTargetList().clear();
    Testing::LogWatch::Current().Expect("移除Buff，目标列表是空！请先选择目标");
    EXPECT_EQ(Run(mine), ActionResult::Failure);
}

TEST_F(BuffEventNodesTest, MultiRemoveAttemptsAtMostMaxNumOfTheGatheredCandidates)
{
    // Each criterion adds its finds to one candidate list without dropping repeats: buff 1 enters
    // by its id and again through group 7. MaxNum limits attempts, and it applies to each target
    // separately, as both end up with the same buffs. A criterion left at 0 adds nothing.
    const struct {
        int buffId, group, classify;
        bool normal, control;
        int maxNum;
        std::vector<int> left;
    } cases[] = {
        {1, 7, 9, false, false, 5, {4}},         // candidates 1, 1, 2, 3
        {1, 7, 9, false, false, 2, {2, 3, 4}},   // 1 twice uses up both attempts
        {0, 0, 0, false, true, 3, {1, 2, 3, 4}}, // 4 may not be removed, and still counts
        {0, 0, 0, true, false, 1, {1, 3, 4}},    // normal buffs 2 and 3 in list order
        {1, 7, 9, true, true, 0, {1, 2, 3, 4}},
    };

    for (const auto& c : cases) {
        TearDown();
        SetUp();
        QBT::SEAMultiRemoveBuff node;
        node.BuffID = c.buffId;
        node.GroupId = c.group;
        node.ClassifyId = c.classify;
        node.Normal = c.normal;
        node.ControlBuff = c.control;
        // With 0 nothing is attempted, whatever the other fields select, and the node still
        // succeeds.
        node.MaxNum = c.maxNum;
        EXPECT_EQ(Run(node), ActionResult::Success);
        EXPECT_EQ(Ids(*owner), c.left) << c.maxNum;
        EXPECT_EQ(Ids(*other), c.left) << c.maxNum;
    }
}

TEST_F(BuffEventNodesTest, HasBuffCountsCandidatesOrTheirLayers)
{
    // Together with the layer from SetUp, these two calls bring buff 1 on owner to three layers.
    ASSERT_NE(owner->AgentBuff->AddBuff(1, owner.get(), nullptr, 1), nullptr);
    ASSERT_NE(owner->AgentBuff->AddBuff(1, owner.get(), nullptr, 1), nullptr);

    // For buff 1 with its 3 layers, GT 3 fails because 3 is not above 3, Multiple 3 holds because
    // 3 divides evenly, and Multiple 0 fails. Classify 9 finds one layer, which is not below 1.
    const struct {
        QBT::EGetBuffType by;
        bool layers;
        QBT::ComparisonType compare;
        int value;
        ActionResult expected;
    } cases[] = {
        {QBT::EGetBuffType::GroupId, true, QBT::ComparisonType::EQ, 4, ActionResult::Success},  // 3 layers + 1
        {QBT::EGetBuffType::GroupId, false, QBT::ComparisonType::EQ, 2, ActionResult::Success}, // two buffs
        {QBT::EGetBuffType::Id, true, QBT::ComparisonType::GT, 3, ActionResult::Failure},
        {QBT::EGetBuffType::Id, true, QBT::ComparisonType::Multiple, 3, ActionResult::Success},
        {QBT::EGetBuffType::Id, true, QBT::ComparisonType::Multiple, 0, ActionResult::Failure},
        {QBT::EGetBuffType::Classify, true, QBT::ComparisonType::LT, 1, ActionResult::Failure},
    };

    for (const auto& c : cases) {
        QBT::SECHasBuff node;
        node.GetBuffType = c.by;
        node.BuffID = 1;
        node.GroupId = 7;
        node.ClassifyId = 9;
        node.IncludeOverLayer = c.layers;
        node.ComparisonType = c.compare;
        node.Value = c.value;
        EXPECT_EQ(Run(node), c.expected) << static_cast<int>(c.by) << " " << c.value;
    }
    // A subject without buffs fails whatever the node's results say.
    QBT::SECHasBuff onAttacker;
    onAttacker.SelectTarget = QBT::SelectTarget::Attacker;
    EXPECT_EQ(Run(onAttacker), ActionResult::Failure);
}

} // namespace
