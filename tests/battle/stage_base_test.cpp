/*
 * Checks the actor registry and target queries of a stage, then the building of a stage's data
 * record from a server message and table rows. The query tests place monsters at chosen points,
 * set side, priority, HP or map record, and compare the returned pointers, often in the order of
 * adding. Positions are in thousandths, while the radii passed to the sector query are in whole
 * units. The data tests put rows in memory first and then hand a filled message to
 * CreateBattleData.
 */
#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "battle/combat/server_battle_room_manager.h"
#include "battle/stage_base.h"
#include "combat/combat_fixture.h"
#include "data/tables/rows/stage_tables.h"
#include "data/tables/rows/story_tables.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "map/map_room_data.h"
#include "protocol/Fight.pb.h"
#include "protocol/FightRoom.pb.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace {

/// The stage base with nothing of its own.
class PlainStage final : public StageBase {
public:
    // The three overrides stay empty, so nothing moves or changes the actors between the calls a
    // test makes.
    void CleanData() override {}

    void DoLateUpdate() override {}

    void DoUpdate(float, std::int32_t, float, std::int32_t) override {}
};

// Gives each test a fresh stage, so counts and result lists hold just the actors that the test
// itself adds.
class StageBaseTest : public CombatTesting::CombatTest {
protected:
    /// A monster at (x, 0, z) thousandths with an AI priority, added to the stage.
    BaseActor* Add(int x, int z, int priority = 5)
    {
        auto actor = Monster({{EAttributeType::HP, 100}, {EAttributeType::HPMax, 100}});
        actor->Data->AiPriority = priority;
        actor->SetPosition(VInt3(x, 0, z));
        // The plain pointer is what the queries return, so the tests can compare their answers
        // with it directly.
        BaseActor* raw = actor.get();
        EXPECT_TRUE(stage.AddActor(actor));
        return raw;
    }

    // The record is attached when the actor is already on the stage, so the map queries have to
    // read the ids at the time of the query.
    BaseActor* AddWithRecord(int xmlId, int groupId, int teamId)
    {
        BaseActor* actor = Add(0, 0);
        auto record = std::make_shared<MapRoomDataBase>();
        record->SetXMLID(xmlId);
        record->SetGroupID(groupId);
        record->TeamID = teamId;
        actor->SetMapData(record);
        return actor;
    }

    PlainStage stage;
};

TEST_F(StageBaseTest, RegistryRefusesDuplicatesAndReportsUnknownRemovals)
{
    // A null actor is refused without an expected log entry, unlike the duplicate below.
    EXPECT_FALSE(stage.AddActor(nullptr));
    BaseActor* first = Add(0, 0);
    auto twin = Monster({});
    twin->UniqueId = first->UniqueId;
    // The twin gets a scene node so that the test can see the refusal switch it off; otherwise a
    // refused actor would stay visible in the scene.
    twin->TransformAgent = Engine::Node::Create("Twin");
    Testing::LogWatch::Current().Expect("为什么重复的objId角色进入战斗，FightObjId=" + std::to_string(first->UniqueId));
    EXPECT_FALSE(stage.AddActor(twin));
    EXPECT_FALSE(twin->TransformAgent->ActiveSelf());
    EXPECT_EQ(stage.GetAllObjects().size(), 1u);
    // The id still leads to the actor that came first; the duplicate did not replace it.
    EXPECT_EQ(stage.GetActorByUniqueId(first->UniqueId), first);

    EXPECT_TRUE(stage.RemoveActor(first));
    EXPECT_TRUE(first->IsDestroy);
    EXPECT_TRUE(stage.GetAllObjects().empty());
    Testing::LogWatch::Current().Expect("找不到删除对象");
    // A second removal of the same actor finds nothing, logs that and answers false.
    EXPECT_FALSE(stage.RemoveActor(first));
    EXPECT_FALSE(stage.GetActorByUniqueId(99));
}

TEST_F(StageBaseTest, MapIdQueries)
{
    BaseActor* a = AddWithRecord(11, 1, 7);
    BaseActor* b = AddWithRecord(12, 1, 8);
    BaseActor* c = AddWithRecord(13, 2, 7);
    Add(0, 0); // no map record: never matches
    // From here on a is alive and valid, b is alive but not valid, and c is dead, so each count in
    // the table below has an actor that tells it apart.
    static_cast<BattleActor*>(c)->Suicide(false);
    b->SetIsValid(false);

    // An actor that is not valid is still found by its id.
    EXPECT_EQ(stage.GetActorByMapId(12), b);
    EXPECT_EQ(stage.GetActorByMapId(14), nullptr);

    // The found lists include dead and invalid actors, and only the counts sort them out. Group 1
    // holds a and b: two alive, one of them valid. Team 7 holds a and c: one alive, one dead. The
    // type value 3 is outside the three kinds and matches nothing.
    const struct {
        MEAEleIdType type;
        int value;
        std::vector<BaseActor*> found;
        int alive, aliveValid, dead;
    } cases[] = {
        {MEAEleIdType::Id, 11, {a}, 1, 1, 0},
        {MEAEleIdType::GroupId, 1, {a, b}, 2, 1, 0},
        {MEAEleIdType::TeamId, 7, {a, c}, 1, 1, 1},
        {static_cast<MEAEleIdType>(3), 7, {}, 0, 0, 0},
    };

    for (const auto& t : cases) {
        const auto found = stage.GetActorByMapId(t.type, t.value);
        EXPECT_EQ(std::vector<BaseActor*>(found.begin(), found.end()), t.found) << int(t.type) << " " << t.value;
        EXPECT_EQ(stage.GetAliveUnitsNum(t.type, t.value, false), t.alive) << int(t.type) << " " << t.value;
        EXPECT_EQ(stage.GetAliveUnitsNum(t.type, t.value, true), t.aliveValid) << int(t.type) << " " << t.value;
        EXPECT_EQ(stage.GetDieActorNum(t.type, t.value), t.dead) << int(t.type) << " " << t.value;
    }
    EXPECT_EQ(stage.GetAllBattleActorByGroupID(1), (ActorList{a, b}));
}

TEST_F(StageBaseTest, CampQueriesForSelfAndAllAreEmptyAndAnEmptyStageGivesNone)
{
    // Here the answer has no value at all, which differs from the empty list that Self and All
    // give below.
    EXPECT_FALSE(stage.GetAllTargetByCamp(nullptr, e_type_camp::Enemy).has_value());
    BaseActor* a = Add(0, 0);
    Add(1000, 0);
    for (e_type_camp camp : {e_type_camp::Self, e_type_camp::All}) {
        const auto found = stage.GetAllTargetByCamp(a, camp);
        ASSERT_TRUE(found.has_value());
        EXPECT_TRUE(found->empty());
    }
    // The skill query does know Self and answers with the actor, as long as that actor is visible.
    EXPECT_EQ(stage.GetSkillTarget(a, ESkillTargetFirstType::Self), (ActorList{a}));
    a->SetIsVisible(false);
    EXPECT_FALSE(stage.GetSkillTarget(a, ESkillTargetFirstType::Self).has_value());
    EXPECT_FALSE(stage.GetSkillTarget(nullptr, ESkillTargetFirstType::Enemy).has_value());
    // Both actors are returned, including the one hidden above.
    EXPECT_EQ(stage.GetTargets(nullptr).size(), 2u);
}

// The near enemy stands 1000 away along x and the far one 3000 away along z with 40 of 100 HP, so
// distance and HP pick different actors. The lists follow the order of adding.
TEST_F(StageBaseTest, CampAndSkillTargetsFollowTheSides)
{
    BaseActor* self = Add(0, 0);
    BaseActor* mate = Add(4000, 0);
    BaseActor* enemyNear = Add(1000, 0);
    BaseActor* enemyFar = Add(0, 3000);
    self->TeamId = mate->TeamId = 1;
    enemyNear->TeamId = enemyFar->TeamId = 2;
    enemyFar->SetAttribute(EAttributeType::HP, 40);
    // The asking actor is left out of Teammate and of TeamerAndTarget; Us is the choice that
    // includes it.
    EXPECT_EQ(stage.GetAllTargetByCamp(self, e_type_camp::Teammate), (ActorList{mate}));
    EXPECT_EQ(stage.GetAllTargetByCamp(self, e_type_camp::Enemy), (ActorList{enemyNear, enemyFar}));
    EXPECT_EQ(stage.GetSkillTarget(self, ESkillTargetFirstType::Us), (ActorList{self, mate}));
    EXPECT_EQ(stage.GetSkillTarget(self, ESkillTargetFirstType::TeamerAndTarget),
              (ActorList{mate, enemyNear, enemyFar}));
    using Second = ESkillTargetSecondType;
    const ESkillTargetFirstType enemy = ESkillTargetFirstType::Enemy;
    EXPECT_EQ(stage.GetConditionTarget(self, Second::Min_Distance, enemy), enemyNear);
    EXPECT_EQ(stage.GetConditionTarget(self, Second::Max_Distance, enemy), enemyFar);
    EXPECT_EQ(stage.GetConditionTarget(self, Second::Min_HP, enemy), enemyFar);
    // Distance counts from the bullet and not from its owner: from (0, 0, 2500) the far enemy is
    // 500 away and the near one about 2693.
    EXPECT_EQ(stage.GetBulletFollowTarget(VInt3(0, 0, 2500), self, enemy, Second::Min_Distance, 0), enemyFar);
    // With two enemies a draw of 0.75 gives 0.75 x 2 = 1.5, so index 1, the far enemy. The check
    // on used makes sure that a single draw is spent.
    Draws({0.75});
    EXPECT_EQ(stage.GetConditionTarget(self, Second::Random, enemy), enemyFar);
    EXPECT_EQ(used, 1u);
}

// The lower priority number wins whatever the distance: 1 at 9000 beats 2 at 1000. Distance
// decides only between equal priorities.
TEST_F(StageBaseTest, PriorityThenTruncatedDistance)
{
    BaseActor* owner = Add(0, 0);
    BaseActor* nearLow = Add(0, 1000, 2);
    BaseActor* farHigh = Add(0, 9000, 1);
    // 1000000 and 1000961 thousandths squared both truncate to 1000
    BaseActor* tieA = Add(0, 1000, 3);
    // 31 x 31 + 1000 x 1000 = 1000961, which becomes 1000 after division by 1000, the same as for
    // 1000000. On such a tie the current best stays. The actor at 900 gives 810 and wins.
    BaseActor* tieB = Add(31, 1000, 3);
    BaseActor* nearer = Add(0, 900, 3);

    const struct {
        BaseActor* best;
        BaseActor* candidate;
        BaseActor* answer;
    } cases[] = {
        {nullptr, nearLow, nearLow}, {nearLow, farHigh, farHigh}, {farHigh, nearLow, farHigh},
        {tieA, tieB, tieA},          {tieA, nearer, nearer},      {nearer, tieA, nearer},
    };

    for (const auto& c : cases) {
        // GetPriorityTarget writes its answer into this argument, so each case works on its own
        // copy. A null best takes the first candidate.
        BaseActor* best = c.best;
        StageBase::GetPriorityTarget(best, c.candidate, owner);
        EXPECT_EQ(best, c.answer);
    }
}

TEST_F(StageBaseTest, SectorTargetsBeatOthersAndTheMaxRadiusIsExclusive)
{
    // the acting actor stays off the stage: it is of its own side and never its own target
    auto acting = Monster({});
    // The monsters added to the stage keep their default team, so side 1 makes them targets for
    // the acting actor.
    acting->TeamId = 1;
    acting->TransformAgent = Engine::Node::Create("Actor");
    BaseActor* actor = acting.get();
    // 5 and 3 units, which are 5000 and 3000 in the thousandths of the positions.
    const VFactor maxRadius(5, 1);
    const VFactor sectorRadius(3, 1);

    // At a right angle to the actor's facing, so outside the 90 degree sector. It is picked only
    // while the last argument, which demands a sector target, is false.
    BaseActor* nearOutside = Add(1000, 0);
    EXPECT_EQ(stage.GetPriorityTargetIntRang(actor, maxRadius, sectorRadius, 90, false), nearOutside);
    EXPECT_EQ(stage.GetPriorityTargetIntRang(actor, maxRadius, sectorRadius, 90, true), nullptr);

    // Straight ahead and within 3000. It wins although the target outside the sector is nearer,
    // 1000 against 2500.
    BaseActor* farInside = Add(0, 2500);
    Add(-1000, 100); // outside, met after the sector: ignored
    EXPECT_EQ(stage.GetPriorityTargetIntRang(actor, maxRadius, sectorRadius, 90, false), farInside);
    EXPECT_EQ(stage.GetPriorityTargetIntRang(actor, maxRadius, sectorRadius, 90, true), farInside);

    // A second stage with one target, so that the actors added above cannot answer in its place.
    PlainStage edge;
    auto owner = Monster({});
    owner->TeamId = 1;
    owner->TransformAgent = Engine::Node::Create("Owner");
    auto atRadius = Monster({});
    // Exactly on the maximum radius, which is out of reach; 4999 is the first distance that
    // counts.
    atRadius->SetPosition(VInt3(5000, 0, 0));
    edge.AddActor(atRadius);
    EXPECT_EQ(edge.GetPriorityTargetIntRang(owner.get(), maxRadius, sectorRadius, 90, false), nullptr);
    atRadius->SetPosition(VInt3(4999, 0, 0));
    EXPECT_EQ(edge.GetPriorityTargetIntRang(owner.get(), maxRadius, sectorRadius, 90, false), atRadius.get());
    // no scene object on the acting actor: nothing is picked
    EXPECT_EQ(edge.GetPriorityTargetIntRang(atRadius.get(), maxRadius, sectorRadius, 90, false), nullptr);
    // a target on the acting actor's side is never picked
    atRadius->TeamId = 1;
    EXPECT_EQ(edge.GetPriorityTargetIntRang(owner.get(), maxRadius, sectorRadius, 90, false), nullptr);
}

class StageDataTest : public CombatTesting::CombatTest {
protected:
    // Writes one stage row and timeline row 9. A stage with timeline 9 gets asset 900, while 0
    // matches no timeline row and leaves the asset at 0.
    void PutStage(int stageId, int timeLineId)
    {
        auto row = Testing::EmptyRow(CSVStage::kSpec);
        row[int(ECSVStage::StageId)] = stageId;
        row[int(ECSVStage::MapId)] = 0;
        row[int(ECSVStage::StageScriptId)] = 44;
        row[int(ECSVStage::TimeLineID)] = timeLineId;
        PutRows(CSVStage::kSpec, {row});
        auto timeline = Testing::EmptyRow(CSVTimeline::kSpec);
        timeline[0] = 9;
        timeline[int(ECSVTimeline::AssetID)] = 900;
        PutRows(CSVTimeline::kSpec, {timeline});
        CSVManager::Instance().UnLoadALl();
    }
};

TEST_F(StageDataTest, BuildsTheRecordOfTheRunningStage)
{
    Proto::FightData fight;
    fight.set_stageid(301);
    // Larger than 32 bits can hold, so a narrowed room id would show up in the comparison.
    fight.set_serverroomid(5000000000LL);
    fight.set_stagetype(2);
    fight.set_islocal(true);
    fight.set_isautofight(true);
    fight.set_monlevel(12);
    // The starting point for spawned object ids: the first one after building the record is 1001.
    fight.set_monsteridindex(1000);
    fight.set_randomseed(-7);
    fight.add_monsterbuffid(3);
    fight.add_monsterbuffid(4);
    fight.add_degrees()->set_id(8);
    fight.add_players()->set_playerid(21);
    fight.add_players()->set_playerid(22);

    Testing::LogWatch::Current().Expect("服务器下发的数据为空！");
    EXPECT_FALSE(StageData::CreateBattleData(nullptr, false));
    Testing::LogWatch::Current().Expect("Stage 表 key 301 出错了");
    Testing::LogWatch::Current().Expect("CreateBattleData() 找不到 Stage 表数据:301");
    // No stage row has been put yet, so the table lookup fails and no record is made.
    EXPECT_FALSE(StageData::CreateBattleData(&fight, false));

    // The same message is used twice and only the timeline differs. The table rows are replaced on
    // each pass before the record is built.
    for (const auto& [timeLine, asset] : {std::pair{9, 900}, std::pair{0, 0}}) {
        PutStage(301, timeLine);
        const auto data = StageData::CreateBattleData(&fight, false);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->StageId, 301);
        EXPECT_EQ(data->TimeLineAssetID, asset);
        EXPECT_EQ(data->StageMapEventId, 44);
        EXPECT_EQ(data->SceneAssetID, 0) << "no map room";
        EXPECT_EQ(data->ServerRoomID, 5000000000LL);
        EXPECT_EQ(data->BattleType, EStageType::MainBattle);
        EXPECT_TRUE(data->IsLocal);
        EXPECT_TRUE(data->IsAutoFight);
        EXPECT_FALSE(data->IsSingle);
        EXPECT_EQ(data->mServerMonsterLevel, 12);
        EXPECT_EQ(data->RandomSeed, -7);
        EXPECT_EQ(data->MonsterBuffList, (std::vector<std::int32_t>{3, 4}));
        ASSERT_EQ(data->mDegreeList.size(), 1u);
        EXPECT_EQ(data->mDegreeList[0]->id(), 8);
        // Both players are kept in the order of the message, so index 1 is player 22.
        ASSERT_EQ(data->mServerFightPlayerList.size(), 2u);
        EXPECT_EQ(data->mServerFightPlayerList[1]->playerid(), 22);
        // The loop expects 1001 on both passes, so each new record sets the id counter back to the
        // message's index.
        EXPECT_EQ(ServerBattleRoomManager::Instance().SpawnObjectID(), 1001);
    }
}

} // namespace
