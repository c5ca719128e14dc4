/*
 * Keeps the played time of clips advanced by explicit Update calls and hands it to callbacks,
 * either for one clip or for the clips of one track together. Durations are not stored: each query
 * reads them from the behaviour's timeline clip, and a missing link counts as 0. An update
 * advances the times first, so the callback sees the new ones. A clip is over once its time is
 * strictly greater than its duration.
 */
#include "timeline/nf_timeline_update_data.h"

#include "core/debug.h"
#include "timeline/nf_clip_playable_asset_base.h"

#include <algorithm>

const Engine::TimelineClip* TimelineClipOf(const NFClipBehaviourInterface* behaviour)
{
    if (behaviour == nullptr) {
        return nullptr;
    }
    const NFClipPlayableAssetInterface* clip = behaviour->GetOwnerClip();
    return clip != nullptr ? clip->GetOwnerTimelineClip() : nullptr;
}

namespace {

double DurationOf(const NFClipBehaviourInterface* behaviour)
{
    const Engine::TimelineClip* clip = TimelineClipOf(behaviour);
    return clip != nullptr ? clip->duration : 0.0;
}

} // namespace

bool NFTimelineUpdateDataForClip::Init(NFClipUpdateCallback update, NFClipEndCallback end)
{
    // Both checks come before the moves, so a refused call leaves earlier callbacks in place. The
    // end callback may be empty; Update tests it first.
    if (update == nullptr || mOwnerBehaviour == nullptr) {
        Debug::LogError("错误，没有更新函数的回调，及OwnerClip，请检查！");
        return false;
    }
    mUpdateCallback = std::move(update);
    mEndCallback = std::move(end);
    return true;
}

double NFTimelineUpdateDataForClip::Duration() const
{
    return DurationOf(mOwnerBehaviour);
}

void NFTimelineUpdateDataForClip::Update(float dt)
{
    mCurrentPlayedTime += dt;
    if (mUpdateCallback) {
        mUpdateCallback(*this);
    }
    // Tested after the update callback, which can move the played time through its reference. With
    // a duration of 2.0, a time of 2.0 does not end the clip but 2.1 does. No flag records the
    // end, so a further Update past it would call the end callback again.
    if (mCurrentPlayedTime > Duration() && mEndCallback) {
        mEndCallback();
    }
}

double NFTimelineUpdateClipData::Duration() const
{
    return DurationOf(mOwnerBehaviour);
}

void NFTimelineUpdateDataForMixer::Update(double dt)
{
    if (!mUpdateCallback) {
        Debug::LogError("empty callback!");
        return;
    }
    // Remembered by behaviour, not index: the callback may remove entries before it.
    const NFClipBehaviourInterface* over = nullptr;
    bool hasOver = false;
    for (NFTimelineUpdateClipData& entry : mClipDataList) {
        // An entry that passes its end in this loop stays for one more update. With duration 2.0,
        // time 1.9 and dt 0.2 it reaches 2.1 and the callback sees weight 0; the next update finds
        // it over and removes it after the callback.
        if (entry.IsOverDuration()) {
            over = entry.GetBehaviour();
            hasOver = true;
        } else {
            entry.SetCurrentPlayedTime(entry.CurrentPlayedTime() + dt);
        }
    }
    // A copy: the callback may replace the record's own callback.
    const NFMixerUpdateCallback callback = mUpdateCallback;
    callback(*this);
    if (hasOver) {
        RemoveClip(over);
    }
}

void NFTimelineUpdateDataForMixer::AddNewClip(NFClipBehaviourInterface* behaviour)
{
    // Keeps behaviours unique, which removal by behaviour relies on because it erases just the
    // first match.
    if (behaviour == nullptr || IsClipExist(behaviour)) {
        return;
    }
    mClipDataList.emplace_back(behaviour);
}

void NFTimelineUpdateDataForMixer::RemoveClip(int index)
{
    if (InRange(index)) {
        mClipDataList.erase(mClipDataList.begin() + index);
    }
}

void NFTimelineUpdateDataForMixer::RemoveClip(const NFClipBehaviourInterface* behaviour)
{
    const auto found = std::find_if(mClipDataList.begin(), mClipDataList.end(),
                                    [&](const NFTimelineUpdateClipData& entry) { return entry.IsSameClip(behaviour); });
    if (found != mClipDataList.end()) {
        mClipDataList.erase(found);
    }
}

bool NFTimelineUpdateDataForMixer::IsClipExist(const NFClipBehaviourInterface* behaviour) const
{
    return std::any_of(mClipDataList.begin(), mClipDataList.end(),
                       [&](const NFTimelineUpdateClipData& entry) { return entry.IsSameClip(behaviour); });
}

bool NFTimelineUpdateDataForMixer::IsClipActive(int index) const
{
    return InRange(index) && !mClipDataList[static_cast<std::size_t>(index)].IsOverDuration();
}

double NFTimelineUpdateDataForMixer::GetWeight(int index) const
{
    if (!IsClipActive(index)) {
        return 0.0;
    }
    const NFTimelineUpdateClipData& entry = mClipDataList[static_cast<std::size_t>(index)];
    const Engine::TimelineClip* clip = entry.GetTimelineClip();
    if (clip == nullptr) {
        return 1.0;
    }
    const double t = entry.CurrentPlayedTime();
    // A clip with a blend-in never ramps out here.
    if (clip->blendIn > 0.0) {
        // With blendIn 0.5, a time of 0.2 gives 0.4, and past 0.5 the weight is 1.
        return t >= 0.0 && t <= clip->blendIn ? t / clip->blendIn : 1.0;
    }
    if (clip->blendOut > 0.0) {
        // With duration 4, blendOut 1 and time 3.25, the ramp starts at 3 and the weight is 0.75.
        const double outStart = clip->duration - clip->blendOut;
        if (t >= outStart && t <= clip->duration) {
            return 1.0 - (t - outStart) / clip->blendOut;
        }
    }
    return 1.0;
}

double NFTimelineUpdateDataForMixer::GetDuration(int index) const
{
    return InRange(index) ? mClipDataList[static_cast<std::size_t>(index)].Duration() : 0.0;
}

double NFTimelineUpdateDataForMixer::GetPlayedTime(int index) const
{
    return InRange(index) ? mClipDataList[static_cast<std::size_t>(index)].CurrentPlayedTime() : 0.0;
}

void NFTimelineUpdateDataForMixer::SetPlayTime(int index, double time)
{
    if (InRange(index)) {
        // The time is not clamped: a value past the duration makes the entry inactive, with weight
        // 0.
        mClipDataList[static_cast<std::size_t>(index)].SetCurrentPlayedTime(time);
    }
}

NFClipBehaviourInterface* NFTimelineUpdateDataForMixer::GetBehaviour(int index) const
{
    return InRange(index) ? mClipDataList[static_cast<std::size_t>(index)].GetBehaviour() : nullptr;
}
