#pragma once

#include "engine/animation/animator.h"
#include "engine/base/handle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class BaseActor;
class StateAgent;

namespace Engine {
struct Clip;
}

/// Which controller a play is meant for.
enum class e_AnimatorType : std::int32_t { mainAnimator = 1, weaponsAnimator = 2 };

/// Plays an actor's action clips on the animation controllers of its model (the main one on the model's root and
/// an optional second one below it) and advances them with the logic clock alone: the engine never advances them,
/// so pauses, time scale and hit-stop of the logic step decide the pose.
class AnimationAgent {
public:
    explicit AnimationAgent(BaseActor* owner);

    /// Plays the state agent's current action; nothing while invalid or without a current action.
    void PlayAnimation(StateAgent* stateAgent);
    /// Plays the window `startPercent`..`endPercent` of the clip over `aniTimeMs`. An animation time below 1 ms or
    /// an empty name leaves the previous clip playing at its previous speed.
    void PlayAnimation(std::string_view clipName, std::int32_t aniTimeMs, std::int32_t startPercent,
                       std::int32_t endPercent, std::int32_t blendTimeMs, std::int32_t clipLengthMs);
    /// Starts the clip's state on one controller: cross-faded over `blendTimeMs`, or sampled from its end in the
    /// playback model. A weapon controller without the state is left alone.
    void Play(std::string_view clipName, float blendTimeMs, float startFraction, float endFraction,
              std::int32_t clipLengthMs, e_AnimatorType animatorType);

    /// One logic step: advances while valid and while the actor's root is active in the scene.
    void DoUpdate(std::int32_t ms);
    /// Advances both controllers by `seconds`, or in the playback model moves the sampling time back by it.
    void ForceUpdateAnimator(float seconds);

    /// Binds the controllers of the actor's current model, shows the current action's pose at once, and takes
    /// the controllers away from the engine's frame updates.
    void ReloadAnimator();
    void InitWeaponAnimator();

    void SetAnimationSpeed(float speed);

    void ResetAnimationSpeed() { SetAnimationSpeed(mAnimSpeed); }

    float AnimSpeed() const { return mAnimSpeed; }

    void SetAnimSpeed(float speed) { mAnimSpeed = speed; }

    float AnimatorSpeed() const { return animatorSpeed; }

    bool IsPause() const { return isPause; }

    /// While paused both controllers run at speed 0; the stored speed returns afterwards.
    void SetIsPause(bool pause);

    /// Hit-stop: the controllers run at `percent` % (0.001 below 1 %, a frozen-looking pose) until `EndStaight`.
    void BeginStaight(std::int32_t percent);
    void EndStaight();

    /// Holds the last frame during the pose time.
    void SetEnterPoseTime() { SetAnimationSpeed(PoseSpeed); }

    bool isStaighting() const { return _isStaighting; }

    void SetIsStaighting(bool value) { _isStaighting = value; }

    bool IsAnimatorUpdate() const { return isAnimatorUpdate; }

    /// Whether the engine may advance the controllers itself.
    void SetIsAnimatorUpdate(bool update);
    /// Turns the agent on or off; the components follow only while the engine advances them.
    void SetAnimatorEnable(bool flag);
    void SetAnimatorComponentEnable(bool flag);

    bool IsValid() const { return isValid; }

    bool IsInPlayBackModel() const { return isInPlayBackModel; }

    void SetIsInPlayBackModel(bool value) { isInPlayBackModel = value; }

    const Engine::Handle<Engine::Animator>& MainController() const { return mMainController; }

    const Engine::Handle<Engine::Animator>& WeaponController() const { return mWeaponController; }

    float CurAnimationTime() const { return curAnimationTime; }

    std::int32_t LastAnimationClipLength() const { return lastAnimationClipLength; }

private:
    static constexpr float PoseSpeed = 0.001f;

    void ApplySpeed(float speed);
    bool WeaponHasState(std::string_view clipName);
    void PlayOn(Engine::Animator& animator, std::string_view clipName, float blendTimeMs, float startFraction,
                float endFraction, std::int32_t clipLengthMs, std::shared_ptr<const Engine::Clip>& playbackClip);

    BaseActor* _owner = nullptr;
    Engine::Handle<Engine::Animator> mMainController;
    Engine::Handle<Engine::Animator> mWeaponController;
    std::unordered_map<std::string, bool> weaponAnimatorStateHash;
    bool isAnimatorUpdate = true;
    bool isValid = true;
    float mAnimSpeed = 1.0f;
    float animatorSpeed = 1.0f;
    bool isPause = false;
    bool isInPlayBackModel = false;
    std::shared_ptr<const Engine::Clip> curClip;
    std::shared_ptr<const Engine::Clip> curWeaponClip;
    float curAnimationTime = 0.0f;
    std::int32_t lastAnimationClipLength = 0;
    bool _isStaighting = false;
};
