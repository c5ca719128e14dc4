#pragma once

#include "engine/tween/curve.h"
#include "timeline/nf_clip_playable_asset_base.h"
#include "timeline/nf_timeline_update_data.h"
#include "timeline/nf_track_asset_base.h"
#include "timeline/tracks/nf_tween_records.h"

#include <glm/vec3.hpp>

#include <cstdint>

class NFTransformTween;
class NFTransformTweenTrack;

/// One tween clip at run time: its easing curve, and, for a clip on the player's own clock, its registration
/// from start to end. Moves along the main camera announce their start and end.
class NFTransformTweenBehaviour : public NFClipBehaviourBase {
public:
    enum class TweenType : std::int32_t { Linear = 0, Deceleration = 1, Harmonic = 2, Custom = 3 };

    static constexpr float k_RightAngleInRads = 1.5707964f;

    /// A clip of zero length is refused (logged) and moves nothing.
    void OnGraphStart(Engine::Playable& playable) override;
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;

    /// The easing of the clip's fraction 0..1; false when the clip was refused.
    bool Ease(float fraction, float& eased) const;

    TweenType tweenType = TweenType::Linear;
    float customStartingSpeed = 0.0f;
    float customEndingSpeed = 0.0f;
    float inverseDuration = 0.0f;

private:
    static Engine::Curve MakeCurve(float startSlopeIn, float startSlopeOut, float endSlopeIn, float endSlopeOut);

    Engine::Curve mCurrentCurve;
    bool mValid = false;
    NFTransformTween* mOwner = nullptr;
};

/// A straight move of the track's object from a start to an end pose (and, on a camera, field of view), on the
/// timeline's time or, with `IsIgnoreTimeline`, on the player's own clock, which runs on while a line is read.
class NFTransformTween : public NFClipPlayableAssetBase<NFTransformTweenBehaviour> {
public:
    void OnTrackBindTargetChange(Engine::Handle<Engine::Node>) override {}

    void Init() override {}

    void ResetNonSerializedParam() override {}

    /// Copies the reference object's world pose into the start (or end); unset without one.
    void UpdateStartInfomation();
    void UpdateEndInfomation();

    Engine::Handle<Engine::Node> mReferBindObject;
    /// The track mixer's blend, given when the clip's playable is made.
    NFMixerUpdateCallback CustomMixerProcessFunc;

    // Stored.
    glm::vec3 StartWorldPosition = kUnsetVector3;
    glm::vec3 EndWorldPosition = kUnsetVector3;
    glm::vec3 StartWorldRotation = kUnsetVector3;
    glm::vec3 EndWorldRotation = kUnsetVector3;
    glm::vec3 mStartScale{1.0f};
    NFTweenFloatData mFieldOfView{"开始角度", "结束角度"};
    glm::vec3 mEndScale{1.0f};
    bool IsIgnoreTimeline = false;
};

/// Blends the active tween clips of a track by their weights over the object's current pose; the weight no clip
/// claims keeps the pose. It is also the callback of clips on the player's own clock.
class NFTransformTweenMixerBehaviour : public Engine::PlayableBehaviour {
public:
    NFTransformTweenMixerBehaviour();

    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Handle<Engine::Node> playerData) override;

    /// The object the track moves: a cut-scene screen's root, the main camera, or the bound object.
    Engine::Handle<Engine::Node> GetTargetTransform() const;
    /// Fills the reused record with the timeline-driven clips that play now, at their local times.
    NFTimelineUpdateDataForMixer& BuildTrackData(Engine::Playable& mixer);
    void CustomProcess(NFTimelineUpdateDataForMixer& record);

    NFTransformTweenTrack* OwnerTrack() const { return mOwnerTrack; }

    void SetOwnerTrack(NFTransformTweenTrack* track) { mOwnerTrack = track; }

private:
    static void ProcessForFieldOfView(const NFTransformTween& clip, Engine::Handle<Engine::Node> target, float p);

    NFTransformTweenTrack* mOwnerTrack = nullptr;
    // Kept across frames so that a frame allocates nothing once the record has grown to the track's clips.
    NFTimelineUpdateDataForMixer mRecord;
};

/// A track of tween clips. Its mixer is made before its clips, so that each clip gets the mixer's blend.
class NFTransformTweenTrack : public NFTrackAssetBase {
public:
    Engine::Playable* CreateTrackMixer(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node> owner,
                                       int inputCount) override;
    Engine::Playable* CreateClipPlayable(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node> owner,
                                         Engine::TimelineClip& clip) override;

    NFTransformTweenMixerBehaviour* mTargetMixer = nullptr;
};

/// Applies its fixed pose once per activation.
class NFTransformPointBehaviour : public NFClipBehaviourBase {
public:
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Handle<Engine::Node> playerData) override;

private:
    bool mHasPlay = false;
};

/// Puts its track's bound object at one world position and rotation when it starts; a value left unset is not
/// applied, and the scale never is.
class NFTransformPointAsset : public NFClipPlayableAssetBase<NFTransformPointBehaviour> {
public:
    void OnTrackBindTargetChange(Engine::Handle<Engine::Node>) override {}

    void Init() override {}

    void ResetNonSerializedParam() override {}

    glm::vec3 mTargetWorldPosition = kUnsetVector3;
    glm::vec3 mTargetRotation = kUnsetVector3;
    glm::vec3 mTargetScale{1.0f};
};
