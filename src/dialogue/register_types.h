#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the dialogue screen and the role controller component.
void RegisterDialogueTypes(Engine::TypeRegistry& types);
