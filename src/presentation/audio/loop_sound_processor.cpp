/*
 * Drives one sound on an audio source as a state machine: start, fade-in, play, fade-out, end, and
 * for loops an optional wait before the next round. Start fills the state; Update then runs one
 * step per call, and a finished step names its successor for the next call. Played time is summed
 * from the update deltas, not read from the source. CurrentSoundEnd either begins another round or
 * resets everything and runs the end callback. The music variant puts two steps in front that fade
 * out what the source still plays.
 */
#include "presentation/audio/loop_sound_processor.h"

#include "core/debug.h"
#include "core/utility/g_utility.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/enum_names.h"
#include "timeline/timeline_manager.h"

#include <algorithm>
#include <utility>

namespace {

bool CutScenePlaying()
{
    return TimeLineManager::Instance().IsPlay();
}

// The opening animation's flag lets cut-scene sounds run without a cut-scene playing.
bool OpeningAnimation()
{
    return TimeLineManager::Instance().IsOpenAnim();
}

float Lerp(float from, float to, float t)
{
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

const char* StepName(SoundPlayStep step)
{
    switch (step) {
    case SoundPlayStep::None:
        return "None";
    case SoundPlayStep::PreparePreSoundFadeOut:
        return "PreparePreSoundFadeOut";
    case SoundPlayStep::ProcessPreSoundFadeOut:
        return "ProcessPreSoundFadeOut";
    case SoundPlayStep::CurrentSoundPlay:
        return "CurrentSoundPlay";
    case SoundPlayStep::ProcessFadeIn:
        return "ProcessFadeIn";
    case SoundPlayStep::Playing:
        return "Playing";
    case SoundPlayStep::ProcessFadeOut:
        return "ProcessFadeOut";
    case SoundPlayStep::CurrentSoundEnd:
        return "CurrentSoundEnd";
    case SoundPlayStep::ProcessLoopInterval:
        return "ProcessLoopInterval";
    }
    return "?";
}

} // namespace

// A missing source or clip returns before the reset, so a sound already running goes on.
void LoopSoundProcessor::Start(Engine::Handle<Engine::AudioSource> source,
                               std::shared_ptr<const Engine::AudioClip> clip, const SoundParamData& param,
                               Callback onPlayOver, Callback onRealPlay)
{
    if (!source || clip == nullptr) {
        Debug::LogError("传入的参数为空，请检查代码！");
        return;
    }
    ResetData(true);
    mTargetAudioClip = std::move(clip);
    mAudioSource = source;
    mAssetID = param.AssetID();
    mIsTimelineSound = param.IsTimelineSound();
    mLoopIntervalTime = param.LoopIntervalTime;
    mSoundFadeInTime = param.FadeInDuration;
    mSoundFadeOutTime = param.FadeOutDuration;
    SetFadeInStartVolume(param.FadeInStartVolume());
    SetFadeOutEndVolume(param.FadeOutEndVolume());
    mIsLoop = param.IsLoop();
    mPlayStartTime = param.PlayStartTime();
    mPlayEndTime = param.PlayEndTime();
    mCurrentVolume = param.CurrentVolume;
    mOnPlayOverCallback = std::move(onPlayOver);
    mOnRealPlayCallback = std::move(onRealPlay);
    // An end time of 10 with a fade-out of 2 gives 8. An end time of -1 gives a negative value,
    // which makes Playing count back from the clip's length instead.
    mFadeOutClipTimePoint = mPlayEndTime - mSoundFadeOutTime;
    mIsPlaying = true;
    mIsStopping = false;
    // With a cut-scene running, a timeline sound starts within this call. Otherwise the start
    // waits for an Update, and a timeline sound also for a cut-scene or the opening animation.
    if (mIsTimelineSound && CutScenePlaying()) {
        CurrentSoundPlay();
    } else {
        mCurrentStep = SoundPlayStep::CurrentSoundPlay;
    }
}

void LoopSoundProcessor::Stop(float fadeTime, Callback onStop)
{
    if (mIsStopping) {
        return;
    }
    // Keeps source and clip for the fade but drops the callbacks given to Start without running
    // them. It also lifts a pause and sets the end volume to 0, so the fade goes to silence
    // whatever the record asked. The flags are set after it because it clears them.
    ResetData(false);
    mIsPlaying = false;
    mIsStopping = true;
    mSoundFadeOutTime = fadeTime;
    mOnPlayOverCallback = std::move(onStop);
    PrepareFadeOut();
    if (fadeTime <= 0.0f) {
        CurrentSoundEnd();
    }
}

void LoopSoundProcessor::Update(float deltaTime)
{
    if (mCurrentStep == SoundPlayStep::None || mIsPause) {
        return;
    }
    // A timeline sound freezes while neither a cut-scene nor the opening animation runs. A
    // stopping one is let through, or its fade and callback would hang until the next cut-scene.
    if (mIsTimelineSound && !mIsStopping && !CutScenePlaying() && !OpeningAnimation()) {
        return;
    }
    RunStep(deltaTime);
}

void LoopSoundProcessor::RunStep(float deltaTime)
{
    switch (mCurrentStep) {
    case SoundPlayStep::PreparePreSoundFadeOut:
        PreparePreSoundFadeOut();
        break;
    case SoundPlayStep::ProcessPreSoundFadeOut:
        ProcessPreSoundFadeOut(deltaTime);
        break;
    case SoundPlayStep::CurrentSoundPlay:
        CurrentSoundPlay();
        break;
    case SoundPlayStep::ProcessFadeIn:
        CurrentSoundFadeIn(deltaTime);
        break;
    case SoundPlayStep::Playing:
        Playing(deltaTime);
        break;
    case SoundPlayStep::ProcessFadeOut:
        ProcessFadeOut(deltaTime);
        break;
    case SoundPlayStep::CurrentSoundEnd:
        CurrentSoundEnd();
        break;
    case SoundPlayStep::ProcessLoopInterval:
        ProcessLoopInterval(deltaTime);
        break;
    default:
        Debug::LogErrorFormat("当前Step : [{0}] 没有处理！", StepName(mCurrentStep));
        break;
    }
}

// The flag halts the step timers along with the source, so fades and played time resume where they
// stood.
void LoopSoundProcessor::Pause()
{
    mIsPause = true;
    if (mAudioSource) {
        mAudioSource->Pause();
    }
}

void LoopSoundProcessor::UnPause()
{
    mIsPause = false;
    if (mAudioSource) {
        mAudioSource->UnPause();
    }
}

// Neither runs the callbacks nor stops the source; a caller that wants silence must stop the
// source itself, and before a reset with cleanAudio, which drops the handle. Step None leaves
// Update idle.
void LoopSoundProcessor::ResetData(bool cleanAudio)
{
    mAssetID = 0;
    mIsPause = false;
    mIsLoop = false;
    mIsPlaying = false;
    mIsStopping = false;
    mLoopIntervalTime = 2.0f;
    mSoundFadeInTime = 1.0f;
    mSoundFadeOutTime = 2.0f;
    mFadeOutClipTimePoint = 0.0f;
    mCurrentVolume = 0.0f;
    mPlayedTimeForReal = 0.0f;
    SetFadeInStartVolume(0.0f);
    mCurrentPlayedTime = 0.0f;
    mCurrentPlayedTimes = 0;
    SetFadeOutEndVolume(0.0f);
    mOnPlayOverCallback = nullptr;
    mOnRealPlayCallback = nullptr;
    mHasCallRealPlayCallback = false;
    mSoundProcessTimeSpan = 0.0f;
    if (cleanAudio) {
        mTargetAudioClip = nullptr;
        mAudioSource = {};
    }
    mCurrentStep = SoundPlayStep::None;
    mPlayStartTime = 0.0f;
    mPlayEndTime = -1.0f;
    SetMaxVolume(1.0f);
}

// A lower limit quietens a louder source at once; a raised one shows when a step next sets the
// volume.
void LoopSoundProcessor::SetMaxVolume(float volume)
{
    mMaxVolume = std::clamp(volume, 0.0f, 1.0f);
    if (mAudioSource && mAudioSource->Volume() > mMaxVolume) {
        mAudioSource->SetVolume(mMaxVolume);
    }
}

void LoopSoundProcessor::SetSourceVolume(float volume)
{
    if (mAudioSource) {
        mAudioSource->SetVolume(std::min(volume, mMaxVolume));
    }
}

bool LoopSoundProcessor::HasSourceAndClip() const
{
    return mAudioSource && mTargetAudioClip != nullptr;
}

void LoopSoundProcessor::PreparePreSoundFadeOut()
{
    mSoundProcessTimeSpan = 0.0f;
    mCurrentStep = SoundPlayStep::ProcessPreSoundFadeOut;
}

void LoopSoundProcessor::ProcessPreSoundFadeOut(float /*deltaTime*/)
{
    mCurrentStep = SoundPlayStep::CurrentSoundPlay;
}

void LoopSoundProcessor::CurrentSoundPlay()
{
    if (!HasSourceAndClip()) {
        mCurrentStep = SoundPlayStep::None;
        Debug::LogError("错误，开始播放的时候 TargetAudioSource 或者 TargetAudioClip 为空！");
        return;
    }
    mSoundProcessTimeSpan = 0.0f;
    SetSourceVolume(mSoundFadeInTime <= 0.0f ? mCurrentVolume : FadeInStartVolume());
    // With looping on and an interval of 0 the source repeats by itself. Later rounds must not
    // call Play again, which would restart the clip; they only set the volume and pass through the
    // fade steps.
    const bool selfLooping = mLoopIntervalTime == 0.0f && mIsLoop;
    mAudioSource->SetLoop(selfLooping);
    if (!selfLooping || mCurrentPlayedTimes == 0) {
        mAudioSource->SetClip(mTargetAudioClip);
        if (mPlayStartTime < mTargetAudioClip->Length()) {
            mAudioSource->SetTime(mPlayStartTime);
        }
        mAudioSource->Play();
    }
    mCurrentStep = SoundPlayStep::ProcessFadeIn;
    // Reports the first real start, not each round of a loop. Flag and step are set before the
    // call and the callback is copied, because it may stop or restart this processor, which clears
    // the member.
    if (!mHasCallRealPlayCallback) {
        mHasCallRealPlayCallback = true;
        if (auto callback = mOnRealPlayCallback) {
            callback();
        }
    }
}

void LoopSoundProcessor::CurrentSoundFadeIn(float deltaTime)
{
    if (!HasSourceAndClip()) {
        mCurrentStep = SoundPlayStep::Playing;
        return;
    }
    mSoundProcessTimeSpan += deltaTime;
    mCurrentPlayedTime += deltaTime;
    // Also catches a fade-in time of 0, so the division below never sees it. From 0 to 0.8 over 1
    // second, 0.25 seconds in gives 0.2.
    if (mSoundProcessTimeSpan >= mSoundFadeInTime) {
        mSoundProcessTimeSpan = 0.0f;
        if (mSoundFadeInTime > 0.0f) {
            SetSourceVolume(mCurrentVolume);
        }
        mCurrentStep = SoundPlayStep::Playing;
        return;
    }
    SetSourceVolume(Lerp(FadeInStartVolume(), mCurrentVolume, mSoundProcessTimeSpan / mSoundFadeInTime));
}

void LoopSoundProcessor::Playing(float deltaTime)
{
    mCurrentPlayedTime += deltaTime;
    if (!HasSourceAndClip()) {
        mSoundProcessTimeSpan = 0.0f;
        mCurrentStep = SoundPlayStep::CurrentSoundEnd;
        return;
    }
    SetSourceVolume(mCurrentVolume);
    // A 10 second clip with a 2 second fade-out starts fading at 8. A fade-out longer than the
    // clip gives a negative point, so it starts on the first update here.
    const float fadeOutPoint =
        mFadeOutClipTimePoint > 0.0f ? mFadeOutClipTimePoint : mTargetAudioClip->Length() - mSoundFadeOutTime;
    if (mCurrentPlayedTime >= fadeOutPoint) {
        if (mSoundFadeOutTime > 0.0f) {
            PrepareFadeOut();
        } else {
            mCurrentStep = SoundPlayStep::CurrentSoundEnd;
        }
    }
}

void LoopSoundProcessor::PrepareFadeOut()
{
    mCurrentStep = SoundPlayStep::ProcessFadeOut;
    if (mAudioSource) {
        // The fade-out starts from what is heard.
        mCurrentVolume = mAudioSource->Volume();
    }
    mSoundProcessTimeSpan = 0.0f;
}

// From 0.6 to 0 over 2 seconds, 0.5 seconds in gives 0.45. A time of 0 is turned away first
// because it is the divisor.
void LoopSoundProcessor::ProcessFadeOut(float deltaTime)
{
    if (mSoundFadeOutTime <= 0.0f) {
        mCurrentStep = SoundPlayStep::CurrentSoundEnd;
        return;
    }
    mSoundProcessTimeSpan += deltaTime;
    mCurrentPlayedTime += deltaTime;
    if (mSoundProcessTimeSpan >= mSoundFadeOutTime) {
        mSoundProcessTimeSpan = 0.0f;
        SetSourceVolume(FadeOutEndVolume());
        mCurrentStep = SoundPlayStep::CurrentSoundEnd;
        return;
    }
    SetSourceVolume(Lerp(mCurrentVolume, FadeOutEndVolume(), mSoundProcessTimeSpan / mSoundFadeOutTime));
}

void LoopSoundProcessor::CurrentSoundEnd()
{
    GUtility::DebugError("SoundPlayStep.CurrentSoundEnd");
    mSoundProcessTimeSpan = 0.0f;
    // Another round keeps the fade settings and callbacks; onPlayOver waits for the true end.
    if (mIsPlaying && mIsLoop && !mIsStopping) {
        mCurrentPlayedTime = 0.0f;
        ++mCurrentPlayedTimes;
        mCurrentStep = mLoopIntervalTime == 0.0f ? SoundPlayStep::CurrentSoundPlay : SoundPlayStep::ProcessLoopInterval;
        return;
    }
    // Only a stopped sound is silenced here; at a natural end the source is left as it is. This
    // must precede the reset, which drops the handle.
    if (!mIsPlaying && mAudioSource) {
        mAudioSource->Stop();
        mAudioSource->SetClip(nullptr);
    }
    // The callback may start this processor again, so it is taken before the reset.
    Callback callback = std::exchange(mOnPlayOverCallback, nullptr);
    ResetData(true);
    if (callback) {
        callback();
    }
}

// Reached only with a non-zero interval. With 2 seconds and updates of 0.5, the fourth selects the
// play step and the fifth starts the clip.
void LoopSoundProcessor::ProcessLoopInterval(float deltaTime)
{
    mSoundProcessTimeSpan += deltaTime;
    GUtility::DebugError("SoundPlayStep.ProcessLoopInterval : {0}", mSoundProcessTimeSpan);
    if (mSoundProcessTimeSpan >= mLoopIntervalTime) {
        mSoundProcessTimeSpan = 0.0f;
        mCurrentStep = SoundPlayStep::CurrentSoundPlay;
    }
}

LoopBGMProcessor::LoopBGMProcessor()
{
    mPlayEndTime = -1.0f;
    mSoundFadeInTime = 1.0f;
    mSoundFadeOutTime = 2.0f;
    mMaxVolume = 1.0f;
}

void LoopBGMProcessor::Start(Engine::Handle<Engine::AudioSource> source, std::shared_ptr<const Engine::AudioClip> clip,
                             const SoundParamData& param, Callback onPlayOver, Callback onRealPlay)
{
    // Repeats the base check because the base does not report a refusal: the step change below
    // would then disturb music already running.
    if (!source || clip == nullptr) {
        Debug::LogError("传入的参数为空，请检查代码！");
        return;
    }
    LoopSoundProcessor::Start(source, std::move(clip), param, std::move(onPlayOver), std::move(onRealPlay));
    // Replaces the play step chosen by the base, so the clip still on the source fades out first.
    // Timeline music skips this and cuts in directly.
    if (!param.IsTimelineSound()) {
        mCurrentStep = SoundPlayStep::PreparePreSoundFadeOut;
    }
}

void LoopBGMProcessor::Update(float deltaTime)
{
    if (mIsPause) {
        return;
    }
    LoopSoundProcessor::Update(deltaTime);
}

void LoopBGMProcessor::PreparePreSoundFadeOut()
{
    LoopSoundProcessor::PreparePreSoundFadeOut();
    mPreBMGStartFadeVolume = mAudioSource ? mAudioSource->Volume() : 0.0f;
}

void LoopBGMProcessor::ProcessPreSoundFadeOut(float deltaTime)
{
    // With nothing audible on the source there is nothing to fade, so the new clip does not wait
    // out the fade time.
    const bool silent = !mAudioSource || mAudioSource->Clip() == nullptr || !mAudioSource->IsPlaying() ||
                        mAudioSource->Volume() <= 0.0f;
    if (silent) {
        mCurrentStep = SoundPlayStep::CurrentSoundPlay;
        return;
    }
    mSoundProcessTimeSpan += deltaTime;
    if (mSoundProcessTimeSpan >= mPreBGMFadeOutTime || mAudioSource->Volume() <= 0.0f) {
        mAudioSource->SetClip(nullptr);
        mAudioSource->SetVolume(0.0f);
        mCurrentStep = SoundPlayStep::CurrentSoundPlay;
        return;
    }
    // Written to the source directly, so mMaxVolume, which belongs to the new sound, does not cap
    // the old one. From 0.6, half the time gives 0.3.
    mAudioSource->SetVolume(Lerp(mPreBMGStartFadeVolume, 0.0f, mSoundProcessTimeSpan / mPreBGMFadeOutTime));
}
