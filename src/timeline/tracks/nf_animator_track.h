#pragma once

#include "core/event/event_manager.h"
#include "engine/base/handle.h"
#include "timeline/nf_clip_playable_asset_base.h"
#include "timeline/nf_track_asset_base.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class Animator;
struct Clip;
class SkinnedMeshRenderer;
} // namespace Engine

class BlendShapeEyeCtrl;
class NFAnimator;

/// How an animator clip maps timeline time onto its state's motion.
enum class TimeLineAnimationClipType : std::int32_t {
    /// The motion repeats; times wrap by the motion's length.
    Loop = 0,
    /// The motion is stretched over the clip.
    Single = 1,
};

/// The run-time side of one animator clip: sets the animator up when the clip starts, freezes it at the end when
/// asked, and clears the face when the cut-scene hides its scene.
class NFAnimatorBehaviour : public NFClipBehaviourBase {
public:
    NFAnimatorBehaviour() = default;
    NFAnimatorBehaviour(const NFAnimatorBehaviour& other) = default;
    NFAnimatorBehaviour& operator=(const NFAnimatorBehaviour& other) = default;
    /// The bus holds the behaviour by pointer while it listens.
    ~NFAnimatorBehaviour() override;

    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;

    NFAnimator* OwnerClip() const { return mOwner; }

    /// The dialogue animation of this clip has been started in the current activation.
    bool HasPlayDialogAnimation = false;

private:
    void OnSceneHide(const EventManager::EventArgs* args);
    void OnTimelinePause(const EventManager::EventArgs* args);
    void OnTimelineContinue(const EventManager::EventArgs* args);
    void AddListeners();
    void RemoveListeners();

    NFAnimator* mOwner = nullptr;
    bool mListening = false;
};

/// An animator clip: the state to play on the bound actor and how its time runs.
class NFAnimator : public NFClipPlayableAssetBase<NFAnimatorBehaviour> {
public:
    void OnTrackBindTargetChange(Engine::Handle<Engine::Node> target) override;

    void Init() override {}

    void ResetNonSerializedParam() override {}

    Engine::Handle<Engine::Animator> BindAnimator() const { return mBindAnimator; }

    void SetBindAnimator(Engine::Handle<Engine::Animator> animator) { mBindAnimator = animator; }

    /// Finds the face mesh under the animator's node and sets up its eye blink, once.
    void InitEyeCtrl();

    NFTrackAssetBase* ParentTrack = nullptr;
    Engine::TimelineClip* OwnerTimelineClip = nullptr;

    // Stored with the cut-scene.
    bool mIsApplyRootMotion = false;
    bool mIsInterceptAnimation = false;
    bool mIsPauseWhenClipOver = false;
    bool IsCrossFade = true;
    float CrossFadeTime = 0.5f;
    std::string mPlayStateName;
    std::string mPlayClipName;
    bool m_isDialogAnimation = false;
    TimeLineAnimationClipType mAnimationType = TimeLineAnimationClipType::Loop;
    bool isDisableAutoEye = false;

    // Found at run time.
    std::shared_ptr<const Engine::Clip> mBindAnimationClip;
    Engine::Handle<Engine::SkinnedMeshRenderer> mFaceMeshRenderer;
    Engine::Handle<BlendShapeEyeCtrl> mBlendShapeEyeCtrl;

private:
    Engine::Handle<Engine::Animator> mBindAnimator;
};

/// Sets every blend shape of a face mesh to 0; nothing for none.
void ClearAllBlendShape(Engine::Handle<Engine::SkinnedMeshRenderer> mesh);

/// The mixer of an animator track. It blends no poses itself: each frame it finds the first two active clips and
/// either poses the animator at the clip's time or drives its cross-fade between their states, so that the
/// animator never runs on by itself, except for dialogue animations, which are started once and left to its clock.
class NFAnimatorMixerBehaviour : public Engine::PlayableBehaviour {
public:
    struct NFActiveClipData {
        NFAnimatorBehaviour* ClipBehaviour = nullptr;
        Engine::Playable* ClipPlayable = nullptr;
        int Index = -1;
        float InputWeight = 0.0f;

        void Clean() { *this = {}; }

        bool IsEmpty() const { return ClipBehaviour == nullptr; }
    };

    void OnGraphStart(Engine::Playable& playable) override;
    void OnGraphStop(Engine::Playable& playable) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Handle<Engine::Node> playerData) override;

    Engine::Handle<Engine::Animator> TargetAnimator;

private:
    void ProcessForInput(Engine::Playable& playable, Engine::Handle<Engine::Node> playerData);
    void PlayForNoBlend();
    void CrossFadeForBlend(float normalizedTime);
    void CorssFadeInFixtimeForIgnoreTimelineAnimation();

    NFActiveClipData mActiveClipData;
    NFActiveClipData mBlendClipData;
    float mLastAnimatorPlayedNormalTime = 0.0f;
};

/// A track of animator clips (and camera shake clips) bound to an actor. Binding it prepares the actor's feet.
class NFAnimatorTrack : public NFTrackAssetBase {
public:
    Engine::Playable* CreateClipPlayable(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node> owner,
                                         Engine::TimelineClip& clip) override;
    Engine::Playable* CreateTrackMixer(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node> owner,
                                       int inputCount) override;
    using NFTrackAssetBase::SetBindObject;
    void SetBindObject(Engine::Handle<Engine::Node> target, bool isInitSet) override;

    /// Gives the foot-step components of the bound actor its row and animator, on a kinematic body.
    void ProcessActorStepSoundBind(Engine::Handle<Engine::Node> target, bool isInitSet);

    bool mIsCameraAnimation = false;
};

/// Wraps a time into (0, length] the way the clips count loops: a time at an exact multiple of the length shows
/// the motion's end, not its start. False for a length that is not a positive finite number or a time that is
/// not finite, so that the caller skips the pose.
bool WrapByLength(float& time, float length);
