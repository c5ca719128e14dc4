#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the hot-fix host's types (the jump codes, the jump bridge that the module calls, the event bus that
/// scripts hear and raise) and the game bases that script classes may extend.
void RegisterHotfixTypes(Engine::TypeRegistry& types);
