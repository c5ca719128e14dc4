#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the node and variable classes of the JSON tree engine, so that tree files can name them.
void RegisterBehaviourTreeTypes(Engine::TypeRegistry& types);
