/*
 * Computes points and tangents of Bezier curves straight from their polynomial weights; `t` is not
 * clamped, so values outside 0 to 1 extrapolate.
 */
#include "engine/tween/bezier.h"

namespace Engine::Bezier {

glm::vec3 Quadratic(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float t)
{
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

glm::vec3 Cubic(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t)
{
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

glm::vec3 CubicTangent(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t)
{
    const float u = 1.0f - t;
    // At `t` = 0 this is 3 * (p1 - p0), so it is zero there when the two points coincide.
    return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

} // namespace Engine::Bezier
