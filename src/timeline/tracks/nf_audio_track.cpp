/*
 * Runs a sound clip from activation to stop. Playing the clip makes sure an audio source is bound,
 * creating one from the asset id when there is none; the first processed frame then starts the
 * sound through the sound manager, and later frames only shape its volume. The frame counter links
 * the steps: zero means the sound has yet to start, and a stop counts only once enough frames have
 * passed. A counted stop destroys the bound source's node, stops the sound and resets the state,
 * so that the next activation begins afresh.
 */
#include "timeline/tracks/nf_audio_track.h"

#include "core/debug.h"
#include "core/preferences/data_manager.h"
#include "core/utility/scene_utility.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "presentation/audio/audio_player.h"
#include "presentation/audio/sound_manager.h"
#include "timeline/common_resource_bind.h"
#include "timeline/timeline_manager.h"

#include <cmath>

namespace {

/// Below this an end time counts as 0: the segment holds its start value for the whole clip.
constexpr double kZeroEndTime = 0.001;

/// The volume of one segment at `local` seconds from the clip's start, measured from the segment's own start;
/// false when the segment does not hold that time.
bool SegmentVolume(const NFCommonFloatFadeDataFromZeroToOne& segment, double local, float& volume)
{
    // This test comes before the window test, so such a segment applies at every time, whatever
    // its start time is.
    if (std::fabs(segment.EndTime) <= kZeroEndTime) {
        volume = segment.StartValue;
        return true;
    }
    // Both ends belong to the window, so two segments that meet at one time both hold it.
    if (local < segment.StartTime || local > segment.EndTime) {
        return false;
    }
    const double span = static_cast<double>(segment.EndTime) - segment.StartTime;
    // A window of no width would divide 0 by 0; it holds its start value.
    const double fraction = span > 0.0 ? (local - segment.StartTime) / span : 0.0;
    // With a window from 1 to 3 seconds and values from 0 to 1, a local time of 1.5 gives the
    // fraction 0.25 and so the volume 0.25.
    volume = static_cast<float>(segment.StartValue + fraction * (segment.EndValue - segment.StartValue));
    return true;
}

} // namespace

// --- clip ---

void NFAudio::ResetNonSerializedParam()
{
    mCurrentPlayableTime = 0.0f;
    mBindAudioSource = {};
    AudioLenth = 0.0f;
}

void NFAudio::SetBindAudioSource(Engine::Handle<Engine::AudioSource> source)
{
    // Clearing leaves the asset id and length as they were; the id is what lets a later activation
    // create the source again.
    if (!source) {
        mBindAudioSource = {};
        return;
    }
    const auto marker = source->Owner()->GetComponent<CommonResourceBind>();
    // A refused source leaves the earlier binding in place.
    if (!marker) {
        Debug::LogError("请从TIMELINE资源窗口加载！该资源没有CommonResourceBind信息！");
        return;
    }
    mBindAudioSource = source;
    mAudioAssetID = marker->BindAssetID();
    if (source->Clip() != nullptr) {
        AudioLenth = source->Clip()->Length();
    }
}

// --- behaviour ---

void NFAudioBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    mOwner = dynamic_cast<NFAudio*>(mOwnerClip);
    // A source that is already bound is kept, so no second one is created.
    if (mOwner != nullptr && mOwner->BindAudioSource()) {
        return;
    }
    DataManager::Instance().InitSoundSetting();
    SoundManager::Instance().Init();
    // Asset ids start at 1; a lower one means there is nothing to load, and with no source the
    // frames start no sound.
    if (mOwner == nullptr || mOwner->mAudioAssetID < 1) {
        return;
    }
    mOwner->SetBindAudioSource(TimeLineManager::Ins().CreateAudioResource(mOwner->mAudioAssetID, false));
    if (const Engine::Handle<Engine::AudioSource> source = mOwner->BindAudioSource()) {
        source->SetPlayOnAwake(false);
        mOwner->AudioLenth = source->Clip() != nullptr ? source->Clip()->Length() : 0.0f;
    }
}

void NFAudioBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo&, Engine::Handle<Engine::Node>)
{
    if (mOwner == nullptr) {
        return;
    }
    // The sound can end before its clip does, so a released controller is dropped before anything
    // sets a volume on it.
    if (mTargetController != nullptr && mTargetController->IsReleased()) {
        mTargetController = nullptr;
    }
    mOwner->mCurrentPlayableTime = static_cast<float>(playable.Time());
    if (!mOwner->BindAudioSource()) {
        return;
    }
    const Engine::TimelineClip* clip = mOwner->GetOwnerTimelineClip();
    const double clipIn = clip != nullptr ? clip->clipIn : 0.0;
    // The counter rises only on frames that get past the source check, so the sound starts on the
    // first frame that has a source, even if that is not the clip's first.
    if (mProcessTimes == 0) {
        StartSound(*mOwner, static_cast<float>(clipIn));
    }
    ++mProcessTimes;

    // Playable time includes the clip-in, while segments count from the clip's start: with a
    // clip-in of 2, a time of 2.5 is 0.5 for them.
    const double local = playable.Time() - clipIn;
    // Every matching segment is applied in list order, so the last one wins where they overlap.
    // Where none matches, the volume stays as last set.
    for (const NFCommonFloatFadeDataFromZeroToOne& segment : mOwner->FadeDataList) {
        float volume = 0.0f;
        if (SegmentVolume(segment, local, volume)) {
            ApplyVolume(*mOwner, volume);
        }
    }
}

void NFAudioBehaviour::StartSound(const NFAudio& clip, float start)
{
    SoundManager& sound = SoundManager::Instance();
    sound.Init();
    if (clip.PlaysLooped()) {
        SoundParamData param = SoundManager::LoopSoundParam();
        param.SetPlayStartTime(start);
        param.SetPlayEndTime(clip.mPlayEndTime);
        param.LoopIntervalTime = clip.mLoopIntervalTime;
        param.FadeInDuration = clip.mFadeInTime;
        param.SetAssetID(clip.mAudioAssetID);
        param.SetFadeInStartVolume(clip.mFadeInStartVolume);
        param.FadeOutDuration = clip.mFadeOutTime;
        param.SetFadeOutEndVolume(clip.mFadeOutEndVolume);
        param.SetIsTimelineSound(true);
        // Music is held by the sound manager and leaves no controller here, which is why volume
        // and stop treat it separately.
        if (clip.mSoundType == SoundTypeEnum::BackGroundMusic) {
            sound.PlayBGM(param, 0.0f);
        } else {
            mTargetController = sound.PlayLoopSE(param, {}, clip.mSoundType);
        }
        return;
    }
    SoundParamData param = SoundManager::SingleSoundParamData();
    param.SetAssetID(clip.mAudioAssetID);
    param.SetPlayStartTime(start);
    param.SetPlayEndTime(clip.mPlayEndTime);
    param.SetIsTimelineSound(true);
    mTargetController = sound.PlaySE(param, {}, clip.mSoundType);
}

void NFAudioBehaviour::ApplyVolume(NFAudio& clip, float volume) const
{
    if (clip.mSoundType == SoundTypeEnum::BackGroundMusic) {
        SoundManager::Instance().SetBGMProcessorMaxVolume(volume);
    } else if (mTargetController != nullptr) {
        mTargetController->SetMaxVolume(volume);
    } else {
        VeltExtension::TrySetVolume(clip.BindAudioSource(), volume);
    }
}

void NFAudioBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    // An ignored stop also keeps the counter, so a following activation carries on without
    // starting the sound a second time.
    if (mProcessTimes < kMinProcessTimes || mOwner == nullptr) {
        return;
    }
    mProcessTimes = 0;
    if (const Engine::Handle<Engine::AudioSource> source = mOwner->BindAudioSource()) {
        GUtility::DestoryObject(source->Owner());
        // Clearing the handle makes the next activation create a new source in place of the
        // destroyed one.
        mOwner->SetBindAudioSource({});
    }
    if (mTargetController != nullptr && !mTargetController->IsReleased()) {
        mTargetController->Stop(0.0f);
    }
    mTargetController = nullptr;
    if (mOwner->mSoundType == SoundTypeEnum::BackGroundMusic) {
        SoundManager::Instance().StopBGM(0.0f);
    }
    mOwner = nullptr;
}
