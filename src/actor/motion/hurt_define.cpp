#include "actor/motion/hurt_define.h"

#include "actor/base_actor.h"

void HurtDefine::InitCollisionBox(std::int32_t sizeX, std::int32_t sizeY, std::int32_t sizeZ, std::int32_t centerX,
                                  std::int32_t centerY, std::int32_t centerZ)
{
    hurtShape = HurtShape{HurtShape::Kind::Box, {sizeX, sizeY, sizeZ}, {centerX, centerY, centerZ}, 0};
    CollisionBox box(_owner, sizeX, sizeY, sizeZ, centerX, centerY, centerZ);
    // Every status change makes its boxes again: a shape of the same kind is overwritten where it is, so that the
    // change allocates nothing.
    if (collisionShape != nullptr && collisionShape->shapeType == CollisionShape::ShapeType::box) {
        *static_cast<CollisionBox*>(collisionShape.get()) = box;
    } else {
        collisionShape = std::make_unique<CollisionBox>(box);
    }
}

void HurtDefine::InitCollisionSphere(std::int32_t centerX, std::int32_t centerY, std::int32_t centerZ,
                                     std::int32_t radius)
{
    hurtShape = HurtShape{HurtShape::Kind::Sphere, {}, {centerX, centerY, centerZ}, radius};
    CollisionSphere sphere(_owner, centerX, centerY, centerZ, radius);
    if (collisionShape != nullptr && collisionShape->shapeType == CollisionShape::ShapeType::sphere) {
        *static_cast<CollisionSphere*>(collisionShape.get()) = sphere;
    } else {
        collisionShape = std::make_unique<CollisionSphere>(sphere);
    }
}

VInt3 HurtDefine::Position() const
{
    if (collisionShape != nullptr) {
        collisionShape->ConditionalUpdateShape();
        return collisionShape->worldPos;
    }
    return _owner != nullptr ? _owner->Position() : VInt3::zero;
}
