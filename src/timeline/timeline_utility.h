#pragma once

#include <glm/gtc/quaternion.hpp>

/// Rotation sums for weighted blends, and the one float tolerance of the cut-scene code.
class TimelineUtility {
public:
    static glm::quat AddQuaternions(const glm::quat& a, const glm::quat& b);
    static glm::quat ScaleQuaternion(const glm::quat& rotation, float multiplier);
    static float QuaternionMagnitude(const glm::quat& rotation);
    /// The rotation divided by its magnitude; the identity (with a warning) for a zero rotation.
    static glm::quat NormalizeQuaternion(const glm::quat& rotation);

    /// Whether two floats are equal up to rounding: within a millionth of the larger one, and never closer than
    /// eight steps of single precision near 1.
    static bool Approximately(float a, float b);
};
