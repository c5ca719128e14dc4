/*
 * Loads a map room from an XML description and a separate grid file, then answers queries about
 * its grid, buildings and actors. Both files are read through one replaceable reader, so a
 * substitute set before loading supplies both. The logic data is filled from the XML first and the
 * grid is applied on top of it. Queries on a room without logic data return fallbacks instead of
 * failing. The room also keeps a view state per grid cell, apart from the logic data.
 */
#include "map/game_map_room.h"

#include "assets/asset_manager.h"
#include "core/debug.h"

#include <utility>

namespace {

/// Map files come through the data-file reader: an update copy wins over the packaged one.
std::optional<std::vector<std::uint8_t>> ReadThroughDataFiles(const std::string& path)
{
    auto bytes = Hearth::AssetManager::AssetManager::Instance().LoadFileData(path);
    if (!bytes) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

// Returned by reference so that SetDataReader can replace the stored function in place; being a
// local static, it is built on first use, whatever the order of static initialisation.
GameMapRoom::DataReader& Reader()
{
    static GameMapRoom::DataReader reader = ReadThroughDataFiles;
    return reader;
}

std::optional<std::vector<std::uint8_t>> ReadDataFile(const std::string& path)
{
    const GameMapRoom::DataReader& reader = Reader();
    // Calling an empty std::function throws, so an empty reader counts as a file that could not be
    // read.
    if (!reader) {
        return std::nullopt;
    }
    return reader(path);
}

// Gives GetGridLogicData something that outlives the call to refer to when there is no logic data.
const std::vector<std::uint8_t>& NoGrid()
{
    static const std::vector<std::uint8_t> empty;
    return empty;
}

} // namespace

// Affects later reads only; rooms already loaded keep their data.
void GameMapRoom::SetDataReader(DataReader reader)
{
    // An empty reader gives the data-file reader back.
    Reader() = reader ? std::move(reader) : GameMapRoom::DataReader(ReadThroughDataFiles);
}

std::string GameMapRoom::MapFilePath(std::int32_t mapId)
{
    return "Data/mapData/map_" + std::to_string(mapId) + ".xml";
}

std::string GameMapRoom::GridFilePath(std::int32_t mapId)
{
    return "Data/mapData/map_" + std::to_string(mapId) + "_p.bytes";
}

std::shared_ptr<GameMapRoom> GameMapRoom::Load(std::int32_t mapId)
{
    // Ids of zero or below are turned away without a log or a read.
    if (mapId <= 0) {
        return nullptr;
    }
    const std::string mapPath = MapFilePath(mapId);
    const auto mapBytes = ReadDataFile(mapPath);
    if (!mapBytes) {
        Debug::LogError("LoadMap data is null, path == " + mapPath);
        return nullptr;
    }
    auto room = std::make_shared<GameMapRoom>(mapId);
    auto data = std::make_unique<MapRoomLogicData>(mapId);
    data->Load(*mapBytes);
    room->m_logicData = std::move(data);

    const auto gridBytes = ReadDataFile(GridFilePath(mapId));
    if (gridBytes) {
        room->m_logicData->UpdateLogicGrid(*gridBytes, true);
        // One state per cell, all starting at 0.
        room->m_gridViewState.assign(static_cast<std::size_t>(room->m_logicData->GridNum()), 0);
    } else {
        // A missing grid is not fatal, unlike a missing map file: the room is still returned, but
        // with no view states, so every index is out of range for the two view state methods.
        Debug::LogError("无法加载格子的通行性，ID是：" + std::to_string(mapId));
    }
    return room;
}

const std::vector<std::uint8_t>& GameMapRoom::GetGridLogicData() const
{
    return m_logicData ? m_logicData->GetAllGridLogicData() : NoGrid();
}

std::int32_t GameMapRoom::SceneAssetID() const
{
    return m_logicData ? m_logicData->SceneAssetID() : -1;
}

std::int32_t GameMapRoom::GridWidthCount() const
{
    return m_logicData ? m_logicData->GridCountX : 0;
}

std::int32_t GameMapRoom::GridHeightCount() const
{
    return m_logicData ? m_logicData->GridCountY : 0;
}

std::int32_t GameMapRoom::GridWidth() const
{
    return m_logicData ? m_logicData->ServerGridWidth : 0;
}

std::int32_t GameMapRoom::GridHeight() const
{
    return m_logicData ? m_logicData->ServerGridHeight : 0;
}

VInt3 GameMapRoom::GetStartPos() const
{
    if (!m_logicData) {
        return VInt3::zero;
    }
    const VInt2 origin = m_logicData->MapStartPos();
    // The flat origin's y becomes z: (300, 500) gives (300, 0, 500).
    return {origin.x, 0, origin.y};
}

std::int32_t GameMapRoom::GetGridViewState(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_gridViewState.size()) {
        Debug::LogError("尝试 GetGridViewState,但是下标 : [" + std::to_string(index) +
                        " ]越界了 : " + std::to_string(m_gridViewState.size()) + "！");
        // Distinct from the 0 and 1 that Load and ActiveGridViewState store.
        return -1;
    }
    return m_gridViewState[static_cast<std::size_t>(index)];
}

void GameMapRoom::ActiveGridViewState(std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_gridViewState.size()) {
        Debug::LogError("尝试更新地图逻辑格子的可见性，但是下标越界了！下标是：" + std::to_string(index) + ", 总数：" +
                        std::to_string(m_gridViewState.size()));
        return;
    }
    m_gridViewState[static_cast<std::size_t>(index)] = 1;
}

MapRoomDataForBuilding* GameMapRoom::GetBuildingData(std::int32_t id) const
{
    if (!m_logicData) {
        return nullptr;
    }
    // The first match wins if ids repeat, and the logic data keeps ownership of the result.
    for (const auto& building : m_logicData->BuildingDataList) {
        if (building->XMLID() == id) {
            return building.get();
        }
    }
    Debug::LogError("无法获取房间中的建筑物信息，ID是：" + std::to_string(id));
    return nullptr;
}

MapRoomDataForActor* GameMapRoom::GetActorDataByXMLID(std::int32_t id) const
{
    if (!m_logicData) {
        Debug::LogError("尝试获取角色信息，但是逻辑数据还未加载，请联系程序员修改BUG！");
        return nullptr;
    }
    for (const auto& actor : m_logicData->ActorDataList) {
        if (actor->XMLID() == id) {
            return actor.get();
        }
    }
    // An unknown id is not logged here, whereas GetBuildingData logs it.
    return nullptr;
}

// Cells are numbered row by row: with GridCountX of 10, index 23 is x 3, y 2. The index has no
// upper check here.
std::int32_t GameMapTool::GetGridX(const MapRoomLogicData* data, std::int32_t index)
{
    if (data == nullptr || index < 0 || data->GridCountX <= 0) {
        return -1;
    }
    return index % data->GridCountX;
}

std::int32_t GameMapTool::GetGridY(const MapRoomLogicData* data, std::int32_t index)
{
    // Ruling out a zero width also prevents a division by zero below.
    if (data == nullptr || index < 0 || data->GridCountX <= 0) {
        return -1;
    }
    return index / data->GridCountX;
}
