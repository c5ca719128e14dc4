#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the map-event nodes, so that map-event trees can name them.
void RegisterMapEventNodeTypes(Engine::TypeRegistry& types);
