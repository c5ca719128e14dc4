/*
 * Keeps one box or sphere per hurt part, reusing the held object when the kind stays the same, and
 * answers position queries from that shape or else from the owner.
 */
#include "actor/motion/hurt_define.h"

#include "actor/base_actor.h"

void HurtDefine::InitCollisionBox(std::int32_t sizeX, std::int32_t sizeY, std::int32_t sizeZ, std::int32_t centerX,
                                  std::int32_t centerY, std::int32_t centerZ)
{
    CollisionBox box(_owner, sizeX, sizeY, sizeZ, centerX, centerY, centerZ);
    // Every status change makes its boxes again: a shape of the same kind is overwritten where it is, so that the
    // change allocates nothing.
    if (hurtShape != nullptr && hurtShape->shapeType == CollisionShape::ShapeType::box) {
        *static_cast<CollisionBox*>(hurtShape.get()) = box;
    } else {
        hurtShape = std::make_unique<CollisionBox>(box);
    }
}

void HurtDefine::InitCollisionSphere(std::int32_t centerX, std::int32_t centerY, std::int32_t centerZ,
                                     std::int32_t radius)
{
    CollisionSphere sphere(_owner, centerX, centerY, centerZ, radius);
    // The kind is tested before the static_cast: a held box must be replaced by a new object,
    // since assigning a sphere through it would be undefined.
    if (hurtShape != nullptr && hurtShape->shapeType == CollisionShape::ShapeType::sphere) {
        *static_cast<CollisionSphere*>(hurtShape.get()) = sphere;
    } else {
        hurtShape = std::make_unique<CollisionSphere>(sphere);
    }
}

VInt3 HurtDefine::Position() const
{
    if (hurtShape != nullptr) {
        // The shape is brought up to date first, because worldPos may still hold an earlier
        // placement.
        hurtShape->ConditionalUpdateShape();
        return hurtShape->worldPos;
    }
    return _owner != nullptr ? _owner->Position() : VInt3::zero;
}
