/*
 * Lets clips act on the node bound to their track. Visibility clips set the node active or
 * inactive during the clip and the opposite after it. Eye clips switch off the node's automatic
 * blinking, drive one blend shape of its face from clip time, and switch blinking back on at the
 * pause. The bind-part clip records a target node together with the ids from its resource marker.
 */
#include "timeline/tracks/nf_control_track.h"

#include "core/debug.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "timeline/common_resource_bind.h"
#include "timeline/tracks/blend_shape_ctrl.h"

#include <glm/common.hpp>

namespace {

constexpr const char* kFaceName = "Face";
constexpr int kEyeCloseShape = 0;
// Clip values are fractions, while the mesh takes weights up to 100.
constexpr float kFullWeight = 100.0f;

} // namespace

// --- visibility ---

void NFVisibleControlBehaviour::TakeOwner()
{
    if (mOwner == nullptr) {
        mOwner = dynamic_cast<const NFVisibleControl*>(mOwnerClip);
    }
}

void NFVisibleControlBehaviour::Apply(bool duringClip) const
{
    const Engine::Handle<Engine::Node> bound = GetTrackBindSceneNode();
    if (!bound || mOwner == nullptr) {
        return;
    }
    // Unequal flags mean visible: a plain clip shows the node while it runs and hides it
    // afterwards, and a reversed clip hides it and then shows it.
    bound->SetActive(duringClip != mOwner->mIsReverse);
}

void NFVisibleControlBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    TakeOwner();
    Apply(true);
}

void NFVisibleControlBehaviour::ProcessFrame(Engine::Playable&, const Engine::FrameInfo&, Engine::Handle<Engine::Node>)
{
    // Repeated each frame, so a change made elsewhere during the clip does not last.
    Apply(true);
}

void NFVisibleControlBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    // The owner is looked up here too, so that a pause with no play before it still knows whether
    // the clip is reversed.
    TakeOwner();
    Apply(false);
}

// --- eye ---

void NFControlForEyeBlinkBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    if (!mLookedForController) {
        const Engine::Handle<Engine::Node> bound = GetTrackBindSceneNode();
        if (!bound) {
            return;
        }
        // Set only once a node is bound: a missing binding is tried again at the next play, but a
        // node without the component is not searched again.
        mLookedForController = true;
        mEyeBlinkController = bound->GetComponent<BlendShapeEyeCtrl>();
    }
    if (mEyeBlinkController) {
        mEyeBlinkController->SetEnabled(false);
    }
}

void NFControlForEyeBlinkBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo&,
                                                 Engine::Handle<Engine::Node>)
{
    if (mOwner == nullptr) {
        mOwner = dynamic_cast<const NFControlForEyeBlink*>(mOwnerClip);
    }
    if (!mLookedForFace) {
        const Engine::Handle<Engine::Node> bound = GetTrackBindSceneNode();
        if (!bound) {
            return;
        }
        // The face search follows the same rule: it waits for a binding, then runs once whether or
        // not it succeeds.
        mLookedForFace = true;
        if (const Engine::Handle<Engine::Node> face = bound->Find(kFaceName)) {
            mTargetRender = face->GetComponent<Engine::SkinnedMeshRenderer>();
        }
    }
    const Engine::TimelineClip* clip = mOwner != nullptr ? mOwner->GetOwnerTimelineClip() : nullptr;
    if (!mTargetRender || clip == nullptr || !(clip->duration > 0.0)) {
        return;
    }
    const auto fraction = static_cast<float>(playable.Time() / clip->duration);
    // From 0.2 to 1.0, halfway through the clip gives 0.6, a weight of 60. The clamp keeps times
    // outside the clip at the end values.
    const float amount = glm::mix(mOwner->mEyeStartValue, mOwner->mEyeEndValue, glm::clamp(fraction, 0.0f, 1.0f));
    mTargetRender->SetBlendShapeWeight(kEyeCloseShape, amount * kFullWeight);
}

void NFControlForEyeBlinkBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    if (mEyeBlinkController) {
        mEyeBlinkController->SetEnabled(true);
    }
}

// --- bind part ---

void NFControlForBindPart::SetBindTargetSceneNode(Engine::Handle<Engine::Node> target)
{
    // Clearing drops only the node; the recorded asset and instance ids remain.
    if (!target) {
        mBindTargetSceneNode = {};
        return;
    }
    const auto marker = target->GetComponent<CommonResourceBind>();
    // A target without the marker is refused, and the earlier node and ids stay in force.
    if (!marker) {
        Debug::LogError("绑定的对象没有 CommonResourceBind 组件，请从剧情资源窗口加载！");
        return;
    }
    mBindTargetSceneNode = target;
    mBindTargetAssetID = marker->BindAssetID();
    mBindTargetInstanceID = marker->BindInstanceID();
}

void NFControlForBindPart::SetWhenCreateInEditor(const Engine::TimelineClip* ownerClip)
{
    if (ownerClip != nullptr) {
        mHasCreateSet = true;
    }
}
