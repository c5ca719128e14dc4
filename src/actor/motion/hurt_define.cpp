#include "actor/motion/hurt_define.h"

void HurtDefine::InitCollisionBox(std::int32_t sizeX, std::int32_t sizeY, std::int32_t sizeZ, std::int32_t centerX,
                                  std::int32_t centerY, std::int32_t centerZ)
{
    hurtShape = HurtShape{HurtShape::Kind::Box, {sizeX, sizeY, sizeZ}, {centerX, centerY, centerZ}, 0};
}

void HurtDefine::InitCollisionSphere(std::int32_t centerX, std::int32_t centerY, std::int32_t centerZ,
                                     std::int32_t radius)
{
    hurtShape = HurtShape{HurtShape::Kind::Sphere, {}, {centerX, centerY, centerZ}, radius};
}
