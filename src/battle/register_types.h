#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the battle's scene components and what the hot-fix module reads of the running stage.
void RegisterBattleTypes(Engine::TypeRegistry& types);
