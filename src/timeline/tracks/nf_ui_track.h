#pragma once

#include "engine/base/handle.h"
#include "timeline/nf_clip_playable_asset_base.h"
#include "timeline/nf_timeline_update_data.h"
#include "timeline/nf_track_asset_base.h"
#include "timeline/tracks/nf_node_bind_records.h"
#include "timeline/tracks/nf_tween_records.h"
#include "ui/ui_types.h"

#include <cstdint>
#include <memory>

namespace Engine {
class Canvas;
class CanvasGroup;
class Node;
} // namespace Engine

class NFUIMultiFuncAsset;
class UIHandler;

/// A track of screen clips. Its screens may sort in a layer of their own.
class NFUITrack : public NFTrackAssetBase {
public:
    bool IsUseTrackLayer() const { return mIsUseTrackLayer; }

    std::int32_t UIDepth() const { return mUIDepth; }

    bool mIsUseTrackLayer = false;
    std::int32_t mUIDepth = 1;
};

/// Shows one screen for its clip's length: it fades the screen from the start to the end alpha, moves its root
/// along a transform record, poses or plays an animator and a skeletal graphic under it and keeps it in its
/// sorting layer. The screen is the clip's own (closed at the end) or
/// the track's (hidden at the end, for the track's next clip). On the player's own clock it keeps going while the
/// cut-scene is paused and ends when its own time passes the clip's length.
class NFUIMultiFuncAssetBehaviour : public NFClipBehaviourBase {
public:
    NFUIMultiFuncAssetBehaviour() = default;
    NFUIMultiFuncAssetBehaviour(const NFUIMultiFuncAssetBehaviour& other);
    NFUIMultiFuncAssetBehaviour& operator=(const NFUIMultiFuncAssetBehaviour&) = delete;

    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Handle<Engine::Node> playerData) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;

    const std::shared_ptr<UIHandler>& BindTargetHandler() const { return mTargetHandler; }

    /// With a screen, the clip's animator and skeleton records find their nodes under its root.
    void SetBindTargetHandler(std::shared_ptr<UIHandler> screen);

    /// One step of the clip at the record's played time: alpha, placement, animator, layer and skeletal graphic.
    void OnCustomeProcess(NFTimelineUpdateDataForClip& record);
    /// The clip stopped on the timeline: its own screen closes, the track's screen hides.
    void OnEnd();
    /// The clip's own clock ran out: the screen closes.
    void OnUpdateEnd();
    void ProcessForUILayer();
    /// The root of the clip's screen, or none (logged).
    Engine::Handle<Engine::Node> GetTargetTransform() const;
    void OnProcessForTransform(float fraction);
    /// Poses the bound animator's state at `seconds` (wrapped when cycling), or starts it once when it plays by
    /// itself. A motion of no length has no pose to show and is left alone.
    void OnProcessForAnimator(float seconds);
    /// Poses the bound skeletal graphic's animation at `seconds`, or starts it once a play when it plays by itself.
    void OnProcessForSkeleton(float seconds);

    bool IsOldData() const { return mIsOldData; }

private:
    /// Closes the clip's own screen and forgets what was started on it.
    void CloseClipScreen();
    bool ManualDepth() const;
    bool UsesOwnClock() const;

    NFUIMultiFuncAsset* mOwner = nullptr;
    NFUITrack* mOwnerTrack = nullptr;
    std::shared_ptr<UIHandler> mTargetHandler;
    bool mHasDealParticleUIDepth = false;
    Engine::Handle<Engine::CanvasGroup> mTargetComponent;
    Engine::Handle<Engine::Canvas> mTargetCanvas;
    std::shared_ptr<NFTimelineUpdateDataForClip> mCustomProcessData;
    bool mIsOldData = true;
    bool mHasPlayAnimator = false;
    bool mHasPlaySkeletonAnim = false;
};

/// A screen shown for the clip's length, faded, moved and layered; see `NFUIMultiFuncAssetBehaviour`.
class NFUIMultiFuncAsset : public NFClipPlayableAssetBase<NFUIMultiFuncAssetBehaviour> {
public:
    NFUIMultiFuncAsset();

    /// The clip's playable under a plain mixer that passes time on, beside the particle behaviours it drives.
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node> owner) override;

    void OnTrackBindTargetChange(Engine::Handle<Engine::Node>) override {}

    void Init() override {}

    void ResetNonSerializedParam() override { mBindTargetHandler = nullptr; }

    /// The id a screen the clip owns is kept under: one per clip object, never one an asset can name.
    std::int32_t InstanceID() const { return mInstanceID; }

    float StartAlpha() const { return mStartAlpha; }

    /// A value outside 0..1 is ignored.
    void SetStartAlpha(float alpha);

    float EndAlpha() const { return mEndAlpha; }

    /// A value outside 0..1 is ignored.
    void SetEndAlpha(float alpha);

    const std::shared_ptr<UIHandler>& BindTargetHandler() const { return mBindTargetHandler; }

    void SetBindTargetHandler(std::shared_ptr<UIHandler> screen) { mBindTargetHandler = std::move(screen); }

    bool mManullySetUIDepth = false;
    std::int32_t mUIDepth = 1;
    eUIType mTargetUIType = eUIType::None;
    bool mIsIgnoreTimeline = false;
    std::int32_t mAssetID = 0;
    float mStartAlpha = 0.0f;
    float mEndAlpha = 1.0f;
    bool mUseTransformData = false;
    std::shared_ptr<NFCommonDataForTransform> mTransformData;
    bool mUseParticleControl = false;
    std::uint32_t mRandomParticleSeed = 0;
    bool mIsNeedControlAnimator = false;
    std::shared_ptr<NFNodeBindDataForAnimator> mAnimatorBindData;
    bool mUseSkeletonControl = false;
    std::shared_ptr<NFNodeBindDataForSkeleton> mSkeletonData;

private:
    std::int32_t mInstanceID;
    std::shared_ptr<UIHandler> mBindTargetHandler;
};
