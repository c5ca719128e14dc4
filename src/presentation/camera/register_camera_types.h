#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the camera rigs, so that camera templates can carry them.
void RegisterCameraTypes(Engine::TypeRegistry& types);
