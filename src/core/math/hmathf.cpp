/*
 * Computes uniformly accelerated motion and wraps whole-degree angles.
 */
#include "core/math/hmathf.h"

float HMathf::GetTargetPos(float s, float v, float a, float t)
{
    if (t <= 0.0f) {
        return s;
    }
    return s + (2.0f * v + a * t) * t / 2.0f;
}

std::int32_t HMathf::ClampAngle0360(std::int32_t angle)
{
    const std::int32_t turned = angle % 360;
    // The remainder keeps the sign of the angle: -390 leaves -30, which becomes 330.
    return turned < 0 ? turned + 360 : turned;
}
