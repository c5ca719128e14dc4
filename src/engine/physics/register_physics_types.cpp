/*
 * Describes the physics components to the type registry by name, base type and accessor pairs,
 * with `Collider` added ahead of the types that name it as their base. Properties are bound to
 * getters and setters rather than to fields, so a value written through them gets the same
 * treatment as one set from code.
 */
#include "engine/physics/register_physics_types.h"

#include "engine/base/type_registry.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace Engine {

void RegisterPhysicsTypes(TypeRegistry& types)
{
    types.Add<Collider, Component>("Collider")
        .Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger)
        .Property("center", &Collider::Center, &Collider::SetCenter);
    // The derived colliders list only what they add; `isTrigger` and `center` are described once,
    // on `Collider`.
    types.Add<BoxCollider, Collider>("BoxCollider").Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
    types.Add<SphereCollider, Collider>("SphereCollider")
        .Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
    types.Add<CapsuleCollider, Collider>("CapsuleCollider")
        .Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
    // Added without properties of its own, so this description carries no mesh.
    types.Add<MeshCollider, Collider>("MeshCollider");
    types.AddEnum<ForceMode>("ForceMode")
        .Value("Force", ForceMode::Force)
        .Value("Acceleration", ForceMode::Acceleration)
        .Value("Impulse", ForceMode::Impulse)
        .Value("VelocityChange", ForceMode::VelocityChange);
    // Setting these on a live body has effects: a mass of 0 is stored as 1e-7, and both mass and a
    // changed `isKinematic` rebuild the body. Velocities are left out, so only settings are
    // described.
    types.Add<Rigidbody, Component>("Rigidbody")
        .Property("mass", &Rigidbody::Mass, &Rigidbody::SetMass)
        .Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic)
        .Property("useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity)
        .Property("drag", &Rigidbody::Drag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::AngularDrag, &Rigidbody::SetAngularDrag);
    // Its base is `Collider`, not `Rigidbody`, so no mass or drag applies to it.
    types.Add<CharacterController, Collider>("CharacterController")
        .Property("radius", &CharacterController::Radius, &CharacterController::SetRadius)
        .Property("height", &CharacterController::Height, &CharacterController::SetHeight)
        .Property("slopeLimit", &CharacterController::SlopeLimit, &CharacterController::SetSlopeLimit)
        .Property("stepOffset", &CharacterController::StepOffset, &CharacterController::SetStepOffset)
        .Property("skinWidth", &CharacterController::SkinWidth, &CharacterController::SetSkinWidth);
}

} // namespace Engine
