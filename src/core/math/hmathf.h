#pragma once

#include <cstdint>

/// Motion and angle helpers of the framework.
class HMathf {
public:
    /// The position after uniform acceleration for `t` seconds from `s` at speed `v`; `s` when t <= 0.
    static float GetTargetPos(float s, float v, float a, float t);
    /// `angle` brought into 0..359.
    static std::int32_t ClampAngle0360(std::int32_t angle);
};
