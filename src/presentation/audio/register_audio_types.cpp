/*
 * Binds the sound system to the type registry under string names. The free functions forward to
 * the sound manager's single instance, fetched anew on each call, so registration itself does not
 * need a live manager. They take plain values only: follow targets, sound types and callbacks are
 * left at the manager's defaults, and a returned controller is dropped. `RegisterSoundTypes` then
 * ties these functions and the members of the component types to their names.
 */
#include "presentation/audio/register_audio_types.h"

#include "engine/base/type_registry.h"
#include "presentation/audio/audio_player.h"
#include "presentation/audio/sound_loop_controller.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/audio/sound_param_data.h"
#include "presentation/audio/sound_player.h"

namespace {

// The module plays sounds through the one sound manager; a request travels as a table of `SoundParamData`'s
// fields ({AssetID = 7, IsLoop = true}).

void PlaySE(SoundParamData param)
{
    // The controller is dropped, so a caller here cannot stop this one sound later. A second
    // request for the same asset before the manager's next update stays silent.
    SoundManager::Instance().PlaySE(param);
}

/// A looping effect; `StopAllSE` or `StopAllSound` ends it.
void PlayLoopSE(SoundParamData param)
{
    SoundManager::Instance().PlayLoopSE(param);
}

// `fadeOutTime` shapes the music only; effects fade over a fixed half second, and the music's
// mixer limit returns to the player's setting.
void StopAllSound(float fadeOutTime)
{
    SoundManager::Instance().StopAllSound(fadeOutTime);
}

void PauseAllSound()
{
    SoundManager::Instance().PauseAllSound();
}

void UnPauseAllSound()
{
    SoundManager::Instance().UnPauseAllSound();
}

// `value` is linear, clamped to 0..1 and turned into decibels by the manager; a `fadeTime` of 0 or
// less applies it at once.
void SetMaxMixerBGMVolume(float value, float fadeTime)
{
    SoundManager::Instance().SetMaxMixerBGMVolume(value, fadeTime);
}

void SetMaxMixerSEVolume(float value, float fadeTime)
{
    SoundManager::Instance().SetMaxMixerSEVolume(value, fadeTime);
}

bool IsInit()
{
    return SoundManager::Instance().IsInit();
}

// Asking for the track the music processor already holds does nothing unless the record sets
// `IsForecePlayIfSame`.
void PlayBGM(SoundParamData param, float preBGMFadeOutTime)
{
    SoundManager::Instance().PlayBGM(param, preBGMFadeOutTime);
}

// The click is only queued here and sounds in the manager's next update, where a specific click
// can silence the common ones.
void PlayClickSound(int assetId, bool isCommonClick)
{
    SoundManager::Instance().PlayClickSound(assetId, isCommonClick);
}

void StopBGM(float fadeOutTime)
{
    SoundManager::Instance().StopBGM(fadeOutTime);
}

void StopAllSE(float fadeTime)
{
    SoundManager::Instance().StopAllSE(fadeTime);
}

void MuteBGM(bool mute)
{
    SoundManager::Instance().MuteBGM(mute);
}

void MuteSE(bool mute)
{
    SoundManager::Instance().MuteSE(mute);
}

} // namespace

void RegisterSoundTypes(Engine::TypeRegistry& types)
{
    // A `Property` goes through its getter and setter, a `Field` reads and writes the member
    // directly. The names are the keys of the request table, so renaming one breaks the tables
    // that use it.
    types.Add<SoundParamData>("SoundParamData")
        .Property("AssetID", &SoundParamData::AssetID, &SoundParamData::SetAssetID)
        .Property("IsLoop", &SoundParamData::IsLoop, &SoundParamData::SetIsLoop)
        .Property("PlayStartTime", &SoundParamData::PlayStartTime, &SoundParamData::SetPlayStartTime)
        .Property("PlayEndTime", &SoundParamData::PlayEndTime, &SoundParamData::SetPlayEndTime)
        .Field("CurrentVolume", &SoundParamData::CurrentVolume)
        .Field("FadeInDuration", &SoundParamData::FadeInDuration)
        .Property("FadeInStartVolume", &SoundParamData::FadeInStartVolume, &SoundParamData::SetFadeInStartVolume)
        .Field("FadeOutDuration", &SoundParamData::FadeOutDuration)
        .Property("FadeOutEndVolume", &SoundParamData::FadeOutEndVolume, &SoundParamData::SetFadeOutEndVolume)
        .Property("IsForecePlayIfSame", &SoundParamData::IsForecePlayIfSame, &SoundParamData::SetIsForecePlayIfSame)
        .Field("LoopIntervalTime", &SoundParamData::LoopIntervalTime);
    // The two record makers are bound directly because they are static and take no arguments. The
    // others go through the functions above: a member function's pointer carries no default
    // arguments, so binding it directly would make callers supply them all.
    types.Add<SoundManager, Engine::Component>("SoundManager")
        .SingletonAccessor("Instance")
        .StaticMethod("SingleSoundParamData", &SoundManager::SingleSoundParamData)
        .StaticMethod("LoopSoundParam", &SoundManager::LoopSoundParam)
        .StaticMethod("PlaySE", &PlaySE)
        .StaticMethod("PlayBGM", &PlayBGM)
        .StaticMethod("PlayClickSound", &PlayClickSound)
        .StaticMethod("StopBGM", &StopBGM)
        .StaticMethod("StopAllSE", &StopAllSE)
        .StaticMethod("MuteBGM", &MuteBGM)
        .StaticMethod("MuteSE", &MuteSE)
        .StaticMethod("PlayLoopSE", &PlayLoopSE)
        .StaticMethod("StopAllSound", &StopAllSound)
        .StaticMethod("PauseAllSound", &PauseAllSound)
        .StaticMethod("UnPauseAllSound", &UnPauseAllSound)
        .StaticMethod("SetMaxMixerBGMVolume", &SetMaxMixerBGMVolume)
        .StaticMethod("SetMaxMixerSEVolume", &SetMaxMixerSEVolume)
        .StaticMethod("IsInit", &IsInit);
    // No member is registered, so the type can be found by name but not driven through the
    // registry.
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
    // `Play` takes a volume, `PlayFadeIn` a volume and a time, `FadeOutStop` a time; the fades
    // need the component's own update to end the sound.
    types.Add<SoundLoopController, Engine::Component>("SoundLoopController")
        .Field("soundAssetID", &SoundLoopController::soundAssetID)
        .Field("sound3D", &SoundLoopController::sound3D)
        .Method("Play", &SoundLoopController::Play)
        .Method("PlayFadeIn", &SoundLoopController::PlayFadeIn)
        .Method("FadeOutStop", &SoundLoopController::FadeOutStop);
}
