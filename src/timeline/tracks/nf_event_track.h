#pragma once

#include "map/ui_simple_loading.h"
#include "timeline/nf_clip_playable_asset_base.h"
#include "timeline/nf_track_asset_base.h"

#include <cstdint>
#include <string>

/// Performs its clip's action once each time the cut-scene enters the clip; an action that was not performed is
/// tried again at the next entry.
class NFEventClipBehaviour : public NFClipBehaviourBase {
public:
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;
};

/// A clip that performs one game action when the cut-scene reaches it. Each action holds the cut-scene by a pause
/// reason until its continuation.
class NFEventClipBase : public NFClipPlayableAssetBase<NFEventClipBehaviour> {
public:
    void OnTrackBindTargetChange(Engine::Handle<Engine::Node>) override {}

    void Init() override {}

    void ResetNonSerializedParam() override {}

    /// Performs the action; true when it was performed.
    virtual bool Execute() = 0;

    /// The clip stopped playing.
    virtual void OnBehaviourPause() {}
};

/// Changes to the scene and cut-scene of a Timeline row behind a transition mask, keeping the old ones on request.
class NFEventChangeScene : public NFEventClipBase {
public:
    /// False (logged, the cut-scene left running) for a bad target or a scene change that cannot start.
    bool Execute() override;

    std::int32_t mTargetTimelineID = 0;
    ESimpleFadeStyleType mLoadingFadeStyle = ESimpleFadeStyleType::SimpleBlackMask;
    bool mIsStoreOldTimeline = false;
};

/// Starts a turn-based battle inside the story stage; a stage fought before asks whether to skip it.
class NFEventTriggerBattle : public NFEventClipBase {
public:
    bool Execute() override;

    std::int32_t mTurnedBaseBattleStageID = 0;
    /// Stored; the cut-scene resumes at the clip's end instead.
    float mTimelineTimeAfterBattle = 0.0f;
};

/// Shows the actor introduction card with its sound.
class NFEventShowActor : public NFEventClipBase {
public:
    bool Execute() override;
    void OnBehaviourPause() override;

    float FadeInTime() const { return mFadeInTime; }

    float ShowTime() const { return mShowTime; }

    float FadeOutTime() const { return mFadeOutTime; }

    /// The three setters keep the old value for a negative one.
    void SetFadeInTime(float seconds);
    void SetShowTime(float seconds);
    void SetFadeOutTime(float seconds);

    std::int32_t mActorIconAssetID = -1;
    std::int32_t mAudioAssetID = -1;
    float mFadeInTime = 0.5f;
    float mShowTime = 0.5f;
    float mFadeOutTime = 0.5f;
    float mDelayShowTime = 0.5f;
    float mMaxBlurValue = 1.0f;
    std::string mActorName;
    std::string mInfoOne;
    std::string mInfoTwo;
};

/// Ends the story stage as won and goes back to the main town once the server answers.
class NFEventBackToMainTown : public NFEventClipBase {
public:
    bool Execute() override;
};

/// A track of event clips.
class NFEventTrack : public NFTrackAssetBase {};
