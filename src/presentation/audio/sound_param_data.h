#pragma once

#include <algorithm>
#include <cstdint>

/// The mixer group an effect player sends to. Music has a source of its own and is refused by effect players.
enum class SoundTypeEnum : std::uint8_t {
    NormalSoundEffect = 0,
    BackGroundMusic = 1,
    EnvironmentSound = 2,
    FootStepsSound = 3,
    DramaToneSound = 4,
    ActorVoices = 5,
};

/// Whether a template's sound is an effect or music; the behaviour-tree sound nodes use it too.
enum class ESoundType : std::uint8_t {
    SoundEffect = 0,
    BGM = 1,
};

/// Whether a template's sound plays once or loops.
enum class ESoundPlayStyle : std::uint8_t {
    Once = 0,
    Loop = 1,
};

/// One sound request, always copied. A zero-filled record with an asset id and a volume plays that clip once.
class SoundParamData {
public:
    bool IsLoop() const { return mIsLoop; }

    void SetIsLoop(bool loop) { mIsLoop = loop; }

    /// The sound belongs to a cut-scene and follows its play state.
    bool IsTimelineSound() const { return mIsTimelineSound; }

    void SetIsTimelineSound(bool timeline) { mIsTimelineSound = timeline; }

    /// Seconds into the clip where playing starts (used only when shorter than the clip).
    float PlayStartTime() const { return mPlayStartTime; }

    void SetPlayStartTime(float seconds) { mPlayStartTime = seconds; }

    /// Seconds; with the fade-out duration it places the start of the fade-out.
    float PlayEndTime() const { return mPlayEndTime; }

    void SetPlayEndTime(float seconds) { mPlayEndTime = seconds; }

    int AssetID() const { return mAssetId; }

    void SetAssetID(int id) { mAssetId = id; }

    float CurrentVolume = 0.0f;
    float FadeInDuration = 0.0f;

    float FadeInStartVolume() const { return mFadeInStartVolume; }

    void SetFadeInStartVolume(float volume) { mFadeInStartVolume = std::clamp(volume, 0.0f, 1.0f); }

    float FadeOutDuration = 0.0f;

    float FadeOutEndVolume() const { return mFadeOutEndVolume; }

    void SetFadeOutEndVolume(float volume) { mFadeOutEndVolume = std::clamp(volume, 0.0f, 1.0f); }

    /// Music only: restart even when this asset is the current music.
    bool IsForecePlayIfSame() const { return mIsForecePlayIfSame; }

    void SetIsForecePlayIfSame(bool force) { mIsForecePlayIfSame = force; }

    /// Seconds of silence between two repetitions of a loop; 0 loops the clip seamlessly.
    float LoopIntervalTime = 0.0f;

private:
    bool mIsLoop = false;
    bool mIsTimelineSound = false;
    float mPlayStartTime = 0.0f;
    float mPlayEndTime = 0.0f;
    int mAssetId = 0;
    float mFadeInStartVolume = 0.0f;
    float mFadeOutEndVolume = 0.0f;
    bool mIsForecePlayIfSame = false;
};
