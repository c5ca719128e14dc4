#pragma once

namespace Engine {

class TypeRegistry;

/// Describes the scene layer's component types (the component base, cameras, rectangles) and its enumerations.
void RegisterSceneTypes(TypeRegistry& types);

} // namespace Engine
