#include "map/game_map_room.h"
#include "map/path_finder.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <vector>

namespace {

std::shared_ptr<GameMapRoom> OpenRoom(std::int32_t side, std::uint8_t cell = 0)
{
    auto data = std::make_unique<MapRoomLogicData>(1);
    data->GridCountX = side;
    data->GridCountY = side;
    data->ServerGridWidth = 100;
    data->ServerGridHeight = 100;
    const std::vector<std::uint8_t> bytes(static_cast<std::size_t>(side) * side, cell);
    data->UpdateLogicGrid(bytes, true);
    auto room = std::make_shared<GameMapRoom>(1);
    room->SetLogicData(std::move(data));
    return room;
}

// A diagonal of 1000 cells each way: the greedy search expands about 2,000 cells whatever the grid's size, since a
// search resets only the records it touched.
void FindPathTwoThousandExpansions(benchmark::State& state)
{
    const auto room = OpenRoom(static_cast<std::int32_t>(state.range(0)));
    PathFinder finder(room.get());
    std::deque<VInt3> path;
    const VInt3 start(500, 0, 500);
    const VInt3 target(1000500, 0, 1000500);
    for (auto _ : state) {
        benchmark::DoNotOptimize(finder.FindPath(start, target, path, true));
    }
    state.counters["expansions"] = finder.CloseNodeCounter();
}

BENCHMARK(FindPathTwoThousandExpansions)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

// Two thousand cells straight along one row: the open front stays within three rows.
void FindPathTwoThousandAlongARow(benchmark::State& state)
{
    const auto room = OpenRoom(static_cast<std::int32_t>(state.range(0)));
    PathFinder finder(room.get());
    std::deque<VInt3> path;
    const VInt3 start(500, 0, 1000500);
    const VInt3 target(2000500, 0, 1000500);
    for (auto _ : state) {
        benchmark::DoNotOptimize(finder.FindPath(start, target, path, true));
    }
    state.counters["expansions"] = finder.CloseNodeCounter();
}

BENCHMARK(FindPathTwoThousandAlongARow)->Arg(2048)->Unit(benchmark::kMicrosecond);

// A field of building blocks walked while they are ignored: every step costs 3, so cells already in the open list
// are reached again more cheaply and pushed again with a lower F, the search's costliest case. The target is near
// enough for the search to end within its limit.
void FindPathOverBuildingBlocks(benchmark::State& state)
{
    const auto room = OpenRoom(256, 3);
    PathFinder finder(room.get());
    finder.SetIgnoreBuildingBlock(true);
    std::deque<VInt3> path;
    const VInt3 start(500, 0, 500);
    const VInt3 target(static_cast<std::int32_t>(state.range(0)) * 1000 + 500, 0, 20500);
    for (auto _ : state) {
        benchmark::DoNotOptimize(finder.FindPath(start, target, path, true));
    }
    state.counters["expansions"] = finder.CloseNodeCounter();
    state.counters["found"] = path.empty() ? 0 : 1;
}

BENCHMARK(FindPathOverBuildingBlocks)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

} // namespace
