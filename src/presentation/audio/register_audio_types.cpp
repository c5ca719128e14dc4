#include "presentation/audio/register_audio_types.h"

#include "engine/base/type_registry.h"
#include "presentation/audio/audio_player.h"
#include "presentation/audio/sound_manager.h"

void RegisterSoundTypes(Engine::TypeRegistry& types)
{
    types.Add<SoundManager, Engine::Component>("SoundManager");
    types.Add<AudioPlayer, Engine::Component>("AudioPlayer");
}
