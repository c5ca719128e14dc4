/*
 * Plays clips from scene nodes along two paths. With an OpenAL source of the present generation,
 * OpenAL keeps the time and tells when the sound has ended; without one, `mTime` is moved on by
 * hand, so that sounds end and loop in silence too. Enabled sources register in a list, and one
 * world system refreshes them in LateUpdate, setting gain and position from the node and the
 * current listener. Setters touch OpenAL only when the stored generation matches, because an older
 * id no longer belongs to them.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/openal_objects.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

// OpenAL refuses a pitch of 0; the slowest it is asked to play is this.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxGain = 16.0f;

// Holds plain pointers, so a source must leave the list before it dies; both `OnDisable` and the
// destructor see to that.
std::vector<AudioSource*>& EnabledSources()
{
    static std::vector<AudioSource*> sources;
    return sources;
}

std::vector<AudioListener*>& EnabledListeners()
{
    static std::vector<AudioListener*> listeners;
    return listeners;
}

// Held by the frame step: when the world's systems go (a reset), the step is added again on next use.
struct FrameStep {
    bool* added;

    explicit FrameStep(bool* flag) : added(flag) { *added = true; }

    // A copy would clear the flag on its destruction while the step is still installed.
    FrameStep(const FrameStep&) = delete;
    FrameStep& operator=(const FrameStep&) = delete;

    ~FrameStep() { *added = false; }
};

bool gFrameStepAdded = false;

} // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource()
{
    std::erase(EnabledSources(), this);
    ReleaseSource();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    // Setting the same clip again leaves its playback alone.
    if (clip == mClip) {
        return;
    }
    // Stopping and detaching come before the old clip is let go: OpenAL changes the buffer only on
    // a source that is not playing or paused, and does not delete a buffer still attached.
    Stop();
    if (mSource != 0 && mSourceGeneration == AudioDevice::Generation()) {
        alSourcei(mSource, AL_BUFFER, 0);
    }
    mClip = std::move(clip);
}

void AudioSource::Play()
{
    Audio::EnsureFrameStep();
    if (mClip == nullptr) {
        return;
    }
    // A time at or past the end starts over; a shorter one, such as that stored by `Pause`, is
    // where playback begins.
    if (mTime >= mClip->Length()) {
        mTime = 0.0;
    }
    mPlaying = true;
    mPaused = false;
    // With no output this is 0, and the flags set above are enough for `Refresh` to count the
    // time.
    if (const ALuint source = Source()) {
        // OpenAL refuses a new buffer on a source that is playing or paused.
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(mClip->Buffer()));
        alSourcei(source, AL_LOOPING, mLoop ? AL_TRUE : AL_FALSE);
        alSourcef(source, AL_PITCH, std::max(mPitch, kMinPitch));
        alSourcef(source, AL_SEC_OFFSET, static_cast<float>(mTime));
        // Set before the start, so that the first samples are not heard with an old gain and
        // position until the next refresh.
        ApplyOutput();
        alSourcePlay(source);
    }
}

void AudioSource::Stop()
{
    mPlaying = false;
    mPaused = false;
    mTime = 0.0;
    if (mSource != 0 && mSourceGeneration == AudioDevice::Generation()) {
        alSourceStop(mSource);
    }
}

void AudioSource::Pause()
{
    if (!mPlaying || mPaused) {
        return;
    }
    // `mTime` is not kept up to date while OpenAL plays, so the position heard is read back here.
    // `mPlaying` stays set during a pause.
    mTime = Time();
    mPaused = true;
    if (mSource != 0 && mSourceGeneration == AudioDevice::Generation()) {
        alSourcePause(mSource);
    }
}

void AudioSource::UnPause()
{
    if (!mPlaying || !mPaused) {
        return;
    }
    mPaused = false;
    if (mSource != 0 && mSourceGeneration == AudioDevice::Generation()) {
        // On a paused source this resumes where it stopped. Without a live source, clearing the
        // flag lets `Refresh` count again.
        alSourcePlay(mSource);
    }
}

float AudioSource::Time() const
{
    if (mPlaying && mSource != 0 && mSourceGeneration == AudioDevice::Generation()) {
        ALfloat seconds = 0.0f;
        alGetSourcef(mSource, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    return static_cast<float>(mTime);
}

void AudioSource::SetTime(float seconds)
{
    const float length = mClip != nullptr ? mClip->Length() : 0.0f;
    // Times outside the clip go to its start: in a 2-second clip 1.5 stays, while 2.0 and -1
    // become 0. Without a clip the length is 0, so the result is 0.
    mTime = seconds >= 0.0f && seconds < length ? seconds : 0.0;
    if (mPlaying && mSource != 0 && mSourceGeneration == AudioDevice::Generation()) {
        alSourcef(mSource, AL_SEC_OFFSET, static_cast<float>(mTime));
    }
}

void AudioSource::SetVolume(float volume)
{
    // Reaches OpenAL with the next `ApplyOutput`, not at once.
    mVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch)
{
    mPitch = std::clamp(pitch, 0.0f, 3.0f);
    if (mSource != 0 && mSourceGeneration == AudioDevice::Generation()) {
        alSourcef(mSource, AL_PITCH, std::max(mPitch, kMinPitch));
    }
}

void AudioSource::SetLoop(bool loop)
{
    mLoop = loop;
    if (mSource != 0 && mSourceGeneration == AudioDevice::Generation()) {
        alSourcei(mSource, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void AudioSource::SetSpatialBlend(float blend)
{
    mSpatialBlend = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::SetMinDistance(float distance)
{
    mMinDistance = std::max(distance, 0.0f);
    // Keeps the far limit from falling below the near one, so the span in `RolloffAt` is never
    // negative.
    mMaxDistance = std::max(mMaxDistance, mMinDistance);
}

void AudioSource::SetMaxDistance(float distance)
{
    mMaxDistance = std::max(distance, mMinDistance);
}

float AudioSource::RolloffAt(float distance) const
{
    if (distance <= mMinDistance) {
        return 1.0f;
    }
    if (mRolloff == AudioRolloffMode::Linear) {
        const float span = mMaxDistance - mMinDistance;
        // With limits 1 and 11, a distance of 6 gives 1 - 5 / 10 = 0.5. Equal limits would divide
        // by zero, so everything beyond them is silent.
        return span > 0.0f ? std::clamp(1.0f - (distance - mMinDistance) / span, 0.0f, 1.0f) : 0.0f;
    }
    // Inverse distance that stops falling at the far limit: with limits 1 and 10, a distance of 4
    // gives 0.25, and from 10 on it stays at 0.1.
    return mMinDistance / std::min(distance, mMaxDistance);
}

void AudioSource::OnEnable()
{
    EnabledSources().push_back(this);
    Audio::EnsureFrameStep();
    // Applies each time the source is enabled, not just the first.
    if (mPlayOnAwake && mClip != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable()
{
    std::erase(EnabledSources(), this);
    // A disabled source is no longer refreshed, so left playing it would keep its last gain and
    // position.
    Stop();
}

std::uint32_t AudioSource::Source()
{
    const std::uint64_t generation = AudioDevice::Generation();
    if (mSource != 0 && mSourceGeneration == generation) {
        return mSource;
    }
    // The old id needs no delete, as closing its output took care of it.
    mSource = OpenAlObjects::NewSource();
    mSourceGeneration = generation;
    if (mSource != 0) {
        // `ApplyOutput` gives positions already relative to the listener, so OpenAL must not apply
        // its own listener to them.
        alSourcei(mSource, AL_SOURCE_RELATIVE, AL_TRUE);
        // The default ceiling of 1 would cut off groups raised above 0 dB.
        alSourcef(mSource, AL_MAX_GAIN, kMaxGain);
    }
    return mSource;
}

void AudioSource::ReleaseSource()
{
    OpenAlObjects::DeleteSource(mSource, mSourceGeneration);
    mSource = 0;
}

void AudioSource::ApplyOutput()
{
    if (mSource == 0 || mSourceGeneration != AudioDevice::Generation()) {
        return;
    }
    // The listener's space, with x right, y up and z ahead.
    glm::vec3 relative = GetNode().Position();
    // Without a listener the world's origin, unrotated, serves as the ear. An unrotated ear at x =
    // 2 hears a source at x = 5 from (3, 0, 0), on its right.
    if (auto listener = AudioListener::Current()) {
        const Node& ear = listener->GetNode();
        relative = glm::inverse(ear.Rotation()) * (relative - ear.Position());
    }
    const float distance = glm::length(relative);
    const glm::vec3 ahead(0.0f, 0.0f, 1.0f);
    // A source at the ear has no direction, and dividing by its length would give no usable
    // numbers.
    const glm::vec3 toward = distance > 1e-4f ? relative / distance : ahead;
    // Blend 0 gives straight ahead, 1 the true direction. At 0.5 a source directly behind cancels
    // out to zero, which the next line catches before normalising.
    glm::vec3 direction = ahead + (toward - ahead) * mSpatialBlend;
    direction = glm::length(direction) > 1e-4f ? glm::normalize(direction) : ahead;

    const float groupGain = mGroup != nullptr ? mGroup->Gain() : 1.0f;
    // Only the blended share fades with distance: blend 0.5 and a rolloff of 0.2 give 0.5 + 0.1 =
    // 0.6.
    const float distanceGain = 1.0f - mSpatialBlend + mSpatialBlend * RolloffAt(distance);
    const float gain = mMute ? 0.0f : mVolume * groupGain * distanceGain;
    alSourcef(mSource, AL_GAIN, std::min(gain, kMaxGain));
    // OpenAL looks down -z.
    alSource3f(mSource, AL_POSITION, direction.x, direction.y, -direction.z);
}

void AudioSource::Refresh(float unscaledDeltaTime)
{
    if (!mPlaying) {
        return;
    }
    if (mSource != 0 && mSourceGeneration == AudioDevice::Generation()) {
        ApplyOutput();
        ALint state = AL_STOPPED;
        alGetSourcei(mSource, AL_SOURCE_STATE, &state);
        // A paused source reports its own state, so a pause is not taken for the end.
        if (state == AL_STOPPED) {
            mPlaying = false;
            mTime = 0.0;
        }
        return;
    }
    if (mPaused || mClip == nullptr) {
        return;
    }
    // Silent: the clip's time runs on as it would be heard.
    const double length = mClip->Length();
    mTime += static_cast<double>(unscaledDeltaTime) * mPitch;
    if (mTime >= length) {
        if (mLoop && length > 0.0) {
            // Keeps the overshoot: a 2-second clip at 1.9 moved by 0.3 goes on at 0.2. The length
            // test above keeps an empty clip from dividing by zero.
            mTime = std::fmod(mTime, length);
        } else {
            mPlaying = false;
            mTime = 0.0;
        }
    }
}

Handle<AudioListener> AudioListener::Current()
{
    const auto& listeners = EnabledListeners();
    // The listener enabled last wins; when it is disabled, the one enabled before it takes over
    // again.
    return listeners.empty() ? Handle<AudioListener>() : Handle<AudioListener>(listeners.back());
}

void AudioListener::OnEnable()
{
    EnabledListeners().push_back(this);
}

void AudioListener::OnDisable()
{
    std::erase(EnabledListeners(), this);
}

void Audio::EnsureFrameStep()
{
    if (gFrameStepAdded) {
        return;
    }
    // Shared, so that copies of the callback hold one step and the flag clears only when the last
    // of them is gone.
    auto step = std::make_shared<FrameStep>(&gFrameStepAdded);
    World::Instance().AddSystem(
        FramePhase::LateUpdate, [step] { Update(World::Instance().GetClock().UnscaledDeltaTime()); }, "Audio");
}

void Audio::Update(float unscaledDeltaTime)
{
    // A refresh calls no game code, so the list cannot change under it.
    for (AudioSource* source : EnabledSources()) {
        source->Refresh(unscaledDeltaTime);
    }
}

} // namespace Engine
