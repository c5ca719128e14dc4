#pragma once

#include "actor/motion/extern_velocity.h"
#include "core/math/vfactor.h"
#include "core/math/vint3.h"

#include <cstdint>
#include <memory>

class BaseActor;

/// The movement state that an actor's action state machine keeps for the current status and that the action
/// movement applies each logic step: local velocities with accelerations and limits, the vertical velocity under
/// gravity, a decaying rush, a timed external velocity and a move-to-target order.
///
/// Units: velocities, accelerations and limits are data speeds (hundredths of a world unit per second) x 1000;
/// `mVelocityY`, `gravity` and the attenuations are plain hundredths; the rush velocity is data speed x 10 and its
/// strength data speed x 1000; positions are thousandths of a world unit.
struct ActionMoveState {
    static constexpr std::int32_t Defalut_Gravity = 980;
    static constexpr std::int32_t SPEEDMAX = 9999999;
    static constexpr std::int32_t SPEEDMIN = -9999999;

    /// Clears the rush; with `isReSetY` also the vertical velocity.
    void ResetRush(bool isReSetY);
    /// Adds a rush along the local x and z (data speeds) and `y` to the vertical velocity. All zero does nothing.
    void SetRushVelocity(std::int32_t x, std::int32_t y, std::int32_t z);
    /// Adds this step's rush travel to `distance` (x and z) and decays the rush by `mXZAttenuation`; a decay larger
    /// than what is left ends the rush without moving.
    void ProcessRushMove(VInt3& distance, float deltaTime, std::int32_t millisDeltaTime);
    /// Stops the vertical motion, the horizontal motion, or both; resetting Y restores the group's gravity.
    void ResetSpeed(bool isReSetY, bool isResetXZ);
    /// The external velocity, each axis reduced by its impact resistance (percent), for `time` ms.
    void SetExternVelocity(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t time);

    /// A move-to-target order runs while both its time and its speed are positive.
    bool IsMovingToTarget() const;

    bool IsTouchWall() const { return mIsTouchWall; }

    bool OnHighest() const { return mOnHighest; }

    // The action group's values, which each new status starts from.
    std::int32_t curGroupGravity = Defalut_Gravity;
    std::int32_t curYAttenuation = 0;
    std::int32_t curGroupXZAttenuation = 0;
    std::int32_t curGroupImpactResistance_x = 0;
    std::int32_t curGroupImpactResistance_y = 0;
    std::int32_t curGroupImpactResistance_z = 0;

    bool mIgnoreGravity = false;
    std::int32_t gravity = 0;
    std::int32_t mXZAttenuation = 0;
    std::int32_t mImpactResistance_x = 0;
    std::int32_t mImpactResistance_y = 0;
    std::int32_t mImpactResistance_z = 0;

    std::int32_t mMoveVelocity_X = 0;
    std::int32_t mMoveVelocity_Y = 0;
    std::int32_t mMoveVelocity_Z = 0;
    std::int32_t mAcceleration_X = 0;
    std::int32_t mAcceleration_Y = 0;
    std::int32_t mAcceleration_Z = 0;
    std::int32_t SpeedMaxX = SPEEDMAX;
    std::int32_t SpeedMaxY = SPEEDMAX;
    std::int32_t SpeedMaxZ = SPEEDMAX;
    std::int32_t SpeedMinX = SPEEDMIN;
    std::int32_t SpeedMinY = SPEEDMIN;
    std::int32_t SpeedMinZ = SPEEDMIN;
    std::int32_t mVelocityY = 0;

    VInt3 mRushVelocity;
    VInt3 mRushDirection;
    std::int32_t mRushStrange = 0;

    /// World units per second.
    VFactor moveToTargetEventSpeed = VFactor::zero;
    /// Seconds left.
    VFactor moveToTargetEventTime = VFactor::zero;
    VInt3 moveToTargetPosition;
    bool moveToTargetIsIgnoreBlocks = false;
    /// A held actor keeps its facing while it is carried to a target.
    bool mCaptured = false;

    ExternVelocity mExternVelocity;

    /// Blocked by the map in this step.
    bool mIsTouchWall = false;
    /// At the top of a jump in this step.
    bool mOnHighest = false;
};

/// The movement state of the actor's action state machine, or null when it has none.
std::shared_ptr<ActionMoveState> ActorMoveState(const BaseActor& actor);
