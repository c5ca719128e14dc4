#pragma once

#include "engine/base/handle.h"
#include "engine/timeline/control_playable_asset.h"
#include "engine/timeline/playable.h"
#include "timeline/nf_clip_playable_asset_base.h"
#include "timeline/nf_track_asset_base.h"

#include <cstdint>

namespace Engine {
class Node;
class SkinnedMeshRenderer;
} // namespace Engine

class BlendShapeEyeCtrl;
class NFVisibleControl;
class NFControlForEyeBlink;

/// A track of small clips that act on its bound object: visibility, the eye, foot sounds and the standard control
/// clips.
class NFControlTrack : public NFTrackAssetBase {};

/// Shows the bound object for the clip's length (hides it with `IsReverse`), and leaves it the other way after.
class NFVisibleControlBehaviour : public NFClipBehaviourBase {
public:
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Handle<Engine::Node> playerData) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;

private:
    void TakeOwner();
    void Apply(bool duringClip) const;

    const NFVisibleControl* mOwner = nullptr;
};

/// The visibility clip.
class NFVisibleControl : public NFClipPlayableAssetBase<NFVisibleControlBehaviour> {
public:
    void OnTrackBindTargetChange(Engine::Handle<Engine::Node>) override {}

    void Init() override {}

    void ResetNonSerializedParam() override {}

    bool IsReverse() const { return mIsReverse; }

    void SetIsReverse(bool reverse) { mIsReverse = reverse; }

    bool mIsReverse = false;
};

/// Drives the eye-closing blend shape (index 0) of the bound model's "Face" over the clip, with the automatic
/// blinking switched off for the clip's length and back on after it.
class NFControlForEyeBlinkBehaviour : public NFClipBehaviourBase {
public:
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Handle<Engine::Node> playerData) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;

private:
    const NFControlForEyeBlink* mOwner = nullptr;
    Engine::Handle<Engine::SkinnedMeshRenderer> mTargetRender;
    Engine::Handle<BlendShapeEyeCtrl> mEyeBlinkController;
    bool mLookedForController = false;
    bool mLookedForFace = false;
};

/// The eye clip: the eye-closing amount, 0 open to 1 closed, at its start and end.
class NFControlForEyeBlink : public NFClipPlayableAssetBase<NFControlForEyeBlinkBehaviour> {
public:
    void OnTrackBindTargetChange(Engine::Handle<Engine::Node>) override {}

    void Init() override {}

    void ResetNonSerializedParam() override {}

    float EyeStartValue() const { return mEyeStartValue; }

    void SetEyeStartValue(float value) { mEyeStartValue = value; }

    float EyeEndValue() const { return mEyeEndValue; }

    void SetEyeEndValue(float value) { mEyeEndValue = value; }

    float mEyeStartValue = 0.0f;
    float mEyeEndValue = 0.0f;
};

/// The standard control clip, as the engine plays it.
class NFControl : public Engine::ControlPlayableAsset {};

/// A control clip that remembers the cut-scene object it was made for. Nothing reads those ids while playing.
class NFControlForBindPart : public NFControl {
public:
    Engine::Handle<Engine::Node> BindTargetSceneNode() const { return mBindTargetSceneNode; }

    /// None clears it; an object without a binding marker is refused (logged); otherwise its ids are kept.
    void SetBindTargetSceneNode(Engine::Handle<Engine::Node> target);

    /// Marks the clip as set up once it has a timeline clip.
    void SetWhenCreateInEditor(const Engine::TimelineClip* ownerClip);

    bool HasCreateSet() const { return mHasCreateSet; }

    std::int32_t BindTargetAssetID() const { return mBindTargetAssetID; }

    std::int32_t BindTargetInstanceID() const { return mBindTargetInstanceID; }

    bool mHasCreateSet = false;
    std::int32_t mBindTargetAssetID = 0;
    std::int32_t mBindTargetInstanceID = 0;

private:
    Engine::Handle<Engine::Node> mBindTargetSceneNode;
};

/// A plain playable asset of the control family, with nothing of its own.
class NFControlBase : public Engine::PlayableAsset {};

/// A plain playable behaviour of the control family, with nothing of its own.
class NFControlBehaviour : public Engine::PlayableBehaviour {};
