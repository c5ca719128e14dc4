#pragma once

#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;
class AudioMixerGroup;

/// How a 3D sound fades with distance between the minimum and maximum distance.
enum class AudioRolloffMode : std::uint8_t {
    Logarithmic, ///< minimum / distance, held at its value beyond the maximum
    Linear,      ///< from 1 at the minimum to 0 at the maximum
};

/// Plays one clip at its node. The heard gain is volume x mixer group gain x (1 - blend + blend x roll-off), and
/// the blend also moves the sound from straight ahead (2D) to where it stands relative to the listener (3D).
/// Without a sound device it keeps time and state all the same.
class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return mClip; }

    /// A new clip stops the one playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    void SetOutputGroup(std::shared_ptr<AudioMixerGroup> group) { mGroup = std::move(group); }

    /// Starts the clip from the current time (the start, or where `SetTime` put it).
    void Play();
    /// Stops and rewinds.
    void Stop();
    void Pause();
    void UnPause();

    /// Playing and not paused.
    bool IsPlaying() const { return mPlaying && !mPaused; }

    bool IsPaused() const { return mPlaying && mPaused; }

    /// The play position in seconds.
    float Time() const;
    /// Seeks; a time outside the clip goes to its start.
    void SetTime(float seconds);

    float Volume() const { return mVolume; }

    /// Clamped to 0..1.
    void SetVolume(float volume);

    float Pitch() const { return mPitch; }

    void SetPitch(float pitch);

    bool Loop() const { return mLoop; }

    void SetLoop(bool loop);

    bool Mute() const { return mMute; }

    void SetMute(bool mute) { mMute = mute; }

    bool PlayOnAwake() const { return mPlayOnAwake; }

    void SetPlayOnAwake(bool play) { mPlayOnAwake = play; }

    /// 0 is 2D (no roll-off, centred), 1 is 3D; values between mix the two.
    float SpatialBlend() const { return mSpatialBlend; }

    void SetSpatialBlend(float blend);

    float MinDistance() const { return mMinDistance; }

    void SetMinDistance(float distance);

    float MaxDistance() const { return mMaxDistance; }

    void SetMaxDistance(float distance);

    AudioRolloffMode RolloffMode() const { return mRolloff; }

    void SetRolloffMode(AudioRolloffMode mode) { mRolloff = mode; }

    /// The distance factor of the roll-off at `distance` (1 at or inside the minimum distance).
    float RolloffAt(float distance) const;

    /// Brings the output up to date: gains, placement, and the end of a clip that has played out.
    void Refresh(float unscaledDeltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The OpenAL source on the current output (made on first use), or 0 when silent.
    std::uint32_t Source();
    void ReleaseSource();
    void ApplyOutput();

    std::shared_ptr<const AudioClip> mClip;
    std::shared_ptr<AudioMixerGroup> mGroup;
    float mVolume = 1.0f;
    float mPitch = 1.0f;
    bool mLoop = false;
    bool mMute = false;
    bool mPlayOnAwake = true;
    float mSpatialBlend = 0.0f;
    float mMinDistance = 1.0f;
    float mMaxDistance = 500.0f;
    AudioRolloffMode mRolloff = AudioRolloffMode::Logarithmic;

    bool mPlaying = false;
    bool mPaused = false;
    /// The play position kept by hand: always while silent, and the start position before a play.
    double mTime = 0.0;
    std::uint32_t mSource = 0;
    std::uint64_t mSourceGeneration = 0;
};

/// Where sounds are heard from: its node's position and rotation. The latest enabled listener is the one used;
/// with none, sounds are heard from the origin facing +z.
class AudioListener final : public Component {
public:
    /// The listener in use, or empty.
    static Handle<AudioListener> Current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// The per-frame work of sound: every source refreshes after the late updates. Tests may call `Update` directly.
class Audio {
public:
    /// Adds the per-frame step to the current world when it is not there yet.
    static void EnsureFrameStep();
    /// Refreshes every enabled source.
    static void Update(float unscaledDeltaTime);
};

} // namespace Engine
