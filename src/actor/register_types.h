#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the actor components, so that scene data and creation by name can use them.
void RegisterActorTypes(Engine::TypeRegistry& types);
