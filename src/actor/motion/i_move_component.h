#pragma once

#include "core/math/vint3.h"

#include <cstdint>

struct ObstructBoxMain;

/// An actor's optional move component: it moves the actor's scene object with its own input direction, gravity,
/// grounding and pushes, and writes the result back into the actor's fixed-point position. Integers in, as the
/// action data gives them.
class IMoveComponent {
public:
    virtual ~IMoveComponent() = default;

    virtual void SetCanMove(bool canMove) = 0;
    virtual void SetApplyGravity(bool applyGravity) = 0;
    /// Hundredths of a world unit per second squared.
    virtual void SetGravity(std::int32_t gravity) = 0;
    /// Directions in thousandths.
    virtual void SetPathMoveDirection(const VInt3& direction) = 0;
    virtual void SetJoystickDirection(const VInt3& direction) = 0;
    /// A one-off displacement in thousandths of a world unit, replacing any pending one.
    virtual void SetExternalMotion(const VInt3& motion) = 0;
    /// Thousandths of a world unit per second.
    virtual VInt3 GetVelocity() const = 0;
    virtual VInt3 GetJoystickDirection() const = 0;
    virtual VInt3 GetPathMoveDirection() const = 0;
    virtual bool IsOnGround() const = 0;
    virtual bool IsMoving() const = 0;
    /// Falling after the top of a jump (or after leaving the ground).
    virtual bool IsHighest() const = 0;
    virtual void DoDestroy() = 0;
    /// Resizes the capsule from the main box and a scale in thousandths.
    virtual void UpdateShape(const ObstructBoxMain& box, const VInt3& scale) = 0;
    /// Hundredths of a world unit per second.
    virtual void SetMoveSpeed(std::int32_t speed) = 0;
    /// Thousandths of a world unit per second, added once at the next step (replacing any pending one).
    virtual void AddExternalVelocity(const VInt3& velocity) = 0;
    /// World units per second, unscaled.
    virtual void SetVelocityY(std::int32_t velocity) = 0;
    /// One step of `ms` milliseconds.
    virtual void UpdateFunction(std::int32_t ms) = 0;
};
