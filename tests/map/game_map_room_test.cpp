/*
 * Checks how map rooms are loaded from XML and grid bytes, how a building element is read, how a
 * bound node reports its destruction, and how cell indices and grid updates behave at their
 * limits. The room tests never touch the disk: the fixture installs a reader that serves paths
 * from its own table, and a path that was not added acts as a missing file. Where a call is
 * expected to log a problem, the text is handed to the log watch before that call is made.
 */
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "map/game_map_room.h"
#include "map/map_data_bind_behaviour.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class GameMapRoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reader looks in the table at the time of each load, so files may be added at any
        // point before the Load that needs them.
        GameMapRoom::SetDataReader([this](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
            const auto it = files.find(path);
            if (it == files.end()) {
                return std::nullopt;
            }
            return it->second;
        });
    }

    // The reader is held statically and captures this fixture, so it must be removed before the
    // fixture is destroyed, or a later load would call through a dangling pointer.
    void TearDown() override { GameMapRoom::SetDataReader(nullptr); }

    void AddText(const std::string& path, const std::string& text) { files[path].assign(text.begin(), text.end()); }

    std::map<std::string, std::vector<std::uint8_t>> files;
};

// The odd values matter to the expectations: the "x" in the index list, the two-number MaxPos,
// valid="true" beside visible="1", and the InteractRoot that disagrees with its own actor. Tidying
// them up changes what is tested.
constexpr const char* SampleMap = R"(<Map AssetID="77" ServerGridSizeX="128" ServerGridSizeY="64" GridCountX="3"
    GridCountY="2" sPosX="-1500" sPosY="250">
  <CameraPos MinPos="1,2,3" MaxPos="4,5"/>
  <Actor ID="5" PosX="1.5" PosY="7" PosZ="-3" NpcType="1" TableId="9" BlockGridIndexList="1,x,4" visible="1"
      IsMainControlActor="TRUE">
    <BlockBound Index="2" Radius="30" Height="80"/>
    <BlockBound ShapeType="1" X="1" Y="2" Z="3"/>
  </Actor>
  <Actor ID="6" PosX="12" PosZ="-3" InteractType="2" InteractEndActionType="1" valid="true">
    <InteractRoot InteractEndActionType="0"><InteractTrigger/><InteractTrigger/></InteractRoot>
  </Actor>
  <Actor ID="7"><InteractRoot InteractEndActionType="1"/></Actor>
  <Actor ID="8"><InteractRoot><InteractTrigger/><Other/><InteractTrigger/></InteractRoot></Actor>
  <RoadSign ID="3"/>
  <StandPoint ID="1" BelongToType="1" TurnIndex="4"/>
  <StandPoint ID="2" BelongToType="2"/>
  <Building ID="40"/>
</Map>)";

TEST_F(GameMapRoomTest, LoadsTheMapFileAndItsObjects)
{
    AddText("Data/mapData/map_12.xml", SampleMap);
    // Six bytes, one for each cell of the 3 by 2 grid.
    files["Data/mapData/map_12_p.bytes"] = {0, 1, 2, 0, 3, 0};
    // The "x" at index 1 of the list is logged and left out, while the entries on both sides of it
    // are kept, giving {1, 4} below.
    Testing::LogWatch::Current().Expect(
        "尝试解析List Int出错了，请检查数据！数据名为：BlockGridIndexList, index 是：1");
    const auto room = GameMapRoom::Load(12);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->StageID(), 12);
    EXPECT_EQ(room->SceneAssetID(), 77);
    EXPECT_EQ(room->GridWidth(), 128);
    EXPECT_EQ(room->GridHeight(), 64);
    // The origin is not scaled by 10.
    EXPECT_EQ(room->GetStartPos(), VInt3(-1500, 0, 250));
    const MapRoomLogicData& data = *room->LogicData();
    EXPECT_EQ(data.MinCameraPos(), glm::vec3(1, 2, 3));
    // "4,5" has two numbers where three are needed, so the upper limit is not set from it and
    // stays infinite.
    EXPECT_EQ(data.MaxCameraPos().x, std::numeric_limits<float>::infinity());
    EXPECT_EQ(room->GetGridLogicData(), (std::vector<std::uint8_t>{0, 1, 2, 0, 3, 0}));

    ASSERT_EQ(data.ActorDataList.size(), 4u);
    MapRoomDataForActor& first = *room->GetActorDataByXMLID(5);
    // "1.5" reads as 150 hundredths, 1500 thousandths; PosY stays out of the position.
    EXPECT_EQ(first.Position(), VInt3(1500, 0, -30));
    EXPECT_EQ(first.PosY(), 7);
    EXPECT_TRUE(first.visible);
    // Actor 5 has no valid attribute, and an absent flag reads as false.
    EXPECT_FALSE(first.valid);
    EXPECT_EQ(first.mType, MapRoomDataForActor::NpcType::Monster);
    EXPECT_EQ(first.BlockIndexList, (std::vector<std::int32_t>{1, 4}));
    // This flag accepts the word "TRUE", unlike valid, which stays false for "true" on actor 6.
    EXPECT_TRUE(first.IsMainControlActor);
    ASSERT_EQ(first.BlockBoundList.size(), 2u);
    // A bound without a ShapeType is a capsule sized by Radius and Height; ShapeType 1 makes the
    // second one a cube sized by X, Y and Z.
    EXPECT_EQ(first.BlockBoundList[0].mShapeType, DataBound::ShapeType::Capsule);
    EXPECT_EQ(first.BlockBoundList[0].mCapsulaeSize, VInt2(30, 80));
    EXPECT_EQ(first.BlockBoundList[1].mCubeSize, VInt3(1, 2, 3));
    EXPECT_EQ(first.TriggerElementCount(), 0u);

    struct TriggerCase {
        std::int32_t id;
        std::size_t triggers;
        InteractEndActionTypeEnum endAction;
    };

    // Actor 6 carries its interaction on its own element, which wins over its InteractRoot: one
    // trigger instead of the two nested ones, and end action 1 instead of the root's 0. Actor 7
    // takes the end action from its root, which has no triggers. Actor 8 counts its two
    // InteractTrigger children and passes over the element between them.
    const TriggerCase triggerCases[] = {
        {6, 1, InteractEndActionTypeEnum::HideAndDestroy},
        {7, 0, InteractEndActionTypeEnum::HideAndDestroy},
        {8, 2, InteractEndActionTypeEnum::Nothing},
    };
    for (const TriggerCase& c : triggerCases) {
        const MapRoomDataForActor& actor = *room->GetActorDataByXMLID(c.id);
        EXPECT_EQ(actor.TriggerElementCount(), c.triggers) << c.id;
        EXPECT_EQ(actor.InteractEndActionType(), c.endAction) << c.id;
    }
    EXPECT_FALSE(room->GetActorDataByXMLID(6)->valid);
    // Whole numbers are hundredths and are multiplied by 10: 12 becomes 120 and -3 becomes -30.
    // Only a text with a decimal point, such as "1.5" above, is scaled by 100 first.
    EXPECT_EQ(room->GetActorDataByXMLID(6)->Position(), VInt3(120, 0, -30));

    EXPECT_EQ(data.RoadSignDataList.size(), 1u);
    ASSERT_EQ(data.TotalStandPointList.size(), 2u);
    MapRoomLogicData& mutableData = *room->LogicData();
    // A stand point is found by side and ID together: point 1 belongs to the player, so asking for
    // it as an enemy point gives null. A missing TurnIndex reads as -1.
    EXPECT_EQ(mutableData.GetPlayerStandPoint(1)->TurnIndex(), 4);
    EXPECT_EQ(mutableData.GetEnemyStandPoint(2)->TurnIndex(), -1);
    EXPECT_EQ(mutableData.GetEnemyStandPoint(1), nullptr);

    // Building elements are not read.
    EXPECT_TRUE(data.BuildingDataList.empty());
    Testing::LogWatch::Current().Expect("无法获取房间中的建筑物信息，ID是：40");
    EXPECT_EQ(room->GetBuildingData(40), nullptr);

    // View states start at 0 and cover the six cells 0 to 5, so index 6 is the first one out of
    // range: it is logged and answered with -1.
    EXPECT_EQ(room->GetGridViewState(5), 0);
    room->ActiveGridViewState(5);
    EXPECT_EQ(room->GetGridViewState(5), 1);
    Testing::LogWatch::Current().Expect("尝试 GetGridViewState,但是下标 : [6 ]越界了 : 6！");
    EXPECT_EQ(room->GetGridViewState(6), -1);
}

TEST_F(GameMapRoomTest, MissingFilesAndOddGrids)
{
    // Stage 0 gives null with no log line expected, whereas stage 3 has no file and names the
    // missing path.
    EXPECT_EQ(GameMapRoom::Load(0), nullptr);
    Testing::LogWatch::Current().Expect("LoadMap data is null, path == Data/mapData/map_3.xml");
    EXPECT_EQ(GameMapRoom::Load(3), nullptr);

    // No cell size attributes give 0, not the constructor's 128; no grid file leaves every cell free.
    AddText("Data/mapData/map_4.xml", R"(<M GridCountX="2" GridCountY="2"/>)");
    // A missing grid file is logged but does not fail the load: the 2 by 2 counts still give four
    // logic cells of 0.
    Testing::LogWatch::Current().Expect("无法加载格子的通行性，ID是：4");
    const auto room = GameMapRoom::Load(4);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GridWidth(), 0);
    EXPECT_EQ(room->GetGridLogicData(), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    // The view states were not sized in this room, so even cell 0 is out of range and the message
    // reports a total of 0, although four logic cells exist.
    Testing::LogWatch::Current().Expect("尝试更新地图逻辑格子的可见性，但是下标越界了！下标是：0, 总数：0");
    room->ActiveGridViewState(0);

    // A grid file of another length replaces the grid.
    AddText("Data/mapData/map_5.xml", R"(<M GridCountX="2" GridCountY="2"/>)");
    files["Data/mapData/map_5_p.bytes"] = {1, 1, 1};
    // The counts ask for four cells, but the three bytes of the file decide the size.
    EXPECT_EQ(GameMapRoom::Load(5)->GetGridLogicData().size(), 3u);

    // Counts that cannot be addressed allocate nothing.
    AddText("Data/mapData/map_6.xml", R"(<M GridCountX="-1" GridCountY="70000"/>)");
    files["Data/mapData/map_6_p.bytes"] = {0};
    // The negative count is refused with a log line, and the room still loads with no cells, even
    // though a grid file is there.
    Testing::LogWatch::Current().Expect("地图格子数量无效");
    EXPECT_EQ(GameMapRoom::Load(6)->LogicData()->GridNum(), 0);
}

TEST(MapRoomDataForBuilding, ReadsABuildingElement)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<Building ID="40" PosX="300" PosZ="-200" CanBroken="1" MonsterID="7"
        MonsterLv="3" ModelID="55" ScaleX="2" ScaleZ="4" EffectOffsetX="0.5" EffectOffsetY="1" EffectLoop="true"
        ChangeEffectLoop="0" GridIndex="3,4" BolockBound="yes">
      <BlockBound Index="1"/><BolockBound Index="2"/><BolockBound Index="3"/><AttackBound Index="4"/>
    </Building>)"));
    // The element is only a handle into the document, so the document has to outlive each use of
    // it.
    const pugi::xml_node element = document.first_child();
    MapRoomDataForBuilding building;
    // These defaults are checked before Load so that the later expectations prove they were
    // replaced.
    EXPECT_EQ(building.mScale, VInt3::one);
    EXPECT_TRUE(building.mChangeEffectLoop);
    building.Load(element);
    EXPECT_EQ(building.RoomDataType(), MapRoomDataType::Building);
    EXPECT_EQ(building.XMLID(), 40);
    EXPECT_TRUE(building.mCanBroken);
    EXPECT_EQ(building.mMonsterId, 7);
    EXPECT_EQ(building.mMonsterLv, 3);
    EXPECT_EQ(building.mModeId, 55);
    // Read components replace the constructor's scale of one; absent ones are 0.
    EXPECT_EQ(building.mScale, VInt3(2, 0, 4));
    EXPECT_EQ(building.mEffectOffset, glm::vec3(0.5f, 1.0f, 0.0f));
    // No EffectScale attribute is present, so every component reads as 0.
    EXPECT_EQ(building.mEffectScale, glm::vec3(0.0f));
    // Flags need 1: "true" is not one, and an explicit 0 clears the default.
    EXPECT_FALSE(building.mEffectLoop);
    EXPECT_FALSE(building.mChangeEffectLoop);
    EXPECT_EQ(building.BlockIndexList, (std::vector<std::int32_t>{3, 4}));
    // The attribute "BolockBound" switches the bound tag to that spelling.
    ASSERT_EQ(building.BlockBoundList.size(), 2u);
    // The BlockBound with index 1 is passed over, leaving indices 2 and 3.
    EXPECT_EQ(building.BlockBoundList[0].mIndex, 2);
    ASSERT_EQ(building.BeAttackBoundList.size(), 1u);
    EXPECT_EQ(building.BeAttackBoundList[0].mIndex, 4);
    // The position in hundredths is turned into units and the offset added: 300 gives 3 + 0.5 =
    // 3.5 and -200 gives -2 + 0. The height is the offset's 1 alone.
    EXPECT_EQ(building.GetEffectVeltPos(), glm::vec3(3.5f, 1.0f, -2.0f));

    // The last bound of a tag wins.
    const std::optional<DataBound> last = MapDataTool::ReadDataBound(element, "BolockBound");
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->mIndex, 3);
    EXPECT_FALSE(MapDataTool::ReadDataBound(element, "Nothing").has_value());
}

TEST(MapDataBindBehaviour, TellsOfItsObjectsDestruction)
{
    // The world is shared between tests, so it is reset before the node is made and again at the
    // end.
    Engine::World::Reset();
    const Engine::Handle<Engine::Node> node = Engine::Node::Create("placed");
    const auto bind = node->AddComponent<MapDataBindBehaviour>();
    auto record = std::make_shared<MapRoomDataForRoadSign>();
    bind->BindData(record, MapRoomDataType::RoadSign);
    EXPECT_EQ(bind->data, record);
    EXPECT_EQ(bind->dataType, MapRoomDataType::RoadSign);
    int calls = 0;
    // Kept only to compare identities; it must not be dereferenced once the node is destroyed.
    MapDataBindBehaviour* const self = bind.Get();
    // The callback runs while the handle still resolves to the component, so a listener can tell
    // which object is going.
    bind->OnDestoryEvt = [&](Engine::Handle<MapDataBindBehaviour> gone) {
        ++calls;
        EXPECT_EQ(gone.Get(), self);
    };
    // Destruction is immediate, so the callback has already run, exactly once, when the count is
    // checked.
    Engine::DestroyNow(node);
    EXPECT_EQ(calls, 1);
    Engine::World::Reset();
}

TEST(GameMapTool, CellColumnsAndRows)
{
    MapRoomLogicData data;
    data.GridCountX = 4;

    struct Case {
        std::int32_t index;
        std::int32_t x;
        std::int32_t y;
    };

    // With four columns, index 7 lies in column 7 % 4 = 3 and row 7 / 4 = 1. A negative index
    // gives -1 for both instead of a computed cell.
    for (const Case c : {Case{0, 0, 0}, Case{4, 0, 1}, Case{7, 3, 1}, Case{-1, -1, -1}}) {
        EXPECT_EQ(GameMapTool::GetGridX(&data, c.index), c.x) << c.index;
        EXPECT_EQ(GameMapTool::GetGridY(&data, c.index), c.y) << c.index;
    }
    // Missing data gives -1, and so does a column count of 0, which could not be divided by.
    EXPECT_EQ(GameMapTool::GetGridX(nullptr, 1), -1);
    data.GridCountX = 0;
    EXPECT_EQ(GameMapTool::GetGridY(&data, 1), -1);
}

TEST(MapRoomLogicData, UpdateLogicGridRefusesAnotherLengthWithoutForce)
{
    MapRoomLogicData data;
    const std::vector<std::uint8_t> two{1, 2};
    // The grid starts out empty, so force is what lets it take on a new length here.
    data.UpdateLogicGrid(two, true);
    const std::vector<std::uint8_t> three{3, 3, 3};
    Testing::LogWatch::Current().Expect("尝试更新逻辑数据，但是目标数据和源数据的数量不一致！请检查！");
    // Three cells do not fit the two already held, so nothing is copied, not even the part that
    // would fit.
    data.UpdateLogicGrid(three, false);
    EXPECT_EQ(data.GetAllGridLogicData(), two);
    // Index 2 is one past the end. The 9 shows that a failed read still writes 0 to the output, so
    // callers cannot count on their old value surviving.
    std::uint8_t value = 9;
    Testing::LogWatch::Current().Expect("尝试获取网格逻辑数据，但是无法获得，请检查！");
    EXPECT_FALSE(data.GetSingleGridLogicData(2, value));
    EXPECT_EQ(value, 0);
}

} // namespace
