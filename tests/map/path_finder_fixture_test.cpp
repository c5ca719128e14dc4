/*
 * Checks the path finder against an independent flood fill on benchmark grids. ReadBenchmark turns
 * a map and its scenario into rows and queries; the rows feed both the room that is searched and
 * the component labels. A query must succeed exactly when its start and goal share a label, and
 * each leg of a found route is sampled for blocked cells. Without the grid fixtures the tests are
 * skipped.
 */
#include "map/path_finder.h"
#include "map_grid_fixture.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Start and goal as cell numbers, column then row; Centre turns them into positions.
struct Query {
    std::int32_t sx, sy, gx, gy;
};

struct Benchmark {
    std::vector<std::string> rows;
    std::vector<Query> queries;
};

std::filesystem::path GridFolder()
{
    return Testing::FixtureFile("grids");
}

/// The map's rows, '.' kept open and everything else blocked, and its queries.
Benchmark ReadBenchmark(const std::string& map, const std::string& scen)
{
    Benchmark benchmark;
    std::ifstream mapFile(GridFolder() / map);
    std::string line;
    // Skips the header through the "map" line. If the file cannot be opened, both loops end at
    // once and the empty rows fail the caller's first assertion.
    while (std::getline(mapFile, line) && line != "map") {
    }
    while (std::getline(mapFile, line)) {
        for (char& c : line) {
            c = c == '.' ? '.' : '#';
        }
        benchmark.rows.push_back(line);
    }
    std::ifstream scenFile(GridFolder() / scen);
    std::getline(scenFile, line);
    while (std::getline(scenFile, line)) {
        std::istringstream fields(line);
        std::string bucket, name, width, height;
        Query q{};
        // A line with fewer than eight readable fields is dropped, and anything after the eighth
        // is ignored.
        if (fields >> bucket >> name >> width >> height >> q.sx >> q.sy >> q.gx >> q.gy) {
            benchmark.queries.push_back(q);
        }
    }
    return benchmark;
}

/// A four-way component label per cell, -1 for blocked cells.
std::vector<std::int32_t> Components(const std::vector<std::string>& rows)
{
    // Needs at least one row, and every row as wide as the first.
    const auto h = static_cast<std::int32_t>(rows.size());
    const auto w = static_cast<std::int32_t>(rows[0].size());
    std::vector<std::int32_t> label(static_cast<std::size_t>(w * h), -1);
    std::int32_t next = 0;
    std::vector<std::int32_t> stack;
    for (std::int32_t start = 0; start < w * h; ++start) {
        if (rows[start / w][start % w] != '.' || label[start] >= 0) {
            continue;
        }
        // Cells are labelled when pushed, not when popped, so none can enter the stack twice.
        label[start] = next;
        stack.push_back(start);
        while (!stack.empty()) {
            const std::int32_t cell = stack.back();
            stack.pop_back();
            const std::int32_t x = cell % w;
            const std::int32_t y = cell / w;
            const std::int32_t nx[] = {x, x + 1, x, x - 1};
            const std::int32_t ny[] = {y - 1, y, y + 1, y};
            for (int d = 0; d < 4; ++d) {
                // The bounds are tested before the row is read, so edge cells do not index outside
                // the grid.
                if (nx[d] < 0 || ny[d] < 0 || nx[d] >= w || ny[d] >= h || rows[ny[d]][nx[d]] != '.') {
                    continue;
                }
                const std::int32_t n = nx[d] + ny[d] * w;
                if (label[n] < 0) {
                    label[n] = next;
                    stack.push_back(n);
                }
            }
        }
        ++next;
    }
    return label;
}

VInt3 Centre(std::int32_t x, std::int32_t y)
{
    // Cells are 1000 wide and the grid's y becomes z: cell (2, 1) gives (2500, 0, 1500).
    return {x * 1000 + 500, 0, y * 1000 + 500};
}

/// Samples the leg every 50 thousandths; every sample must stand on a walkable cell.
bool LegStaysOnFreeCells(const PathFinder& finder, VInt3 from, VInt3 to)
{
    // 64 bits are needed for the product below: across 511 cells dx is 511000 and i reaches 10221,
    // about 5.2 billion.
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dz = std::int64_t{to.z} - from.z;
    // Adding 1 keeps the divisor above zero for a leg of no length and the spacing below 50: a leg
    // of 1000 has 21 intervals. Both ends are sampled.
    const std::int64_t samples = std::max(std::llabs(dx), std::llabs(dz)) / 50 + 1;
    for (std::int64_t i = 0; i <= samples; ++i) {
        const VInt3 p(static_cast<std::int32_t>(from.x + dx * i / samples), 0,
                      static_cast<std::int32_t>(from.z + dz * i / samples));
        if (!finder.CanMove(p)) {
            return false;
        }
    }
    return true;
}

void CheckAgainstFloodFill(const std::string& map, const std::string& scen, std::size_t stride)
{
    const Benchmark benchmark = ReadBenchmark(map, scen);
    ASSERT_FALSE(benchmark.rows.empty()) << map;
    const auto room = MapTesting::RoomFromRows(benchmark.rows);
    PathFinder finder(room.get());
    // With no practical limit, a failed search means the goal is unreachable, not that the finder
    // gave up.
    finder.SearchLimit = std::numeric_limits<std::int32_t>::max();
    const std::vector<std::int32_t> label = Components(benchmark.rows);
    const auto w = static_cast<std::int32_t>(benchmark.rows[0].size());
    std::size_t checked = 0;
    for (std::size_t i = 0; i < benchmark.queries.size(); i += stride) {
        const Query& q = benchmark.queries[i];
        // A start already on its goal's centre yields no way point, so there would be no
        // path.back() to compare.
        if (q.sx == q.gx && q.sy == q.gy) {
            continue;
        }
        const std::int32_t startLabel = label[q.sx + q.sy * w];
        // Blocked cells share the label -1, so without the first test two walls would count as
        // connected.
        const bool reachable = startLabel >= 0 && startLabel == label[q.gx + q.gy * w];
        std::deque<VInt3> path;
        const VInt3 start = Centre(q.sx, q.sy);
        // Replacement targets are turned off; otherwise a blocked goal could succeed by ending on
        // a nearby cell.
        const bool found = finder.FindPath(start, Centre(q.gx, q.gy), path, false);
        ASSERT_EQ(found, reachable) << map << " query " << i;
        // The path leaves out the start, so the first leg has to begin there.
        VInt3 from = start;
        for (const VInt3& wayPoint : path) {
            ASSERT_TRUE(LegStaysOnFreeCells(finder, from, wayPoint))
                << map << " query " << i << " leg to " << wayPoint.ToString();
            from = wayPoint;
        }
        if (found) {
            EXPECT_EQ(path.back(), Centre(q.gx, q.gy)) << map << " query " << i;
        }
        ++checked;
    }
    // Guards against passing on a scenario that gave no usable query.
    EXPECT_GT(checked, 0u);
}

TEST(PathFinderFixtures, RandomGridFindsExactlyWhatAFloodFillReaches)
{
    SKIP_WITHOUT_FIXTURES("no grids to search");
    CheckAgainstFloodFill("random-32-32-10.map", "random-32-32-10-random-1.scen", 1);
}

TEST(PathFinderFixtures, GameMapFindsExactlyWhatAFloodFillReaches)
{
    SKIP_WITHOUT_FIXTURES("no grids to search");
    CheckAgainstFloodFill("rmtst01.map", "rmtst01.map.scen", 1);
}

TEST(PathFinderFixtures, MazeFindsExactlyWhatAFloodFillReaches)
{
    SKIP_WITHOUT_FIXTURES("no grids to search");
    // Every fortieth query keeps an unlimited greedy search through a 512 maze quick enough for the sanitizers.
    CheckAgainstFloodFill("maze512-32-9.map", "maze512-32-9.map.scen", 40);
}

} // namespace
