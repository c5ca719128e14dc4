/*
 * Moves a character controller by a commanded velocity and then measures what really happened.
 * Callers set directions, speed, gravity and external pushes beforehand; UpdateFunction runs Step,
 * which builds the velocity, moves the controller, derives the next velocity from the distance
 * covered and updates the ground state. Hits reported during that move choose the ground normal,
 * on which landing and falling depend. The owner's fixed-point position follows the node
 * afterwards. MotorReference lets others hold the motor through an interface without keeping it
 * alive.
 */
#include "actor/motion/character_motor_lite.h"

#include "actor/base_actor.h"
#include "actor/motion/collision_frames.h"
#include "engine/scene/node.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float Hundredths = 0.01f;
constexpr float Thousandths = 0.001f;
constexpr float RadiansToDegrees = 57.29578f;
// A ground normal counts as ground above this height.
constexpr float GroundNormalMinimum = 0.005f;
// A measured vertical speed within this many world units per second of the commanded one is kept.
constexpr float VerticalTolerance = 1.0f;

// An exact comparison: the tiniest component makes a vector count as set.
bool IsZero(const glm::vec3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// Moves are made in thousandths of a world unit, as the fixed-point position keeps them.
glm::vec3 RoundToThousandths(const glm::vec3& v)
{
    return VInt3(v).vec3();
}

// Full speed downhill and on the flat, then a straight drop to zero at 90 degrees, as both ends of
// the uphill stretch share one slope: a 45 degree climb runs at half speed.
Engine::Curve DefaultSlopeCurve()
{
    constexpr float downSlope = -1.0f / 90.0f;
    return Engine::Curve({{-90.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, downSlope}, {90.0f, 0.0f, downSlope, 0.0f}});
}

} // namespace

CharacterMotorLite::CharacterMotorLite()
{
    Movement.SlopeSpeedMultiplier = DefaultSlopeCurve();
}

void CharacterMotorLite::Awake()
{
    Controller = GetNode().GetComponent<Engine::CharacterController>();
    if (Controller) {
        // Step relies on these hits arriving while the controller moves; without them the ground
        // normal stays zero and the motor never lands.
        Controller->Hit().Add(Engine::Signal<const Engine::ControllerColliderHit&>::Slot::Bind(
            SelfAs<CharacterMotorLite>(), &CharacterMotorLite::OnControllerColliderHit));
    }
}

void CharacterMotorLite::SetGravity(std::int32_t gravity)
{
    // Gravity arrives in hundredths, so 980 becomes 9.8.
    Movement.Gravity = static_cast<float>(gravity) * Hundredths;
}

void CharacterMotorLite::SetMoveSpeed(std::int32_t speed)
{
    Movement.MaxSpeed = static_cast<float>(speed) * Hundredths;
}

void CharacterMotorLite::SetPathMoveDirection(const VInt3& direction)
{
    // A fixed-point direction of length 1000 becomes length 1, which means full speed.
    PathMoveDirection = direction.vec3();
}

void CharacterMotorLite::SetJoystickDirection(const VInt3& direction)
{
    JoystickMoveDirection = direction.vec3();
}

void CharacterMotorLite::SetExternalMotion(const VInt3& motion)
{
    Movement.ExternalMotion = motion.vec3();
}

void CharacterMotorLite::AddExternalVelocity(const VInt3& velocity)
{
    // Replaces a velocity still waiting: of two calls before one step, only the later counts.
    Movement.ExternalVelocity = velocity.vec3();
}

bool CharacterMotorLite::IsMoving() const
{
    // A velocity along one horizontal axis alone does not count.
    return !IsZero(InputMoveDirection()) || (Movement.Velocity.x != 0.0f && Movement.Velocity.z != 0.0f);
}

void CharacterMotorLite::DoDestroy()
{
    Engine::Destroy(SelfAs<Engine::Component>());
}

void CharacterMotorLite::UpdateShape(const ObstructBoxMain& box, const VInt3& scaleThousandths)
{
    if (!Controller) {
        return;
    }
    const glm::vec3 scale = scaleThousandths.vec3();
    // A capsule has a single radius, so the wider of the two horizontal scales decides. A scale of
    // 2000 and a radius of 50 give 2 * 50 * 0.01 = 1 world unit.
    Controller->SetRadius(std::max(scale.x, scale.z) * static_cast<float>(box.radius) * Hundredths);
    Controller->SetHeight(scale.y * static_cast<float>(box.height) * Hundredths);
    Controller->SetCenter(glm::vec3(scale.x * static_cast<float>(box.x), scale.y * static_cast<float>(box.y),
                                    scale.z * static_cast<float>(box.z)) *
                          Hundredths);
}

void CharacterMotorLite::UpdateFunction(std::int32_t ms)
{
    // The measured velocity divides by the step: a 0 ms step would leave it NaN.
    if (ms <= 0) {
        return;
    }
    Step(static_cast<float>(ms) * Thousandths);
}

glm::vec3 CharacterMotorLite::InputMoveDirection() const
{
    // The joystick wins over the path. With CanMove false only the joystick is ignored; a path
    // direction still moves the actor.
    return Movement.CanMove && !IsZero(JoystickMoveDirection) ? JoystickMoveDirection : PathMoveDirection;
}

bool CharacterMotorLite::IsGroundedTest() const
{
    // A step without a ground hit leaves the normal zero, which fails this test.
    return GroundNormal.y > GroundNormalMinimum;
}

float CharacterMotorLite::GetMaxAcceleration() const
{
    return Grounded ? Movement.MaxGroundAcceleration : Movement.MaxAirAcceleration;
}

float CharacterMotorLite::CalculateJumpVerticalSpeed(float targetJumpHeight) const
{
    return std::sqrt(2.0f * targetJumpHeight * Movement.Gravity);
}

float CharacterMotorLite::MaxSpeedInDirection(const glm::vec3& direction) const
{
    return IsZero(direction) ? 0.0f : Movement.MaxSpeed;
}

glm::vec3 CharacterMotorLite::GetDesiredHorizontalVelocity() const
{
    // Into the node's space and back again: for a direction the two cancel, so the world direction is used as is.
    const glm::vec3 direction = InputMoveDirection();
    float speed = MaxSpeedInDirection(direction);
    if (Grounded) {
        // The slope comes from the motion measured in the last step: equal forward and upward
        // speeds give 45 degrees. A standing actor counts as flat, which avoids dividing by zero.
        const float length = glm::length(Movement.Velocity);
        const float slope = length > 0.0f ? std::asin(Movement.Velocity.y / length) * RadiansToDegrees : 0.0f;
        speed *= Movement.SlopeSpeedMultiplier.Evaluate(slope);
    }
    // The direction is not normalised: its length scales the speed.
    return direction * speed;
}

void CharacterMotorLite::StartFalling()
{
    IsFalling = true;
    OnFall.Fire();
}

void CharacterMotorLite::Step(float dt)
{
    glm::vec3 velocity = Movement.Velocity;
    // Losing control erases the joystick direction, so it must be set again afterwards, while the
    // path direction survives. Gravity and external pushes still act.
    if (!CanControl) {
        JoystickMoveDirection = glm::vec3(0.0f);
        velocity = glm::vec3(0.0f);
    } else {
        velocity = GetDesiredHorizontalVelocity();
        if (Grounded) {
            // An upward part of the input must not lift the actor off the ground.
            velocity.y = std::min(velocity.y, 0.0f);
        }
    }

    if (Movement.ApplyGravity) {
        if (Grounded) {
            // The small downward push keeps the controller in contact. The hit handler accepts
            // downward moves only, so without the push no ground would be found and the actor
            // would count as airborne.
            velocity.y = std::min(0.0f, velocity.y) - Movement.Gravity * dt;
        } else {
            // In the air the vertical speed continues from the measured one, and the input's y is
            // dropped.
            const float fallingY = Movement.Velocity.y - Movement.Gravity * dt;
            if (velocity.y >= 0.0f && fallingY < 0.0f) {
                StartFalling();
            }
            velocity.y = fallingY;
        }
    }

    if (!IsZero(Movement.ExternalVelocity)) {
        // A launch leaves the ground at once and drops the downward push, so the upward speed acts
        // in full. The upward move also keeps the hit handler from finding ground again in the
        // same step.
        if (Grounded && Movement.ExternalVelocity.y > 0.0f) {
            Grounded = false;
            velocity.y = 0.0f;
        }
        velocity += Movement.ExternalVelocity;
        // The push is commanded for one step only. Later its vertical part lives on through the
        // measured velocity in the air, while the horizontal part gives way to the input.
        Movement.ExternalVelocity = glm::vec3(0.0f);
    }

    Engine::Node& node = GetNode();
    const glm::vec3 lastPosition = node.Position();
    // The external motion is a distance for this step, so it is not multiplied by the time.
    const glm::vec3 offset = RoundToThousandths(velocity * dt + Movement.ExternalMotion);
    Movement.ExternalMotion = glm::vec3(0.0f);
    // Must be cleared before the move, since the hit handler only replaces it with a steeper
    // upward normal.
    GroundNormal = glm::vec3(0.0f);
    if (node.ActiveInHierarchy() && Controller) {
        Movement.CollisionFlags = Controller->Move(offset);
    }
    // Saved after the move, so that during it the handler compares with the step before.
    Movement.LastHitPoint = Movement.HitPoint;
    mLastGroundNormal = GroundNormal;

    const glm::vec3 position = node.Position();
    const glm::vec3 commandedH(velocity.x, 0.0f, velocity.z);
    // Measuring instead of keeping the commanded velocity means that speed lost against a wall is
    // not carried on. UpdateFunction guarantees a positive dt.
    Movement.Velocity = (position - lastPosition) / dt;
    // With no horizontal command, sideways shifts are dropped, and the division by its squared
    // length below is avoided.
    if (IsZero(commandedH)) {
        Movement.Velocity = glm::vec3(0.0f, Movement.Velocity.y, 0.0f);
    } else {
        // Only the part of the measured motion along the commanded direction stays, at most the commanded speed.
        const glm::vec3 measuredH(Movement.Velocity.x, 0.0f, Movement.Velocity.z);
        // Commanded (4, 0, 0) and measured (3, 0, 2) give 12 / 16 = 0.75, so (3, 0, 0) stays.
        // Motion against the command clamps to zero.
        const float along = std::clamp(glm::dot(measuredH, commandedH) / glm::dot(commandedH, commandedH), 0.0f, 1.0f);
        Movement.Velocity = commandedH * along + glm::vec3(0.0f, Movement.Velocity.y, 0.0f);
    }
    // A drop much faster than commanded does not become fall speed: commanded -5 and measured -7
    // gives -5, while -5.5 is kept. A fall stopped by the floor measures about 0 and stays so.
    if (Movement.Velocity.y < velocity.y - VerticalTolerance && Movement.Velocity.y < 0.0f) {
        Movement.Velocity.y = velocity.y;
    }
    // Likewise, being lifted over a step does not turn into a jump: commanded -0.2 and measured 3
    // gives -0.2.
    if (Movement.Velocity.y > velocity.y + VerticalTolerance && Movement.Velocity.y > 0.0f) {
        Movement.Velocity.y = velocity.y;
    }

    if (Grounded && !IsGroundedTest()) {
        Grounded = false;
        if (Movement.ApplyGravity) {
            StartFalling();
        }
    } else if (!Grounded && IsGroundedTest()) {
        Grounded = true;
        IsFalling = false;
        OnLand.Fire();
    }

    // The owner is written only when the node really moved, so an idle motor leaves its position
    // alone.
    if (Owner != nullptr && position != lastPosition) {
        Owner->SetPosition(VInt3(position));
    }
}

void CharacterMotorLite::OnControllerColliderHit(const Engine::ControllerColliderHit& hit)
{
    // Of a step's hits, the one with the most upward normal wins, and only while moving down:
    // walls with a normal y of 0 are skipped, and a floor at 1.0 replaces a slope at 0.7.
    if (hit.normal.y <= 0.0f || hit.normal.y <= GroundNormal.y || hit.moveDirection.y >= 0.0f) {
        return;
    }
    const glm::vec3 fromLast = hit.point - Movement.LastHitPoint;
    // Touching exactly the same point as in the last step keeps the earlier normal, if there was
    // one, so the ground does not flicker between normals at an edge.
    if (glm::dot(fromLast, fromLast) > 0.0f || IsZero(mLastGroundNormal)) {
        GroundNormal = hit.normal;
    } else {
        GroundNormal = mLastGroundNormal;
    }
    Movement.HitPoint = hit.point;
}

namespace {

/// Forwards to the motor while the scene keeps it.
class MotorReference final : public IMoveComponent {
public:
    explicit MotorReference(Engine::Handle<CharacterMotorLite> motor) : mMotor(motor) {}

    void SetCanMove(bool v) override
    {
        With([&](CharacterMotorLite& m) { m.SetCanMove(v); });
    }

    void SetApplyGravity(bool v) override
    {
        With([&](CharacterMotorLite& m) { m.SetApplyGravity(v); });
    }

    void SetGravity(std::int32_t v) override
    {
        With([&](CharacterMotorLite& m) { m.SetGravity(v); });
    }

    void SetPathMoveDirection(const VInt3& v) override
    {
        With([&](CharacterMotorLite& m) { m.SetPathMoveDirection(v); });
    }

    void SetJoystickDirection(const VInt3& v) override
    {
        With([&](CharacterMotorLite& m) { m.SetJoystickDirection(v); });
    }

    void SetExternalMotion(const VInt3& v) override
    {
        With([&](CharacterMotorLite& m) { m.SetExternalMotion(v); });
    }

    // Once the motor is gone, the queries answer zero or false, as for an actor standing still in
    // the air.
    VInt3 GetVelocity() const override { return mMotor ? mMotor->GetVelocity() : VInt3::zero; }

    VInt3 GetJoystickDirection() const override { return mMotor ? mMotor->GetJoystickDirection() : VInt3::zero; }

    VInt3 GetPathMoveDirection() const override { return mMotor ? mMotor->GetPathMoveDirection() : VInt3::zero; }

    bool IsOnGround() const override { return mMotor && mMotor->IsOnGround(); }

    bool IsMoving() const override { return mMotor && mMotor->IsMoving(); }

    bool IsHighest() const override { return mMotor && mMotor->IsHighest(); }

    void DoDestroy() override
    {
        With([](CharacterMotorLite& m) { m.DoDestroy(); });
    }

    void UpdateShape(const ObstructBoxMain& box, const VInt3& scale) override
    {
        With([&](CharacterMotorLite& m) { m.UpdateShape(box, scale); });
    }

    void SetMoveSpeed(std::int32_t v) override
    {
        With([&](CharacterMotorLite& m) { m.SetMoveSpeed(v); });
    }

    void AddExternalVelocity(const VInt3& v) override
    {
        With([&](CharacterMotorLite& m) { m.AddExternalVelocity(v); });
    }

    void SetVelocityY(std::int32_t v) override
    {
        With([&](CharacterMotorLite& m) { m.SetVelocityY(v); });
    }

    void UpdateFunction(std::int32_t ms) override
    {
        With([&](CharacterMotorLite& m) { m.UpdateFunction(ms); });
    }

private:
    template <typename F>
    void With(F&& call)
    {
        // The handle is tested on each call, because the scene may destroy the motor while this
        // reference is still held; calls after that do nothing.
        if (mMotor) {
            call(*mMotor);
        }
    }

    Engine::Handle<CharacterMotorLite> mMotor;
};

} // namespace

std::shared_ptr<IMoveComponent> MakeMoveComponent(Engine::Handle<CharacterMotorLite> motor)
{
    // The shared pointer owns only the forwarder. Releasing it does not destroy the motor;
    // DoDestroy does.
    return std::make_shared<MotorReference>(motor);
}
