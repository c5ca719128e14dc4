#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the motion components (the character motor and the hurt shapes).
void RegisterMotionTypes(Engine::TypeRegistry& types);
