#pragma once

namespace Engine {
class TypeRegistry;
}

/// The barrage of players' comments over cut-scenes.
void RegisterBarrageScreenTypes(Engine::TypeRegistry& types);
