#pragma once

#include "core/math/vfactor.h"
#include "core/math/vint3.h"
#include "engine/base/geometry.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace Engine {
class Node;
}

/// Point and area tests on the screen and the ground, and placement of points around a pivot or a formation.
namespace GUtility {

/// A screen rectangle: its lower corner and its size.
using Rect = Engine::Rect;

/// Whether the point lies in the rectangle, edges included.
bool IsPosInArea2d(const glm::vec2& point, const Rect& area);
/// Whether the rectangles overlap; rectangles that only touch do not.
bool IsTwoAreaIntersect(const Rect& a, const Rect& b);

/// Whether `point` lies in the ground-plane sector at `sectorPos` facing `sectorForward` (heights ignored), with the
/// squared radius in world units and the full opening in whole degrees. A point on the radius is inside; the half
/// opening is truncated (45 gives 22) and the angle comes from the arc-cosine table, so a point exactly on the edge
/// may fall outside by table rounding.
bool PointInSector(const VInt3& point, const VInt3& sectorPos, const VInt3& sectorForward,
                   const VFactor& sectorrAdiusSqr, std::int32_t sectorAngle);

/// `point` turned about `pivot` by Euler angles in degrees (applied about z, then x, then y).
glm::vec3 RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot, const glm::vec3& angles);
/// The same turn expressed in the local axes of a node, scale included; a missing node turns in world axes.
glm::vec3 RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot, const glm::vec3& angles,
                                 const Engine::Node* tran);

/// The point `radius` from `position2` toward `position1` on the ground, at height 0; `position2` for a zero radius
/// and `position1` when it lies within the radius.
glm::vec3 GetIntersectionByPosition(const glm::vec3& position1, const glm::vec3& position2, float radius);

/// The offset of slot `index` (1-based) of a triangular formation with rows `len` apart: row r holds r + 1 slots,
/// spread from positive to negative y around 0. An index below 1 or a length of 0 or less gives (0, 0).
glm::vec2 GetEquilateralTriangleOffset(std::int32_t index, float len);

} // namespace GUtility
