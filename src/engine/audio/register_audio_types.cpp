/*
 * Describes the sound components and their roll-off enumeration to the type registry under text
 * names, with each source property given as a getter and setter pair, so a write goes through the
 * setter and not straight into the field.
 */
#include "engine/audio/register_audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/base/type_registry.h"

namespace Engine {

void RegisterAudioTypes(TypeRegistry& types)
{
    types.AddEnum<AudioRolloffMode>("AudioRolloffMode")
        .Value("Logarithmic", AudioRolloffMode::Logarithmic)
        .Value("Linear", AudioRolloffMode::Linear);
    // The clip, output group and play position are not among these properties.
    types.Add<AudioSource, Component>("AudioSource")
        .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch)
        .Property("loop", &AudioSource::Loop, &AudioSource::SetLoop)
        .Property("mute", &AudioSource::Mute, &AudioSource::SetMute)
        .Property("playOnAwake", &AudioSource::PlayOnAwake, &AudioSource::SetPlayOnAwake)
        .Property("spatialBlend", &AudioSource::SpatialBlend, &AudioSource::SetSpatialBlend)
        .Property("minDistance", &AudioSource::MinDistance, &AudioSource::SetMinDistance)
        .Property("maxDistance", &AudioSource::MaxDistance, &AudioSource::SetMaxDistance)
        .Property("rolloffMode", &AudioSource::RolloffMode, &AudioSource::SetRolloffMode);
    // No properties: a listener's place comes from its node.
    types.Add<AudioListener, Component>("AudioListener");
}

} // namespace Engine
