#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Skyvault {

/// Describes every type the game reads by name, the scene layer's and the game's; those described already are
/// left alone. Also installs what the core leaves to the application (`RegisterCoreWiring`).
void RegisterTypes(Engine::TypeRegistry& types);

/// The game's own types alone, for a registry that already holds the scene layer's.
void RegisterGameTypes(Engine::TypeRegistry& types);

} // namespace Skyvault
