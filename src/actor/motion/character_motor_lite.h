#pragma once

#include "actor/motion/i_move_component.h"
#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/component.h"
#include "engine/tween/curve.h"

#include <glm/vec3.hpp>

#include <limits>
#include <memory>

class BaseActor;

/// A capsule motor: each step it turns the input direction into a velocity (no acceleration limit), applies gravity
/// and one-off pushes, moves the character controller on its node, measures what the move achieved and keeps only
/// the part along the commanded direction, tracks grounding from the contacts, and writes the actor's position.
/// Float world units inside; a 0 ms step is skipped.
class CharacterMotorLite : public Engine::Component, public IMoveComponent {
public:
    struct CharacterMotorMovement {
        bool CanMove = true;
        bool ApplyGravity = true;
        float MaxSpeed = 10.0f;
        /// Slope angle in degrees to a speed factor.
        Engine::Curve SlopeSpeedMultiplier;
        float MaxGroundAcceleration = 30.0f;
        float MaxAirAcceleration = 20.0f;
        float Gravity = 10.0f;
        float MaxFallSpeed = 20.0f;
        Engine::CollisionFlags CollisionFlags = Engine::CollisionFlags::None;
        glm::vec3 Velocity{0.0f};
        glm::vec3 ExternalVelocity{0.0f};
        glm::vec3 ExternalMotion{0.0f};
        glm::vec3 HitPoint{0.0f};
        glm::vec3 LastHitPoint{std::numeric_limits<float>::infinity(), 0.0f, 0.0f};
    };

    struct CharacterMotorJumping {
        bool Enabled = true;
        float JumpHeight = 1.0f;
        glm::vec3 JumpDir{0.0f, 1.0f, 0.0f};
    };

    CharacterMotorLite();

    /// The actor whose position the motor writes.
    void SetOwner(BaseActor* owner) { Owner = owner; }

    // IMoveComponent
    void SetCanMove(bool canMove) override { Movement.CanMove = canMove; }

    void SetApplyGravity(bool applyGravity) override { Movement.ApplyGravity = applyGravity; }

    void SetGravity(std::int32_t gravity) override;
    void SetPathMoveDirection(const VInt3& direction) override;
    void SetJoystickDirection(const VInt3& direction) override;
    void SetExternalMotion(const VInt3& motion) override;

    VInt3 GetVelocity() const override { return VInt3(Movement.Velocity); }

    VInt3 GetJoystickDirection() const override { return VInt3(JoystickMoveDirection); }

    VInt3 GetPathMoveDirection() const override { return VInt3(PathMoveDirection); }

    bool IsOnGround() const override { return Grounded; }

    bool IsMoving() const override;

    bool IsHighest() const override { return IsFalling; }

    void DoDestroy() override;
    void UpdateShape(const ObstructBoxMain& box, const VInt3& scale) override;
    void SetMoveSpeed(std::int32_t speed) override;
    void AddExternalVelocity(const VInt3& velocity) override;

    void SetVelocityY(std::int32_t velocity) override { Movement.Velocity.y = static_cast<float>(velocity); }

    void UpdateFunction(std::int32_t ms) override;

    /// The joystick direction while moving is allowed and it is set, else the path direction.
    glm::vec3 InputMoveDirection() const;

    void SetInputMoveDirection(const glm::vec3& direction) { JoystickMoveDirection = direction; }

    void SetVelocity(const glm::vec3& velocity) { Movement.Velocity = velocity; }

    bool IsGroundedTest() const;
    float GetMaxAcceleration() const;
    float CalculateJumpVerticalSpeed(float targetJumpHeight) const;

    glm::vec3 AdjustGroundVelocityToNormal(const glm::vec3& horizontal) const { return horizontal; }

    float MaxSpeedInDirection(const glm::vec3& direction) const;

    Engine::Handle<Engine::CharacterController> CharacterController() const { return Controller; }

    bool CanControl = true;
    glm::vec3 PathMoveDirection{0.0f};
    glm::vec3 JoystickMoveDirection{0.0f};
    bool InputJump = false;
    Engine::Signal<> OnJump;
    Engine::Signal<> OnFall;
    Engine::Signal<> OnLand;
    CharacterMotorMovement Movement;
    CharacterMotorJumping Jumping;
    bool Grounded = true;
    bool IsFalling = false;
    glm::vec3 GroundNormal{0.0f};

protected:
    void Awake() override;

private:
    void Step(float dt);
    glm::vec3 GetDesiredHorizontalVelocity() const;
    void OnControllerColliderHit(const Engine::ControllerColliderHit& hit);
    void StartFalling();

    glm::vec3 mLastGroundNormal{0.0f};
    Engine::Handle<Engine::CharacterController> Controller;
    BaseActor* Owner = nullptr;
};

/// The actor's view of a motor component: every call goes to the motor while it exists and does nothing (or gives
/// zero) once the scene has destroyed it.
std::shared_ptr<IMoveComponent> MakeMoveComponent(Engine::Handle<CharacterMotorLite> motor);
