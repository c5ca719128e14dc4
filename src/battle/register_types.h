#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the battle's scene components.
void RegisterBattleTypes(Engine::TypeRegistry& types);
