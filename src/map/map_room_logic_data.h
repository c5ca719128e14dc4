#pragma once

#include "core/math/vint2.h"
#include "map/map_room_data.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

/// The parsed map file of one room: scene, grid description, camera bounds, placed objects and the grid bytes.
class MapRoomLogicData {
public:
    /// Cell counts above this along either axis cannot be addressed by the path finder's 16-bit cells.
    static constexpr std::int32_t MaxGridCount = 65535;
    /// A grid with more cells than this is taken for a corrupt file rather than allocated.
    static constexpr std::int64_t MaxGridCells = std::int64_t{1} << 22;

    MapRoomLogicData() = default;

    explicit MapRoomLogicData(std::int32_t mapId) : m_mapID(mapId) {}

    /// Parses the map XML. Malformed XML raises `XmlParseError`; counts outside 0..65,535 or a grid above
    /// `MaxGridCells` log and leave the grid empty.
    void Load(std::span<const std::uint8_t> bytes);

    /// Copies `bytes` into the grid. A length other than the grid's is refused with a log unless `force` is set, in
    /// which case the grid takes the new length. No bytes change nothing.
    void UpdateLogicGrid(std::span<const std::uint8_t> bytes, bool force);

    /// The grid itself, not a copy.
    std::vector<std::uint8_t>& GetAllGridLogicData() { return mGridLogicData; }

    const std::vector<std::uint8_t>& GetAllGridLogicData() const { return mGridLogicData; }

    /// The cell's byte; out of range logs and gives false with 0.
    bool GetSingleGridLogicData(std::int32_t index, std::uint8_t& value) const;

    /// True when the counts can be addressed and their product is not absurd.
    bool HasValidGridCounts() const;

    std::int32_t SceneAssetID() const { return mSceneAssetID; }

    void SetSceneAssetID(std::int32_t id) { mSceneAssetID = id; }

    glm::vec3 MinCameraPos() const { return m_minCameraPos; }

    glm::vec3 MaxCameraPos() const { return m_maxCameraPos; }

    VInt2 MapStartPos() const { return mMapStartPos; }

    /// The cell size in world units.
    glm::vec2 VeltGridSize() const;
    /// GridCountX × GridCountY, 0 when the counts are not valid.
    std::int32_t GridNum() const;
    glm::vec2 MapSize() const;

    MapRoomDataForStandPoint* GetStandPoint(std::int32_t id);
    MapRoomDataForStandPoint* GetPlayerStandPoint(std::int32_t id);
    MapRoomDataForStandPoint* GetEnemyStandPoint(std::int32_t id);
    /// Empties the actor, road-sign and stand-point lists; buildings and the grid stay.
    void CleanData();

    std::int32_t m_mapID = 0;
    std::int32_t ServerGridWidth = 128;
    std::int32_t ServerGridHeight = 128;
    std::int32_t GridCountX = 0;
    std::int32_t GridCountY = 0;
    std::vector<std::shared_ptr<MapRoomDataForActor>> ActorDataList;
    /// Kept for the map format's building actors; the loader fills neither building list.
    std::vector<std::shared_ptr<MapRoomDataForActor>> BuildingList;
    std::vector<std::shared_ptr<MapRoomDataForBuilding>> BuildingDataList;
    std::vector<std::shared_ptr<MapRoomDataForRoadSign>> RoadSignDataList;
    std::vector<std::shared_ptr<MapRoomDataForStandPoint>> TotalStandPointList;
    std::vector<std::shared_ptr<MapRoomDataForStandPoint>> mPlayerStandPoint;
    std::vector<std::shared_ptr<MapRoomDataForStandPoint>> mEnemyStandPoint;

private:
    std::int32_t mSceneAssetID = 0;
    glm::vec3 m_minCameraPos{-std::numeric_limits<float>::infinity()};
    glm::vec3 m_maxCameraPos{std::numeric_limits<float>::infinity()};
    VInt2 mMapStartPos;
    std::vector<std::uint8_t> mGridLogicData;
};
