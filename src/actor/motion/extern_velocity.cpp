/*
 * Adds a local velocity to a step's movement until its time runs out; with no time span set
 * through SetTotalTime, GetMove adds nothing.
 */
#include "actor/motion/extern_velocity.h"

#include "core/math/int_math.h"
#include "core/math/wrapping.h"

void ExternVelocity::Init()
{
    mVelocity_X = 0;
    mVelocity_Y = 0;
    mVelocity_Z = 0;
    mTotalTime = 0;
    mCurrentTime = 0;
}

void ExternVelocity::SetVelocity(std::int32_t x, std::int32_t y, std::int32_t z)
{
    mVelocity_X = x;
    mVelocity_Y = y;
    mVelocity_Z = z;
}

void ExternVelocity::SetTotalTime(std::int32_t ms)
{
    mTotalTime = ms;
    mCurrentTime = 0;
}

void ExternVelocity::GetMove(VInt3& move, float /*deltaTime*/, std::int32_t millisDeltaTime)
{
    if (mCurrentTime >= mTotalTime) {
        return;
    }
    mCurrentTime = WrappingAdd(mCurrentTime, millisDeltaTime);
    // Hundredths per second times milliseconds, over 100, gives thousandths: 250 over a 40 ms step
    // adds 250 * 40 / 100 = 100, a tenth of a unit.
    move.x = WrappingAdd(move.x, IntMath::Divide(WrappingMul(mVelocity_X, millisDeltaTime), 100));
    move.y = WrappingAdd(move.y, IntMath::Divide(WrappingMul(mVelocity_Y, millisDeltaTime), 100));
    move.z = WrappingAdd(move.z, IntMath::Divide(WrappingMul(mVelocity_Z, millisDeltaTime), 100));
}
