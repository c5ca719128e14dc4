/*
 * Checks the motor that moves an actor through a character controller with floating-point
 * velocities, while the actor's own position stays in integer thousandths. The Motor helper puts
 * controller and motor on the actor's root; a test then sets speeds and directions and calls
 * UpdateFunction with a step in milliseconds. The motor chooses an input direction, moves the
 * controller, measures the velocity it really got and writes the position back to the actor. Walls
 * and floors are box colliders placed in the scene by the tests.
 */
#include "actor/motion/character_motor_lite.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "motion_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CharacterMotorTest = ActorTesting::ActorTest;
using MotionTesting::MovingActor;

/// A motor on an actor's root, with a character controller of radius 0.5 and height 2.
struct Motor {
    Motor()
    {
        root = m.actor->TransformAgent;
        // The centre sits at half the height of 2, so the capsule's lower end is at the node's
        // origin and a position of y = 0 means standing on y = 0.
        root->AddComponent<Engine::CharacterController>()->SetCenter({0.0f, 1.0f, 0.0f});
        motor = root->AddComponent<CharacterMotorLite>();
        // The motor is given a plain pointer, so the actor held in m has to live as long as the
        // motor is updated.
        motor->SetOwner(m.actor.get());
    }

    MovingActor m;
    Engine::Handle<Engine::Node> root;
    Engine::Handle<CharacterMotorLite> motor;
};

// The height is that of the upper face: the box is one unit thick and its centre lies half a unit
// lower.
void AddFloor(float height)
{
    const Engine::Handle<Engine::Node> floor = Engine::Node::Create("Floor");
    floor->SetPosition({0.0f, height - 0.5f, 0.0f});
    floor->AddComponent<Engine::BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
}

TEST_F(CharacterMotorTest, IntegerSettersScaleToWorldUnits)
{
    Motor t;
    CharacterMotorLite& motor = *t.motor;
    // Gravity and move speed are given in hundredths, directions, motions and external velocities
    // in thousandths. SetVelocityY is the exception and takes whole units, so 3 comes back from
    // GetVelocity as 3000.
    motor.SetGravity(980);
    motor.SetMoveSpeed(350);
    motor.SetJoystickDirection({0, 0, 1000});
    motor.SetPathMoveDirection({500, 0, 0});
    motor.SetExternalMotion({0, 20, 0});
    motor.AddExternalVelocity({1500, 0, 0});
    motor.SetVelocityY(3);
    EXPECT_FLOAT_EQ(motor.Movement.Gravity, 9.8f);
    EXPECT_FLOAT_EQ(motor.Movement.MaxSpeed, 3.5f);
    EXPECT_FLOAT_EQ(motor.JoystickMoveDirection.z, 1.0f);
    EXPECT_FLOAT_EQ(motor.PathMoveDirection.x, 0.5f);
    EXPECT_FLOAT_EQ(motor.Movement.ExternalMotion.y, 0.02f);
    // The external velocity is kept apart from the velocity, which is why GetVelocity below still
    // has 0 on x.
    EXPECT_FLOAT_EQ(motor.Movement.ExternalVelocity.x, 1.5f);
    EXPECT_FLOAT_EQ(motor.Movement.Velocity.y, 3.0f) << "taken as world units per second";
    EXPECT_EQ(motor.GetJoystickDirection(), VInt3(0, 0, 1000));
    EXPECT_EQ(motor.GetVelocity(), VInt3(0, 3000, 0));
}

TEST_F(CharacterMotorTest, TheInputDirectionPrefersTheJoystickWhileMovingIsAllowed)
{
    const struct {
        // The path direction takes over when the joystick is at rest or movement is forbidden. It
        // is returned at its own length of 2, not normalised.
        glm::vec3 joystick;
        bool canMove;
        glm::vec3 expected;
    } cases[] = {
        {{1, 0, 0}, true, {1, 0, 0}},
        {{0, 0, 0}, true, {0, 0, 2}},
        {{1, 0, 0}, false, {0, 0, 2}},
    };

    for (const auto& c : cases) {
        Motor t;
        t.motor->PathMoveDirection = {0, 0, 2};
        t.motor->JoystickMoveDirection = c.joystick;
        t.motor->SetCanMove(c.canMove);
        EXPECT_EQ(t.motor->InputMoveDirection(), c.expected) << c.canMove;
    }
}

TEST_F(CharacterMotorTest, IsMovingWantsInputOrVelocityOnBothHorizontalAxes)
{
    // Velocity along a single horizontal axis does not count as moving, however large.
    const struct {
        glm::vec3 velocity;
        bool moving;
    } cases[] = {{{2, 0, 0}, false}, {{0, 0, 2}, false}, {{1, 5, 1}, true}, {{0, 0, 0}, false}};

    for (const auto& c : cases) {
        Motor t;
        t.motor->SetVelocity(c.velocity);
        EXPECT_EQ(t.motor->IsMoving(), c.moving) << c.velocity.x << "," << c.velocity.z;
    }
    // For input one axis is enough, even with no velocity yet.
    Motor t;
    t.motor->SetPathMoveDirection({0, 0, 1000});
    EXPECT_TRUE(t.motor->IsMoving());
}

TEST_F(CharacterMotorTest, WithoutControlTheMotorStopsDeadBeforeGravity)
{
    Motor t;
    CharacterMotorLite& motor = *t.motor;
    motor.CanControl = false;
    motor.JoystickMoveDirection = {1, 0, 0};
    motor.SetVelocity({3, 0, 3});
    // Gravity is applied after the stop, so it is switched off here; otherwise the velocity would
    // not end at exactly zero.
    motor.Movement.ApplyGravity = false;
    motor.UpdateFunction(50);
    EXPECT_EQ(motor.JoystickMoveDirection, glm::vec3(0.0f));
    EXPECT_EQ(motor.Movement.Velocity, glm::vec3(0.0f));
    EXPECT_EQ(t.m.actor->Position(), VInt3::zero);
}

TEST_F(CharacterMotorTest, AZeroMillisecondStepIsSkipped)
{
    Motor t;
    CharacterMotorLite& motor = *t.motor;
    motor.SetPathMoveDirection({1000, 0, 0});
    // A velocity measured as distance over time would divide by zero here and spread NaN into
    // later steps. Skipping the step also leaves the grounded state as it was.
    motor.UpdateFunction(0);
    EXPECT_EQ(motor.Movement.Velocity, glm::vec3(0.0f));
    EXPECT_FALSE(std::isnan(motor.Movement.Velocity.x));
    EXPECT_TRUE(motor.Grounded);
}

TEST_F(CharacterMotorTest, ItMovesTheActorAtItsSpeedAndKeepsOnlyTheCommandedPartAtAWall)
{
    Motor t;
    CharacterMotorLite& motor = *t.motor;
    motor.Movement.ApplyGravity = false;
    // Four units a second for 50 ms are 0.2 units, hence the 200 below.
    motor.SetMoveSpeed(400);
    motor.SetPathMoveDirection({1000, 0, 0});
    motor.UpdateFunction(50);
    EXPECT_EQ(t.m.actor->Position(), VInt3(200, 0, 0)) << "written back in thousandths";
    EXPECT_NEAR(motor.Movement.Velocity.x, 4.0f, 1e-3f);

    // A wall one unit further on. Moving diagonally into it, the capsule slides along z; of the measured (0, 4) only
    // its part along the commanded (4, 4) stays: half of it, (2, 2).
    const Engine::Handle<Engine::Node> wall = Engine::Node::Create("Wall");
    // The terms are the actor's stopping point 1.2, the capsule radius and half the wall's
    // thickness. The near face is therefore at 1.7.
    wall->SetPosition({1.2f + 0.5f + 0.5f, 1.0f, 0.0f});
    wall->AddComponent<Engine::BoxCollider>()->SetSize({1.0f, 4.0f, 4.0f});
    motor.SetPathMoveDirection({1000, 0, 1000});
    // At full speed five steps of 0.2 close the gap and the others press against the wall. Along z
    // the actor gets 1.6 at most, short of the wall's edge at 2, so it cannot slip round the end.
    for (int step = 0; step < 8; ++step) {
        motor.UpdateFunction(50);
        EXPECT_GE(motor.Movement.Velocity.x, 0.0f);
        EXPECT_LE(motor.Movement.Velocity.x, 4.0f + 1e-3f);
        EXPECT_LE(motor.Movement.Velocity.z, 4.0f + 1e-3f);
    }
    EXPECT_LT(t.root->Position().x, 1.21f) << "held by the wall";
    EXPECT_NEAR(motor.Movement.Velocity.x, 2.0f, 1e-2f);
    EXPECT_NEAR(motor.Movement.Velocity.z, 2.0f, 1e-2f);
}

TEST_F(CharacterMotorTest, AnUpwardPushLeavesTheGroundAtOnceAndAFallLandsOnAFloor)
{
    AddFloor(0.0f);
    Motor t;
    CharacterMotorLite& motor = *t.motor;
    int falls = 0;
    int lands = 0;
    motor.OnFall.Connect([&] { ++falls; });
    motor.OnLand.Connect([&] { ++lands; });
    // Slightly above the floor, so that the capsule does not start inside it.
    t.root->SetPosition({0.0f, 0.01f, 0.0f});

    // Five units a second lift the actor by about 0.25 in the first step, less what gravity takes,
    // so more than 200 thousandths is expected.
    motor.AddExternalVelocity({0, 5000, 0});
    motor.UpdateFunction(50);
    EXPECT_FALSE(motor.Grounded);
    EXPECT_NEAR(motor.Movement.Velocity.y, 5.0f, 1e-3f) << "the downward ground velocity is dropped";
    EXPECT_GT(t.m.actor->Position().y, 200);

    // Stops at the first landing; the limit of 60 steps turns a missed floor into a failed check
    // instead of an endless loop.
    for (int step = 0; step < 60 && lands == 0; ++step) {
        motor.UpdateFunction(50);
    }
    EXPECT_EQ(lands, 1);
    EXPECT_TRUE(motor.Grounded);
    EXPECT_FALSE(motor.IsHighest());
    // The number of falls is left open, only at least one is required, whereas the landing must be
    // reported exactly once.
    EXPECT_GE(falls, 1) << "the rise turned into a fall";
    EXPECT_NEAR(t.root->Position().y, 0.0f, 0.05f);
}

} // namespace
