#pragma once

#include "map/game_map_room.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace MapTesting {

/// A room of one-unit cells (100 hundredths) at the origin, drawn as rows of text: '.' free, '#' blocked,
/// '2' super block, 'b' a building block (3). Row 0 is the first string.
inline std::shared_ptr<GameMapRoom> RoomFromRows(const std::vector<std::string>& rows, std::int32_t cellSize = 100)
{
    auto data = std::make_unique<MapRoomLogicData>(1);
    data->GridCountX = rows.empty() ? 0 : static_cast<std::int32_t>(rows[0].size());
    data->GridCountY = static_cast<std::int32_t>(rows.size());
    data->ServerGridWidth = cellSize;
    data->ServerGridHeight = cellSize;
    std::vector<std::uint8_t> bytes;
    for (const std::string& row : rows) {
        for (const char c : row) {
            bytes.push_back(c == '.' ? 0 : c == '#' ? 1 : c == '2' ? 2 : 3);
        }
    }
    data->UpdateLogicGrid(bytes, true);
    auto room = std::make_shared<GameMapRoom>(1);
    room->SetLogicData(std::move(data));
    return room;
}

} // namespace MapTesting
