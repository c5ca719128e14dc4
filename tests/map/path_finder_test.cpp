#include "map/path_finder.h"
#include "map_grid_fixture.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace {

using MapTesting::RoomFromRows;

std::vector<VInt3> Route(PathFinder& finder, VInt3 start, VInt3 target, bool findNear = true)
{
    std::deque<VInt3> path;
    if (!finder.FindPath(start, target, path, findNear)) {
        return {};
    }
    return {path.begin(), path.end()};
}

TEST(PathFinder, CellsFloorAndOutsideIsMinusOne)
{
    const auto room = RoomFromRows({"..", ".#"});
    const PathFinder finder(room.get());

    struct Case {
        VInt3 position;
        std::int32_t value;
        std::int32_t index;
    };

    const Case cases[] = {
        {{0, 0, 0}, 0, 0},    {{999, 0, 999}, 0, 0}, {{1000, 0, 1000}, 1, 3}, {{1999, 7, 1999}, 1, 3},
        {{-1, 0, 0}, -1, -1}, {{2000, 0, 0}, -1, 2}, {{0, 0, 2000}, -1, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(finder.GetMapBlockValue(c.position), c.value) << c.position.ToString();
        EXPECT_EQ(finder.GetGridIndex(c.position), c.index) << c.position.ToString();
    }
    EXPECT_TRUE(finder.CanMove({500, 0, 500}));
    EXPECT_FALSE(finder.CanMove({1500, 0, 1500}));
    EXPECT_FALSE(finder.CanMove({-1, 0, 500}));
}

TEST(PathFinder, RoutesOfSmallGrids)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        VInt3 start;
        VInt3 target;
        std::vector<VInt3> expected;
    };

    const Case cases[] = {
        // A straight run keeps only its end, and a way point in the target cell is the target itself.
        {"corridor", {"...."}, {500, 0, 500}, {3700, 9, 300}, {{3700, 0, 300}}},
        // The diagonal from the start to the target touches the wall, so the corner cell's centre stays.
        {"corner", {"..", "#."}, {500, 0, 500}, {1600, 0, 1400}, {{1500, 0, 500}, {1600, 0, 1400}}},
        // Within 100 of the centre there is nothing to do; farther off, the centre is the one way point.
        {"own cell near centre", {".."}, {600, 0, 400}, {900, 0, 900}, {}},
        {"own cell off centre", {".."}, {601, 0, 500}, {900, 0, 900}, {{500, 0, 500}}},
        // A blocked target with find-near ends on the centre of its replacement, never the target.
        {"replacement", {"...", "..#"}, {500, 0, 500}, {2500, 0, 1500}, {{1500, 0, 500}}},
        {"outside", {".."}, {500, 0, 500}, {2500, 0, 500}, {}},
        {"super block never entered", {".2."}, {500, 0, 500}, {2500, 0, 500}, {}},
    };
    for (const Case& c : cases) {
        const auto room = RoomFromRows(c.rows);
        PathFinder finder(room.get());
        EXPECT_EQ(Route(finder, c.start, c.target), c.expected) << c.name;
    }
}

TEST(PathFinder, ReplacementTiesGoToTheLastCandidate)
{
    // Around the blocked target (1,1) only (0,2) and (2,2) are free; both lie 1.4 from the start (1,3), and (2,2)
    // is visited later. The diagonal to it grazes the wall at (1,2), so the route turns at (2,3).
    const auto room = RoomFromRows({"###", "###", ".#.", "..."});
    PathFinder finder(room.get());
    const auto route = Route(finder, {1500, 0, 3500}, {1500, 0, 1500});
    EXPECT_EQ(route, (std::vector<VInt3>{{2500, 0, 3500}, {2500, 0, 2500}}));
}

TEST(PathFinder, AWalledInTargetFailsAndIsRemembered)
{
    // The target is a wall in the middle of building blocks reaching 10 cells round it.
    std::vector<std::string> rows(23, std::string(23, '.'));
    for (int y = 1; y <= 21; ++y) {
        rows[y].replace(1, 21, std::string(21, 'b'));
    }
    rows[11][11] = '#';
    const auto room = RoomFromRows(rows);
    PathFinder finder(room.get());
    EXPECT_TRUE(Route(finder, {500, 0, 500}, {11500, 0, 11500}).empty());
    // The radius stays cached as "none" although the blocks are now walkable; a fresh finder finds its way.
    finder.SetIgnoreBuildingBlock(true);
    EXPECT_TRUE(Route(finder, {500, 0, 500}, {11500, 0, 11500}).empty());
    PathFinder fresh(room.get());
    fresh.SetIgnoreBuildingBlock(true);
    EXPECT_FALSE(Route(fresh, {500, 0, 500}, {11500, 0, 11500}).empty());
}

TEST(PathFinder, BuildingBlocksOnlyWhileIgnored)
{
    const auto room = RoomFromRows({".b."});
    PathFinder finder(room.get());
    EXPECT_TRUE(Route(finder, {500, 0, 500}, {2500, 0, 500}, false).empty());
    finder.SetIgnoreBuildingBlock(true);
    EXPECT_EQ(Route(finder, {500, 0, 500}, {2500, 0, 500}, false), std::vector<VInt3>{VInt3(2500, 0, 500)});
}

TEST(PathFinder, LayAndLiftBlocks)
{
    const auto room = RoomFromRows({"..#", "..."});
    PathFinder finder(room.get());
    const VInt3 cell0{500, 0, 500};
    const VInt3 cell2{2500, 0, 500};
    EXPECT_TRUE(finder.SetBlockData({0, 2, 99, -1}, true));
    EXPECT_EQ(finder.GetMapBlockValue(cell0), 3);
    EXPECT_EQ(finder.GetMapBlockValue(cell2), 4);
    EXPECT_TRUE(finder.SetBlockData({0, 2}, false));
    EXPECT_EQ(finder.GetMapBlockValue(cell0), 0);
    EXPECT_EQ(finder.GetMapBlockValue(cell2), 1);
    // A second lift must not wrap a free cell to 253 or free a wall.
    EXPECT_TRUE(finder.SetBlockData({0, 2}, false));
    EXPECT_EQ(finder.GetMapBlockValue(cell0), 0);
    EXPECT_EQ(finder.GetMapBlockValue(cell2), 1);
    EXPECT_FALSE(finder.SetBlockData({}, true));
    // The room's own bytes keep their values.
    EXPECT_EQ(room->GetGridLogicData()[0], 0);
}

TEST(PathFinder, ALayNeverWraps)
{
    const auto room = RoomFromRows({"."});
    PathFinder finder(room.get());
    for (int i = 0; i < 90; ++i) {
        finder.SetBlockData({0}, true);
    }
    EXPECT_EQ(finder.GetMapBlockValue({500, 0, 500}), 255);
}

TEST(PathFinder, SearchLimitLogsAndFails)
{
    std::vector<std::string> rows(60, std::string(60, '.'));
    for (auto& row : rows) {
        row[58] = '#';
    }
    const auto room = RoomFromRows(rows);
    PathFinder finder(room.get());
    finder.SearchLimit = 50;
    Testing::LogWatch::Current().Expect("寻路超过检查上限，返回寻路失败！");
    EXPECT_TRUE(Route(finder, {500, 0, 500}, {59500, 0, 500}, false).empty());
}

TEST(PathFinder, HostileGridsAnswerAsOutside)
{
    struct Case {
        const char* name;
        std::int32_t countX;
        std::int32_t countY;
        std::int32_t cellSize;
        const char* log;
    };

    const Case cases[] = {
        {"negative count", -4, 4, 100, "grid counts out of range"},
        {"count past 16 bits", 65536, 1, 100, "grid counts out of range"},
        {"absurd product", 65535, 65535, 100, "grid counts out of range"},
        {"zero cell size", 4, 4, 0, "cell size below 1"},
    };
    for (const Case& c : cases) {
        auto data = std::make_unique<MapRoomLogicData>(1);
        data->GridCountX = c.countX;
        data->GridCountY = c.countY;
        data->ServerGridWidth = c.cellSize;
        data->ServerGridHeight = 100;
        GameMapRoom room(1);
        room.SetLogicData(std::move(data));
        Testing::LogWatch::Current().Expect(c.log);
        PathFinder finder(&room);
        std::deque<VInt3> path;
        EXPECT_FALSE(finder.FindPath({0, 0, 0}, {100, 0, 100}, path, true)) << c.name;
        EXPECT_EQ(finder.GetMapBlockValue({0, 0, 0}), -1) << c.name;
        EXPECT_FALSE(finder.CanMove({0, 0, 0})) << c.name;
        EXPECT_FALSE(finder.SetBlockData({0}, true)) << c.name;
    }
    const PathFinder none(nullptr);
    EXPECT_FALSE(none.HasGrid());
    EXPECT_TRUE(none.ClientGridSize().IsZero());
    GameMapRoom gridless(1);
    Testing::LogWatch::Current().Expect("PathFinder: Grid cannot be null");
    const PathFinder withoutGrid(&gridless);
    EXPECT_FALSE(withoutGrid.HasGrid());
    EXPECT_FALSE(withoutGrid.CanMove({0, 0, 0}));
}

TEST(PathFinder, MissingCellsOfAShortGridAreBlocked)
{
    auto data = std::make_unique<MapRoomLogicData>(1);
    data->GridCountX = 3;
    data->GridCountY = 1;
    data->ServerGridWidth = 100;
    data->ServerGridHeight = 100;
    const std::vector<std::uint8_t> bytes{0, 0};
    data->UpdateLogicGrid(bytes, true);
    GameMapRoom room(1);
    room.SetLogicData(std::move(data));
    const PathFinder finder(&room);
    EXPECT_EQ(finder.GetMapBlockValue({1500, 0, 500}), 0);
    EXPECT_EQ(finder.GetMapBlockValue({2500, 0, 500}), 1);
}

// Random grids of walls, super blocks and building blocks of costs 3 to 9 (walkable while ignored), each searched
// many times by one finder. The hash of every answer, way point and expansion count pins the greedy search's tie
// rules, the open list's order and the reset between searches: a faster search must give the same routes.
TEST(PathFinder, RandomGridsGiveTheRecordedRoutes)
{
    std::uint64_t state = 0x9e3779b97f4a7c15ULL;
    const auto next = [&state](std::uint32_t bound) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<std::int32_t>(state % bound);
    };
    std::uint64_t hash = 14695981039346656037ULL;
    const auto mix = [&hash](std::int64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash = (hash ^ static_cast<std::uint8_t>(value >> (8 * i))) * 1099511628211ULL;
        }
    };
    constexpr std::int32_t kSide = 24;
    int found = 0;
    for (int grid = 0; grid < 40; ++grid) {
        std::vector<std::string> rows(kSide, std::string(kSide, '.'));
        std::vector<std::uint8_t> costs;
        for (auto& row : rows) {
            for (char& cell : row) {
                const std::int32_t roll = next(100);
                cell = roll < 22 ? '#' : roll < 25 ? '2' : roll < 45 ? 'b' : '.';
            }
        }
        const auto room = RoomFromRows(rows);
        PathFinder finder(room.get());
        // Building blocks laid again cost 3 more each time: 3, 6 or 9.
        std::vector<std::int32_t> extra;
        for (std::int32_t i = 0; i < kSide * kSide; ++i) {
            if (rows[i / kSide][i % kSide] == 'b' && next(3) != 0) {
                extra.push_back(i);
            }
        }
        finder.SetBlockData(extra, true);
        finder.SetIgnoreBuildingBlock(grid % 2 == 0);
        for (int search = 0; search < 30; ++search) {
            const VInt3 start(next(kSide * 1000), 0, next(kSide * 1000));
            const VInt3 target(next(kSide * 1000), 0, next(kSide * 1000));
            std::deque<VInt3> path;
            const bool ok = finder.FindPath(start, target, path, search % 3 != 0);
            found += ok ? 1 : 0;
            mix(ok ? 1 : 0);
            mix(finder.CloseNodeCounter());
            mix(static_cast<std::int64_t>(path.size()));
            for (const VInt3& point : path) {
                mix(point.x);
                mix(point.z);
            }
        }
    }
    // Enough searches succeed for the hash to speak for routes, not only for failures.
    EXPECT_GT(found, 300) << found;
    EXPECT_LT(found, 1200) << found;
    EXPECT_EQ(hash, 16037845549434701736ULL);
}

} // namespace

TEST(PriorityQueueB, TiesNeverMoveAnItem)
{
    struct Item {
        std::int32_t key;
        char name;
    };

    struct ByKey {
        std::int32_t Compare(const Item& a, const Item& b) const
        {
            return a.key < b.key ? -1 : (b.key < a.key ? 1 : 0);
        }
    };

    Algorithms::PriorityQueueB<Item, ByKey> queue;
    // An item equal to its parent stays below it; one equal to its children stays above them.
    for (const Item item : {Item{2, 'a'}, Item{2, 'b'}, Item{1, 'c'}, Item{2, 'd'}}) {
        queue.Push(item);
    }
    EXPECT_EQ(queue[0].name, 'c');
    EXPECT_EQ(queue.OnCompare(1, 3), 0);
    EXPECT_EQ(queue.OnCompare(0, 1), -1);
    EXPECT_EQ(queue.OnCompare(1, 0), 1);
    std::string order;
    while (!queue.Empty()) {
        order += queue.Pop().name;
    }
    // After c, the last item d moved to the top stays above its equal children.
    EXPECT_EQ(order, "cdab");

    queue.Push({5, 'x'});
    queue.Push({7, 'y'});
    queue.SwitchElements(0, 1);
    EXPECT_EQ(queue[0].name, 'y');
    queue.Update(0);
    EXPECT_EQ(queue[0].name, 'x');
}
