#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the sound manager and its players, so that scenes can find them by type.
void RegisterSoundTypes(Engine::TypeRegistry& types);
