/*
 * Advances the spring by one time step, with a polynomial standing in for the exponential decay.
 * From 0 towards 10 at rest, with smooth time 1 and step 0.5, decay is about 0.368 and the result
 * about 2.63.
 */
#include "engine/base/smooth_damp.h"

#include <algorithm>

namespace Engine {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // Keeps the division below finite for a zero or negative time.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Both tests agree when the step has passed the target, which then becomes the result.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

} // namespace Engine
