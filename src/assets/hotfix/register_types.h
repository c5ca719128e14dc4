#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the hot-fix host's types (the jump codes and the jump bridge that the module calls).
void RegisterHotfixTypes(Engine::TypeRegistry& types);
