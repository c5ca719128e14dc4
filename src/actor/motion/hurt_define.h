#pragma once

#include "core/math/vint3.h"
#include "emitter/collision/collision_shape.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

class BaseActor;

/// One hurt shape of an actor's body: bullets and hit checks test it while it is valid, as a hit on its index.
class HurtDefine : public Engine::Component {
public:
    void Init(BaseActor* owner) { _owner = owner; }

    BaseActor* OwnerActor() const { return _owner; }

    void SetHurtDefineId(std::int32_t value) { id = value; }

    std::int32_t GetHurtDefineId() const { return id; }

    void SetHurtDefineIndex(std::int32_t value) { index = value; }

    std::int32_t GetHurtDefineIndex() const { return index; }

    /// A box of `size` centred at `center` (thousandths, relative to the owner).
    void InitCollisionBox(std::int32_t sizeX, std::int32_t sizeY, std::int32_t sizeZ, std::int32_t centerX,
                          std::int32_t centerY, std::int32_t centerZ);
    void InitCollisionSphere(std::int32_t centerX, std::int32_t centerY, std::int32_t centerZ, std::int32_t radius);

    /// Drops the shape; a hurt box of an unknown kind has none.
    void ClearCollisionShape() { hurtShape.reset(); }

    /// A broken part stays in the list but bullets pass it by.
    void PartBroken() { valid = false; }

    /// The shape's world centre, placed for the current emitter update; the owner's position without a shape; the
    /// origin without an owner.
    VInt3 Position() const;

    BaseActor* _owner = nullptr;
    std::int32_t index = 0;
    std::int32_t id = 0;
    /// False once the body part is broken.
    bool valid = true;
    /// The frame's centre as read, in hundredths.
    glm::vec3 offect{0.0f};
    /// The box or sphere bullets test, owned by the owner actor and placed from it.
    std::unique_ptr<CollisionShape> hurtShape;
};
