/*
 * Turns the current action of an actor into clip plays on the main and weapon animators, and moves
 * both on by the milliseconds of the logic step. A play sets the speed so that the wanted part of
 * the clip fills the action's time; pause and hit-stop then override that speed without losing it.
 * In the playback model the animators are not advanced: a shared sampling time runs backwards from
 * the clip's end and both clips are sampled at it. After a model change ReloadAnimator has to bind
 * the controllers again before anything here reaches the new model.
 */
#include "actor/animation_agent.h"

#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "core/debug.h"
#include "engine/animation/clip.h"
#include "engine/scene/node.h"

#include <algorithm>

namespace {

constexpr int FirstLayer = 0;

// An empty handle is skipped, so callers need not test whether the model has that controller.
void EnableComponent(const Engine::Handle<Engine::Animator>& animator, bool enabled)
{
    if (animator) {
        animator->SetEnabled(enabled);
    }
}

} // namespace

AnimationAgent::AnimationAgent(BaseActor* owner) : _owner(owner) {}

void AnimationAgent::PlayAnimation(StateAgent* stateAgent)
{
    if (!isValid) {
        return;
    }
    if (stateAgent == nullptr) {
        Debug::LogError("PlayerAnimation() ERROR, StateAgent is null!");
        return;
    }
    const std::shared_ptr<const DataActionStatus>& action = stateAgent->CurAction();
    if (!action) {
        return;
    }
    // Taken over before the play, because PlayOn chooses between a normal start and reverse
    // sampling by this flag.
    isInPlayBackModel = action->isPlaybackModel;
    PlayAnimation(action->animationClip, stateAgent->CurActionAniTime(), action->startAniTime, action->endAniTime,
                  stateAgent->GetActionBlendTime(), action->animationOriginalTime);
}

void AnimationAgent::PlayAnimation(std::string_view clipName, std::int32_t aniTimeMs, std::int32_t startPercent,
                                   std::int32_t endPercent, std::int32_t blendTimeMs, std::int32_t clipLengthMs)
{
    // This also keeps the speed division below away from a zero time.
    if (aniTimeMs < 1 || clipName.empty()) {
        return;
    }
    const float startFraction = static_cast<float>(startPercent) / 100.0f;
    const float endFraction = static_cast<float>(endPercent) / 100.0f;
    const auto blend = static_cast<float>(blendTimeMs);
    Play(clipName, blend, startFraction, endFraction, clipLengthMs, e_AnimatorType::mainAnimator);
    Play(clipName, blend, startFraction, endFraction, clipLengthMs, e_AnimatorType::weaponsAnimator);
    // Set after both plays: their cross-fades are measured against the clip that was playing before.
    lastAnimationClipLength = clipLengthMs;
    const float window = static_cast<float>(endPercent - startPercent) * 0.01f;
    // The window's length in clip time divided by the time it may take. A 2000 ms clip played from
    // 20 to 70 percent covers 1000 ms; over 500 ms that gives speed 2.
    mAnimSpeed = static_cast<float>(clipLengthMs) * window / static_cast<float>(aniTimeMs);
    // During hit-stop the new speed is only stored; EndStaight applies it.
    if (!_isStaighting) {
        SetAnimationSpeed(mAnimSpeed);
    }
}

void AnimationAgent::Play(std::string_view clipName, float blendTimeMs, float startFraction, float endFraction,
                          std::int32_t clipLengthMs, e_AnimatorType animatorType)
{
    switch (animatorType) {
    case e_AnimatorType::mainAnimator:
        if (mMainController) {
            PlayOn(*mMainController, clipName, blendTimeMs, startFraction, endFraction, clipLengthMs, curClip);
        }
        return;
    case e_AnimatorType::weaponsAnimator:
        if (!mWeaponController) {
            return;
        }
        if (!WeaponHasState(clipName)) {
            // Without this the playback model would go on sampling the previous action's clip on
            // the weapon.
            curWeaponClip.reset();
            return;
        }
        PlayOn(*mWeaponController, clipName, blendTimeMs, startFraction, endFraction, clipLengthMs, curWeaponClip);
        return;
    }
}

// Asks the controller once per clip name and remembers the answer, a negative one too. The caller
// must have checked that a weapon controller is bound.
bool AnimationAgent::WeaponHasState(std::string_view clipName)
{
    const std::string key(clipName);
    const auto found = weaponAnimatorStateHash.find(key);
    if (found != weaponAnimatorStateHash.end()) {
        return found->second;
    }
    const bool has = mWeaponController->HasState(FirstLayer, clipName);
    weaponAnimatorStateHash.emplace(key, has);
    return has;
}

void AnimationAgent::PlayOn(Engine::Animator& animator, std::string_view clipName, float blendTimeMs,
                            float startFraction, float endFraction, std::int32_t clipLengthMs,
                            std::shared_ptr<const Engine::Clip>& playbackClip)
{
    if (!isInPlayBackModel) {
        // A cross-fade is not started on top of a running one; the new clip then starts at once.
        if (animator.IsInTransition(FirstLayer)) {
            blendTimeMs = 0.0f;
        }
        if (blendTimeMs > 0.0f) {
            // Before the first play the length is 0: the fade is not finite and the animator starts at once.
            const float duration = blendTimeMs / static_cast<float>(lastAnimationClipLength);
            animator.CrossFade(clipName, duration, FirstLayer, startFraction);
        } else {
            animator.Play(clipName, FirstLayer, startFraction);
        }
        return;
    }
    animator.Play(clipName, FirstLayer, endFraction);
    // A step of zero time lets the animator enter the state just played, so that CurrentClip
    // answers with the new clip.
    animator.Advance(0.0f);
    playbackClip = animator.CurrentClip(FirstLayer);
    if (!playbackClip) {
        return;
    }
    // Milliseconds to seconds: a 2000 ms clip with its end at 80 percent starts at 1.6 and runs
    // down from there.
    curAnimationTime = static_cast<float>(clipLengthMs) * endFraction * 0.001f;
    animator.SampleClip(*playbackClip, curAnimationTime);
}

void AnimationAgent::DoUpdate(std::int32_t ms)
{
    if (!isValid || _owner == nullptr) {
        return;
    }
    const Engine::Handle<ActorController>& controller = _owner->Controller;
    if (controller && !controller->Owner()->ActiveInHierarchy()) {
        return;
    }
    ForceUpdateAnimator(static_cast<float>(ms) * 0.001f);
}

void AnimationAgent::ForceUpdateAnimator(float seconds)
{
    if (mMainController) {
        if (!isInPlayBackModel) {
            mMainController->Advance(seconds);
        } else if (curClip) {
            // Reverse playback follows the controller's speed, so a pause with speed 0 halts it.
            // At speed 2 a step of 0.1 s takes 1.6 down to 1.4; the time stops at 0.
            curAnimationTime = std::max(0.0f, curAnimationTime - mMainController->Speed() * seconds);
            mMainController->SampleClip(*curClip, curAnimationTime);
        }
    }
    if (mWeaponController) {
        if (!isInPlayBackModel) {
            mWeaponController->Advance(seconds);
        } else if (curWeaponClip) {
            // Uses the time the main controller's branch has just moved, which keeps weapon and
            // body on the same frame. The main branch must therefore run first.
            mWeaponController->SampleClip(*curWeaponClip, curAnimationTime);
        }
    }
}

void AnimationAgent::ReloadAnimator()
{
    mMainController = {};
    mWeaponController = {};
    // The answers were about the old model's weapon controller.
    weaponAnimatorStateHash.clear();
    curClip.reset();
    curWeaponClip.reset();
    if (_owner == nullptr) {
        return;
    }
    if (_owner->ModelObject) {
        mMainController = _owner->ModelObject->GetComponent<Engine::Animator>();
    }
    // Every actor made by `DoInit` has a state agent; one built without it only binds.
    if (_owner->AgentState) {
        PlayAnimation(_owner->AgentState.get());
    }
    // A step of zero seconds applies the pose now instead of at the next logic step.
    ForceUpdateAnimator(0.0f);
    InitWeaponAnimator();
    // Comes last, so that it reaches the weapon controller bound just before.
    SetIsAnimatorUpdate(false);
}

// Takes the first animator of the model that is not the main one, so the main controller has to be
// bound before. A weapon controller already bound is kept.
void AnimationAgent::InitWeaponAnimator()
{
    if (mWeaponController || _owner == nullptr || !_owner->ModelObject) {
        return;
    }
    for (const Engine::Handle<Engine::Animator>& animator :
         _owner->ModelObject->GetComponentsInChildren<Engine::Animator>(false)) {
        if (animator.Get() != mMainController.Get()) {
            mWeaponController = animator;
            return;
        }
    }
}

void AnimationAgent::ApplySpeed(float speed)
{
    if (mMainController) {
        mMainController->SetSpeed(speed);
    }
    if (mWeaponController) {
        mWeaponController->SetSpeed(speed);
    }
}

void AnimationAgent::SetAnimationSpeed(float speed)
{
    // Stored even while paused, so the end of the pause applies the latest speed.
    animatorSpeed = speed;
    ApplySpeed(isPause ? 0.0f : speed);
}

void AnimationAgent::SetIsPause(bool pause)
{
    isPause = pause;
    ApplySpeed(pause ? 0.0f : animatorSpeed);
}

void AnimationAgent::BeginStaight(std::int32_t percent)
{
    _isStaighting = true;
    // Changes animatorSpeed but not mAnimSpeed, from which EndStaight restores the action's speed.
    // 25 percent gives 0.25. A pause that ends during hit-stop returns to this slowed speed.
    SetAnimationSpeed(percent < 1 ? PoseSpeed : static_cast<float>(percent) * 0.01f);
}

void AnimationAgent::EndStaight()
{
    _isStaighting = false;
    SetAnimationSpeed(mAnimSpeed);
}

void AnimationAgent::SetIsAnimatorUpdate(bool update)
{
    isAnimatorUpdate = update;
    EnableComponent(mMainController, update);
    EnableComponent(mWeaponController, update);
}

void AnimationAgent::SetAnimatorEnable(bool flag)
{
    isValid = flag;
    // While the logic clock drives the animators their components stay off; enabling them here
    // would let the engine advance them as well.
    if (isAnimatorUpdate) {
        EnableComponent(mMainController, flag);
        EnableComponent(mWeaponController, flag);
    }
}

void AnimationAgent::SetAnimatorComponentEnable(bool flag)
{
    EnableComponent(mMainController, flag);
}
