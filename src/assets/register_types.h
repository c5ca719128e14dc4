#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Hearth::AssetManager {

/// Describes the asset layer's components (material restore) so that templates can carry them.
void RegisterTypes(Engine::TypeRegistry& types);

} // namespace Hearth::AssetManager
