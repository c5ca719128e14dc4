#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes what scripts may call of the network client: the login operations that script screens use.
void RegisterNetTypes(Engine::TypeRegistry& types);
