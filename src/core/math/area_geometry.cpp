/*
 * Tests points and rectangles for containment and overlap, and computes positions: turned about a
 * pivot, at a radius from a point, or in a triangular formation. The sector test works on `VInt3`
 * and `VFactor` values, the others on floats. No function keeps state between calls.
 */
#include "core/math/area_geometry.h"

#include "core/math/wrapping.h"
#include "engine/scene/node.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include <cmath>

namespace {

constexpr float DegreesToRadians = 0.017453292f;
// Half the square root of 3, the height of an equilateral triangle of side 1.
constexpr float RowSpacing = 0.8660254f;
// Radians over 10000 to degrees: 180 / pi with pi as 31416 / 10000.
constexpr VFactor RadiansToDegrees{1800000, 31416};
constexpr std::int64_t SquaredMillimetresPerWorldUnit = 1000;
// Below this a horizontal offset has no direction.
constexpr float NoDirection = 1e-5f;

glm::quat EulerRotation(const glm::vec3& degrees)
{
    const glm::quat aboutY = glm::angleAxis(degrees.y * DegreesToRadians, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat aboutX = glm::angleAxis(degrees.x * DegreesToRadians, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat aboutZ = glm::angleAxis(degrees.z * DegreesToRadians, glm::vec3(0.0f, 0.0f, 1.0f));
    // The rightmost factor acts first: the vector turns about z, then x, then y.
    return aboutY * aboutX * aboutZ;
}

} // namespace

namespace GUtility {

bool IsPosInArea2d(const glm::vec2& point, const Rect& area)
{
    return area.x <= point.x && point.x <= area.x + area.width && area.y <= point.y && point.y <= area.y + area.height;
}

bool IsTwoAreaIntersect(const Rect& a, const Rect& b)
{
    const float centreDistanceX = std::fabs((a.x + a.width / 2.0f) - (b.x + b.width / 2.0f));
    const float centreDistanceY = std::fabs((a.y + a.height / 2.0f) - (b.y + b.height / 2.0f));
    // Strict, so rectangles that only share an edge do not intersect: x 0 and x 2, both 2 wide,
    // have centres 2 apart, which is not below 2.
    return centreDistanceX < (a.width + b.width) / 2.0f && centreDistanceY < (a.height + b.height) / 2.0f;
}

bool PointInSector(const VInt3& point, const VInt3& sectorPos, const VInt3& sectorForward,
                   const VFactor& sectorrAdiusSqr, std::int32_t sectorAngle)
{
    const VInt3 offset(WrappingSub(point.x, sectorPos.x), 0, WrappingSub(point.z, sectorPos.z));
    // A point on the sector's origin has no direction to measure, so it is inside whatever the
    // radius and angle.
    if (offset == VInt3::zero) {
        return true;
    }
    // Divided by 1000 twice, in the numerator and as the denominator: an offset of 3000 along x
    // gives 9000000 / 1000 = 9000 over 1000, which is 9 to compare with the squared radius.
    const VFactor squaredDistance(offset.sqrMagnitudeLong() / SquaredMillimetresPerWorldUnit,
                                  SquaredMillimetresPerWorldUnit);
    if (squaredDistance > sectorrAdiusSqr) {
        return false;
    }
    const VFactor degrees = VInt3::AngleInt(offset, VInt3::ProjectOnXZ(sectorForward)) * RadiansToDegrees;
    // The sector spans half its angle to either side, edge included. The half is a whole number:
    // 45 allows 22 degrees.
    return !(degrees > std::int64_t{sectorAngle / 2});
}

glm::vec3 RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot, const glm::vec3& angles)
{
    return EulerRotation(angles) * (point - pivot) + pivot;
}

glm::vec3 RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot, const glm::vec3& angles,
                                 const Engine::Node* tran)
{
    if (tran == nullptr) {
        return RotatePointAroundPivot(point, pivot, angles);
    }
    // Taking the offset into the node's space and back makes the angles turn about the node's axes
    // instead of the world's.
    const glm::vec3 local = tran->InverseTransformVector(point - pivot);
    return tran->TransformVector(EulerRotation(angles) * local) + pivot;
}

glm::vec3 GetIntersectionByPosition(const glm::vec3& position1, const glm::vec3& position2, float radius)
{
    if (radius == 0.0f) {
        return position2;
    }
    const glm::vec3 offset = position1 - position2;
    // The full 3D distance decides here, though the direction below is horizontal. Both early
    // returns keep the position's own y; only the computed point is put at y 0.
    if (radius >= glm::length(offset)) {
        return position1;
    }
    const glm::vec3 flat(offset.x, 0.0f, offset.z);
    const float flatLength = glm::length(flat);
    // With position1 straight above position2 there is no horizontal direction, and the result is
    // position2 at y 0 instead of a division by zero.
    const glm::vec3 direction = flatLength > NoDirection ? flat / flatLength : glm::vec3(0.0f);
    glm::vec3 result = position2 + direction * radius;
    result.y = 0.0f;
    return result;
}

glm::vec2 GetEquilateralTriangleOffset(std::int32_t index, float len)
{
    if (index < 1 || len <= 0.0f) {
        return {0.0f, 0.0f};
    }
    // Row r starts after the r (r + 1) / 2 slots of the rows before it.
    std::int64_t row = 0;
    std::int64_t before = 0;
    // Index 5 passes rows of 1 and 2 slots and stops at row 2 with 3 slots before it, so k is 2,
    // the middle of three.
    while (before + row + 1 < index) {
        before += row + 1;
        ++row;
    }
    const auto k = static_cast<std::int32_t>(index - before);
    const auto r = static_cast<std::int32_t>(row);
    const std::int32_t e = (r + 1) / 2;
    const float x = static_cast<float>(r) * RowSpacing * len;
    // Slots run from positive to negative y, centred on 0: row 1 gives 0.5 and -0.5 times len, row
    // 2 gives 1, 0 and -1.
    const float y = r % 2 == 0 ? static_cast<float>(e + 1 - k) * len : (static_cast<float>(e - k) + 0.5f) * len;
    return {x, y};
}

} // namespace GUtility
