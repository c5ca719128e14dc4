#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the effect components with their stored fields, so that effect templates can carry them.
void RegisterEffectTypes(Engine::TypeRegistry& types);
