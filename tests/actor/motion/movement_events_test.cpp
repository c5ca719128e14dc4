/*
 * Loads movement and turn events from XML attributes, executes them on a hero and checks what they
 * leave in the movement state, the forward direction or the position. Load builds the event as the
 * game's data would describe it; Execute then writes to the ActionMoveState that MovingActor has
 * bound, or turns the actor. Several tests go on to step the actor, since some limits show only in
 * a movement step. Units differ between attributes and state, so the expected numbers also pin
 * down the conversions.
 */
#include "actor/motion/look_target_agent.h"
#include "actor/motion/movement_events.h"
#include "actor/motion/obstruct_agent.h"
#include "actor/motion/rotate_agent.h"
#include "motion_fixture.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

namespace {

using MovementEventTest = ActorTesting::ActorTest;
using MotionTesting::MovingActor;

/// Loads an event of type `T` from the attributes of one `event` element.
template <typename T>
T Load(const std::string& attributes)
{
    // The document dies when this function returns, so an event has to take its values out of the
    // node during Load and may not keep the node.
    pugi::xml_document document;
    const std::string text = "<event " + attributes + "/>";
    EXPECT_TRUE(document.load_string(text.c_str()));
    T event;
    event.Load(document.child("event"));
    return event;
}

// Each part is cut toward zero and then multiplied by 1000: 350.7 gives 350000 and -20.9 gives
// -20000, not -21000. A part that is no number counts as 0 without spoiling the others, whereas a
// list of two parts gives zero on every axis.
TEST_F(MovementEventTest, VelocityEventsTakeTheWholePartOfEachSpeedAndNeedThreeParts)
{
    const struct {
        const char* horSpeed;
        VInt3 velocity;
    } cases[] = {{"0,0,350.7", {0, 0, 350000}}, {"0,350", {0, 0, 0}}, {"-20.9,x,1", {-20000, 0, 1000}}};

    for (const auto& c : cases) {
        MovingActor m;
        // An external velocity is set first, so that the zero total time checked below shows the
        // event cleared it.
        m.state->SetExternVelocity(100, 0, 0, 1000);
        auto event = Load<VelocityEvent>(std::string("type=\"5\" percent=\"40\" horSpeed=\"") + c.horSpeed + "\"");
        EXPECT_EQ(event.triggerPecTime, 40);
        EXPECT_TRUE(event.Execute(m.actor.get(), nullptr));
        EXPECT_EQ(VInt3(m.state->mMoveVelocity_X, m.state->mMoveVelocity_Y, m.state->mMoveVelocity_Z), c.velocity)
            << c.horSpeed;
        EXPECT_EQ(m.state->mExternVelocity.TotalTime(), 0) << "the external velocity is cleared";
    }
    EXPECT_FALSE(VelocityEvent().Execute(nullptr, nullptr));
}

TEST_F(MovementEventTest, AccelerationEventsSetAllNineValuesAndAnAbsentLimitIsZero)
{
    MovingActor m;
    // The way a number is written matters. "1.5" has a fraction, so it loads as 150 and reaches
    // the state as 150000; the whole "-4" is not scaled by 100 and ends as -4000.
    auto event = Load<VelocityAccelerationEvent>("AccelerationZ=\"1.5\" SpeedMinZ=\"-10\" AccelerationX=\"-4\"");
    EXPECT_EQ(event.AccelerationZ, 150) << "a fraction reads x 100";
    event.Execute(m.actor.get(), nullptr);
    EXPECT_EQ(m.state->mAcceleration_Z, 150000);
    EXPECT_EQ(m.state->SpeedMaxZ, 0);
    EXPECT_EQ(m.state->SpeedMinZ, -10000);
    EXPECT_EQ(m.state->mAcceleration_X, -4000);

    m.state->mIgnoreGravity = true;
    // The acceleration of 150000 would give a positive Z velocity in this step. SpeedMaxZ was
    // absent and is 0, so it acts as a real cap and not as "no limit".
    m.Step();
    EXPECT_EQ(m.state->mMoveVelocity_Z, 0) << "capped at the absent maximum";
}

TEST_F(MovementEventTest, MoveToTargetStopsAtTheSurfacesAndWithinItsLimit)
{
    // Positions count 1000 to a world unit, while maxDis and fixedSpeed count 100. In the second
    // case the centres are 2000 apart and the two radii take 500 each, so 1000 is left and 1/5
    // second at 5 units a second. In the last case the fixedTime of 200 ms replaces the 3/5 second
    // that the speed would give.
    const struct {
        std::int32_t targetZ, maxDis, fixedTime;
        VInt3 destination;
        VFactor time;
        bool order;
    } cases[] = {
        {10000, 300, 0, {0, 0, 3000}, {3, 5}, true}, // 3 units at 5 units a second
        {2000, 300, 0, {0, 0, 1000}, {1, 5}, true},  // to the contact of the surfaces
        {10000, 0, 0, {}, {}, false},                // maxDis 0 goes nowhere
        {10000, 300, 200, {0, 0, 3000}, {1, 5}, true},
    };

    for (const auto& c : cases) {
        MovingActor owner;
        MovingActor target;
        target.actor->SetPosition({0, 0, c.targetZ});
        // Radii of 0.5 each, read while both have their action group.
        ActorTesting::GiveActionGroup(*owner.actor);
        ActorTesting::GiveActionGroup(*target.actor);
        owner.actor->AgentObstruct->SetObstructBoxMain({50, 180, 0, 90, 0});
        target.actor->AgentObstruct->SetObstructBoxMain({50, 180, 0, 90, 0});
        // The event is given no target of its own; it reads the one held by the owner's look
        // target agent.
        owner.actor->AgentLookTarget->SetTarget(target.actor.get());
        auto event = Load<MoveToTargetEvent>("fixedSpeed=\"500\" maxDis=\"" + std::to_string(c.maxDis) +
                                             "\" fixedTime=\"" + std::to_string(c.fixedTime) + "\"");
        // Execute returns true even when maxDis is 0 and no move is ordered, so the result alone
        // does not tell whether the actor will move.
        EXPECT_TRUE(event.Execute(owner.actor.get(), nullptr));
        EXPECT_EQ(owner.state->IsMovingToTarget(), c.order) << c.targetZ << " " << c.maxDis;
        if (c.order) {
            EXPECT_EQ(owner.state->moveToTargetPosition, c.destination);
            EXPECT_EQ(owner.state->moveToTargetEventTime, c.time);
            EXPECT_FALSE(owner.state->moveToTargetIsIgnoreBlocks) << "an absent flag is false";
        }
    }
}

TEST_F(MovementEventTest, MoveToTargetWithoutATargetDashesAheadOnlyWhenAsked)
{
    MovingActor m;
    m.actor->SetForward({1000, 0, 0});
    auto stay = Load<MoveToTargetEvent>("fixedSpeed=\"500\" maxDis=\"200\"");
    EXPECT_FALSE(stay.Execute(m.actor.get(), nullptr));
    EXPECT_FALSE(m.state->IsMovingToTarget());

    auto dash = Load<MoveToTargetEvent>("fixedSpeed=\"500\" maxDis=\"200\" isMoveWhenNoTarget=\"1\"");
    EXPECT_TRUE(dash.Execute(m.actor.get(), nullptr));
    EXPECT_EQ(m.state->moveToTargetPosition, VInt3(2000, 0, 0));
    // Two units at 5 units a second take 400 ms, which is 8 steps of 50 ms. The two further steps
    // show that the actor stays at the destination.
    for (int step = 0; step < 10; ++step) {
        m.Step();
    }
    EXPECT_EQ(m.actor->Position(), VInt3(2000, 0, 0));
}

TEST_F(MovementEventTest, RushFrictionGravityAndResetEventsWriteTheMovementState)
{
    MovingActor m;
    // These group values are what the reset events restore. They differ from the values set by the
    // events below, so a reset cannot be mistaken for a value left alone.
    m.state->curGroupXZAttenuation = 700;
    m.state->curGroupImpactResistance_y = 30;
    m.state->curGroupGravity = 500;

    // The two parts are scaled differently: decay_z is multiplied by 1000 for the rush, while
    // decay_y goes into the vertical velocity as it is.
    Load<ForceRushEvent>("decay_z=\"500\" decay_y=\"120\"").Execute(m.actor.get(), nullptr);
    EXPECT_EQ(m.state->mRushStrange, 500000);
    EXPECT_EQ(m.state->mVelocityY, 120);

    Load<SetForceRateEvent>("IsSetFriction=\"1\" friction=\"1000\" impactRate_y=\"50\"")
        .Execute(m.actor.get(), nullptr);
    EXPECT_EQ(m.state->mXZAttenuation, 1000);
    EXPECT_EQ(m.state->mImpactResistance_y, 0) << "impact rates only with their flag";
    Load<SetForceRateEvent>("IsResetForceRate=\"1\" IsResetFriction=\"1\" IsResetImpactRate=\"1\"")
        .Execute(m.actor.get(), nullptr);
    EXPECT_EQ(m.state->mXZAttenuation, 700);
    EXPECT_EQ(m.state->mImpactResistance_y, 30);

    Load<GravityEvent>("verAcceleration=\"2000\"").Execute(m.actor.get(), nullptr);
    EXPECT_EQ(m.state->gravity, 2000);
    Load<ResetSpeedEvent>("IsResetSpeedY=\"1\"").Execute(m.actor.get(), nullptr);
    EXPECT_EQ(m.state->mVelocityY, 0);
    EXPECT_EQ(m.state->gravity, 500) << "resetting Y restores the group's gravity";
    EXPECT_EQ(m.state->mRushStrange, 500000) << "the rush is horizontal";
    Load<ResetSpeedEvent>("IsResetSpeedXZ=\"1\"").Execute(m.actor.get(), nullptr);
    EXPECT_EQ(m.state->mRushStrange, 0);
}

TEST_F(MovementEventTest, SpeedsTurnIntoARushOrAnUpwardPush)
{
    MovingActor m;
    m.state->mMoveVelocity_Z = 300000;
    m.state->mMoveVelocity_Y = 40000;
    m.state->mAcceleration_Z = 5;
    // The Z velocity passes to the rush unchanged, but the Y velocity is divided by 1000: 40000
    // becomes 40. The velocity and acceleration it came from are cleared, or the actor would be
    // driven by both.
    SpeedToDecayForceEvent().Execute(m.actor.get(), nullptr);
    EXPECT_EQ(m.state->mRushStrange, 300000);
    EXPECT_EQ(m.state->mVelocityY, 40);
    EXPECT_EQ(m.state->mMoveVelocity_Z, 0);
    EXPECT_EQ(m.state->mAcceleration_Z, 0);

    MovingActor n;
    n.actor->AgentActionMove->CurMoveSpeed = 250;
    n.state->mMoveVelocity_X = 7;
    // This event pushes upward with the agent's current move speed, and isResetSpeed="0" leaves
    // the movement velocity in place.
    Load<SpeedToDecayForceYEvent>("isResetSpeed=\"0\"").Execute(n.actor.get(), nullptr);
    EXPECT_EQ(n.state->mVelocityY, 250);
    EXPECT_EQ(n.state->mRushStrange, 0) << "no horizontal rush";
    EXPECT_EQ(n.state->mMoveVelocity_X, 7);
}

TEST_F(MovementEventTest, TurnEventsFaceTheirDirections)
{
    MovingActor m;
    RotateAgent& rotate = *m.actor->AgentRotate;
    Load<TurnToSelfDirEvent>("angle=\"90\" angleSpeed=\"30\"").Execute(m.actor.get(), nullptr);
    EXPECT_EQ(m.actor->Forward(), VInt3(1000, 0, 0)) << "at once whatever the speed";

    // The actor now faces +x, so the two kinds of angle can be told apart: -90 from its own facing
    // would give +z, and -90 in the world gives -x.
    Load<TurnToWorldDirEvent>("angle=\"-90\" angleSpeed=\"0\"").Execute(m.actor.get(), nullptr);
    EXPECT_EQ(m.actor->Forward(), VInt3(-1000, 0, 0)) << "a speed of 0 with no status speed turns at once";

    Load<TurnToWorldDirEvent>("angle=\"0\" angleSpeed=\"180\"").Execute(m.actor.get(), nullptr);
    EXPECT_FALSE(rotate.IsDone()) << "a speed turns gradually";
    EXPECT_EQ(rotate.TargetDirection(), VInt3(0, 0, 1000));
}

TEST_F(MovementEventTest, TurnToTargetIgnoresATargetWithinOneWorldUnit)
{
    // The first target is 0.8 units behind the owner, so the owner keeps facing +z. The second is
    // 3 units away, and its height of 500 is left out of the new direction.
    const struct {
        VInt3 target;
        VInt3 forward;
    } cases[] = {{{0, 0, -800}, {0, 0, 1000}}, {{-3000, 500, 0}, {-1000, 0, 0}}};

    for (const auto& c : cases) {
        MovingActor owner;
        MovingActor target;
        target.actor->SetPosition(c.target);
        owner.actor->AgentLookTarget->SetTarget(target.actor.get());
        EXPECT_TRUE(Load<TurnToTargetEvent>("angleSpeed=\"90\"").Execute(owner.actor.get(), nullptr));
        EXPECT_EQ(owner.actor->Forward(), c.forward) << c.target.ToString();
    }
    MovingActor alone;
    // The missing target is logged, so the message is announced beforehand. Execute still returns
    // true.
    Testing::LogWatch::Current().Expect("目标不存在");
    EXPECT_TRUE(TurnToTargetEvent().Execute(alone.actor.get(), nullptr));
}

TEST_F(MovementEventTest, TurnFollowRockerIgnoresAnInputOlderThanHalfASecond)
{
    // The age is passTime minus pressTime: 1000 - 400 = 600 ms is too old, while exactly 500 ms
    // still counts.
    const struct {
        std::int32_t passTime, pressTime;
        bool turned;
    } cases[] = {{1000, 400, false}, {1000, 500, true}, {1000, 900, true}};

    for (const auto& c : cases) {
        MovingActor m;
        auto event = Load<TurnToJoyStickEvent>("angleSpeed=\"0\"");
        event.TurnToInput(*m.actor->AgentRotate, c.passTime, c.pressTime, {1000, 0, 0});
        EXPECT_EQ(m.actor->Forward() == VInt3(1000, 0, 0), c.turned) << c.pressTime;
    }
}

} // namespace
