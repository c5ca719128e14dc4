/*
 * Plays effect sounds through one audio source per player and gives callers a controller to steer
 * them. Init must precede Play: it stores the clip and marks the player valid, and Play then wakes
 * the node and hands source and clip to the sound processor. From there Update moves the node,
 * runs the processor and applies the volume fade. A natural end and a stop both arrive at
 * InternalStop, which clears the state, returns the player to SoundManager and releases the
 * controller.
 */
#include "presentation/audio/audio_player.h"

#include "core/debug.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/scene/node.h"
#include "presentation/audio/sound_manager.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <utility>

void AudioPlayer::Awake()
{
    mAudioSource = GetNode().AddComponent<Engine::AudioSource>();
    mAudioSource->SetPlayOnAwake(false);
    mAudioSource->SetOutputGroup(SoundManager::Instance().EffectSoundGroup());
    mAudioSource->SetRolloffMode(Engine::AudioRolloffMode::Logarithmic);
    mAudioSource->SetMinDistance(1.0f);
    mAudioSource->SetMaxDistance(30.0f);
    GetNode().SetActive(false);
}

// The reset comes first, so a refused music request leaves the player invalid. When GroupOf finds
// no group, the source keeps the one it had.
void AudioPlayer::Init(std::shared_ptr<const Engine::AudioClip> clip, SoundTypeEnum type)
{
    ResetData();
    if (type == SoundTypeEnum::BackGroundMusic) {
        Debug::LogError("背景音不在这里处理，请检查！");
        return;
    }
    if (auto group = SoundManager::Instance().GroupOf(type)) {
        mAudioSource->SetOutputGroup(std::move(group));
    }
    mTargetClip = std::move(clip);
    mIsValid = mTargetClip != nullptr;
}

void AudioPlayer::Play(const SoundParamData& param)
{
    if (!mIsValid) {
        Debug::LogError("音效还没有初始化，请检查！");
        return;
    }
    GetNode().SetActive(true);
    mIsLoop = param.IsLoop();
    UpdateFollowPosition();
    mSoundProcessor.ParentPlayer = SelfAs<AudioPlayer>();
    mSoundProcessor.Start(mAudioSource, mTargetClip, param);
}

void AudioPlayer::Stop(float fadeTime, std::function<void()> onStop)
{
    if (mIsStopping) {
        return;
    }
    mIsStopping = true;
    // The callback may run much later, at the end of the fade, so it tests a handle instead of
    // relying on this. With a fade time of 0 or less it runs before Stop returns.
    auto self = SelfAs<AudioPlayer>();
    mSoundProcessor.Stop(fadeTime, [self, onStop = std::move(onStop)] {
        if (self) {
            self->InternalStop();
        }
        if (onStop) {
            onStop();
        }
    });
}

void AudioPlayer::Pause()
{
    mSoundProcessor.Pause();
}

void AudioPlayer::UnPause()
{
    mSoundProcessor.UnPause();
}

// A fade that replaces another first runs the old one's onFinish, so its caller is not left
// waiting. With a limit of 0.8, a target of 0.5 ends at 0.4.
void AudioPlayer::FadeVolume(float target, float fadeTime, std::function<void()> onFinish)
{
    if (auto pending = std::exchange(mOnFadeFinish, nullptr)) {
        pending();
    }
    const float limit = SoundManager::Instance().GetMaxMixerLinerSEVolume();
    if (fadeTime <= 0.0f) {
        mFadeVolumeTime = 0.0f;
        mFadedVolumeTime = 0.0f;
        SetCurrentVolume(limit * target);
        if (onFinish) {
            onFinish();
        }
        return;
    }
    mOriginVolume = mAudioSource->Volume();
    mFadeVolumeValue = std::clamp(limit * target, 0.0f, 1.0f);
    mFadedVolumeTime = 0.0f;
    mFadeVolumeTime = fadeTime;
    mOnFadeFinish = std::move(onFinish);
}

void AudioPlayer::ResetData()
{
    mIsStopping = false;
    mIsValid = false;
    mTargetClip = nullptr;
    mFollowTarget = {};
    mFollowTargetV3 = glm::vec3(0.0f);
    mHasFollowTarget = false;
    mIsLoop = false;
    // A fade left running would carry on for the next user of the player.
    mOnFadeFinish = nullptr;
    mOriginVolume = 0.0f;
    mFadeVolumeValue = 0.0f;
    mFadeVolumeTime = 0.0f;
    mFadedVolumeTime = 0.0f;
    mSoundProcessor.ResetData(true);
}

// Runs twice after a faded stop: from the processor's callback, then from UpdateForLoopSound,
// which finds the processor idle.
void AudioPlayer::InternalStop()
{
    ResetData();
    if (mAudioSource) {
        mAudioSource->Stop();
        mAudioSource->SetClip(nullptr);
    }
    mIsStopping = false;
    SoundManager::Instance().ReleaseAudioPlayer(SelfAs<AudioPlayer>());
    if (auto controller = mController.lock()) {
        controller->Release();
    }
    mController.reset();
}

// Without a target the node sits at its parent's origin and the blend is left alone. A live object
// wins over the point, and a zero vector counts as no point. If the object is gone and no point is
// set, the node stays where it was.
void AudioPlayer::UpdateFollowPosition()
{
    if (!mHasFollowTarget) {
        GetNode().SetLocalPosition(glm::vec3(0.0f));
        return;
    }
    if (mFollowTarget) {
        GetNode().SetPosition(mFollowTarget->Position());
    } else if (mFollowTargetV3 != glm::vec3(0.0f)) {
        GetNode().SetPosition(mFollowTargetV3);
    }
    const float distance = glm::distance(SoundManager::Instance().ListenerPosition(), GetNode().Position());
    mAudioSource->SetSpatialBlend(SpatialBlendByDistance(distance, k2DHoldDistance, k3DHoldDistance));
}

// With holds of 2.5 and 10, a distance of 6.25 gives 3.75 / 7.5 = 0.5.
float AudioPlayer::SpatialBlendByDistance(float distance, float hold2D, float hold3D)
{
    if (distance < hold2D) {
        return 0.0f;
    }
    if (distance > hold3D) {
        return 1.0f;
    }
    return (distance - hold2D) / (hold3D - hold2D);
}

void AudioPlayer::Update()
{
    const float deltaTime = Engine::Clock::Main().UnscaledDeltaTime();
    UpdateFollowPosition();
    // The fade step follows the processor, which writes its own volume to the source, so the fade
    // has the last word in the frame. Once the sound has ended it is skipped, as the player has
    // been given back.
    if (UpdateForLoopSound(deltaTime)) {
        StepVolumeFade(deltaTime);
    }
}

bool AudioPlayer::UpdateForLoopSound(float deltaTime)
{
    mSoundProcessor.Update(deltaTime);
    if (mSoundProcessor.IsPlaying() || mSoundProcessor.IsStopping()) {
        return true;
    }
    GetNode().SetActive(false);
    InternalStop();
    if (auto onEnd = PlayerEnd) {
        onEnd();
    }
    return false;
}

// Elapsed time at or past the duration, 0 and 0 included, means no fade is running. From 0.2 to
// 0.8 over 2 seconds, 1 second in gives 0.5. The callback is taken out before it runs, so it can
// start a new fade.
void AudioPlayer::StepVolumeFade(float deltaTime)
{
    if (mFadeVolumeTime <= mFadedVolumeTime) {
        return;
    }
    mFadedVolumeTime += deltaTime;
    const float t = std::clamp(mFadedVolumeTime / mFadeVolumeTime, 0.0f, 1.0f);
    SetCurrentVolume(mOriginVolume + t * (mFadeVolumeValue - mOriginVolume));
    if (t >= 1.0f) {
        if (auto finish = std::exchange(mOnFadeFinish, nullptr)) {
            finish();
        }
    }
}

float AudioPlayer::CurrentVolume() const
{
    return mAudioSource->Volume();
}

// The processor needs the value too: while playing it writes its own target to the source on each
// update and would undo a change made only here.
void AudioPlayer::SetCurrentVolume(float volume)
{
    mAudioSource->SetVolume(std::clamp(volume, 0.0f, 1.0f));
    mSoundProcessor.SetCurrentVolume(volume);
}

bool AudioPlayer::Mute() const
{
    return mAudioSource->Mute();
}

void AudioPlayer::SetMute(bool mute)
{
    mAudioSource->SetMute(mute);
}

bool AudioPlayer::Sound3D() const
{
    return mAudioSource->SpatialBlend() != 0.0f;
}

void AudioPlayer::SetSound3D(bool on)
{
    mAudioSource->SetSpatialBlend(on ? 1.0f : 0.0f);
}

// The flag is worked out when a target is set: clearing the object keeps a non-zero point in use,
// and an object that dies later does not clear the flag.
void AudioPlayer::SetFollowTarget(Engine::Handle<Engine::Node> target)
{
    mFollowTarget = target;
    mHasFollowTarget = mFollowTargetV3 != glm::vec3(0.0f) || mFollowTarget.IsAlive();
}

void AudioPlayer::SetFollowTargetV3(const glm::vec3& position)
{
    mFollowTargetV3 = position;
    mHasFollowTarget = mFollowTargetV3 != glm::vec3(0.0f) || mFollowTarget.IsAlive();
}

std::shared_ptr<AudioPlayerController> AudioPlayerController::Make(Engine::Handle<AudioPlayer> player)
{
    auto controller = std::make_shared<AudioPlayerController>();
    controller->mAudioPlayer = player;
    if (player) {
        player->SetController(controller);
    }
    return controller;
}

std::shared_ptr<AudioPlayerController> AudioPlayerController::Released()
{
    auto controller = std::make_shared<AudioPlayerController>();
    controller->mIsReleased = true;
    return controller;
}

bool AudioPlayerController::IsReleased() const
{
    return mIsReleased || !mAudioPlayer || !mAudioPlayer->IsValid();
}

// Forgetting an inactive player keeps this controller from acting on it after it is reused.
bool AudioPlayerController::UsingCheck()
{
    if (!mAudioPlayer) {
        return false;
    }
    if (!mAudioPlayer->GetNode().ActiveSelf()) {
        mAudioPlayer = {};
        return false;
    }
    return true;
}

void AudioPlayerController::Stop(float fadeTime)
{
    if (!UsingCheck()) {
        return;
    }
    // Dropped before the call, so the controller reads as released while the fade-out still runs.
    auto player = std::exchange(mAudioPlayer, {});
    player->Stop(fadeTime);
}

// When the player is no longer in use, onFinish is dropped without being run.
void AudioPlayerController::FadeVolume(float target, float fadeTime, std::function<void()> onFinish)
{
    if (UsingCheck()) {
        mAudioPlayer->FadeVolume(target, fadeTime, std::move(onFinish));
    }
}

float AudioPlayerController::CurrentVolume() const
{
    return mAudioPlayer ? mAudioPlayer->CurrentVolume() : 0.0f;
}

void AudioPlayerController::SetCurrentVolume(float volume)
{
    if (mAudioPlayer) {
        mAudioPlayer->SetCurrentVolume(volume);
    }
}

float AudioPlayerController::MaxVolume() const
{
    return mAudioPlayer ? mAudioPlayer->MaxVolume() : 1.0f;
}

void AudioPlayerController::SetMaxVolume(float volume)
{
    if (mAudioPlayer) {
        mAudioPlayer->SetMaxVolume(volume);
    }
}

int AudioPlayerController::AssetID() const
{
    return mAudioPlayer ? mAudioPlayer->AssetID() : -1;
}

bool AudioPlayerController::Loop() const
{
    return mAudioPlayer && mAudioPlayer->IsLoop();
}

bool AudioPlayerController::Mute() const
{
    return mAudioPlayer && mAudioPlayer->Mute();
}

void AudioPlayerController::SetMute(bool mute)
{
    if (mAudioPlayer) {
        mAudioPlayer->SetMute(mute);
    }
}

bool AudioPlayerController::Sound3D() const
{
    return mAudioPlayer && mAudioPlayer->Sound3D();
}

void AudioPlayerController::SetSound3D(bool on)
{
    if (mAudioPlayer) {
        mAudioPlayer->SetSound3D(on);
    }
}

void AudioPlayerController::Release()
{
    mAudioPlayer = {};
    mIsReleased = true;
}
