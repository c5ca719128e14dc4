#pragma once

#include "core/math/vint3.h"

#include <cstdint>

/// A local velocity (x right, y up, z forward; hundredths of a world unit per second) that joins the action movement
/// for a limited time. A step that crosses the end still counts whole.
class ExternVelocity {
public:
    /// Clears the velocity and both times.
    void Init();

    void SetVelocity(std::int32_t x, std::int32_t y, std::int32_t z);

    void SetVelocity_X(std::int32_t x) { mVelocity_X = x; }

    void SetVelocity_Y(std::int32_t y) { mVelocity_Y = y; }

    void SetVelocity_Z(std::int32_t z) { mVelocity_Z = z; }

    std::int32_t TotalTime() const { return mTotalTime; }

    /// Starts the time over: the velocity applies for `ms` from now.
    void SetTotalTime(std::int32_t ms);

    /// Adds this step's displacement (thousandths of a world unit, local axes) to `move` while time remains.
    void GetMove(VInt3& move, float deltaTime, std::int32_t millisDeltaTime);

    std::int32_t mVelocity_X = 0;
    std::int32_t mVelocity_Y = 0;
    std::int32_t mVelocity_Z = 0;
    std::int32_t mTotalTime = 0;
    std::int32_t mCurrentTime = 0;
};
