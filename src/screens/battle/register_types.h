#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the battle HUD's screens and components.
void RegisterBattleScreenTypes(Engine::TypeRegistry& types);
