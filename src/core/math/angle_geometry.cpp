/*
 * Measures angles by the dot product, then gives them a sign or a full-turn range by a second
 * test: the sign of x on the screen plane, the y of the cross product on the ground. The last two
 * functions go the other way, from an angle to a direction.
 */
#include "core/math/angle_geometry.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float RadiansToDegrees = 57.29578f;
constexpr float DegreesToRadians = 0.017453292f;
// Below this product of squared lengths a vector has no usable direction.
constexpr float NoDirection = 1e-15f;

float AngleFromCosine(float dot, float squaredLengths)
{
    const float denominator = std::sqrt(squaredLengths);
    if (denominator < NoDirection) {
        return 0.0f;
    }
    // Rounding can push the quotient of parallel vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    return std::acos(std::clamp(dot / denominator, -1.0f, 1.0f)) * RadiansToDegrees;
}

} // namespace

namespace GUtility {

float UnsignedAngle(const glm::vec2& from, const glm::vec2& to)
{
    return AngleFromCosine(glm::dot(from, to), glm::dot(from, from) * glm::dot(to, to));
}

float UnsignedAngle(const glm::vec3& from, const glm::vec3& to)
{
    return AngleFromCosine(glm::dot(from, to), glm::dot(from, from) * glm::dot(to, to));
}

float GetAngleTweenVectorUp(const glm::vec2& v, bool isClockwise)
{
    float angle = UnsignedAngle(glm::vec2(0.0f, 1.0f), v);
    // (-1, 0) measures 90 and becomes -90; straight down has x = 0 and stays 180.
    if (v.x < 0.0f) {
        angle = -angle;
    }
    return isClockwise ? angle : -angle;
}

bool IsVectorInAngleArea(const glm::vec2& v, float angleAreaStart, float angleAreaEnd)
{
    // The angle stays within -180..180, so an area of 170..190 matches only up to 180, and a start
    // above the end matches nothing.
    const float angle = GetAngleTweenVectorUp(v, true);
    return angleAreaStart <= angle && angle <= angleAreaEnd;
}

float GetAngle360BetweenVector(const glm::vec3& from, const glm::vec3& to)
{
    const float angle = UnsignedAngle(from, to);
    return glm::cross(from, to).y > 0.0f ? angle : 360.0f - angle;
}

float GetAngle180BetweenVector(const glm::vec3& from, const glm::vec3& to)
{
    const float angle = UnsignedAngle(from, to);
    // Opposite vectors have a zero cross product and so give -180.
    return glm::cross(from, to).y > 0.0f ? angle : -angle;
}

glm::vec3 GetVectorFromAngle(const glm::vec3& from, float angle)
{
    const glm::quat yaw = glm::angleAxis(angle * DegreesToRadians, glm::vec3(0.0f, 1.0f, 0.0f));
    return yaw * from;
}

glm::vec2 Get2DMoveNormalByAngle(std::int32_t angle)
{
    // The remainder keeps its sign: 450 becomes 90 and gives about (1, 0), while -90 stays and
    // points left.
    const float radians = static_cast<float>(angle % 360) * DegreesToRadians;
    return {std::sin(radians), std::cos(radians)};
}

} // namespace GUtility
