/*
 * Turns a room's map XML into its grid description, camera bounds and placed objects, then answers
 * queries on them. Load fills everything in one pass; UpdateLogicGrid can afterwards replace the
 * zeroed cell bytes, and it measures new data against the length Load allocated. The grid counts
 * must pass a validity test before they size the cell buffer. Stand points are shared between a
 * total list and one list per side, and the lookups return raw pointers to records those lists
 * own.
 */
#include "map/map_room_logic_data.h"

#include "core/debug.h"
#include "core/xml/xml_parser.h"
#include "core/xml/xml_tool.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "presentation/camera/camera_manager.h"
#include "presentation/camera/simple_camera.h"

#include <string>

namespace {

// Linear search in which the first record wins if two share an id. The returned pointer does not
// keep the record alive, so don't hold it across CleanData.
template <typename Record>
Record* FindByXMLID(const std::vector<std::shared_ptr<Record>>& records, std::int32_t id)
{
    for (const auto& record : records) {
        if (record->XMLID() == id) {
            return record.get();
        }
    }
    return nullptr;
}

} // namespace

// Appends to the object lists without emptying them, so call CleanData before loading into the
// same object again. A parse error is raised before any field has changed.
void MapRoomLogicData::Load(std::span<const std::uint8_t> bytes)
{
    XMLParser parser;
    parser.Parse(XMLTool::ToString(bytes));
    const pugi::xml_node root = parser.Root();

    mSceneAssetID = XMLTool::GetIntAttribute(root, "AssetID", 0);
    // A missing size attribute gives 0 here, replacing the member's default of 128.
    ServerGridWidth = XMLTool::GetIntAttribute(root, "ServerGridSizeX", 0);
    ServerGridHeight = XMLTool::GetIntAttribute(root, "ServerGridSizeY", 0);
    GridCountX = XMLTool::GetIntAttribute(root, "GridCountX", 0);
    GridCountY = XMLTool::GetIntAttribute(root, "GridCountY", 0);
    // The origin is written in thousandths already, unlike every other length of the file.
    mMapStartPos = VInt2(XMLTool::GetIntAttribute(root, "sPosX", 0), XMLTool::GetIntAttribute(root, "sPosY", 0));

    // Without this element the bounds keep their earlier values, which start out infinite and so
    // limit nothing.
    if (const pugi::xml_node camera = root.child("CameraPos")) {
        m_minCameraPos = XMLTool::GetVector3Attribute(camera, "MinPos", m_minCameraPos);
        m_maxCameraPos = XMLTool::GetVector3Attribute(camera, "MaxPos", m_maxCameraPos);
    }

    if (HasValidGridCounts()) {
        mGridLogicData.assign(static_cast<std::size_t>(GridNum()), 0);
    } else {
        Debug::LogError("地图格子数量无效：" + std::to_string(GridCountX) + " x " + std::to_string(GridCountY));
        mGridLogicData.clear();
    }

    for (pugi::xml_node child = root.child("Actor"); child; child = child.next_sibling("Actor")) {
        auto actor = std::make_shared<MapRoomDataForActor>();
        actor->Load(child);
        ActorDataList.push_back(std::move(actor));
    }
    for (pugi::xml_node child = root.child("RoadSign"); child; child = child.next_sibling("RoadSign")) {
        auto sign = std::make_shared<MapRoomDataForRoadSign>();
        sign->Load(child);
        RoadSignDataList.push_back(std::move(sign));
    }
    for (pugi::xml_node child = root.child("StandPoint"); child; child = child.next_sibling("StandPoint")) {
        auto point = std::make_shared<MapRoomDataForStandPoint>();
        point->Load(child);
        // Every type other than the player's lands in the enemy list, OtherStandPoint included.
        if (point->StandPointType() == StandPointTypeEnum::PlayerStandPoint) {
            mPlayerStandPoint.push_back(point);
        } else {
            mEnemyStandPoint.push_back(point);
        }
        TotalStandPointList.push_back(std::move(point));
    }
    // The bounds reach the rig only if the main camera exists by now; otherwise they are just kept
    // in the members.
    if (const auto camera = CameraManager::Instance().MainCamera()) {
        if (const auto rig = camera->GetNode().GetComponent<SimpleCamera>()) {
            rig->SetMinCameraPos(m_minCameraPos);
            rig->SetMaxCameraPos(m_maxCameraPos);
        }
    }
}

void MapRoomLogicData::UpdateLogicGrid(std::span<const std::uint8_t> bytes, bool force)
{
    if (bytes.empty()) {
        return;
    }
    // With 5000 cells, 4999 bytes are refused unless forced. After a forced change the grid's
    // length no longer matches GridNum().
    if (bytes.size() != mGridLogicData.size()) {
        if (!force) {
            Debug::LogError("尝试更新逻辑数据，但是目标数据和源数据的数量不一致！请检查！");
            return;
        }
        mGridLogicData.resize(bytes.size());
    }
    mGridLogicData.assign(bytes.begin(), bytes.end());
}

bool MapRoomLogicData::GetSingleGridLogicData(std::int32_t index, std::uint8_t& value) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= mGridLogicData.size()) {
        Debug::LogError("尝试获取网格逻辑数据，但是无法获得，请检查！");
        value = 0;
        return false;
    }
    value = mGridLogicData[static_cast<std::size_t>(index)];
    return true;
}

bool MapRoomLogicData::HasValidGridCounts() const
{
    if (GridCountX < 0 || GridCountX > MaxGridCount || GridCountY < 0 || GridCountY > MaxGridCount) {
        return false;
    }
    // The product is taken in 64 bits because two counts of 65,535 overflow 32. 2048 x 2048 is
    // exactly the limit of 4,194,304 and passes; 2049 x 2048 does not.
    return std::int64_t{GridCountX} * GridCountY <= MaxGridCells;
}

glm::vec2 MapRoomLogicData::VeltGridSize() const
{
    // Sizes are stored in hundredths of a world unit: 128 becomes 1.28.
    return {static_cast<float>(ServerGridWidth) * 0.01f, static_cast<float>(ServerGridHeight) * 0.01f};
}

std::int32_t MapRoomLogicData::GridNum() const
{
    return HasValidGridCounts() ? GridCountX * GridCountY : 0;
}

glm::vec2 MapRoomLogicData::MapSize() const
{
    const glm::vec2 cell = VeltGridSize();
    return {static_cast<float>(GridCountX) * cell.x, static_cast<float>(GridCountY) * cell.y};
}

MapRoomDataForStandPoint* MapRoomLogicData::GetStandPoint(std::int32_t id)
{
    return FindByXMLID(TotalStandPointList, id);
}

MapRoomDataForStandPoint* MapRoomLogicData::GetPlayerStandPoint(std::int32_t id)
{
    return FindByXMLID(mPlayerStandPoint, id);
}

MapRoomDataForStandPoint* MapRoomLogicData::GetEnemyStandPoint(std::int32_t id)
{
    return FindByXMLID(mEnemyStandPoint, id);
}

// All three stand point lists have to go together, since a side list left filled would keep its
// points alive and findable.
void MapRoomLogicData::CleanData()
{
    RoadSignDataList.clear();
    ActorDataList.clear();
    TotalStandPointList.clear();
    mPlayerStandPoint.clear();
    mEnemyStandPoint.clear();
}
