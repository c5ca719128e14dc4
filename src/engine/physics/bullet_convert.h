#pragma once

// Conversions between glm and Bullet for the physics sources; the Bullet types stay declared only.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class btQuaternion;
class btVector3;

namespace Engine::PhysicsConvert {

btVector3 ToBullet(const glm::vec3& v);
btQuaternion ToBullet(const glm::quat& q);
glm::vec3 ToGlm(const btVector3& v);
glm::quat ToGlm(const btQuaternion& q);

} // namespace Engine::PhysicsConvert
