// Feeds arbitrary bytes to the map readers: the first part as a map file, the rest as its grid, then builds a path
// finder on the room and asks it for routes and cell values. Any crash or sanitizer report is a fault.
#include "core/xml/xml_parser.h"
#include "fuzz/support/fuzz_entry.h"
#include "map/game_map_room.h"
#include "map/path_finder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

using Testing::Fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    // The first byte splits the input between the map file and the grid file.
    const std::size_t split = std::min<std::size_t>(size - 1, 1 + data[0] * size / 256);
    const std::vector<std::uint8_t> mapBytes(data + 1, data + split);
    const std::vector<std::uint8_t> gridBytes(data + split, data + size);
    GameMapRoom::SetDataReader([&](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
        if (path == GameMapRoom::MapFilePath(1)) {
            return mapBytes;
        }
        if (path == GameMapRoom::GridFilePath(1)) {
            return gridBytes;
        }
        return std::nullopt;
    });
    std::shared_ptr<GameMapRoom> room;
    try {
        room = GameMapRoom::Load(1);
    } catch (const XmlParseError&) {
        return 0;
    }
    Require(room != nullptr);
    PathFinder finder(room.get());
    finder.SetBlockData(room->LogicData()->ActorDataList.empty() ? std::vector<std::int32_t>{0, -1, 70000}
                                                                 : room->LogicData()->ActorDataList[0]->BlockIndexList,
                        true);
    std::deque<VInt3> path;
    const VInt3 origin = room->GetStartPos();
    for (const std::int32_t far : {0, 1000, 7777, 100000, -3000}) {
        finder.GetMapBlockValue(origin + VInt3(far, 0, far));
        finder.FindPath(origin + VInt3(500, 0, 500), origin + VInt3(far, 0, far / 2), path, true);
    }
    return 0;
}
