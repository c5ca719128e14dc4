#pragma once

namespace Engine {
class TypeRegistry;
}

/// The language manager's calls that the script module makes by name.
void RegisterLanguageTypes(Engine::TypeRegistry& types);
