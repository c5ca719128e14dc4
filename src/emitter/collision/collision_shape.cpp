/*
 * Decides whether two bullet or actor volumes touch, using integer arithmetic in thousandths. A
 * call enters through `Intersects`, which picks the test from the other shape's type tag. That
 * test first has both shapes placed by `ConditionalUpdateShape`, which turns local size and offset
 * into world values from the owner's position, facing and scale. A cheap squared-distance check
 * then runs before any costlier box work. World fields are caches tied to the emitter update
 * counter, so they must be read only after placement.
 */
#include "emitter/collision/collision_shape.h"

#include "actor/base_actor.h"
#include "core/debug.h"
#include "core/math/int_math.h"
#include "core/math/wrapping.h"
#include "core/utility/g_utility.h"
#include "emitter/bullet.h"
#include "emitter/fly_emitter_manager.h"

#include <string>

namespace {

// One whole unit in thousandths. Scales, axis lengths and normalised cross products are all
// expressed against it, so it can't be changed for one of them alone.
constexpr std::int32_t Unit = 1000;
// The square of `Unit`. It removes two factors of 1000 at once: one from a dot product with an
// axis, one from multiplying by that axis again.
constexpr std::int64_t AxisSquared = 1000000;

std::string ShapeTypeName(CollisionShape::ShapeType type)
{
    switch (type) {
    case CollisionShape::ShapeType::none:
        return "none";
    case CollisionShape::ShapeType::box:
        return "box";
    case CollisionShape::ShapeType::sphere:
        return "sphere";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

// A size scaled by a scale in thousandths: a 32-bit product, truncated.
std::int32_t Scaled(std::int32_t size, std::int32_t scale)
{
    // Multiplying before dividing keeps the fraction: 150 at scale 1500 is 225000 / 1000 = 225.
    // The product has to fit 32 bits, so at scale 1000 the largest size that comes through is
    // 2147483.
    return WrappingMul(size, scale) / Unit;
}

std::int64_t SquaredSum(std::int32_t a, std::int32_t b)
{
    // Widened before the addition, so neither the sum nor ordinary squares are held to 32 bits:
    // 50000 + 50000 gives 10000000000. Callers compare this with a squared distance and so need no
    // square root.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return sum * sum;
}

} // namespace

// --- CollisionShape ---

CollisionShape::CollisionShape(Bullet* bullet) : belongType(BelongType::bullet), belongBullet(bullet) {}

// Only the owner is recorded here. `shapeType` stays `none` until the derived constructor's body
// sets it.
CollisionShape::CollisionShape(BaseActor* actor) : belongType(BelongType::wUnit), belongActor(actor) {}

bool CollisionShape::Intersects(CollisionShape* other)
{
    if (other == nullptr) {
        return false;
    }
    // The virtual call resolves this shape's type and the switch resolves the other's. The casts
    // are unchecked, so `shapeType` must agree with the real class of the object.
    switch (other->shapeType) {
    case ShapeType::sphere:
        return IntersectsSphere(static_cast<CollisionSphere*>(other));
    case ShapeType::box:
        return IntersectsBox(static_cast<CollisionBox*>(other));
    default:
        Debug::LogError("Intersects() ERROR, Intersects wrong type=" + ShapeTypeName(other->shapeType));
        return false;
    }
}

void CollisionShape::ConditionalUpdateShape()
{
    const std::int32_t frame = FlyEmitterManager::Instance().updateCount;
    if (frame == updateLogicFrame) {
        return;
    }
    // Stored before placing, so later tests in the same update reuse the result. An owner that
    // moves after the first test of an update is therefore seen at its new place only in the next
    // one.
    updateLogicFrame = frame;
    // Only a bullet's box takes the swept form. An actor's box, a sphere or an ownerless box is
    // placed exactly where the owner stands.
    if (shapeType == ShapeType::box && belongType == BelongType::bullet && belongBullet != nullptr) {
        UpdateShape(belongBullet->DeltaMove());
    } else {
        UpdateShape();
    }
}

VInt3 CollisionShape::GetBelongUnitPos() const
{
    // Both the tag and the pointer are checked, so a shape tagged for an actor but holding a null
    // pointer falls through to the origin. The facing and scale getters follow the same pattern.
    if (belongType == BelongType::wUnit && belongActor != nullptr) {
        return belongActor->Position();
    }
    if (belongType == BelongType::bullet && belongBullet != nullptr) {
        return belongBullet->Position();
    }
    return VInt3::zero;
}

VInt3 CollisionShape::GetBelongUnitForward() const
{
    if (belongType == BelongType::wUnit && belongActor != nullptr) {
        return belongActor->Forward();
    }
    if (belongType == BelongType::bullet && belongBullet != nullptr) {
        return belongBullet->Forward();
    }
    return VInt3::forward;
}

VInt3 CollisionShape::GetBelongUnitScale() const
{
    if (belongType == BelongType::wUnit && belongActor != nullptr) {
        return belongActor->ModelScale();
    }
    // With 1000 on each axis, `Scaled` returns a bullet's sizes unchanged: 250 * 1000 / 1000 =
    // 250.
    return VInt3::one;
}

// --- CollisionBox ---

CollisionBox::CollisionBox(Bullet* bullet, std::int32_t sizeX, std::int32_t sizeY, std::int32_t sizeZ,
                           std::int32_t centerX, std::int32_t centerY, std::int32_t centerZ)
    : CollisionShape(bullet), localSize(sizeX, sizeY, sizeZ), localPos(centerX, centerY, centerZ)
{
    // `Intersects` and `ConditionalUpdateShape` both branch on this tag, so each box constructor
    // has to set it.
    shapeType = ShapeType::box;
}

CollisionBox::CollisionBox(BaseActor* actor, std::int32_t sizeX, std::int32_t sizeY, std::int32_t sizeZ,
                           std::int32_t centerX, std::int32_t centerY, std::int32_t centerZ)
    : CollisionShape(actor), localSize(sizeX, sizeY, sizeZ), localPos(centerX, centerY, centerZ)
{
    shapeType = ShapeType::box;
}

void CollisionBox::UpdateShape()
{
    const VInt3 forward = GetBelongUnitForward();
    const VInt3 scale = GetBelongUnitScale();
    // `Place` derives the half sizes from `worldSize`, so this assignment has to come first.
    worldSize = {Scaled(localSize.x, scale.x), Scaled(localSize.y, scale.y), Scaled(localSize.z, scale.z)};
    Place(GetBelongUnitPos(), forward, scale);
}

// Lengthens the box by the distance moved and shifts its centre back by half of that. With length
// 400 and a move of 600, the box becomes 1000 long and its centre sits 300 behind the bullet. It
// then covers 800 behind to 200 ahead, which is where the box's back end started and where its
// front end stops.
void CollisionBox::UpdateShape(std::int32_t moveDistance)
{
    const VInt3 forward = GetBelongUnitForward();
    const VInt3 scale = GetBelongUnitScale();
    worldSize = {Scaled(localSize.x, scale.x), Scaled(localSize.y, scale.y),
                 WrappingAdd(Scaled(localSize.z, scale.z), moveDistance)};
    // Moved back by half the sweep, the box reaches from the previous position to the current one.
    VInt3 back = forward;
    // The shift is a whole number, so an odd move rounds down: 601 gives 300.
    back.NormalizeTo(moveDistance >> 1);
    Place(GetBelongUnitPos() - back, forward, scale);
}

// Fills the axes, centre, corners and radius that the tests read. `worldSize` must already be set,
// and `translation` already includes any sweep shift.
void CollisionBox::Place(const VInt3& translation, const VInt3& forward, const VInt3& scale)
{
    // The up axis stays world up whatever the owner's tilt; the tests use the axes as they are.
    worldAxis[2] = forward;
    // Uses the forward axis just stored, so the two assignments can't be swapped.
    worldAxis[0] = VInt3::Cross(worldAxis[1], worldAxis[2]);
    worldPos = IntMath::Transform(localPos, worldAxis[0], worldAxis[1], worldAxis[2], translation, scale);

    const VInt3 half = worldSize / 2.0f;
    const std::int32_t a = half.x;
    const std::int32_t b = half.y;
    const std::int32_t c = half.z;
    // Lower face, then upper face, each (-x,-z), (+x,-z), (+x,+z), (-x,+z).
    const std::array<VInt3, 8> corners{VInt3(-a, -b, -c), VInt3(a, -b, -c), VInt3(a, -b, c), VInt3(-a, -b, c),
                                       VInt3(-a, b, -c),  VInt3(a, b, -c),  VInt3(a, b, c),  VInt3(-a, b, c)};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        worldVertexs[i] = IntMath::Transform(corners[i] + localPos, forward, translation, scale);
    }
    // The largest half size, sweep included: a box 200 by 200 by 1000 gets a radius of 500.
    worldRadius = GUtility::Max(a, b, c);
    dirty = false;
}

void CollisionBox::GetAllVertexsProjection(const CollisionBox& box, const VInt3& axis, std::int32_t& min,
                                           std::int32_t& max)
{
    // Both bounds start from a real corner instead of 0. Otherwise a box lying wholly on one side
    // of the origin would get an interval stretched to 0.
    min = VInt3::Dot(axis, box.worldVertexs[0]) / Unit;
    max = min;
    for (std::size_t i = 1; i < box.worldVertexs.size(); ++i) {
        const std::int32_t p = VInt3::Dot(axis, box.worldVertexs[i]) / Unit;
        if (p < min) {
            min = p;
        }
        if (p > max) {
            max = p;
        }
    }
}

bool CollisionBox::IntersectsBox(CollisionBox* other)
{
    return OBB(*this, *other);
}

bool CollisionBox::OBB(CollisionBox& a, CollisionBox& b)
{
    // Both boxes must be placed before the distance check, which already reads their world centres
    // and radii.
    a.ConditionalUpdateShape();
    b.ConditionalUpdateShape();
    // The broad phase compares the largest half sizes, not the half diagonals: stored tuning relies on it.
    if ((a.worldPos - b.worldPos).sqrMagnitudeLong() > SquaredSum(a.worldRadius, b.worldRadius)) {
        return false;
    }
    // Three axes from each box and nine cross products make fifteen. The face axes come first, so
    // a pair they separate leaves the loop early.
    std::array<VInt3, 15> axes{};
    std::size_t count = 0;
    for (const VInt3& axis : a.worldAxis) {
        axes[count++] = axis;
    }
    for (const VInt3& axis : b.worldAxis) {
        axes[count++] = axis;
    }
    for (const VInt3& mine : a.worldAxis) {
        for (const VInt3& theirs : b.worldAxis) {
            // Parallel axes give the zero vector, which projects every corner to 0 and never separates.
            VInt3 cross = VInt3::Cross(mine, theirs);
            // Brings the cross product to length 1000, the scale that the division in
            // `GetAllVertexsProjection` expects.
            cross.NormalizeTo(Unit);
            axes[count++] = cross;
        }
    }
    for (const VInt3& axis : axes) {
        std::int32_t minA = 0;
        std::int32_t maxA = 0;
        std::int32_t minB = 0;
        std::int32_t maxB = 0;
        GetAllVertexsProjection(a, axis, minA, maxA);
        GetAllVertexsProjection(b, axis, minB, maxB);
        // One axis with a gap proves the boxes apart. The comparison is strict, so intervals that
        // merely touch, such as 0..500 and 500..900, do not separate and count towards a hit.
        if (maxA < minB || maxB < minA) {
            return false;
        }
    }
    return true;
}

// Finds the point of the box nearest to the sphere's centre and compares its distance with the
// sphere's radius. The broad phase above that step uses the box's largest half size.
bool CollisionBox::IntersectsSphere(CollisionSphere* other)
{
    ConditionalUpdateShape();
    other->ConditionalUpdateShape();
    if ((worldPos - other->worldPos).sqrMagnitudeLong() > SquaredSum(worldRadius, other->worldRadius)) {
        return false;
    }
    const VInt3 offset = other->worldPos - worldPos;
    // Half sizes in millionths, to match dot products with axes of length 1000.
    const VInt3 half = (worldSize * Unit) / 2.0f;
    const std::array<std::int32_t, 3> halves{half.x, half.y, half.z};
    VInt3 closest = worldPos;
    for (std::size_t k = 0; k < worldAxis.size(); ++k) {
        // Clamping keeps the point inside the box along this axis. A centre 700 out along an axis
        // with half size 500 gives 700000, cut to 500000, and an axis component of 1000 then moves
        // the point by 1000 * 500000 / 1000000 = 500.
        const std::int64_t t = IntMath::Clamp(VInt3::Dot(offset, worldAxis[k]), -halves[k], halves[k]);
        const VInt3& axis = worldAxis[k];
        closest = closest + VInt3(static_cast<std::int32_t>(IntMath::Divide(axis.x * t, AxisSquared)),
                                  static_cast<std::int32_t>(IntMath::Divide(axis.y * t, AxisSquared)),
                                  static_cast<std::int32_t>(IntMath::Divide(axis.z * t, AxisSquared)));
    }
    const std::int64_t radius = other->worldRadius;
    // Touching counts as a hit. The radius is widened to 64 bits so that its square is not limited
    // to 32.
    return (other->worldPos - closest).sqrMagnitudeLong() <= radius * radius;
}

// --- CollisionSphere ---

CollisionSphere::CollisionSphere(Bullet* bullet, std::int32_t centerX, std::int32_t centerY, std::int32_t centerZ,
                                 std::int32_t radius)
    : CollisionShape(bullet), localPos(centerX, centerY, centerZ), localRadius(radius)
{
    shapeType = ShapeType::sphere;
}

CollisionSphere::CollisionSphere(BaseActor* actor, std::int32_t centerX, std::int32_t centerY, std::int32_t centerZ,
                                 std::int32_t radius)
    : CollisionShape(actor), localPos(centerX, centerY, centerZ), localRadius(radius)
{
    shapeType = ShapeType::sphere;
}

// Only the x scale affects the radius: 300 under a scale of (2000, 1000, 1000) becomes 600. The
// centre offset is transformed with the full scale.
void CollisionSphere::UpdateShape()
{
    const VInt3 scale = GetBelongUnitScale();
    worldPos = IntMath::Transform(localPos, GetBelongUnitForward(), GetBelongUnitPos(), scale);
    worldRadius = Scaled(localRadius, scale.x);
    dirty = false;
}

bool CollisionSphere::IntersectsBox(CollisionBox* other)
{
    // Handing over to the box keeps one box-sphere algorithm, so the answer is the same whichever
    // shape is asked.
    return other->IntersectsSphere(this);
}

bool CollisionSphere::IntersectsSphere(CollisionSphere* other)
{
    ConditionalUpdateShape();
    other->ConditionalUpdateShape();
    // Equality is a hit: radii 300 and 200 meet at a centre distance of exactly 500.
    return (worldPos - other->worldPos).sqrMagnitudeLong() <= SquaredSum(worldRadius, other->worldRadius);
}
