#pragma once

#include "core/math/vint3.h"

#include <array>
#include <cstdint>

class BaseActor;
class Bullet;
class CollisionBox;
class CollisionSphere;

/// A fixed-point oriented box or sphere described in its owner's frame (a bullet or an actor) and placed in the world
/// from the owner's position, facing and scale, at most once per emitter update, the first time it is used. All
/// arithmetic is integer, so a hit happens the same way on every device. The owner is held by plain pointer: a shape
/// never outlives its owner in use.
class CollisionShape {
public:
    enum class BelongType : std::int32_t { none = 0, bullet = 1, wUnit = 2 };
    enum class ShapeType : std::int32_t { none = 0, box = 1, sphere = 2 };

    virtual ~CollisionShape() = default;

    /// Tests against a box or a sphere; false for none. Another shape type logs and gives false.
    bool Intersects(CollisionShape* other);

    virtual bool IntersectsBox(CollisionBox* other) = 0;
    virtual bool IntersectsSphere(CollisionSphere* other) = 0;
    virtual void UpdateShape() = 0;
    /// The placement of a swept shape that moved `moveDistance` this update; only boxes sweep.
    virtual void UpdateShape(std::int32_t moveDistance) = 0;

    /// Places the shape unless it was placed in the current emitter update already.
    void ConditionalUpdateShape();

    /// The owner's position, or the origin without an owner.
    VInt3 GetBelongUnitPos() const;
    /// The owner's facing, or `VInt3::forward` without an owner.
    VInt3 GetBelongUnitForward() const;
    /// An actor's model scale; (1000,1000,1000) for a bullet or no owner.
    VInt3 GetBelongUnitScale() const;

    BelongType belongType = BelongType::none;
    Bullet* belongBullet = nullptr;
    BaseActor* belongActor = nullptr;
    ShapeType shapeType = ShapeType::none;
    std::int32_t updateLogicFrame = -1;
    VInt3 worldPos;
    bool dirty = true;

protected:
    CollisionShape() = default;
    explicit CollisionShape(Bullet* bullet);
    explicit CollisionShape(BaseActor* actor);
};

/// An oriented box: full edge lengths along the owner's right, up and forward axes. A bullet's box is swept backwards
/// along its flight by the distance moved in the update, so that a fast bullet cannot pass through a target.
class CollisionBox : public CollisionShape {
public:
    CollisionBox(Bullet* bullet, std::int32_t sizeX, std::int32_t sizeY, std::int32_t sizeZ, std::int32_t centerX,
                 std::int32_t centerY, std::int32_t centerZ);
    CollisionBox(BaseActor* actor, std::int32_t sizeX, std::int32_t sizeY, std::int32_t sizeZ, std::int32_t centerX,
                 std::int32_t centerY, std::int32_t centerZ);

    /// `OBB` with this box first.
    bool IntersectsBox(CollisionBox* other) override;
    bool IntersectsSphere(CollisionSphere* other) override;
    void UpdateShape() override;
    void UpdateShape(std::int32_t moveDistance) override;

    /// The separating-axis test over fifteen axes, after a broad phase on the largest half sizes; `a` is placed
    /// before `b`.
    static bool OBB(CollisionBox& a, CollisionBox& b);

    /// The interval of the box's corners projected on `axis`, in thousandths (dot product over 1000, truncated).
    static void GetAllVertexsProjection(const CollisionBox& box, const VInt3& axis, std::int32_t& min,
                                        std::int32_t& max);

    VInt3 localSize;
    VInt3 localPos;
    VInt3 worldSize;
    std::array<VInt3, 3> worldAxis{VInt3::right, VInt3::up, VInt3::forward};
    std::array<VInt3, 8> worldVertexs{};
    std::int32_t worldRadius = 0;

private:
    void Place(const VInt3& translation, const VInt3& forward, const VInt3& scale);
};

/// A sphere around a centre offset in the owner's frame.
class CollisionSphere : public CollisionShape {
public:
    CollisionSphere(Bullet* bullet, std::int32_t centerX, std::int32_t centerY, std::int32_t centerZ,
                    std::int32_t radius);
    CollisionSphere(BaseActor* actor, std::int32_t centerX, std::int32_t centerY, std::int32_t centerZ,
                    std::int32_t radius);

    bool IntersectsBox(CollisionBox* other) override;
    bool IntersectsSphere(CollisionSphere* other) override;
    void UpdateShape() override;

    void UpdateShape(std::int32_t) override {}

    VInt3 localPos;
    std::int32_t localRadius = 0;
    std::int32_t worldRadius = 0;
};
