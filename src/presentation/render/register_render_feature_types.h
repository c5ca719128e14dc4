#pragma once

namespace Engine {
class TypeRegistry;
}

/// The render features' components and their stored fields.
void RegisterRenderFeatureTypes(Engine::TypeRegistry& types);
