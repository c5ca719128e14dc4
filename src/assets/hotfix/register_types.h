#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the hot-fix host's types (the jump codes and the event bus that scripts hear and raise) and the game
/// bases that script classes may extend.
void RegisterHotfixTypes(Engine::TypeRegistry& types);
