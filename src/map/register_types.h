#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the map's screens, so that their templates can name them.
void RegisterMapTypes(Engine::TypeRegistry& types);
