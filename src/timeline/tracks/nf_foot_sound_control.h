#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "timeline/nf_clip_playable_asset_base.h"
#include "timeline/tracks/nf_tween_records.h"

#include <vector>

namespace Engine {
class BoxCollider;
}

class NFFootSoundControl;
class TimelineFootSteps;

/// Shapes the step volume of every foot under the track's character over the clip. Outside the record's window the
/// last volume stays on the feet.
class NFFootSoundControlBehaviour : public NFClipBehaviourBase {
public:
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Handle<Engine::Node> playerData) override;

    const std::vector<Engine::Handle<TimelineFootSteps>>& Targets() const { return mTargetBehaviourArray; }

private:
    const NFFootSoundControl* mOwner = nullptr;
    std::vector<Engine::Handle<TimelineFootSteps>> mTargetBehaviourArray;
};

/// The step volume of a cut-scene character over a window of the clip; by default full volume over the first
/// second.
class NFFootSoundControl : public NFClipPlayableAssetBase<NFFootSoundControlBehaviour> {
public:
    void OnTrackBindTargetChange(Engine::Handle<Engine::Node>) override {}

    void Init() override {}

    void ResetNonSerializedParam() override {}

    const NFCommonFloatFadeDataFromZeroToOne& FadeData() const { return mFadeData; }

    // Stored.
    NFCommonFloatFadeDataFromZeroToOne mFadeData;
};

/// The feet of a character model; kept for models that carry it, nothing reads it.
class NFActorFootSound : public Engine::Component {
public:
    Engine::Handle<Engine::BoxCollider> mLeftFootCollider;
    Engine::Handle<Engine::BoxCollider> mRightFootCollider;
};
