#pragma once

namespace Engine {
class TypeRegistry;
}

/// The game's concrete screens, by the handler names their templates give.
void RegisterScreenTypes(Engine::TypeRegistry& types);
