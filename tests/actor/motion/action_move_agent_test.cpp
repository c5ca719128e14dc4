/*
 * Steps an actor through its action movement and compares positions and velocities with exact
 * integers, so a change in rounding or in the order of the arithmetic shows up here. Most tests
 * write the movement state by hand, call Step, which advances the actor and returns the
 * displacement, and then read the same state back. Rushes, gravity, local velocities, external
 * pushes and move-to-target orders all feed that one step. Positions are in thousandths of a world
 * unit and the steps last 50 ms; a velocity of 100000 is one world unit per second.
 */
#include "actor/action/state_agent.h"
#include "actor/motion/action_move_agent.h"
#include "actor/motion/action_move_state.h"
#include "actor/motion/rotate_agent.h"
#include "motion_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ActionMoveTest = ActorTesting::ActorTest;
using MotionTesting::MovingActor;

TEST_F(ActionMoveTest, ARushDecaysStepByStepAndEndsWhenTheDecayExceedsWhatIsLeft)
{
    MovingActor m;
    // At this attenuation the strength falls by 50000 a step, and each displacement fits the mean
    // of the strength before and after. First step: (500000 + 450000) / 2 x 50 / 1000 / 100 =
    // 237.5, rounded up to 238. In the tenth the decay equals the 50000 left, so the rush still
    // moves 13.
    m.state->mXZAttenuation = 1000;
    m.state->SetRushVelocity(0, 0, 500);
    ASSERT_EQ(m.state->mRushStrange, 500000);

    const std::vector<std::int32_t> expected{238, 213, 188, 163, 138, 113, 88, 63, 38, 13, 0, 0};
    std::int32_t total = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const VInt3 moved = m.Step();
        EXPECT_EQ(moved.z, expected[i]) << "step " << i + 1;
        EXPECT_EQ(moved.x, 0);
        EXPECT_EQ(moved.y, 0) << "the actor stays on the ground";
        total += moved.z;
    }
    EXPECT_EQ(total, 1255);
    EXPECT_EQ(m.state->mRushStrange, 0);

    // A rush spent by decay keeps its vector, so the next one starts from the sum.
    m.state->SetRushVelocity(0, 0, 100);
    // The kept 500 and the new 100 make 600, held as 600000.
    EXPECT_EQ(m.state->mRushStrange, 600000);

    // A decay step larger than the strength left ends the rush at once, without moving.
    MovingActor fast;
    // Twenty times the attenuation takes 1000000 a step, more than the 500000 there is. Here the
    // direction is cleared too, unlike in the rush that decayed to exactly zero.
    fast.state->mXZAttenuation = 20000;
    fast.state->SetRushVelocity(0, 0, 500);
    EXPECT_EQ(fast.Step(), VInt3::zero);
    EXPECT_EQ(fast.state->mRushStrange, 0);
    EXPECT_EQ(fast.state->mRushDirection, VInt3::zero);
}

TEST_F(ActionMoveTest, AnActorMovesByTheMovementStateOfItsStateAgent)
{
    // Nothing bound by hand: the actor's own state agent, which its statuses' movement events write, drives it.
    const std::shared_ptr<BaseActor> actor =
        ActorFactory::Instance().CreateActorRoot(std::make_shared<BattleHeroData>(7, 1));
    StateAgent& state = *actor->AgentState;
    EXPECT_EQ(ActorMoveState(*actor), actor->AgentState);
    state.mIgnoreGravity = true;
    state.mMoveVelocity_Z = 100000;
    state.SetRushVelocity(0, 0, 500);

    actor->DoUpdate(0.05f, 50, 0.05f, 50, false, false);
    // 1 world unit per second for 50 ms, and a rush of 500000 with no attenuation: 500000 x 50 / 1000 / 100.
    EXPECT_EQ(actor->Position(), VInt3(0, 0, 50 + 250));
    // The speed comes from the movement velocity alone, 100000 / 1000; the rush adds to the
    // displacement but not to this figure.
    EXPECT_EQ(actor->AgentActionMove->CurMoveSpeed, 100);
}

TEST_F(ActionMoveTest, AJumpLosesFortyNinePerStepAndPeaksInTheEleventhStep)
{
    MovingActor m;
    m.state->gravity = 980;
    m.state->mVelocityY = 500;

    // Gravity takes 980 x 50 / 1000 = 49 a step. Step 11 starts at 500 - 490 = 10 and ends at -39,
    // so the sign changes there and the highest point is reported for that step alone.
    for (int step = 1; step <= 11; ++step) {
        EXPECT_EQ(m.state->mVelocityY, 500 - 49 * (step - 1)) << "start of step " << step;
        m.Step();
        EXPECT_EQ(m.state->OnHighest(), step == 11) << "step " << step;
    }
    EXPECT_EQ(m.state->mVelocityY, -39);
    // First step: 500 x 50 / 100 - 980 x 50^2 / 200000 = 237.75, rounded down.
    EXPECT_GT(m.actor->Position().y, 0);

    // The count is bounded so that an actor that never lands fails the assertion below instead of
    // hanging the test.
    for (int step = 0; step < 40 && !m.actor->OnGround(); ++step) {
        m.Step();
    }
    ASSERT_TRUE(m.actor->OnGround());
    m.Step();
    EXPECT_EQ(m.state->mVelocityY, 0) << "landed, the vertical velocity stops";
    EXPECT_FALSE(m.state->OnHighest());
}

TEST_F(ActionMoveTest, VelocitiesMoveAlongTheActorsLocalAxes)
{
    // Facing +x, the actor's own x axis points along world -z, so a sideways velocity of 200000
    // gives -100 on z in the last case.
    const struct {
        VInt3 forward;
        std::int32_t vx, vz;
        VInt3 moved;
    } cases[] = {
        {{0, 0, 1000}, 0, 100000, {0, 0, 50}},
        {{1000, 0, 0}, 0, 100000, {50, 0, 0}},
        {{0, 0, 1000}, 200000, 0, {100, 0, 0}},
        {{1000, 0, 0}, 200000, 0, {0, 0, -100}},
    };

    for (const auto& c : cases) {
        MovingActor m;
        m.state->mIgnoreGravity = true;
        m.actor->SetForward(c.forward);
        m.state->mMoveVelocity_X = c.vx;
        m.state->mMoveVelocity_Z = c.vz;
        EXPECT_EQ(m.Step(), c.moved) << c.forward.ToString();
        // In each case one of the two velocities is zero, so the sum is simply the one in use.
        EXPECT_EQ(m.actor->AgentActionMove->CurMoveSpeed, (c.vx + c.vz) / 1000);
    }
}

TEST_F(ActionMoveTest, AnActorStandingStillIsNotMovedAndItsVerticalVelocityIsForcedToZero)
{
    MovingActor m;
    // Values left over from an earlier fall. A step without any movement has to clear them, or the
    // actor would keep reporting a wall and a peak.
    m.state->mVelocityY = -300;
    m.state->mIsTouchWall = true;
    m.state->mOnHighest = true;
    m.actor->SetPosition({100, 0, 200});
    // Step returns the displacement, so zero is right although the actor stands at (100, 0, 200).
    EXPECT_EQ(m.Step(), VInt3::zero);
    EXPECT_EQ(m.state->mVelocityY, 0);
    EXPECT_FALSE(m.state->IsTouchWall());
    EXPECT_FALSE(m.state->OnHighest());
}

TEST_F(ActionMoveTest, AccelerationStepsStopAtTheirLimits)
{
    // The second row would reach 40000 and is held at 50000. With no acceleration the value is
    // left alone even outside its limits, as the 7 between 0 and 0 shows. In the last row 10 x 50
    // / 1000 is half a unit and rounds up to 1.
    const struct {
        std::int32_t v, acceleration, min, max, expected;
    } cases[] = {
        {100000, -400000, 50000, 9999999, 80000},                  // -400000 x 50 / 1000 per step
        {60000, -400000, 50000, 9999999, 50000},                   // stops at the minimum
        {50000, -400000, 50000, 9999999, 50000},                   // already at it
        {0, 300000, -9999999, 10000, 10000},                       // stops at the maximum
        {10000, 300000, -9999999, 10000, 10000},  {7, 0, 0, 0, 7}, // no acceleration
        {-20, 10, -9999999, 0, -20 + 1},
    };

    for (const auto& c : cases) {
        // UpdateSpeed changes its argument in place, so it works on a copy of the constant case.
        std::int32_t v = c.v;
        ActionMoveAgent::UpdateSpeed(50, v, c.acceleration, c.min, c.max);
        EXPECT_EQ(v, c.expected) << c.v << " + " << c.acceleration;
    }
}

TEST_F(ActionMoveTest, TheExternalVelocityCountsWholeStepsUntilItsTimeIsUsed)
{
    MovingActor m;
    m.state->mIgnoreGravity = true;
    // A resistance of 40 takes away 40 percent: 1000 x 60 / 100 = 600.
    m.state->mImpactResistance_z = 40;
    m.state->SetExternVelocity(0, 0, 1000, 120);
    EXPECT_EQ(m.state->mExternVelocity.mVelocity_Z, 600) << "reduced by the impact resistance";
    // 600 hundredths per second: 300 thousandths per 50 ms step, for three steps (the third crosses 120 ms).
    EXPECT_EQ(m.Step().z, 300);
    EXPECT_EQ(m.Step().z, 300);
    EXPECT_EQ(m.Step().z, 300);
    EXPECT_EQ(m.Step().z, 0);

    // Without a floor at zero this would give 500 x -50 / 100 = -250 and pull the actor towards
    // the blow.
    m.state->mImpactResistance_x = 150;
    m.state->SetExternVelocity(500, 0, 0, 100);
    EXPECT_EQ(m.state->mExternVelocity.mVelocity_X, 0) << "a resistance above 100 stops it all";
}

TEST_F(ActionMoveTest, AMoveToTargetOrderAdvancesAtItsSpeedAndLandsExactlyOnTheTarget)
{
    MovingActor m;
    // Five world units a second make 250 a step. The two seconds allowed cover forty steps, so the
    // order ends here by arriving and not by running out of time.
    m.state->moveToTargetEventSpeed = VFactor(5, 1);
    m.state->moveToTargetEventTime = VFactor(2, 1);
    m.state->moveToTargetPosition = {2000, 900, 0};
    m.actor->SetForward({0, 0, 1000});

    std::vector<std::int32_t> xs;
    // At 1250 there are 750 left and the actor takes a normal step; at 1500 the remaining 500 is
    // within the limit, so the seventh step covers it whole.
    for (int step = 0; step < 12 && m.state->IsMovingToTarget(); ++step) {
        m.Step();
        xs.push_back(m.actor->Position().x);
    }
    // 250 per step until within about 0.632 world units, then exactly on the target.
    const std::vector<std::int32_t> expected{250, 500, 750, 1000, 1250, 1500, 2000};
    EXPECT_EQ(xs, expected);
    EXPECT_EQ(m.actor->Position().z, 0);
    EXPECT_EQ(m.actor->Forward(), VInt3(1000, 0, 0)) << "it faces where it goes";
    EXPECT_FALSE(m.state->IsMovingToTarget());
}

TEST_F(ActionMoveTest, AMoveToTargetOrderEndsWhenItsTimeRunsOutAndAHeldActorKeepsItsFacing)
{
    MovingActor m;
    // The captured flag is what keeps the facing: the order leads towards -z, yet the actor goes
    // on looking along +x.
    m.state->mCaptured = true;
    m.state->moveToTargetEventSpeed = VFactor(1, 1);
    m.state->moveToTargetEventTime = VFactor(54, 1000);
    m.state->moveToTargetPosition = {0, 0, -10000};
    m.actor->SetForward({1000, 0, 0});

    m.Step();
    EXPECT_EQ(m.actor->Position(), VInt3(0, 0, -50));
    EXPECT_FALSE(m.state->IsMovingToTarget()) << "4 ms were left, below the 5 ms that still count";
    EXPECT_EQ(m.actor->Forward(), VInt3(1000, 0, 0));
    // The target is still far away, so a second step without movement shows that the order has
    // really ended.
    m.Step();
    EXPECT_EQ(m.actor->Position(), VInt3(0, 0, -50));
}

TEST_F(ActionMoveTest, TheActorsLogicStepMovesThenTurnsWithTheFixedStep)
{
    MovingActor m;
    m.state->mIgnoreGravity = true;
    m.state->mMoveVelocity_Z = 100000;
    // The target lies to the right of the current facing. Since the move comes before the turn,
    // the displacement below has no x part; turning first would have given it one.
    m.actor->AgentRotate->SetTargetRotation({1000, 0, 0}, 180, false, 0, false);
    // A frame of 20 ms with a fixed step of 50 ms: movement and rotation go by the fixed step.
    m.actor->DoUpdate(0.02f, 20, 0.05f, 50, false, false);
    EXPECT_EQ(m.actor->Position(), VInt3(0, 0, 50));
    EXPECT_TRUE(m.actor->AgentRotate->IsTurnRight());
    // The movement velocity is still set, so only the pause can hold the actor in place.
    m.actor->SetPause(true);
    m.actor->DoUpdate(0.02f, 20, 0.05f, 50, false, false);
    EXPECT_EQ(m.actor->Position(), VInt3(0, 0, 50)) << "a paused actor stands still";
}

} // namespace
