/*
 * Drives a path move agent over small grid rooms, one 100 ms update at a time, and checks where
 * its owner ends up, how often a stop is announced and which way an attached actor faces. Walker
 * and its subclasses stand in for the moving object: the agent reads and writes positions through
 * them, and they record or script the answers. A test builds room, finder, walker and agent in
 * that order, because each later object is given pointers to the earlier ones, and calls Init
 * before it moves anything. Positions are integers with 1000 to the unit, so a cell's centre lies
 * at 500.
 */
#include "actor/base_actor.h"
#include "actor/motion/rotate_agent.h"
#include "map/path_finder.h"
#include "map/path_move_agent.h"
#include "map_grid_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using MapTesting::RoomFromRows;

/// An owner that records every cell it stands in.
class Walker : public IPathMoveOwner {
public:
    // The start is not entered in `visited`, so `visited[0]` is the position after the first step.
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

// Has to agree with the 0.1f seconds passed beside it in the updates; at speed 5 one step covers
// 500, half a cell.
constexpr std::int32_t StepMs = 100;

TEST(PathMoveAgent, WalksRoundAWallAndStopsOnce)
{
    // Five by three cells of one unit, the wall in the middle of the second row, placed 10 units off the origin.
    const std::string xml = R"(<Map ServerGridSizeX="100" ServerGridSizeY="100" GridCountX="5" GridCountY="3"
        sPosX="10000" sPosY="-10000"><Actor ID="1" PosX="1050" PosZ="-850"/></Map>)";
    // Row by row with five cells to a row: index 7 is row 1, column 2, which spans x 12000 to
    // 13000 and z -9000 to -8000.
    const std::vector<std::uint8_t> grid{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    // Answers the XML for the map's own path and the grid bytes for every other path. It captures
    // both locals by reference, so it may not be called once they are gone.
    GameMapRoom::SetDataReader([&](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
        if (path == GameMapRoom::MapFilePath(2)) {
            return std::vector<std::uint8_t>(xml.begin(), xml.end());
        }
        return grid;
    });
    const auto room = GameMapRoom::Load(2);
    // The reader is static and refers to locals of this test, so it is taken out again as soon as
    // the room is loaded, and before an ASSERT can leave the test.
    GameMapRoom::SetDataReader(nullptr);
    ASSERT_NE(room, nullptr);
    PathFinder finder(room.get());
    PathMoveClock clock;
    Walker walker(room->GetActorDataByXMLID(1)->Position());
    // The XML's 1050 and -850 become 10500 and -8500, ten times as much: the centre of the first
    // cell in the second row, level with the wall.
    ASSERT_EQ(walker.Position(), VInt3(10500, 0, -8500));
    PathMoveAgent agent;
    agent.Init(&walker, &finder, &clock);
    agent.SetMoveSpeed(VFactor(5, 1));
    int stops = 0;
    agent.MoveStop.Connect([&stops] { ++stops; });

    // The last cell of the same row, so the straight line from the start runs through the wall.
    const VInt3 target{14500, 0, -8500};
    ASSERT_TRUE(agent.Move(target, 0, 0));
    EXPECT_TRUE(agent.isMoving());
    // The step limit only keeps a walk that never ends from hanging the test; the straight
    // distance of 4000 alone would take 8 steps.
    for (int step = 0; step < 100 && agent.isMoving(); ++step) {
        agent.DoUpdate(0.1f, StepMs);
    }
    EXPECT_EQ(walker.Position(), target);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(agent.isMoving());
    bool wentRound = false;
    for (const VInt3& p : walker.visited) {
        EXPECT_TRUE(finder.CanMove(p)) << p.ToString();
        // The walk begins and ends at z -8500, so any other z shows that it left the wall's row.
        wentRound = wentRound || p.z != -8500;
    }
    EXPECT_TRUE(wentRound);
    // An update after arrival must not announce the stop a second time.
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
    // Cells are given by index: 1 spans x 1000 to 2000 and 5 spans 5000 to 6000. The first update
    // has already brought the walker from 500 to 1000.
    finder.SetBlockData({1, 5}, true);
    // 11 is later than the clock's passTime of 10, which makes the agent look at its route again.
    // Without this line the new blocks would go unnoticed, as they do in the next test, where both
    // times are equal.
    clock.buildingAppearTime = 11;
    for (int step = 0; step < 40 && agent.isMoving(); ++step) {
        agent.DoUpdate(0.1f, StepMs);
    }
    // Half a unit a step: 4500 is the last position short of the block's cell.
    EXPECT_EQ(walker.Position(), VInt3(4500, 0, 500));
    // The steps go 1000, 1500, 2000 and so on, so the second one stands inside blocked cell 1.
    EXPECT_EQ(walker.visited[1], VInt3(1500, 0, 500));
    EXPECT_EQ(stops, 1);
}

TEST(PathMoveAgent, BlocksLaidBeforeTheMoveAreNotRechecked)
{
    const auto room = RoomFromRows({"....."});
    PathFinder finder(room.get());
    PathMoveClock clock;
    // Equal times do not count as a later block: the agent trusts the route it found.
    clock.buildingAppearTime = 5;
    clock.passTime = 5;
    Walker walker({500, 0, 500});
    PathMoveAgent agent;
    agent.Init(&walker, &finder, &clock);
    agent.SetMoveSpeed(VFactor(5, 1));
    ASSERT_TRUE(agent.Move({4500, 0, 500}, 0, 0));
    // Cell 3 spans x 3000 to 4000, right across the way to 4500, and the finder now refuses it;
    // the walker still passes through because nothing makes the agent check.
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
    // The clock is optional; the tests that change no blocks pass null.
    agent.Init(&walker, &finder, nullptr);
    // Own cell within 100 of its centre: false, nothing starts.
    EXPECT_FALSE(agent.Move({550, 0, 550}, 0, 0));
    EXPECT_FALSE(agent.isMoving());
    // Outside the grid.
    EXPECT_FALSE(agent.Move({-500, 0, 500}, 0, 0));
    // A blocked target is still accepted: cell 2 is a wall, so the route ends at the centre of
    // cell 1, the nearest free one, and Destination reports 1500 instead of the 2500 asked for.
    EXPECT_TRUE(agent.Move({2500, 0, 500}, 0, 0));
    EXPECT_EQ(agent.Destination(), VInt3(1500, 0, 500));

    // Without Init there is neither owner nor finder, and Move answers false.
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
    // Only the direction counts, not the length of 5: the step below is 200, which is speed 2 over
    // 0.1 s. The joystick replaces the running route, and MoveStop stays quiet about it.
    agent.SetJoyStickMoveDir({0, 0, 5});
    agent.DoUpdate(0.1f, StepMs);
    EXPECT_EQ(agent.CurrentMoveType(), PathMoveAgent::MoveType::Stop);
    EXPECT_EQ(stops, 0);
    // The look-ahead point (500, 1500), one cell ahead, lies straight ahead: 0.2 units towards it.
    EXPECT_EQ(walker.Position(), VInt3(500, 0, 700));
    // A zero direction means the stick was let go and ends the joystick move.
    agent.SetJoyStickMoveDir(VInt3::zero);
    EXPECT_FALSE(agent.isMoving());
}

class StandingActor : public BaseActor {
public:
    std::int32_t GetLayer() const override { return 0; }
};

/// A walker backed by an actor that has a rotate agent and no state agent, so turns go straight to the actor.
class TurningWalker : public Walker {
public:
    explicit TurningWalker(VInt3 start) : Walker(start), actor(std::make_shared<StandingActor>())
    {
        // The actor owns the agent and the agent gets a raw pointer back, so the two do not keep
        // each other alive. The agent must not be used after the actor is gone.
        actor->AgentRotate = std::make_shared<RotateAgent>(actor.get());
        // Facing north to begin with, so that a turn to the east is visible.
        actor->SetForward({0, 0, 1000});
    }

    BaseActor* Actor() const override { return actor.get(); }

    std::shared_ptr<BaseActor> actor;
};

TEST(PathMoveAgent, RouteMovesFaceEachWayPoint)
{
    // An L-shaped corridor: east along the first row, then north up the last column.
    const auto room = RoomFromRows({"...", "##."});
    PathFinder finder(room.get());
    const VInt3 start{500, 0, 500};
    TurningWalker walker(start);
    PathMoveAgent agent;
    agent.Init(&walker, &finder, nullptr);
    agent.SetMoveSpeed(VFactor(5, 1));
    ASSERT_TRUE(agent.Move({2500, 0, 1500}, 0, 0));
    // Right after Move, Destination is the first way point and MovePath holds those that follow.
    // The list is copied before any update, since the walk may change both.
    std::vector<VInt3> wayPoints{agent.Destination()};
    wayPoints.insert(wayPoints.end(), agent.MovePath().begin(), agent.MovePath().end());
    ASSERT_GE(wayPoints.size(), 2U);
    // A flat direction scaled to length 1000, the form in which the actor reports its facing: from
    // (500, 500) to (1500, 500) gives (1000, 0, 0).
    const auto heading = [](VInt3 from, VInt3 to) {
        VInt3 d(to.x - from.x, 0, to.z - from.z);
        return d.NormalizeTo(VInt3::Precision);
    };
    // Without a status the turn speed is 0, so the actor faces the first way point at once.
    EXPECT_EQ(walker.actor->Forward(), heading(start, wayPoints[0]));
    EXPECT_EQ(walker.actor->Forward(), VInt3(1000, 0, 0));
    EXPECT_TRUE(walker.actor->AgentRotate->IsDone());
    for (int step = 0; step < 50 && agent.isMoving(); ++step) {
        agent.DoUpdate(0.1f, StepMs);
    }
    EXPECT_EQ(walker.Position(), VInt3(2500, 0, 1500));
    // On arrival the actor keeps the facing of the final leg, which runs north up the last column
    // and so has a positive z.
    const VInt3 lastLeg = heading(wayPoints[wayPoints.size() - 2], wayPoints.back());
    EXPECT_EQ(walker.actor->Forward(), lastLeg);
    EXPECT_GT(lastLeg.z, 0);
}

TEST(PathMoveAgent, JoystickTurnsTheActorUnlessRotationIsOff)
{
    struct Case {
        const char* name;
        bool canMove;
        bool canRotate;
        VInt3 forward;    // after one joystick step east
        bool turnPending; // a gradual turn at 1280 degrees per second still running
    };

    const Case cases[] = {
        {"moving turns at once", true, true, {1000, 0, 0}, false},
        {"standing turns gradually", false, true, {0, 0, 1000}, true},
        {"rotation off keeps the facing", true, false, {0, 0, 1000}, false},
        {"standing with rotation off", false, false, {0, 0, 1000}, false},
    };
    const auto room = RoomFromRows({"....", "...."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathFinder finder(room.get());
        // A new walker for each case, because position, facing and a pending turn would otherwise
        // carry over.
        TurningWalker walker({500, 0, 500});
        PathMoveAgent agent;
        agent.Init(&walker, &finder, nullptr);
        agent.SetMoveSpeed(VFactor(2, 1));
        agent.SetCanMove(c.canMove);
        agent.SetCanRotate(c.canRotate);
        agent.SetJoyStickMoveDir({3, 0, 0});
        agent.DoUpdate(0.1f, StepMs);
        // Speed 2 for 0.1 s is 200, so x goes from 500 to 700; with moving switched off the
        // position stays while the turn may still start.
        EXPECT_EQ(walker.Position(), c.canMove ? VInt3(700, 0, 500) : VInt3(500, 0, 500));
        EXPECT_EQ(walker.actor->Forward(), c.forward);
        EXPECT_EQ(!walker.actor->AgentRotate->IsDone(), c.turnPending);
        // Letting go of the joystick ends any turn it started.
        agent.SetJoyStickMoveDir(VInt3::zero);
        EXPECT_TRUE(walker.actor->AgentRotate->IsDone());
    }
}

} // namespace

namespace {

TEST(PathMoveAgent, StraightProbes)
{
    const auto room = RoomFromRows({"..#", ".#."});
    PathFinder finder(room.get());
    // The probes work from the start and target they are given, so where the walker stands plays
    // no part.
    Walker walker(VInt3::zero);
    PathMoveAgent agent;
    agent.Init(&walker, &finder, nullptr);
    using Result = e_type_findMove_result;

    struct Case {
        const char* name;
        bool jump;
        VInt3 start;
        VInt3 target;
        Result result;
        VInt3 position;
    };

    // Samples lie 640 apart. Straight probes keep the last free one, so a wall at the first
    // sample, 1140, means fail. A target closer than the next sample, such as 1700, is reached
    // itself. Height is ignored when deciding that two points are the same place. A jump looks at
    // its target first and, if that is blocked, backs off by one sample: 2500 - 640 = 1860.
    const Case cases[] = {
        // Samples at 1140 and 1780 are free, 2420 is the wall.
        {"towards a wall", false, {500, 0, 500}, {2500, 0, 500}, Result::Sucess, {1780, 0, 500}},
        {"wall next to the start", false, {500, 0, 1500}, {1500, 0, 1500}, Result::fail, VInt3::zero},
        {"free all the way", false, {500, 0, 500}, {1700, 0, 500}, Result::Sucess, {1700, 0, 500}},
        {"same place", false, {500, 0, 500}, {500, 5, 500}, Result::tooNear, {500, 5, 500}},
        {"jump onto the wall", true, {500, 0, 500}, {2500, 0, 500}, Result::Sucess, {1860, 0, 500}},
        {"jump onto free ground", true, {500, 0, 500}, {1500, 0, 500}, Result::Sucess, {1500, 0, 500}},
    };
    for (const Case& c : cases) {
        VInt3 position;
        const Result result = c.jump ? agent.FindJumpPosition(c.start, c.target, position)
                                     : agent.FindStraightPosition(c.start, c.target, position);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(position, c.position) << c.name;
    }
    EXPECT_TRUE(agent.BetweenTwoPoints({500, 0, 500}, {1700, 0, 500}));
    // Getting part of the way, to 1780, is not enough here, though FindStraightPosition calls it a
    // success. A point is also connected to itself, where that method answers tooNear.
    EXPECT_FALSE(agent.BetweenTwoPoints({500, 0, 500}, {2500, 0, 500}));
    EXPECT_TRUE(agent.BetweenTwoPoints({500, 0, 500}, {500, 0, 500}));
}

/// A walker with a character controller that bumps into something when told to and then rests at `restAt`.
class CharacterWalker : public Walker {
public:
    using Walker::Walker;

    bool HasCharacter() const override { return true; }

    // Moves nothing and only reports whether something was touched; the resting place is whatever
    // the test put in `restAt`.
    bool MoveCharacter(const VInt3& /*displacement*/) override { return touches; }

    VInt3 CharacterPosition() const override { return restAt; }

    void SetCharacterEnable(bool enable) override { enabled = enable; }

    // False at first, so a newly made walker moves freely until a test says otherwise.
    bool touches = false;
    VInt3 restAt;
    bool enabled = false;
};

TEST(PathMoveAgent, DirectDisplacementsReportWhetherTheOwnerMovedFreely)
{
    // Cells of one unit: (0..1000) free, (1000..2000) blocked, (2000..3000) free.
    const auto room = RoomFromRows({".#."});
    PathFinder finder(room.get());

    struct Case {
        const char* name;
        bool characterMove;
        bool touches;
        bool ignoreRoleBlock;
        bool slide;
        VInt3 restAt;
        VInt3 position;
        bool positionChanged;
    };

    const VInt3 start{500, 0, 500};
    const VInt3 displacement{200, 30, 0};
    // A free move ends at 500 + 200 = 700. After a touch, x and z come from the resting place if
    // sliding is allowed and that place is free, and from the start otherwise; the height of 30 is
    // added in every case.
    const Case cases[] = {
        // Without the controller the flag keeps its earlier value (true here).
        {"plain move", false, true, false, true, {}, {700, 30, 500}, true},
        {"controller touched nothing", true, false, false, false, {}, {700, 30, 500}, true},
        {"role blocks ignored", true, true, true, false, {}, {700, 30, 500}, true},
        {"slide onto free ground", true, true, false, true, {650, 0, 600}, {650, 30, 600}, false},
        {"slide onto a wall", true, true, false, true, {1200, 0, 500}, {500, 30, 500}, false},
        {"held without sliding", true, true, false, false, {650, 0, 600}, {500, 30, 500}, false},
    };
    for (const Case& c : cases) {
        CharacterWalker walker(start);
        PathMoveAgent agent;
        agent.Init(&walker, &finder, nullptr);
        agent.MoveDetla({0, 0, 0}, true, false); // a free controller move sets the flag
        ASSERT_TRUE(agent.PositionChanged()) << c.name;
        // The touch is switched on only after the flag has been set, because a touch during the
        // first move would leave it false.
        walker.touches = c.touches;
        walker.restAt = c.restAt;
        agent.SetIsIgnoreRoleBlock(c.ignoreRoleBlock);
        agent.MoveDetla(displacement, c.characterMove, c.slide);
        EXPECT_EQ(walker.Position(), c.position) << c.name;
        EXPECT_EQ(agent.PositionChanged(), c.positionChanged) << c.name;
    }
}

TEST(PathMoveAgent, StoppingSwitchesTheCharacterControllerOn)
{
    const auto room = RoomFromRows({"...."});
    PathFinder finder(room.get());
    CharacterWalker walker({500, 0, 500});
    PathMoveAgent agent;
    agent.Init(&walker, &finder, nullptr);
    // No move is running, yet Stop still switches the controller on; `enabled` starts as false, so
    // the change can only come from this call.
    agent.Stop(e_type_sync_moveStop::NormalStop, false);
    EXPECT_TRUE(walker.enabled);
}

} // namespace
