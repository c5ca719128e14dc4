#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the AI node classes, so that AI tree files can name them.
void RegisterAINodeTypes(Engine::TypeRegistry& types);
