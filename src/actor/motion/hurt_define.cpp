#include "actor/motion/hurt_define.h"

#include "actor/base_actor.h"

void HurtDefine::InitCollisionBox(std::int32_t sizeX, std::int32_t sizeY, std::int32_t sizeZ, std::int32_t centerX,
                                  std::int32_t centerY, std::int32_t centerZ)
{
    hurtShape = HurtShape{HurtShape::Kind::Box, {sizeX, sizeY, sizeZ}, {centerX, centerY, centerZ}, 0};
    collisionShape = std::make_unique<CollisionBox>(_owner, sizeX, sizeY, sizeZ, centerX, centerY, centerZ);
}

void HurtDefine::InitCollisionSphere(std::int32_t centerX, std::int32_t centerY, std::int32_t centerZ,
                                     std::int32_t radius)
{
    hurtShape = HurtShape{HurtShape::Kind::Sphere, {}, {centerX, centerY, centerZ}, radius};
    collisionShape = std::make_unique<CollisionSphere>(_owner, centerX, centerY, centerZ, radius);
}

VInt3 HurtDefine::Position() const
{
    if (collisionShape != nullptr) {
        collisionShape->ConditionalUpdateShape();
        return collisionShape->worldPos;
    }
    return _owner != nullptr ? _owner->Position() : VInt3::zero;
}
