#pragma once

#include "timeline/nf_clip_playable_asset_base.h"
#include "timeline/nf_track_asset_base.h"

#include <memory>
#include <string>

namespace Engine {
struct Clip;
}

/// Starts the named clip of the bound object's clip player when its clip begins, and does nothing else.
class NFAnimationBehaviour : public NFClipBehaviourBase {
public:
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameInfo& info) override;
};

/// A clip that plays one named animation of a model without a state machine.
class NFAnimationPlayable : public NFClipPlayableAssetBase<NFAnimationBehaviour> {
public:
    /// Finds the named clip on the bound object's clip player.
    void Init() override;

    void OnTrackBindTargetChange(Engine::Handle<Engine::Node>) override {}

    void ResetNonSerializedParam() override {}

    std::string mBindAnimationName;
    std::shared_ptr<const Engine::Clip> mBindAnimation;
};

/// A track of `NFAnimationPlayable` clips; it keeps the plain mixer.
class NFAnimationTrack : public NFTrackAssetBase {};
