/*
 * Finds the motion of a bound animator state in the bind template's controller, and forgets both
 * the state name and the motion once a node without an animator is bound.
 */
#include "timeline/tracks/nf_node_bind_records.h"

#include "engine/animation/animator_controller.h"
#include "engine/animation/clip.h"

void NFNodeBindDataForAnimator::SetBindStateName(std::string name)
{
    mBindStateName = std::move(name);
    if (mBindStateName.empty()) {
        mTargetAnimationClip.reset();
    }
}

void NFNodeBindDataForAnimator::FindBindStateClip()
{
    if (!mBindTemplate) {
        return;
    }
    const Engine::AnimatorController* controller = mBindTemplate->Controller();
    if (controller == nullptr) {
        return;
    }
    if (mTargetAnimationClip == nullptr && !mBindStateClipName.empty()) {
        mTargetAnimationClip = controller->FindClip(mBindStateClipName);
    }
    // Looked up even when a motion is already held, so a clip named like the state replaces it.
    // With no such clip the earlier motion stays.
    if (auto byState = controller->FindClip(mBindStateName)) {
        mTargetAnimationClip = std::move(byState);
    }
}

void NFNodeBindDataForAnimator::OnInit(Engine::Handle<Engine::Animator> animator)
{
    if (animator) {
        FindBindStateClip();
    }
}

void NFNodeBindDataForAnimator::OnBindNewNode(Engine::Handle<Engine::Animator> animator)
{
    OnInit(animator);
    if (!animator) {
        SetBindStateName({});
    }
}
