#pragma once

namespace Engine {

class TypeRegistry;

/// Describes the render components and their stored fields, so that prefabs and clones carry them.
void RegisterRenderTypes(TypeRegistry& types);

} // namespace Engine
