/*
 * Holds one clip and, while playing, samples it into the node's tree on each update. Init clears
 * the playing state, so Play has to follow it; CurrentTime is left to whoever writes it.
 */
#include "timeline/playable_with_time_control.h"

#include "core/debug.h"
#include "engine/animation/clip.h"
#include "engine/scene/node.h"
#include "timeline/timeline_utility.h"

void PlayableWithTimeControl::Init()
{
    Init(TargetAnimationClip);
}

void PlayableWithTimeControl::Init(std::shared_ptr<const Engine::Clip> clip)
{
    CleanData();
    mClip = std::move(clip);
    mClipLength = mClip != nullptr ? mClip->length : 0.0f;
    if (mClipLength <= 0.0f || TimelineUtility::Approximately(mClipLength, 0.0f)) {
        Debug::LogError("错误，片段的长度有问题！");
    }
}

void PlayableWithTimeControl::Play()
{
    if (mClip != nullptr) {
        mIsPlay = true;
    }
}

void PlayableWithTimeControl::CleanData()
{
    mIsPlay = false;
    mClip = nullptr;
    mClipLength = 0.0f;
}

float PlayableWithTimeControl::PoseTime() const
{
    float time = CurrentTime;
    // With length 2, a time of 5 wraps to 1, while 4 stops at 2: a time equal to the length is
    // kept and shows the clip's end.
    for (int wraps = 0; wraps < kMaxWraps && mClipLength > 0.0f && time > mClipLength; ++wraps) {
        time -= mClipLength;
    }
    return time < 0.0f ? 0.0f : time;
}

void PlayableWithTimeControl::ApplyPose()
{
    // A clip without length has no pose to show (and wrapping by it would never end).
    if (!mIsPlay || mClip == nullptr || mClipLength <= 0.0f) {
        return;
    }
    mClip->SampleInto(GetNode(), PoseTime());
}

void PlayableWithTimeControl::Update()
{
    ApplyPose();
}
