#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the animation component types.
void RegisterAnimationTypes(TypeRegistry& types);

} // namespace Engine
