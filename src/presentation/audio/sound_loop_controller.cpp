/*
 * Starts a looping effect through the sound manager, keeps its controller and steers volume and
 * end through it. `FadeOutStop` only begins the fade and sets a flag; `Update` watches the volume
 * and stops the sound once it is silent.
 */
#include "presentation/audio/sound_loop_controller.h"

#include "presentation/audio/audio_player.h"
#include "presentation/audio/sound_manager.h"

#include <algorithm>

namespace {

constexpr float kSilence = 1e-5f;
constexpr float kDisableFadeTime = 0.5f;

} // namespace

void SoundLoopController::Play(float volume)
{
    // `PlayLoopSE` may answer null or an already released controller when it fails, so either
    // state means a fresh start is due.
    if (mPlayer == nullptr || mPlayer->IsReleased()) {
        SoundParamData param;
        param.SetAssetID(soundAssetID);
        param.CurrentVolume = std::clamp(volume, 0.0f, 1.0f);
        mPlayer = SoundManager::Instance().PlayLoopSE(param, Owner(), SoundTypeEnum::NormalSoundEffect);
    }
    mFadeOutAndStop = false;
}

void SoundLoopController::PlayFadeIn(float volume, float time)
{
    Play(0.0f);
    if (mPlayer != nullptr) {
        mPlayer->FadeVolume(volume, time);
    }
    mFadeOutAndStop = false;
}

void SoundLoopController::FadeOutStop(float time)
{
    if (mPlayer != nullptr) {
        mPlayer->FadeOut(time);
    }
    mFadeOutAndStop = true;
}

void SoundLoopController::Update()
{
    if (mPlayer == nullptr || mPlayer->IsReleased() || !mFadeOutAndStop) {
        return;
    }
    if (mPlayer->CurrentVolume() <= kSilence) {
        mPlayer->Stop(0.0f);
        mFadeOutAndStop = false;
    }
}

void SoundLoopController::OnDisable()
{
    if (mPlayer != nullptr) {
        mPlayer->Stop(kDisableFadeTime);
    }
}
