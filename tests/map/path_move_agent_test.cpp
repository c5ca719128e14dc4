#include "map/path_finder.h"
#include "map/path_move_agent.h"
#include "map_grid_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MapTesting::RoomFromRows;

/// An owner that records every cell it stands in.
class Walker : public IPathMoveOwner {
public:
    explicit Walker(VInt3 start) : mPosition(start) {}

    VInt3 Position() const override { return mPosition; }

    void SetPosition(const VInt3& position) override
    {
        mPosition = position;
        visited.push_back(position);
    }

    std::vector<VInt3> visited;

private:
    VInt3 mPosition;
};

constexpr std::int32_t StepMs = 100;

TEST(PathMoveAgent, WalksRoundAWallAndStopsOnce)
{
    const auto room = RoomFromRows({".....", "..#..", "....."});
    PathFinder finder(room.get());
    PathMoveClock clock;
    Walker walker({500, 0, 1500});
    PathMoveAgent agent;
    agent.Init(&walker, &finder, &clock);
    agent.SetMoveSpeed(VFactor(5, 1));
    int stops = 0;
    agent.MoveStop.Connect([&stops] { ++stops; });

    const VInt3 target{4500, 0, 1500};
    ASSERT_TRUE(agent.Move(target, 0, 0));
    EXPECT_TRUE(agent.isMoving());
    for (int step = 0; step < 100 && agent.isMoving(); ++step) {
        agent.DoUpdate(0.1f, StepMs);
    }
    EXPECT_EQ(walker.Position(), target);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(agent.isMoving());
    for (const VInt3& p : walker.visited) {
        EXPECT_TRUE(finder.CanMove(p)) << p.ToString();
    }
    agent.DoUpdate(0.1f, StepMs);
    EXPECT_EQ(stops, 1);
}

TEST(PathMoveAgent, ABlockLaidLaterStopsTheWalkOnceTwoCellsAreCovered)
{
    const auto room = RoomFromRows({".........."});
    PathFinder finder(room.get());
    PathMoveClock clock;
    clock.passTime = 10;
    Walker walker({500, 0, 500});
    PathMoveAgent agent;
    agent.Init(&walker, &finder, &clock);
    agent.SetMoveSpeed(VFactor(5, 1));
    int stops = 0;
    agent.MoveStop.Connect([&stops] { ++stops; });
    ASSERT_TRUE(agent.Move({9500, 0, 500}, 0, 0));

    // A block in the second cell, laid at once, is passed: the first two cells' worth is never checked.
    agent.DoUpdate(0.1f, StepMs);
    finder.SetBlockData({1, 5}, true);
    clock.buildingAppearTime = 11;
    for (int step = 0; step < 40 && agent.isMoving(); ++step) {
        agent.DoUpdate(0.1f, StepMs);
    }
    // Half a unit a step: 4500 is the last position short of the block's cell.
    EXPECT_EQ(walker.Position(), VInt3(4500, 0, 500));
    EXPECT_EQ(walker.visited[1], VInt3(1500, 0, 500));
    EXPECT_EQ(stops, 1);
}

TEST(PathMoveAgent, BlocksLaidBeforeTheMoveAreNotRechecked)
{
    const auto room = RoomFromRows({"....."});
    PathFinder finder(room.get());
    PathMoveClock clock;
    clock.buildingAppearTime = 5;
    clock.passTime = 5;
    Walker walker({500, 0, 500});
    PathMoveAgent agent;
    agent.Init(&walker, &finder, &clock);
    agent.SetMoveSpeed(VFactor(5, 1));
    ASSERT_TRUE(agent.Move({4500, 0, 500}, 0, 0));
    finder.SetBlockData({3}, true);
    for (int step = 0; step < 20 && agent.isMoving(); ++step) {
        agent.DoUpdate(0.1f, StepMs);
    }
    EXPECT_EQ(walker.Position(), VInt3(4500, 0, 500));
}

TEST(PathMoveAgent, MoveAnswers)
{
    const auto room = RoomFromRows({"..#"});
    PathFinder finder(room.get());
    Walker walker({500, 0, 500});
    PathMoveAgent agent;
    agent.Init(&walker, &finder, nullptr);
    // Own cell within 100 of its centre: false, nothing starts.
    EXPECT_FALSE(agent.Move({550, 0, 550}, 0, 0));
    EXPECT_FALSE(agent.isMoving());
    // Outside the grid.
    EXPECT_FALSE(agent.Move({-500, 0, 500}, 0, 0));
    EXPECT_TRUE(agent.Move({2500, 0, 500}, 0, 0));
    EXPECT_EQ(agent.Destination(), VInt3(1500, 0, 500));

    PathMoveAgent unbound;
    EXPECT_FALSE(unbound.Move({0, 0, 0}, 0, 0));
}

TEST(PathMoveAgent, JoystickMovesFreelyAndEndsARouteSilently)
{
    const auto room = RoomFromRows({"....", "...."});
    PathFinder finder(room.get());
    Walker walker({500, 0, 500});
    PathMoveAgent agent;
    agent.Init(&walker, &finder, nullptr);
    agent.SetMoveSpeed(VFactor(2, 1));
    int stops = 0;
    agent.MoveStop.Connect([&stops] { ++stops; });
    ASSERT_TRUE(agent.Move({3500, 0, 1500}, 0, 0));
    agent.SetJoyStickMoveDir({0, 0, 5});
    agent.DoUpdate(0.1f, StepMs);
    EXPECT_EQ(agent.CurrentMoveType(), PathMoveAgent::MoveType::Stop);
    EXPECT_EQ(stops, 0);
    // The look-ahead point (500, 1500), one cell ahead, lies straight ahead: 0.2 units towards it.
    EXPECT_EQ(walker.Position(), VInt3(500, 0, 700));
    agent.SetJoyStickMoveDir(VInt3::zero);
    EXPECT_FALSE(agent.isMoving());
}

} // namespace
