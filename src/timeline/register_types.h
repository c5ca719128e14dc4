#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the cut-scene's binding marker, track base and bind type.
void RegisterStoryTimelineTypes(Engine::TypeRegistry& types);
