#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the guide screen and adds the guide's action and condition nodes to the XML tree factory.
void RegisterGuideTypes(Engine::TypeRegistry& types);
