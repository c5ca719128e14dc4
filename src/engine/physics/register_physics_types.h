#pragma once

namespace Engine {

class TypeRegistry;

/// Describes the colliders, bodies and the character controller to the type registry.
void RegisterPhysicsTypes(TypeRegistry& types);

} // namespace Engine
