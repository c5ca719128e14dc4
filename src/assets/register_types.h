#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Hearth::AssetManager {

/// Describes the asset layer's components (material restore) so that templates can carry them, and the asset
/// manager and version record as the script module calls them.
void RegisterTypes(Engine::TypeRegistry& types);

} // namespace Hearth::AssetManager
