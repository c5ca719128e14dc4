#pragma once

#include <glm/vec3.hpp>

namespace Engine::Bezier {

/// The point at `t` (0 to 1) of the quadratic curve from `p0` to `p2` pulled towards `p1`.
glm::vec3 Quadratic(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float t);

/// The point at `t` of the cubic curve from `p0` to `p3` with the control points `p1` and `p2`.
glm::vec3 Cubic(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t);

/// The direction of travel of the cubic curve at `t` (not normalised).
glm::vec3 CubicTangent(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t);

} // namespace Engine::Bezier
