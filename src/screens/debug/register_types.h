#pragma once

namespace Engine {
class TypeRegistry;
}

/// The debug overlays, the debug server selection screen and the test components.
void RegisterDebugScreenTypes(Engine::TypeRegistry& types);
