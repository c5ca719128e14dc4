/*
 * Checks how RotateAgent turns an actor toward a direction, at once or over several updates.
 * SetTargetRotation picks the speed and side, and each DoUpdate earns degrees from the elapsed
 * milliseconds, turns by whole degrees and carries the rest over. Stop and Done both end a turn
 * but treat that rest differently. The last test uses an actor with an action group, because there
 * the speed can come from its current status.
 */
#include "../action/action_fixture.h"
#include "actor/action/state_agent.h"
#include "actor/motion/rotate_agent.h"
#include "core/math/int_math.h"
#include "motion_fixture.h"

#include <gtest/gtest.h>

namespace {

using RotateAgentTest = ActorTesting::ActorTest;
using MotionTesting::MovingActor;

// The angle of a horizontal direction from +z toward +x, in whole degrees.
int Heading(const VInt3& direction)
{
    // Passing x before z puts 0 at +z and makes +x positive. The factor is 180 / 3.1416 in
    // integers, so (1000, 0, 0) gives about 1.5708 radians and rounds to 90.
    return (IntMath::atan2(direction.x, direction.z) * 1800000 / 31416).roundInt();
}

TEST_F(RotateAgentTest, ASpeedOfZeroOrAnImmediateTurnFacesTheTargetAtOnce)
{
    const struct {
        std::int32_t speed;
        bool isNow;
    } cases[] = {{0, false}, {0, true}, {90, true}};

    for (const auto& c : cases) {
        MovingActor m;
        RotateAgent& rotate = *m.actor->AgentRotate;
        // The direction given has a length of 3, yet the actor's forward comes out with a length
        // of 1000.
        rotate.SetTargetRotation({-3, 0, 0}, c.speed, c.isNow, 0, true);
        EXPECT_EQ(m.actor->Forward(), VInt3(-1000, 0, 0)) << c.speed;
        EXPECT_TRUE(rotate.IsDone());
        EXPECT_FALSE(rotate.IsTurnLeft() || rotate.IsTurnRight());
    }
}

TEST_F(RotateAgentTest, TurnsInWholeDegreeStepsOfAtLeastTwo)
{
    // At 30 degrees a second the first 50 ms earn 1.5, which is below 2 and is kept. The second
    // update brings the sum to 3 and turns by 3, leaving nothing, so the pattern repeats up to 6.
    const struct {
        std::int32_t speed;
        int headings[4];
    } cases[] = {
        {180, {9, 18, 27, 36}}, // 9 degrees earned and turned each 50 ms
        {30, {0, 3, 3, 6}},     // 1.5 degrees a step: nothing until two whole degrees are earned
    };

    for (const auto& c : cases) {
        MovingActor m;
        RotateAgent& rotate = *m.actor->AgentRotate;
        rotate.SetTargetRotation({1000, 0, 0}, c.speed, false, 0, false);
        for (int step = 0; step < 4; ++step) {
            rotate.DoUpdate(50);
            EXPECT_EQ(Heading(m.actor->Forward()), c.headings[step]) << c.speed << " step " << step;
            EXPECT_TRUE(rotate.IsTurnRight());
        }
        EXPECT_FALSE(rotate.IsDone());
    }
}

TEST_F(RotateAgentTest, ATurnEndsOnTheTargetAndTheSideFollowsTheCrossProduct)
{
    MovingActor m;
    RotateAgent& rotate = *m.actor->AgentRotate;
    // The target lies at about -84 degrees and each update allows 36, so the actor reaches -36,
    // then -72, then the target in a shorter third step. The last argument asks for the right, but
    // the turn goes left, the shorter way.
    rotate.SetTargetRotation({-1000, 0, 100}, 720, false, 0, true);
    rotate.DoUpdate(50);
    EXPECT_TRUE(rotate.IsTurnLeft());
    EXPECT_EQ(Heading(m.actor->Forward()), -36);
    for (int step = 0; step < 3; ++step) {
        rotate.DoUpdate(50);
    }
    EXPECT_TRUE(rotate.IsDone());
    EXPECT_EQ(m.actor->Forward(), rotate.TargetDirection());
    EXPECT_EQ(rotate.RemainTurnDeltaAngle(), VFactor::zero);
}

TEST_F(RotateAgentTest, ATargetExactlyBehindIsTurnedTowardOnTheGivenSide)
{
    for (const bool right : {true, false}) {
        MovingActor m;
        RotateAgent& rotate = *m.actor->AgentRotate;
        // Straight behind, the cross product is zero and gives no side, so the last argument
        // decides.
        rotate.SetTargetRotation({0, 0, -1000}, 180, false, 0, right);
        rotate.DoUpdate(50);
        EXPECT_EQ(rotate.IsTurnRight(), right);
        EXPECT_EQ(Heading(m.actor->Forward()), right ? 9 : -9);
    }
}

TEST_F(RotateAgentTest, StopKeepsTheEarnedFractionAndDoneClearsIt)
{
    MovingActor m;
    RotateAgent& rotate = *m.actor->AgentRotate;
    rotate.SetTargetRotation({1000, 0, 0}, 30, false, 0, false);
    rotate.DoUpdate(50);
    rotate.Stop();
    EXPECT_TRUE(rotate.IsDone());
    EXPECT_FALSE(rotate.IsTurnRight());
    EXPECT_EQ(rotate.RemainTurnDeltaAngle(), VFactor(3, 2));
    rotate.DoUpdate(50);
    EXPECT_EQ(Heading(m.actor->Forward()), 0) << "a stopped turn does not go on";

    rotate.SetTargetRotation({1000, 0, 0}, 30, false, 0, false);
    // The kept 1.5 and the new 1.5 make 3. Had the update after Stop also earned 1.5, the sum
    // would be 4.5 and the heading 4.
    rotate.DoUpdate(50);
    EXPECT_EQ(Heading(m.actor->Forward()), 3) << "the kept 1.5 degrees count toward the next turn";
    rotate.Done();
    EXPECT_EQ(rotate.RemainTurnDeltaAngle(), VFactor::zero);
}

TEST_F(RotateAgentTest, UpdateSingleAngleMovesTowardZeroByAtMostTheDelta)
{
    const struct {
        std::int32_t compare, delta, moved, left;
    } cases[] = {{10, 4, 4, 6}, {4, 4, 4, 0}, {3, 4, 3, 0}, {-10, 4, -4, -6}, {-4, 4, -4, 0}, {-3, 4, -3, 0}};

    for (const auto& c : cases) {
        // The 99 shows whether the output was written: it receives the signed amount moved, but
        // stays 99 when nothing is left to turn.
        std::int32_t target = 99;
        std::int32_t compare = c.compare;
        RotateAgent::UpdateSingleAngle(target, compare, c.delta);
        EXPECT_EQ(target, c.moved) << c.compare;
        EXPECT_EQ(compare, c.left) << c.compare;
    }
    std::int32_t target = 99;
    std::int32_t compare = 0;
    RotateAgent::UpdateSingleAngle(target, compare, 4);
    EXPECT_EQ(target, 99);
}

} // namespace

namespace {

using RotateStatusTest = ActionTesting::ActionTest;

TEST_F(RotateStatusTest, ASpeedOfZeroTakesTheLeftStatusTurnSpeedAndAStateIdChangesStatusFirst)
{
    // Status 1300 has no turnSpeed, which reads as 0 and gives the case where the actor still
    // faces the target at once.
    WriteGroup(R"(<status id="1100" animationTime="1000" turnSpeed="180"/>
                  <status id="1200" animationTime="1000" turnSpeed="720"/>
                  <status id="1300" animationTime="1000"/>)");

    const struct {
        std::int32_t from, stateId, speed;
        std::int32_t status, rotateSpeed;
        bool done;
    } cases[] = {
        {1100, 0, 0, 1100, 180, false},    // the current status's speed
        {1100, 1200, 0, 1200, 180, false}, // read before the change to 1200
        {1100, 0, 90, 1100, 90, false},    // a speed given is kept
        {1300, 0, 0, 1300, 0, true},       // still 0: faces at once
        {1100, 4242, 0, 1100, 180, false}, // a status the group lacks changes nothing
    };

    for (const auto& c : cases) {
        const std::shared_ptr<BaseActor> actor = MakeActor(c.from);
        RotateAgent& rotate = *actor->AgentRotate;
        rotate.SetTargetRotation({1000, 0, 0}, c.speed, false, c.stateId, true);
        EXPECT_EQ(actor->AgentState->StatusId(), c.status) << c.from << " " << c.stateId;
        EXPECT_EQ(rotate.RotateSpeed(), c.rotateSpeed) << c.from << " " << c.stateId;
        EXPECT_EQ(rotate.IsDone(), c.done) << c.from << " " << c.stateId;
        EXPECT_EQ(actor->Forward() == VInt3(1000, 0, 0), c.done) << c.from << " " << c.stateId;
    }
}

} // namespace
