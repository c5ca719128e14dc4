#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

/// Angles between vectors and directions from angles, in degrees and single precision. On the screen plane 0 points
/// up and clockwise angles are positive; on the ground plane angles turn about the vertical axis.
namespace GUtility {

/// The angle from up (0, 1) to `v`, -180..180: negative for vectors pointing left, and negated once more when
/// `isClockwise` is false.
float GetAngleTweenVectorUp(const glm::vec2& v, bool isClockwise);
/// Whether the clockwise angle of `v` from up lies in start..end, both included.
bool IsVectorInAngleArea(const glm::vec2& v, float angleAreaStart, float angleAreaEnd);
/// The unsigned angle from `from` to `to` when their cross product points up (a turn to the right on the ground),
/// otherwise 360 minus it: 0 < a <= 360, and equal vectors give 360.
float GetAngle360BetweenVector(const glm::vec3& from, const glm::vec3& to);
/// The unsigned angle, negated unless the cross product points up: -180..180, and equal vectors give 0.
float GetAngle180BetweenVector(const glm::vec3& from, const glm::vec3& to);
/// `from` turned about the vertical axis by `angle` degrees.
glm::vec3 GetVectorFromAngle(const glm::vec3& from, float angle);
/// The screen direction (sin, cos) of whole degrees: 0 points up, 90 to the right.
glm::vec2 Get2DMoveNormalByAngle(std::int32_t angle);

/// The unsigned angle between two vectors in degrees; 0 when either is (nearly) zero.
float UnsignedAngle(const glm::vec2& from, const glm::vec2& to);
float UnsignedAngle(const glm::vec3& from, const glm::vec3& to);

} // namespace GUtility
