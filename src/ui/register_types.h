#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the screen framework's components, records, enumerations and screen classes, and lets script classes
/// extend "UIHandler".
void RegisterUITypes(Engine::TypeRegistry& types);
