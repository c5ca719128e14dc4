#include "timeline/tracks/nf_ui_track.h"

#include "core/debug.h"
#include "core/utility/scene_utility.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/node.h"
#include "engine/timeline/playable.h"
#include "timeline/timeline_manager.h"
#include "timeline/timeline_utility.h"
#include "ui/ui_handler.h"
#include "ui/ui_manager.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

namespace {

/// Authored instance ids are -1 or above; the ids of clip-owned screens count down from below them, so that the
/// two never meet.
std::int32_t NextClipInstanceID()
{
    static std::int32_t next = -2;
    return next--;
}

/// A screen may already have been closed by its manager or by the cut-scene's clean-up.
void CloseIfOpen(const std::shared_ptr<UIHandler>& screen)
{
    if (screen != nullptr && !screen->IsClose()) {
        screen->Close();
    }
}

bool InAlphaRange(float alpha)
{
    return alpha >= 0.0f && alpha <= 1.0f;
}

} // namespace

// --- clip ---

NFUIMultiFuncAsset::NFUIMultiFuncAsset() : mInstanceID(NextClipInstanceID()) {}

void NFUIMultiFuncAsset::SetStartAlpha(float alpha)
{
    if (InAlphaRange(alpha)) {
        mStartAlpha = alpha;
    }
}

void NFUIMultiFuncAsset::SetEndAlpha(float alpha)
{
    if (InAlphaRange(alpha)) {
        mEndAlpha = alpha;
    }
}

Engine::Playable* NFUIMultiFuncAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node> owner)
{
    Engine::Playable* own = NFClipPlayableAssetBase<NFUIMultiFuncAssetBehaviour>::CreatePlayable(graph, owner);
    if (own == nullptr) {
        return nullptr;
    }
    // TODO(NFParticleControlBehaviour.Create): with mIsNeedControlAnimator and a nonzero mRandomParticleSeed, one
    // seeded particle behaviour per particle system under the track's bound object joins the mixer's inputs.
    Engine::Playable* mixer = graph.Create(nullptr, 1);
    mixer->Connect(0, own, 1.0f);
    mixer->SetPropagateSetTime(true);
    return mixer;
}

// --- behaviour ---

NFUIMultiFuncAssetBehaviour::NFUIMultiFuncAssetBehaviour(const NFUIMultiFuncAssetBehaviour& other)
    : NFClipBehaviourBase(other)
{}

bool NFUIMultiFuncAssetBehaviour::ManualDepth() const
{
    return mOwner->mManullySetUIDepth || mOwnerTrack->IsUseTrackLayer();
}

bool NFUIMultiFuncAssetBehaviour::UsesOwnClock() const
{
    return GUtility::isApplicationPlaying() && mOwner->mIsIgnoreTimeline;
}

void NFUIMultiFuncAssetBehaviour::SetBindTargetHandler(std::shared_ptr<UIHandler> screen)
{
    if (screen != mTargetHandler) {
        mTargetComponent = {};
        mTargetCanvas = {};
    }
    mTargetHandler = std::move(screen);
    if (mOwner != nullptr) {
        mOwner->SetBindTargetHandler(mTargetHandler);
    }
    // TODO(NFNodeBindDataForAnimator.Init): with a screen, the clip's animator and skeleton records find their
    // nodes under its root object.
}

void NFUIMultiFuncAssetBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    mOwner = dynamic_cast<NFUIMultiFuncAsset*>(mOwnerClip);
    mOwnerTrack = mOwner != nullptr ? dynamic_cast<NFUITrack*>(mOwner->GetOwnerTrack()) : nullptr;
    if (mOwner == nullptr || mOwnerTrack == nullptr) {
        return;
    }
    const bool clipOwned = mOwnerTrack->GetBindInstanceID() == -1;
    if (mTargetHandler != nullptr && mOwnerTrack->GetBindAssetID() == -1) {
        CloseIfOpen(mTargetHandler);
        SetBindTargetHandler(nullptr);
    }
    std::int32_t assetId = -1;
    std::int32_t instanceId = -1;
    if (clipOwned) {
        assetId = mOwner->mAssetID;
        instanceId = mOwner->mAssetID >= 1 ? mOwner->InstanceID() : -1;
    } else {
        mIsOldData = false;
        assetId = mOwnerTrack->GetBindAssetID();
        instanceId = mOwnerTrack->GetBindInstanceID();
    }
    if (assetId >= 1 || instanceId != -1) {
        SetBindTargetHandler(TimeLineManager::Ins().GetUIAsset(assetId, instanceId, true, ManualDepth()));
    }
    if (mTargetHandler != nullptr) {
        mTargetHandler->Show();
        mTargetHandler->SetDontDestroyOnStateTransform(true);
        if (const Engine::Handle<Engine::Node> root = mTargetHandler->GetUIObject()) {
            mTargetComponent = GUtility::AddComponent<Engine::CanvasGroup>(root);
        }
    }
    ProcessForUILayer();
    if (mTargetComponent) {
        mTargetComponent->SetAlpha(mOwner->mStartAlpha);
    }
    if (UsesOwnClock()) {
        TimeLineManager::Ins().RegisterForClipUpdate(
            this, [this](NFTimelineUpdateDataForClip& record) { OnCustomeProcess(record); },
            [this]() { OnUpdateEnd(); });
    }
}

void NFUIMultiFuncAssetBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo&,
                                               Engine::Handle<Engine::Node>)
{
    if (mOwner == nullptr || mOwnerTrack == nullptr || UsesOwnClock()) {
        return;
    }
    if (mCustomProcessData == nullptr) {
        mCustomProcessData = std::make_shared<NFTimelineUpdateDataForClip>(this);
    }
    mCustomProcessData->SetPlayedTime(static_cast<float>(playable.Time()));
    OnCustomeProcess(*mCustomProcessData);
    if (!mHasDealParticleUIDepth && mOwner->mUseParticleControl && !ManualDepth()) {
        mHasDealParticleUIDepth = true;
        if (mTargetHandler != nullptr) {
            UIManager::Instance().SetAsLastSibling(mTargetHandler);
        }
    }
}

void NFUIMultiFuncAssetBehaviour::OnCustomeProcess(NFTimelineUpdateDataForClip& record)
{
    if (mOwner == nullptr || mOwnerTrack == nullptr || mTargetHandler == nullptr) {
        return;
    }
    if (!mTargetComponent) {
        Debug::LogError("无法案获得CanvasGroup 组件，请检查！");
        return;
    }
    const auto duration = static_cast<float>(record.Duration());
    const auto played = static_cast<float>(record.CurrentPlayedTime());
    // Not clamped: an own-clock step may run a little past the end. A clip of no length shows its end.
    const float fraction = duration > 0.0f ? played / duration : 1.0f;
    mTargetComponent->SetAlpha(fraction * (mOwner->mEndAlpha - mOwner->mStartAlpha) + mOwner->mStartAlpha);
    OnProcessForTransform(fraction);
    // TODO(NFNodeBindDataForAnimator.BindTemplate): with mIsNeedControlAnimator, the record's animator is posed at
    // `played` (a motion of length 0 is skipped), or started once when it plays by itself.
    ProcessForUILayer();
    // TODO(NFNodeBindDataForSkeleton.BindTemplate): with mUseSkeletonControl, the record's skeletal graphic is
    // posed at `played`, or its animation started once when it plays by itself.
}

void NFUIMultiFuncAssetBehaviour::ProcessForUILayer()
{
    if (mOwner == nullptr || mOwnerTrack == nullptr || !ManualDepth() || !mTargetComponent) {
        return;
    }
    if (!mTargetCanvas) {
        mTargetCanvas = GUtility::AddComponent<Engine::Canvas>(mTargetComponent->Owner());
    }
    mTargetCanvas->SetOverrideSorting(true);
    mTargetCanvas->SetSortingOrder(mOwner->mManullySetUIDepth ? mOwner->mUIDepth : mOwnerTrack->UIDepth());
}

Engine::Handle<Engine::Node> NFUIMultiFuncAssetBehaviour::GetTargetTransform() const
{
    if (mOwner == nullptr || mOwnerTrack == nullptr) {
        return {};
    }
    const bool clipOwned = mOwnerTrack->GetBindInstanceID() == -1;
    const std::int32_t assetId = clipOwned ? mOwner->mAssetID : mOwnerTrack->GetBindAssetID();
    const std::int32_t instanceId = clipOwned ? mOwner->InstanceID() : mOwnerTrack->GetBindInstanceID();
    const auto screen = TimeLineManager::Ins().GetUIAsset(assetId, instanceId, false, mOwner->mManullySetUIDepth);
    if (screen == nullptr) {
        Debug::LogError("无法获得对象！请检查！");
        return {};
    }
    return screen->GetUIObject();
}

void NFUIMultiFuncAssetBehaviour::OnProcessForTransform(float fraction)
{
    if (mOwner == nullptr || !mOwner->mUseTransformData || mOwner->mTransformData == nullptr) {
        return;
    }
    const Engine::Handle<Engine::Node> target = GetTargetTransform();
    if (!target) {
        return;
    }
    const NFCommonDataForTransform& data = *mOwner->mTransformData;
    const float p = glm::clamp(fraction, 0.0f, 1.0f);
    // A position or rotation left unset is never written.
    if (IsVectorSet(data.mStartWorldPosition) && IsVectorSet(data.mEndWorldPosition)) {
        target->SetPosition(glm::mix(data.mStartWorldPosition, data.mEndWorldPosition, p));
    }
    if (IsVectorSet(data.mStartWorldRotation) && IsVectorSet(data.mEndWorldRotation)) {
        glm::quat from = Engine::EulerToQuaternion(data.mStartWorldRotation);
        const glm::quat to = Engine::EulerToQuaternion(data.mEndWorldRotation);
        if (glm::dot(from, to) < 0.0f) {
            from = -from;
        }
        target->SetRotation(TimelineUtility::NormalizeQuaternion(from * (1.0f - p) + to * p));
    }
    target->SetLocalScale(glm::mix(data.mStartScale, data.mEndScale, p));
}

void NFUIMultiFuncAssetBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    mHasDealParticleUIDepth = false;
    if (mOwner != nullptr && !UsesOwnClock()) {
        OnEnd();
    }
}

void NFUIMultiFuncAssetBehaviour::OnEnd()
{
    if (mIsOldData) {
        CloseIfOpen(mTargetHandler);
        SetBindTargetHandler(nullptr);
        return;
    }
    if (mTargetHandler != nullptr) {
        mTargetHandler->Hide();
    }
    // TODO(NFNodeBindDataForSkeleton.BindTemplate): the skeletal animation starts afresh in the next play.
}

void NFUIMultiFuncAssetBehaviour::OnUpdateEnd()
{
    if (mIsOldData) {
        CloseIfOpen(mTargetHandler);
    } else if (mOwnerTrack != nullptr) {
        TimeLineManager::Ins().CloseUI(mOwnerTrack->GetBindInstanceID());
    }
    SetBindTargetHandler(nullptr);
}
