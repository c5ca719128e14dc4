/*
 * Component-wise quaternion helpers and a tolerant float comparison; a weighted blend scales each
 * rotation, adds the results and normalizes the sum.
 */
#include "timeline/timeline_utility.h"

#include "core/debug.h"

#include <algorithm>
#include <cmath>
#include <limits>

glm::quat TimelineUtility::AddQuaternions(const glm::quat& a, const glm::quat& b)
{
    // The sum is generally not of unit length, so normalize it before using it as a rotation. The
    // glm constructor takes w first.
    return glm::quat(a.w + b.w, a.x + b.x, a.y + b.y, a.z + b.z);
}

glm::quat TimelineUtility::ScaleQuaternion(const glm::quat& rotation, float multiplier)
{
    return glm::quat(rotation.w * multiplier, rotation.x * multiplier, rotation.y * multiplier,
                     rotation.z * multiplier);
}

float TimelineUtility::QuaternionMagnitude(const glm::quat& rotation)
{
    const float x2 = rotation.x * rotation.x;
    const float y2 = rotation.y * rotation.y;
    const float z2 = rotation.z * rotation.z;
    const float w2 = rotation.w * rotation.w;
    return std::sqrt(x2 + y2 + z2 + w2);
}

glm::quat TimelineUtility::NormalizeQuaternion(const glm::quat& rotation)
{
    const float magnitude = QuaternionMagnitude(rotation);
    if (magnitude > 0.0f) {
        return glm::quat(rotation.w / magnitude, rotation.x / magnitude, rotation.y / magnitude,
                         rotation.z / magnitude);
    }
    Debug::LogWarning("Cannot normalize a quaternion with zero magnitude.");
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

bool TimelineUtility::Approximately(float a, float b)
{
    const float scale = std::max(std::fabs(a), std::fabs(b));
    // The tolerance grows with the larger value: at 1000 it is 0.001, so 1000.0005 matches and
    // 1000.002 does not. Near zero the floor of eight epsilons applies.
    const float tolerance = std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
    return std::fabs(b - a) < tolerance;
}
