#pragma once

namespace Engine {
class TypeRegistry;
}

/// The stage list screen and its entries.
void RegisterStageScreenTypes(Engine::TypeRegistry& types);
