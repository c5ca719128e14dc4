#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "presentation/audio/loop_sound_processor.h"
#include "presentation/audio/sound_param_data.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
class Node;
} // namespace Engine

class AudioPlayerController;

/// A pooled effect player: one audio source on its own node, optionally standing at an object or a point with a
/// 2D/3D blend by distance to the listener, with volume fades. It goes back to the pool when its sound ends.
class AudioPlayer final : public Engine::Component {
public:
    /// Below this distance to the listener a sound is fully 2D, beyond the 3D distance fully 3D.
    static constexpr float k2DHoldDistance = 2.5f;
    static constexpr float k3DHoldDistance = 10.0f;

    /// Sets the player up for `clip` in the mixer group of `type`; valid exactly when a clip is given and the
    /// type is not music.
    void Init(std::shared_ptr<const Engine::AudioClip> clip, SoundTypeEnum type);
    /// Activates the node and starts the clip with the record; an invalid player logs and plays nothing.
    void Play(const SoundParamData& param);
    /// Fades out over `fadeTime`, gives the player back, then runs `onStop`. Ignored while a stop is pending.
    void Stop(float fadeTime, std::function<void()> onStop = {});
    void Pause();
    void UnPause();
    /// Fades to `target` times the effect limit; a time of 0 or less sets it at once.
    void FadeVolume(float target, float fadeTime, std::function<void()> onFinish = {});
    /// Stops at once and gives the player back to the pool; its handle reads as released. Twice is once.
    void InternalStop();
    void UpdateFollowPosition();
    /// Advances the sound by `deltaTime`; once it has ended, deactivates the node, gives the player back, runs
    /// `PlayerEnd` and answers false.
    bool UpdateForLoopSound(float deltaTime);

    /// 0 below `hold2D`, 1 beyond `hold3D`, linear between.
    static float SpatialBlendByDistance(float distance, float hold2D, float hold3D);

    float CurrentVolume() const;
    /// The source's volume (clamped) and the processor's target volume.
    void SetCurrentVolume(float volume);

    float MaxVolume() const { return mSoundProcessor.MaxVolume(); }

    void SetMaxVolume(float volume) { mSoundProcessor.SetMaxVolume(volume); }

    bool Mute() const;
    void SetMute(bool mute);
    bool Sound3D() const;
    void SetSound3D(bool on);

    int AssetID() const { return mSoundProcessor.AssetID(); }

    bool IsLoop() const { return mIsLoop; }

    const std::shared_ptr<const Engine::AudioClip>& TargetClip() const { return mTargetClip; }

    bool IsValid() const { return mIsValid; }

    Engine::Handle<Engine::Node> FollowTarget() const { return mFollowTarget; }

    void SetFollowTarget(Engine::Handle<Engine::Node> target);

    const glm::vec3& FollowTargetV3() const { return mFollowTargetV3; }

    void SetFollowTargetV3(const glm::vec3& position);

    const Engine::Handle<Engine::AudioSource>& TargetAudioSource() const { return mAudioSource; }

    const LoopSoundProcessor& Processor() const { return mSoundProcessor; }

    /// Records the handle made for this player; released when the player goes back.
    void SetController(const std::shared_ptr<AudioPlayerController>& controller) { mController = controller; }

    /// Runs each time a sound of this player has ended.
    std::function<void()> PlayerEnd;

protected:
    void Awake() override;
    void Update() override;

private:
    void ResetData();
    void StepVolumeFade(float deltaTime);

    Engine::Handle<Engine::AudioSource> mAudioSource;
    std::weak_ptr<AudioPlayerController> mController;
    std::shared_ptr<const Engine::AudioClip> mTargetClip;
    bool mIsLoop = false;
    float mOriginVolume = 0.0f;
    float mFadeVolumeValue = 0.0f;
    float mFadeVolumeTime = 0.0f;
    float mFadedVolumeTime = 0.0f;
    std::function<void()> mOnFadeFinish;
    Engine::Handle<Engine::Node> mFollowTarget;
    glm::vec3 mFollowTargetV3{0.0f};
    bool mHasFollowTarget = false;
    bool mIsValid = false;
    LoopSoundProcessor mSoundProcessor;
    bool mIsStopping = false;
};

/// What a caller keeps for one playing effect. It reads as released once the sound has ended, was stopped or its
/// player was destroyed; every call on a released handle does nothing.
class AudioPlayerController {
public:
    /// Binds a handle to `player` and records it as the player's handle.
    static std::shared_ptr<AudioPlayerController> Make(Engine::Handle<AudioPlayer> player);
    /// A handle that holds nothing (failed requests).
    static std::shared_ptr<AudioPlayerController> Released();

    bool IsReleased() const;
    /// Whether the player is still in use; an inactive player is forgotten.
    bool UsingCheck();
    void Stop(float fadeTime);
    void FadeVolume(float target, float fadeTime, std::function<void()> onFinish = {});

    void FadeIn(float fadeTime) { FadeVolume(1.0f, fadeTime); }

    void FadeOut(float fadeTime) { FadeVolume(0.0f, fadeTime); }

    float CurrentVolume() const;
    void SetCurrentVolume(float volume);
    float MaxVolume() const;
    void SetMaxVolume(float volume);
    int AssetID() const;
    bool Loop() const;
    bool Mute() const;
    void SetMute(bool mute);
    bool Sound3D() const;
    void SetSound3D(bool on);

    Engine::Handle<AudioPlayer> TargetAudioPlayer() const { return mAudioPlayer; }

    /// Forgets the player and reads as released.
    void Release();

private:
    Engine::Handle<AudioPlayer> mAudioPlayer;
    bool mIsReleased = false;
};
