#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the game's widget components and their stored fields.
void RegisterWidgetTypes(Engine::TypeRegistry& types);
