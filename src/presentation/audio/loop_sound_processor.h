#pragma once

#include "engine/base/handle.h"
#include "presentation/audio/sound_param_data.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

class AudioPlayer;

/// Where a processor stands in playing its clip.
enum class SoundPlayStep : std::uint8_t {
    None = 0,
    PreparePreSoundFadeOut = 1,
    ProcessPreSoundFadeOut = 2,
    CurrentSoundPlay = 3,
    ProcessFadeIn = 4,
    Playing = 5,
    ProcessFadeOut = 6,
    CurrentSoundEnd = 7,
    ProcessLoopInterval = 8,
};

/// Plays one clip on one source, a step per update: fade-in, playing, fade-out, then a repetition, a pause
/// before the next, or the end. Every volume it sets is capped at `MaxVolume`.
class LoopSoundProcessor {
public:
    using Callback = std::function<void()>;

    LoopSoundProcessor() = default;
    virtual ~LoopSoundProcessor() = default;
    LoopSoundProcessor(const LoopSoundProcessor&) = delete;
    LoopSoundProcessor& operator=(const LoopSoundProcessor&) = delete;

    /// Takes the clip and the record and starts on the next update (a cut-scene sound during a cut-scene, at
    /// once). `onPlayOver` runs when a sound that does not loop has played out, `onRealPlay` when it really starts.
    virtual void Start(Engine::Handle<Engine::AudioSource> source, std::shared_ptr<const Engine::AudioClip> clip,
                       const SoundParamData& param, Callback onPlayOver = {}, Callback onRealPlay = {});
    /// Fades to silence over `fadeTime` and ends, then runs `onStop`. Ignored while a stop runs.
    void Stop(float fadeTime, Callback onStop = {});
    /// Runs one step with the unscaled frame time.
    virtual void Update(float deltaTime);
    void Pause();
    void UnPause();
    /// Everything back to its start values; with `cleanAudio` the clip and source are forgotten too.
    void ResetData(bool cleanAudio);

    SoundPlayStep CurrentStep() const { return mCurrentStep; }

    int AssetID() const { return mAssetID; }

    bool IsPlaying() const { return mIsPlaying; }

    bool IsStopping() const { return mIsStopping; }

    bool IsLoop() const { return mIsLoop; }

    bool IsTimelineSound() const { return mIsTimelineSound; }

    float CurrentVolume() const { return mCurrentVolume; }

    void SetCurrentVolume(float volume) { mCurrentVolume = volume; }

    float MaxVolume() const { return mMaxVolume; }

    /// Clamped to 0..1; a louder source is turned down at once.
    void SetMaxVolume(float volume);

    virtual float FadeOutEndVolume() const { return mFadeOutEndVolume; }

    virtual void SetFadeOutEndVolume(float volume) { mFadeOutEndVolume = volume; }

    virtual float FadeInStartVolume() const { return mFadeInStartVolume; }

    virtual void SetFadeInStartVolume(float volume) { mFadeInStartVolume = volume; }

    int CurrentPlayedTimes() const { return mCurrentPlayedTimes; }

    float CurrentPlayedTime() const { return mCurrentPlayedTime; }

    /// Every reset sets it to 0, and nothing advances it.
    float PlayedTimeForReal() const { return mPlayedTimeForReal; }

    float SoundFadeInTime() const { return mSoundFadeInTime; }

    float SoundFadeOutTime() const { return mSoundFadeOutTime; }

    /// The played time at which the fade-out begins; 0 or less means the clip's length minus the fade-out time.
    float FadeOutClipTimePoint() const { return mFadeOutClipTimePoint; }

    /// Whether the real-play callback of the current start has run.
    bool HasCallRealPlayCallback() const { return mHasCallRealPlayCallback; }

    /// Seconds spent in the current step.
    float SoundProcessTimeSpan() const { return mSoundProcessTimeSpan; }

    /// The effect player that started this processor; none for the music's.
    Engine::Handle<AudioPlayer> ParentPlayer;

    const std::shared_ptr<const Engine::AudioClip>& TargetAudioClip() const { return mTargetAudioClip; }

    const Engine::Handle<Engine::AudioSource>& TargetAudioSource() const { return mAudioSource; }

protected:
    void RunStep(float deltaTime);
    virtual void PreparePreSoundFadeOut();
    virtual void ProcessPreSoundFadeOut(float deltaTime);
    void CurrentSoundPlay();
    void CurrentSoundFadeIn(float deltaTime);
    void Playing(float deltaTime);
    void PrepareFadeOut();
    void ProcessFadeOut(float deltaTime);
    void CurrentSoundEnd();
    void ProcessLoopInterval(float deltaTime);
    /// Sets the source's volume, capped at `MaxVolume`.
    void SetSourceVolume(float volume);
    bool HasSourceAndClip() const;

    std::shared_ptr<const Engine::AudioClip> mTargetAudioClip;
    bool mIsTimelineSound = false;
    int mAssetID = 0;
    bool mIsLoop = false;
    float mPlayStartTime = 0.0f;
    float mPlayEndTime = -1.0f;
    float mLoopIntervalTime = 2.0f;
    float mSoundFadeInTime = 1.0f;
    float mSoundFadeOutTime = 2.0f;
    float mFadeOutEndVolume = 0.0f;
    float mFadeInStartVolume = 0.0f;
    float mFadeOutClipTimePoint = 0.0f;
    float mCurrentVolume = 0.0f;
    float mMaxVolume = 1.0f;
    float mCurrentPlayedTime = 0.0f;
    float mPlayedTimeForReal = 0.0f;
    int mCurrentPlayedTimes = 0;
    Callback mOnPlayOverCallback;
    Callback mOnRealPlayCallback;
    bool mHasCallRealPlayCallback = false;
    Engine::Handle<Engine::AudioSource> mAudioSource;
    bool mIsPlaying = false;
    bool mIsStopping = false;
    SoundPlayStep mCurrentStep = SoundPlayStep::None;
    float mSoundProcessTimeSpan = 0.0f;
    bool mIsPause = false;
};

/// The music's processor: a new track first fades the one still on the source out over `PreBGMFadeOutTime`.
class LoopBGMProcessor final : public LoopSoundProcessor {
public:
    LoopBGMProcessor();

    void Start(Engine::Handle<Engine::AudioSource> source, std::shared_ptr<const Engine::AudioClip> clip,
               const SoundParamData& param, Callback onPlayOver = {}, Callback onRealPlay = {}) override;
    void Update(float deltaTime) override;

    float PreBGMFadeOutTime() const { return mPreBGMFadeOutTime; }

    void SetPreBGMFadeOutTime(float seconds) { mPreBGMFadeOutTime = seconds; }

protected:
    void PreparePreSoundFadeOut() override;
    void ProcessPreSoundFadeOut(float deltaTime) override;

private:
    float mPreBGMFadeOutTime = 1.0f;
    float mPreBMGStartFadeVolume = 1.0f;
};
