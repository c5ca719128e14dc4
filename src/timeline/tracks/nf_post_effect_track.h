#pragma once

#include "engine/base/handle.h"
#include "timeline/nf_clip_playable_asset_base.h"
#include "timeline/nf_track_asset_base.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace Engine {
class VignetteVolume;
}

class NFPostEffectAsset;

/// One state of the screen-edge vignette. The centre is stored with clips but not applied: the vignette stays
/// centred.
class NFPostEffectDataForVignette {
public:
    glm::vec4 ColorValue{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 CenterValue{0.5f, 0.5f};
    float IntensityValue = 0.0f;
    float SmoothnessValue = 0.2f;
    float RoundnessValue = 1.0f;
};

/// While its clip plays, a global vignette volume of its own moves from the clip's start record to its end record;
/// the volume goes when the clip stops.
class NFPostEffectAssetBehaviour : public NFClipBehaviourBase {
public:
    static constexpr int kVolumeLayer = 0;
    static constexpr int kVolumePriority = 100;

    ~NFPostEffectAssetBehaviour() override;

    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Handle<Engine::Node> playerData) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;

    /// The vignette of the running clip, or empty.
    Engine::Handle<Engine::VignetteVolume> Vignette() const { return mVignette; }

private:
    void DestroyVolume();

    Engine::Handle<Engine::Node> m_Volume;
    Engine::Handle<Engine::VignetteVolume> mVignette;
    const NFPostEffectAsset* mOwner = nullptr;
};

/// A vignette that changes over the clip, from `StartVignetteValue` to `EndVignetteValue`, when
/// `IsChangeVignette` is on.
class NFPostEffectAsset : public NFClipPlayableAssetBase<NFPostEffectAssetBehaviour> {
public:
    void OnTrackBindTargetChange(Engine::Handle<Engine::Node>) override {}

    void Init() override {}

    void ResetNonSerializedParam() override {}

    bool IsChangeVignette() const { return mIsChangeVignette; }

    /// Switching on makes fresh start and end records with their defaults; switching off removes them.
    void SetIsChangeVignette(bool change);

    // Stored.
    std::shared_ptr<NFPostEffectDataForVignette> StartVignetteValue;
    std::shared_ptr<NFPostEffectDataForVignette> EndVignetteValue;
    bool mIsChangeVignette = false;
};

/// A track of post-effect clips; it binds nothing.
class NFPostEffectTrack : public NFTrackAssetBase {};
