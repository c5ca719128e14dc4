#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the cut-scene track and clip kinds, and the components they drive, by the names cut-scene files use.
void RegisterTimelineTrackTypes(Engine::TypeRegistry& types);
