#include "presentation/audio/register_audio_types.h"

#include "engine/base/type_registry.h"
#include "presentation/audio/audio_player.h"
#include "presentation/audio/sound_loop_controller.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/audio/sound_player.h"

void RegisterSoundTypes(Engine::TypeRegistry& types)
{
    types.Add<SoundManager, Engine::Component>("SoundManager");
    types.Add<AudioPlayer, Engine::Component>("AudioPlayer");
    types.Add<SoundPlayer, Engine::Component>("SoundPlayer")
        .Field("type", &SoundPlayer::type)
        .Field("style", &SoundPlayer::style)
        .Field("trigger", &SoundPlayer::trigger)
        .Field("mBGMVolume", &SoundPlayer::mBGMVolume)
        .Field("mFadeOutTargeVolume", &SoundPlayer::mFadeOutTargeVolume)
        .Field("mFadeInStartVolume", &SoundPlayer::mFadeInStartVolume)
        .Field("mLoopSpanWaitTime", &SoundPlayer::mLoopSpanWaitTime)
        .Field("mFadeInTime", &SoundPlayer::mFadeInTime)
        .Field("mFadeOutTime", &SoundPlayer::mFadeOutTime)
        .Property("assetID", &SoundPlayer::AssetID, &SoundPlayer::SetAssetID)
        .Property("PlaySound", &SoundPlayer::PlaySound, &SoundPlayer::SetPlaySound)
        .Method("Play", &SoundPlayer::Play);
    types.Add<SoundLoopController, Engine::Component>("SoundLoopController")
        .Field("soundAssetID", &SoundLoopController::soundAssetID)
        .Field("sound3D", &SoundLoopController::sound3D)
        .Method("Play", &SoundLoopController::Play)
        .Method("PlayFadeIn", &SoundLoopController::PlayFadeIn)
        .Method("FadeOutStop", &SoundLoopController::FadeOutStop);
}
