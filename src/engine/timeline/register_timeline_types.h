#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the timeline's asset, track, clip and director types.
void RegisterTimelineTypes(TypeRegistry& types);

} // namespace Engine
