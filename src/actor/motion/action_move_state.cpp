/*
 * Changes the movement state that the action movement reads each step: it starts, decays and
 * clears the rush, sets the external velocity and stops motion by axis. A rush is held as an
 * accumulated vector, a direction derived from it and a strength that alone decays, so the three
 * must be set and cleared together. Vertical impulses go into the velocity that gravity works on
 * instead of into the rush.
 */
#include "actor/motion/action_move_state.h"

#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "actor/motion/action_move_agent.h"
#include "core/math/int_math.h"
#include "core/math/wrapping.h"

#include <algorithm>

namespace {

// The vertical-velocity fields are data speeds; the rush vector keeps them x 10 and its strength x 1000.
constexpr std::int32_t RushVectorScale = 10;
// The vector is already data speed x 10, so another factor of 100 gives the strength at x 1000.
constexpr std::int32_t RushStrengthPerVector = 100;
constexpr std::int64_t RushDistanceDivisor = 1000;
constexpr std::int64_t RushFactorDenominator = 100000;

// A resistance of 30 turns 500 into 350; 100 or more gives 0, since the kept share never goes
// below zero. A negative resistance enlarges the value.
std::int32_t Resisted(std::int32_t value, std::int32_t resistancePercent)
{
    const std::int32_t keep = std::max(100 - resistancePercent, 0);
    return Wrap32(std::int64_t(value) * keep / 100);
}

} // namespace

bool ActionMoveState::IsMovingToTarget() const
{
    return moveToTargetEventTime > 0 && moveToTargetEventSpeed > 0;
}

void ActionMoveState::ResetRush(bool isReSetY)
{
    mRushVelocity = VInt3::zero;
    mRushDirection = VInt3::zero;
    mRushStrange = 0;
    if (isReSetY) {
        mVelocityY = 0;
    }
}

void ActionMoveState::SetRushVelocity(std::int32_t x, std::int32_t y, std::int32_t z)
{
    if (x == 0 && y == 0 && z == 0) {
        return;
    }
    if (y != 0) {
        mVelocityY = WrappingAdd(mVelocityY, y);
    }
    if (x == 0 && z == 0) {
        return;
    }
    // Rushes add as vectors, so opposite ones cancel. The vector does not decay with the strength:
    // a rush added while another runs builds on that one's full initial velocity.
    mRushVelocity = mRushVelocity + VInt3(WrappingMul(x, RushVectorScale), 0, WrappingMul(z, RushVectorScale));
    mRushStrange = WrappingMul(mRushVelocity.magnitude(), RushStrengthPerVector);
    mRushDirection = mRushVelocity;
    mRushDirection.NormalizeTo(VInt3::Precision);
}

void ActionMoveState::ProcessRushMove(VInt3& distance, float /*deltaTime*/, std::int32_t millisDeltaTime)
{
    if (mRushStrange < 1) {
        return;
    }
    const std::int64_t ms = millisDeltaTime;
    const std::int64_t decay = std::int64_t(mXZAttenuation) * ms;
    // A decay equal to the remaining strength still travels this step and leaves zero; only a
    // larger one ends the rush here. The vertical velocity is left to gravity.
    if (decay > mRushStrange) {
        ResetRush(false);
        return;
    }
    // Mean-speed travel under a steady loss. Strength 500000 with attenuation 1000 over 100 ms has
    // a decay of 100000 and travels (50000000 - 5000000) / 1000 = 45000; a direction of length
    // 1000 then gives a step of 450 thousandths.
    const std::int64_t travelled = (std::int64_t(mRushStrange) * ms - (decay * ms) / 2) / RushDistanceDivisor;
    const VInt3 step = IntMath::Divide(mRushDirection, travelled, RushFactorDenominator);
    distance.x = WrappingAdd(distance.x, step.x);
    distance.z = WrappingAdd(distance.z, step.z);
    mRushStrange = Wrap32(mRushStrange - decay);
}

void ActionMoveState::ResetSpeed(bool isReSetY, bool isResetXZ)
{
    // A full reset also ends a move-to-target order, as does the horizontal one; a vertical reset
    // lets it run on. With both flags false nothing changes. Speed limits and attenuations stay in
    // each case.
    if (isReSetY && isResetXZ) {
        mExternVelocity.Init();
        ResetRush(true);
        mMoveVelocity_X = mMoveVelocity_Y = mMoveVelocity_Z = 0;
        mAcceleration_X = mAcceleration_Y = mAcceleration_Z = 0;
        moveToTargetEventSpeed = VFactor::zero;
        moveToTargetEventTime = VFactor::zero;
    } else if (isReSetY) {
        mVelocityY = 0;
        mExternVelocity.SetVelocity_Y(0);
        mMoveVelocity_Y = 0;
        mAcceleration_Y = 0;
    } else if (isResetXZ) {
        ResetRush(false);
        mExternVelocity.SetVelocity_X(0);
        mExternVelocity.SetVelocity_Z(0);
        mMoveVelocity_X = mMoveVelocity_Z = 0;
        mAcceleration_X = mAcceleration_Z = 0;
        moveToTargetEventSpeed = VFactor::zero;
        moveToTargetEventTime = VFactor::zero;
    }
    if (isReSetY) {
        gravity = curGroupGravity;
    }
}

void ActionMoveState::SetExternVelocity(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t time)
{
    // Resistance is applied once, here, so changing it later does not alter a velocity already
    // set.
    mExternVelocity.SetVelocity(Resisted(x, mImpactResistance_x), Resisted(y, mImpactResistance_y),
                                Resisted(z, mImpactResistance_z));
    mExternVelocity.SetTotalTime(time);
}

std::shared_ptr<ActionMoveState> ActorMoveState(const BaseActor& actor)
{
    // The action movement's state: one bound to it by hand (movement on its own, as its tests run it), else the
    // state agent's.
    if (actor.AgentActionMove) {
        return actor.AgentActionMove->MoveState();
    }
    return actor.AgentState;
}
