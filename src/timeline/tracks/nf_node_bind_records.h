#pragma once

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_graphic.h"
#include "timeline/nf_clip_bind_data.h"

#include <memory>
#include <string>

namespace Engine {
struct Clip;
}

/// Names a node under a screen and the animator state to play on the animator found there, with the motion of
/// that state.
class NFNodeBindDataForAnimator : public NFNodeBindData<Engine::Animator> {
public:
    const std::string& BindStateName() const { return mBindStateName; }

    /// An empty name also forgets the motion.
    void SetBindStateName(std::string name);

    const std::string& BindStateClipName() const { return mBindStateClipName; }

    bool IsAutoPlayAnimator() const { return mIsAutoPlayAnimator; }

    bool IsAnimatorCycle() const { return mIsAnimatorCycle; }

    const std::shared_ptr<const Engine::Clip>& TargetAnimationClip() const { return mTargetAnimationClip; }

    /// Takes the motion among the bound animator's clips: one named like the state wins over one named like the
    /// state's clip.
    void FindBindStateClip();

    // Stored.
    std::string mBindStateName;
    std::string mBindStateClipName;
    bool mIsAutoPlayAnimator = false;
    bool mIsAnimatorCycle = true;

protected:
    void OnBindNewNode(Engine::Handle<Engine::Animator> animator) override;
    void OnInit(Engine::Handle<Engine::Animator> animator) override;

private:
    std::shared_ptr<const Engine::Clip> mTargetAnimationClip;
};

/// Names a node under a screen and the animation to play on the skeletal 2D graphic found there.
class NFNodeBindDataForSkeleton : public NFNodeBindData<Engine::SkeletonGraphic> {
public:
    const std::string& AnimName() const { return mAnimName; }

    void SetAnimName(std::string name) { mAnimName = std::move(name); }

    bool IsAutoPlay() const { return mIsAutoPlay; }

    void SetIsAutoPlay(bool autoPlay) { mIsAutoPlay = autoPlay; }

    bool IsAnimCycle() const { return mIsAnimCycle; }

    void SetIsAnimCycle(bool cycle) { mIsAnimCycle = cycle; }

    // Stored.
    std::string mAnimName;
    bool mIsAutoPlay = false;
    bool mIsAnimCycle = false;
};
