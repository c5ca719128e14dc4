#pragma once

#include "engine/base/handle.h"
#include "presentation/audio/sound_param_data.h"
#include "timeline/nf_clip_playable_asset_base.h"
#include "timeline/nf_track_asset_base.h"
#include "timeline/tracks/nf_tween_records.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class AudioSource;
}

class AudioPlayerController;
class NFAudio;

/// A track of sound clips.
class NFAudioTrack : public NFTrackAssetBase {};

/// Plays its clip's sound through the sound manager from the clip's first processed frame, shapes its volume by
/// the clip's segments while active, and stops it when the clip stops. A stop that comes before three processed
/// frames is ignored, and the sound then plays on.
class NFAudioBehaviour : public NFClipBehaviourBase {
public:
    /// Processed frames before a counted stop, below which the stop is ignored.
    static constexpr int kMinProcessTimes = 3;

    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Handle<Engine::Node> playerData) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;

    int ProcessTimes() const { return mProcessTimes; }

    const std::shared_ptr<AudioPlayerController>& TargetController() const { return mTargetController; }

private:
    void StartSound(const NFAudio& clip, float start);
    void ApplyVolume(NFAudio& clip, float volume) const;

    NFAudio* mOwner = nullptr;
    int mProcessTimes = 0;
    std::shared_ptr<AudioPlayerController> mTargetController;
};

/// A sound of the cut-scene by asset id: once, looping as an effect, or as the music; started at the clip's
/// clip-in into the sound, on the mixer group of its type.
class NFAudio : public NFClipPlayableAssetBase<NFAudioBehaviour> {
public:
    void OnTrackBindTargetChange(Engine::Handle<Engine::Node>) override {}

    void Init() override {}

    void ResetNonSerializedParam() override;

    Engine::Handle<Engine::AudioSource> BindAudioSource() const { return mBindAudioSource; }

    /// None clears it. A source whose node has no binding marker is refused (logged); otherwise its asset id and
    /// length are taken.
    void SetBindAudioSource(Engine::Handle<Engine::AudioSource> source);

    /// Music always loops.
    bool PlaysLooped() const { return IsLoop || mSoundType == SoundTypeEnum::BackGroundMusic; }

    float AudioLenth = 1.0f;
    bool IsLoop = false;
    float mLoopIntervalTime = 5.0f;
    SoundTypeEnum mSoundType = SoundTypeEnum::NormalSoundEffect;
    std::vector<NFCommonFloatFadeDataFromZeroToOne> FadeDataList;
    float mCurrentPlayableTime = 0.0f;
    std::int32_t mAudioAssetID = 0;
    float mFadeInTime = 1.0f;
    float mPlayEndTime = 0.0f;
    float mFadeInStartVolume = 0.0f;
    float mFadeOutTime = 2.0f;
    float mFadeOutEndVolume = 0.0f;

private:
    Engine::Handle<Engine::AudioSource> mBindAudioSource;
};
