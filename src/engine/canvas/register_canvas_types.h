#pragma once

namespace Engine {

class TypeRegistry;

/// Describes the canvas components, their stored fields and enumerations.
void RegisterCanvasTypes(TypeRegistry& types);

} // namespace Engine
