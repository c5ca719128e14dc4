#pragma once

#include "core/math/vint3.h"
#include "map/map_room_logic_data.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// One loaded map room: its parsed map file, the grid, and which cells have been seen.
class GameMapRoom {
public:
    static constexpr std::int32_t GridPass_Yes = 0;
    static constexpr std::int32_t GridPass_No = 1;
    static constexpr std::int32_t GridPass_superBlock = 2;
    static constexpr std::int32_t Block_Building_Inc = 3;

    /// Reads a data file by its path under "Data/"; none when there is no such file.
    using DataReader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& path)>;

    /// Replaces the reader of map and grid files (tests hand in their own); an empty reader finds no file.
    static void SetDataReader(DataReader reader);

    /// The room of map `mapId`: none for an id of 0 or less (silently) or a missing map file (logged). A missing grid
    /// file logs and leaves every cell passable. Malformed XML raises `XmlParseError`.
    static std::shared_ptr<GameMapRoom> Load(std::int32_t mapId);

    static std::string MapFilePath(std::int32_t mapId);
    static std::string GridFilePath(std::int32_t mapId);

    explicit GameMapRoom(std::int32_t stageId) : m_stageID(stageId) {}

    MapRoomLogicData* LogicData() { return m_logicData.get(); }

    const MapRoomLogicData* LogicData() const { return m_logicData.get(); }

    void SetLogicData(std::unique_ptr<MapRoomLogicData> data) { m_logicData = std::move(data); }

    /// The grid bytes of the logic data; empty without logic data.
    const std::vector<std::uint8_t>& GetGridLogicData() const;

    std::int32_t StageID() const { return m_stageID; }

    std::int32_t SceneAssetID() const;
    std::int32_t GridWidthCount() const;
    std::int32_t GridHeightCount() const;
    std::int32_t GridWidth() const;
    std::int32_t GridHeight() const;
    /// The grid origin (x, 0, z) in thousandths.
    VInt3 GetStartPos() const;

    /// 0 not yet seen, 1 seen; an index out of range (or a room without view state) logs and gives -1.
    std::int32_t GetGridViewState(std::int32_t index) const;
    /// Marks the cell seen; an index out of range logs and sets nothing.
    void ActiveGridViewState(std::int32_t index);

    /// The first building record with the id; none (logged when the room has logic data) otherwise.
    MapRoomDataForBuilding* GetBuildingData(std::int32_t id) const;
    MapRoomDataForActor* GetActorDataByXMLID(std::int32_t id) const;

private:
    std::unique_ptr<MapRoomLogicData> m_logicData;
    std::int32_t m_stageID = -1;
    std::vector<std::uint8_t> m_gridViewState;
};

/// Cell index arithmetic of a room's grid.
class GameMapTool {
public:
    /// index mod GridCountX; -1 without logic data, for a negative index or a grid without columns.
    static std::int32_t GetGridX(const MapRoomLogicData* data, std::int32_t index);
    /// index div GridCountX, with the same refusals.
    static std::int32_t GetGridY(const MapRoomLogicData* data, std::int32_t index);
};
