#pragma once

namespace Engine {

class TypeRegistry;

/// Describes the audio source and listener to the type registry.
void RegisterAudioTypes(TypeRegistry& types);

} // namespace Engine
