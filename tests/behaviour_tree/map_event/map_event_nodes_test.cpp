/*
 * Tests the map event nodes, mostly by calling their inner steps directly with a stage, actor or
 * agent passed in, and by RunNode where the running stage is looked up. The fixture fills a bare
 * stage with actors that differ in class, group and life, and the selection and visibility tests
 * work on that cast. The last test loads a tree holding all six nodes from JSON and writes it back
 * to check names and fields.
 */
#include "actor/base_actor.h"
#include "battle/stage_base.h"
#include "behaviour_tree/json/bt_json_convert.h"
#include "behaviour_tree/json/tree_test_support.h"
#include "behaviour_tree/map_event/map_event_nodes.h"
#include "map/map_logic_agent.h"
#include "map/map_room_data.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <memory>

using namespace QuillBehaviorTree;

namespace {

/// A stage that only keeps its actors.
class ActorStage : public StageBase {
public:
    void CleanData() override {}

    void DoLateUpdate() override {}

    void DoUpdate(float, std::int32_t, float, std::int32_t) override {}
};

// Creates an actor, gives it to the stage and returns a plain pointer, which is valid only while
// the stage keeps the actor. An xmlId of 0 or less leaves the actor without a map record, so it
// belongs to no group.
template <typename TActor>
TActor* Place(ActorStage& stage, std::int64_t uniqueId, std::int32_t xmlId, std::int32_t groupId, bool dead = false)
{
    auto actor = std::make_shared<TActor>();
    actor->UniqueId = uniqueId;
    if (xmlId > 0) {
        auto record = std::make_shared<MapRoomDataForActor>();
        record->SetXMLID(xmlId);
        record->SetGroupID(groupId);
        actor->SetMapData(record);
    }
    if (dead) {
        actor->SetDie(true, nullptr, nullptr, false);
    }
    // Must be read before the move, which leaves actor empty.
    TActor* raw = actor.get();
    stage.AddActor(std::move(actor));
    return raw;
}

class MapEventNodes : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTreeTypesRegistered();
        // Group 5 gets a living monster, a dead monster and a dead hero. The fourth actor has no
        // map record, and other repeats XML id 1 in group 6, so group and id lookups can be told
        // apart.
        monsterA = Place<BattleMonster>(stage, 1, 1, 5);
        monsterB = Place<BattleMonster>(stage, 2, 2, 5, true);
        hero = Place<BattleHero>(stage, 3, 3, 5, true);
        hero->ActorType = EActorType::Hero;
        Place<BattleMonster>(stage, 4, 0, 0);
        other = Place<BattleMonster>(stage, 5, 1, 6);
    }

    ActorStage stage;
    BattleMonster* monsterA = nullptr;
    BattleMonster* monsterB = nullptr;
    BattleHero* hero = nullptr;
    BattleMonster* other = nullptr;
};

} // namespace

TEST(MECEventPoint, ComparesThePointWithItsValue)
{
    // Multiple asks whether the point divides evenly: 9 by 3 holds, 10 by 3 leaves 1 and does not.
    // A value of 0 has to give false without a division, and a comparison type outside the enum
    // gives false too.
    const struct {
        ComparisonType type;
        std::int32_t point;
        std::int32_t value;
        bool holds;
    } cases[] = {
        {ComparisonType::GT, 4, 3, true},
        {ComparisonType::GT, 3, 3, false},
        {ComparisonType::LT, 0, 1, true},
        {ComparisonType::LT, 1, 1, false},
        {ComparisonType::EQ, 3, 3, true},
        {ComparisonType::GTOEQ, 3, 3, true},
        {ComparisonType::LTOEQ, 4, 3, false},
        {ComparisonType::Multiple, 9, 3, true},
        {ComparisonType::Multiple, 10, 3, false},
        {ComparisonType::Multiple, 0, 0, false},
        {static_cast<ComparisonType>(9), 1, 1, false},
    };

    for (const auto& c : cases) {
        MECEventPoint node;
        node.CompareType = c.type;
        node.Value = c.value;
        EXPECT_EQ(node.Holds(c.point), c.holds) << static_cast<int>(c.type) << " " << c.point << " " << c.value;
    }

    // Without a running stage the point reads 0, which the default LT 1 holds for.
    MECEventPoint defaults;
    defaults.Value = 1;
    EXPECT_EQ(defaults.RunNode(0.05f, std::monostate{}), ActionResult::Success);
}

TEST_F(MapEventNodes, SelectTargetCollectsByItsKind)
{
    // Ids 2 and 1 both occur on the stage, 2 on the dead monsterB and 1 on monsterA and other, yet
    // the result is the single actor monsterA.
    const struct {
        const char* name;
        MESelectTargetType targetType;
        SelectTargetType actorType;
        std::vector<std::int32_t> ids;
        // Entries can be null: MySelf without a controlled actor still returns one element, so a
        // non-empty list does not promise a usable actor.
        ActorList expected;
    } cases[] = {
        {"the first of several ids", MESelectTargetType::MutiID, SelectTargetType::Hero, {2, 1}, {monsterA}},
        {"no id matches", MESelectTargetType::MutiID, SelectTargetType::Hero, {9}, {}},
        {"living monsters of the group", MESelectTargetType::GroupID, SelectTargetType::Monster, {}, {monsterA}},
        {"heroes of the group, dead too", MESelectTargetType::GroupID, SelectTargetType::Hero, {}, {hero}},
        {"no controlled actor still counts", MESelectTargetType::MySelf, SelectTargetType::Hero, {}, {nullptr}},
        {"an unknown kind", static_cast<MESelectTargetType>(7), SelectTargetType::Hero, {1}, {}},
    };

    for (const auto& c : cases) {
        MEASelectTarget node;
        node.targetType = c.targetType;
        node.actorType = c.actorType;
        node.groupId = 5;
        node.TargetIDList = c.ids;
        EXPECT_EQ(node.Collect(&stage, nullptr), c.expected) << c.name;
    }
}

TEST_F(MapEventNodes, VisibleOrValidActsOnActorsOrTreesAndNeedsTheStage)
{
    MEAVisibleOrValid byGroup;
    byGroup.opeType = MapEleType::Actor;
    byGroup.idType = MEAEleIdType::GroupId;
    byGroup.value = 5;
    byGroup.visible = false;
    byGroup.valid = false;
    // The whole of group 5 is changed, dead actors and the hero included, while other in group 6
    // keeps its state.
    EXPECT_TRUE(byGroup.Apply(&stage, nullptr, nullptr));
    EXPECT_FALSE(monsterA->IsValid());
    EXPECT_FALSE(monsterB->IsVisible());
    EXPECT_FALSE(hero->IsValid());
    EXPECT_TRUE(other->IsValid());

    MEAVisibleOrValid control;
    control.opeType = MapEleType::ControlActor;
    control.visible = true;
    control.valid = true;
    // ControlActor works on the actor passed as second argument and needs no value or idType. It
    // undoes for monsterA what the group call has just set.
    EXPECT_TRUE(control.Apply(&stage, monsterA, nullptr));
    EXPECT_TRUE(monsterA->IsValid());
    EXPECT_TRUE(monsterA->IsVisible());

    auto data = std::make_shared<MapRoomLogicEventData>();
    auto tree = std::make_shared<MapBehaviourTree>();
    tree->Id = 40;
    tree->IsEnable = true;
    data->AddNewTree(tree);
    MapLogicAgent agent;
    // The tree is put into the data before the agent takes it. Both share the same tree object, so
    // the change made by Apply can be read through the local pointer.
    agent.InitData(data);
    MEAVisibleOrValid mapEvent;
    mapEvent.opeType = MapEleType::MapEvent;
    mapEvent.value = 40;
    mapEvent.valid = false;
    EXPECT_TRUE(mapEvent.Apply(&stage, nullptr, &agent));
    EXPECT_FALSE(tree->IsEnable);
    // A map event needs the agent as well; a stage alone is not enough.
    EXPECT_FALSE(mapEvent.Apply(&stage, nullptr, nullptr));

    Testing::LogWatch::Current().Expect("StageDram == null");
    // Apply was handed a stage, whereas RunNode looks for the running one, finds none here, logs
    // that and fails.
    EXPECT_EQ(byGroup.RunNode(0.05f, std::monostate{}), ActionResult::Failure);
}

TEST_F(MapEventNodes, ActorActionNeedsTheActorAndItsAction)
{
    MECActorAction node;
    // The three checks stop at different points: actor 1 exists but is not doing the action asked
    // for, no actor matches 9, and the last call has no stage at all.
    node.TargetId = 1;
    EXPECT_FALSE(node.Holds(&stage));
    node.TargetId = 9;
    EXPECT_FALSE(node.Holds(&stage));
    EXPECT_FALSE(node.Holds(nullptr));
}

TEST(MEAEngGame, UploadsOnceAndGivesItsFirstResultAfterwards)
{
    MEAEngGame node;
    node.endGameType = EndGameType::Victory;
    node.waitTime = 20000;
    node.endRes = ActionResult::Failure;
    Testing::LogWatch::Current().Expect("SendBattleResult battle is null", Engine::LogChannel::Warning);
    EXPECT_EQ(node.RunNode(0.05f, std::monostate{}), ActionResult::Failure);
    // Changing endRes after the first run shows that the node keeps its first result: the second
    // run still gives Failure. The warning count of 1 below shows that the upload is not tried
    // again either.
    node.endRes = ActionResult::Success;
    EXPECT_EQ(node.RunNode(0.05f, std::monostate{}), ActionResult::Failure);
    EXPECT_TRUE(node.IsRuned());
    EXPECT_EQ(Testing::LogWatch::Current().Count("SendBattleResult battle is null", Engine::LogChannel::Warning), 1);
    EXPECT_EQ(MEAEngGame::ObjectiveMask(nullptr), 0u);
}

TEST(MapEventNodeFiles, EveryNodeLoadsByNameAndWritesBackItsFields)
{
    Testing::EnsureTreeTypesRegistered();
    const std::string json = R"({"RootNode":{"NodeType":"RootNode","ChildNodes":[{"NodeType":"SequenceNode",
        "ChildNodes":[
          {"NodeType":"MEAEngGame","endGameType":2,"waitTime":3000},
          {"NodeType":"MEASelectTarget","targetType":1,"actorType":1,"groupId":4,"TargetIDStr":"7,8",
           "TargetIDList":[7,8],"ListActorVariable":{"Name":"picked","IsShare":true,"Type":"ListActor_Variable"}},
          {"NodeType":"MEASetEventPoint","EventPointID":3,"Value":9},
          {"NodeType":"MEAVisibleOrValid","opeType":2,"idType":1,"value":40,"visible":true,"valid":true},
          {"NodeType":"MECActorAction","TargetId":5,"EventPointID":1000},
          {"NodeType":"MECEventPoint","EventPointID":3,"CompareType":5,"Value":3}
        ]}]},"TreeVariables":[{"Name":"picked","IsShare":true,"Type":"ListActor_Variable"}]})";
    const auto tree = BTJsonConvert::Deserialize(json, "map nodes");
    ASSERT_NE(tree, nullptr);
    // The root's one child is the sequence, and its children keep the order of the JSON, so the
    // indexes below follow that text: 0 is the end node, 1 the target selection, 5 the event
    // point.
    const auto& children = tree->RootNode->ChildNodes().front()->ChildNodes();
    // Stops the test here if a node is lacking, before the list is indexed.
    ASSERT_EQ(children.size(), 6u);
    const auto* end = dynamic_cast<MEAEngGame*>(children[0].get());
    ASSERT_NE(end, nullptr);
    // Enums are stored as numbers in the JSON: 2 is Dogfall here, and CompareType 5 below is
    // Multiple. Renumbering an enum would change what existing tree files mean.
    EXPECT_EQ(end->endGameType, EndGameType::Dogfall);
    EXPECT_EQ(end->waitTime, 3000);
    const auto* select = dynamic_cast<MEASelectTarget*>(children[1].get());
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->TargetIDList, (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(select->ListActorVariable.Name, "picked");
    EXPECT_TRUE(select->ListActorVariable.IsShare);
    const auto* point = dynamic_cast<MECEventPoint*>(children[5].get());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->CompareType, ComparisonType::Multiple);
    EXPECT_EQ(tree->TreeVariables.size(), 1u);

    // Writing and reading back must keep both the nodes' order and their fields, so child 3 has to
    // be the visibility node again, with opeType 2 and idType 1 intact.
    const auto again = BTJsonConvert::Deserialize(BTJsonConvert::Serialize(*tree), "written");
    ASSERT_NE(again, nullptr);
    const auto* visible =
        dynamic_cast<MEAVisibleOrValid*>(again->RootNode->ChildNodes().front()->ChildNodes()[3].get());
    ASSERT_NE(visible, nullptr);
    EXPECT_EQ(visible->opeType, MapEleType::MapEvent);
    EXPECT_EQ(visible->idType, MEAEleIdType::GroupId);
    EXPECT_EQ(visible->value, 40);
    EXPECT_TRUE(visible->valid);
}
