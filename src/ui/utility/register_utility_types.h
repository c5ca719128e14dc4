#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the UI utilities' components (models in screens, tab buttons, typewriter, rich-text alpha), the
/// fade, mask and curtain screens, and the message manager's script calls.
void RegisterUIUtilityTypes(Engine::TypeRegistry& types);
