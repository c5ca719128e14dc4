/*
 * Runs a UI clip: it finds or opens a screen, then drives its alpha, transform, animator, skeletal
 * graphic and sorting depth over the clip. The screen belongs either to the clip or to the track,
 * and the track's instance id of -1 selects the clip's own. Time comes from the playable through
 * ProcessFrame or from the manager's clock, and both lead to OnCustomeProcess. OnBehaviourPlay has
 * to run first, since it resolves the clip, the track, the screen and the CanvasGroup that the
 * later steps share. At the end a clip's own screen is closed, while a track's is hidden or, on
 * the manager's clock, closed through the manager.
 */
#include "timeline/tracks/nf_ui_track.h"

#include "core/debug.h"
#include "core/utility/scene_utility.h"
#include "engine/animation/clip.h"
#include "engine/animation/clip_player.h"
#include "engine/canvas/canvas.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"
#include "engine/timeline/playable.h"
#include "timeline/timeline_manager.h"
#include "timeline/timeline_utility.h"
#include "timeline/tracks/nf_particle_control_track.h"
#include "ui/ui_handler.h"
#include "ui/ui_manager.h"
#include "ui/utility/ui_utility.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

/// Authored instance ids are -1 or above; the ids of clip-owned screens count down from below them, so that the
/// two never meet.
std::int32_t NextClipInstanceID()
{
    // Hands out -2, then -3 and so on for the life of the process. The number depends on the order
    // in which clips are constructed, so it does not identify a clip from one run to the next.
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
    // NaN fails both comparisons, so it is refused like any value outside the range.
    return alpha >= 0.0f && alpha <= 1.0f;
}

/// `seconds` brought back into a motion of `length` (above 0) as repeated subtraction of the length would: a
/// whole number of lengths shows the motion's end, not its start.
float WrapInto(float seconds, float length)
{
    if (seconds <= length) {
        return seconds;
    }
    // With length 2, 5 seconds become 1, while 4 seconds leave a remainder of 0 and become 2.
    // Times up to the length, negative ones included, have already been returned unchanged.
    const float wrapped = std::fmod(seconds, length);
    return wrapped == 0.0f ? length : wrapped;
}

} // namespace

// --- clip ---

NFUIMultiFuncAsset::NFUIMultiFuncAsset() : mInstanceID(NextClipInstanceID()) {}

// A value out of range is ignored, not clamped: 1.5 given after 0.4 leaves 0.4.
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
    // The clip's own playable is always input 0; particle playables follow it.
    std::vector<Engine::Playable*> inputs{own};
    const NFTrackAssetBase* track = GetOwnerTrack();
    const Engine::Handle<Engine::Node> bound = track != nullptr ? track->BindObject() : Engine::Handle<Engine::Node>();
    // A seed of 0 switches particle control off, and without a bound node there is nothing to
    // search for particle systems.
    if (mIsNeedControlAnimator && mRandomParticleSeed != 0 && bound) {
        for (const auto& system : bound->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
            if (Engine::Playable* particles = NFParticleControlBehaviour::Create(graph, system, mRandomParticleSeed)) {
                particles->GetBehaviour<NFParticleControlBehaviour>()->SetOwnerClip(this);
                inputs.push_back(particles);
            }
        }
    }
    // The mixer has no behaviour of its own and only groups the inputs at full weight. It is made
    // even when the clip's playable is the sole input, so callers get the same shape of graph
    // either way.
    Engine::Playable* mixer = graph.Create(nullptr, static_cast<int>(inputs.size()));
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        mixer->Connect(static_cast<int>(i), inputs[i], 1.0f);
    }
    // A time set on the mixer is passed to its inputs, which keeps the clip and its particles
    // together when the timeline jumps.
    mixer->SetPropagateSetTime(true);
    return mixer;
}

// --- behaviour ---

NFUIMultiFuncAssetBehaviour::NFUIMultiFuncAssetBehaviour(const NFUIMultiFuncAssetBehaviour& other)
    : NFClipBehaviourBase(other)
{}

// Reads the clip and the track without checking them, so callers have to test both first.
bool NFUIMultiFuncAssetBehaviour::ManualDepth() const
{
    return mOwner->mManullySetUIDepth || mOwnerTrack->IsUseTrackLayer();
}

// The clip pointer must be non-null here. Outside a playing application the answer is false, so
// the timeline drives even a clip that is marked to ignore it.
bool NFUIMultiFuncAssetBehaviour::UsesOwnClock() const
{
    return GUtility::isApplicationPlaying() && mOwner->mIsIgnoreTimeline;
}

void NFUIMultiFuncAssetBehaviour::SetBindTargetHandler(std::shared_ptr<UIHandler> screen)
{
    // The cached CanvasGroup and Canvas belong to the old screen's root, so a change of screen
    // drops them; keeping them would send alpha and depth to the wrong screen. Binding the same
    // screen again keeps both.
    if (screen != mTargetHandler) {
        mTargetComponent = {};
        mTargetCanvas = {};
    }
    mTargetHandler = std::move(screen);
    // The asset is told of a null screen too, so that it does not go on holding one this behaviour
    // has let go.
    if (mOwner != nullptr) {
        mOwner->SetBindTargetHandler(mTargetHandler);
    }
    if (mOwner == nullptr || mTargetHandler == nullptr) {
        return;
    }
    // The animator and skeleton bindings are set up again from this root on each non-null bind,
    // even when the screen is the same.
    const Engine::Handle<Engine::Node> root = mTargetHandler->GetUIObject();
    if (mOwner->mAnimatorBindData != nullptr) {
        mOwner->mAnimatorBindData->Init(root);
    }
    if (mOwner->mSkeletonData != nullptr) {
        mOwner->mSkeletonData->Init(root);
    }
}

void NFUIMultiFuncAssetBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    mOwner = dynamic_cast<NFUIMultiFuncAsset*>(mOwnerClip);
    mOwnerTrack = mOwner != nullptr ? dynamic_cast<NFUITrack*>(mOwner->GetOwnerTrack()) : nullptr;
    if (mOwner == nullptr || mOwnerTrack == nullptr) {
        return;
    }
    const bool clipOwned = mOwnerTrack->GetBindInstanceID() == -1;
    // With no asset id on the track, a screen left from an earlier play is closed before another
    // is requested. The pointer is cleared after closing, because clearing alone would leave the
    // screen open.
    if (mTargetHandler != nullptr && mOwnerTrack->GetBindAssetID() == -1) {
        CloseIfOpen(mTargetHandler);
        SetBindTargetHandler(nullptr);
    }
    std::int32_t assetId = -1;
    std::int32_t instanceId = -1;
    if (clipOwned) {
        assetId = mOwner->mAssetID;
        // A clip with asset 12 and own id -3 requests (12, -3). With asset 0 the instance becomes
        // -1, and the test below then requests nothing.
        instanceId = mOwner->mAssetID >= 1 ? mOwner->InstanceID() : -1;
    } else {
        // Marks the screen as the track's, so the end of the clip does not take the path that
        // closes a clip's own screen.
        mIsOldData = false;
        assetId = mOwnerTrack->GetBindAssetID();
        instanceId = mOwnerTrack->GetBindInstanceID();
    }
    // Either id is enough: a track with asset -1 but instance 5 still asks for its screen by
    // instance.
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
    // Has to follow the CanvasGroup step, because the sorting canvas is put on that component's
    // node.
    ProcessForUILayer();
    // Sets the alpha at once, so the screen just shown does not keep its former alpha until the
    // first frame step.
    if (mTargetComponent) {
        mTargetComponent->SetAlpha(mOwner->mStartAlpha);
    }
    if (UsesOwnClock()) {
        // Once registered, the manager's clock does the stepping and ProcessFrame returns early,
        // so the clip is not driven twice. The callbacks hold a plain pointer to this behaviour,
        // which has to outlive the registration.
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
    // Done once per play, as the flag is cleared on pause. It is skipped when the depth is set by
    // hand, since a sorting order then places the screen instead of its place among its siblings.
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
    // Without the group the whole step is abandoned, transform and animations included, and the
    // error is logged again on the next step.
    if (!mTargetComponent) {
        Debug::LogError("无法案获得CanvasGroup 组件，请检查！");
        return;
    }
    const auto duration = static_cast<float>(record.Duration());
    const auto played = static_cast<float>(record.CurrentPlayedTime());
    // Not clamped: an own-clock step may run a little past the end. A clip of no length shows its end.
    const float fraction = duration > 0.0f ? played / duration : 1.0f;
    // From 0.2 to 0.8, the halfway point gives 0.5 * 0.6 + 0.2 = 0.5.
    mTargetComponent->SetAlpha(fraction * (mOwner->mEndAlpha - mOwner->mStartAlpha) + mOwner->mStartAlpha);
    OnProcessForTransform(fraction);
    // The animations take seconds and not the fraction, because a motion's length need not match
    // the clip's.
    OnProcessForAnimator(played);
    ProcessForUILayer();
    OnProcessForSkeleton(played);
}

void NFUIMultiFuncAssetBehaviour::OnProcessForAnimator(float seconds)
{
    if (mOwner == nullptr || !mOwner->mIsNeedControlAnimator || mOwner->mAnimatorBindData == nullptr) {
        return;
    }
    const NFNodeBindDataForAnimator& data = *mOwner->mAnimatorBindData;
    const Engine::Handle<Engine::Animator> animator = data.BindTemplate();
    if (!animator) {
        return;
    }
    if (data.BindStateName().empty()) {
        Debug::LogError("请选择动作名字！");
        return;
    }
    // Auto-play starts the motion once and then lets it run by itself. Outside a playing
    // application this branch is passed over and the motion is posed by time like any other.
    if (GUtility::isApplicationPlaying() && data.IsAutoPlayAnimator()) {
        if (!mHasPlayAnimator) {
            mHasPlayAnimator = true;
            animator->SetSpeed(1.0f);
            animator->Play(data.BindStateName());
        }
        return;
    }
    // Zero speed leaves the motion's position to the Play call below, which sets it from the
    // clip's time on each step.
    animator->SetSpeed(0.0f);
    const std::shared_ptr<const Engine::Clip>& clip = data.TargetAnimationClip();
    if (clip == nullptr) {
        Debug::LogError("无法获得TargetAnimationClip，请检查！");
    }
    const float length = clip != nullptr ? clip->length : 0.0f;
    // Without a length there is no normalised time to pose at; the animator keeps its pose.
    if (!(length > 0.0f)) {
        return;
    }
    // For a motion of length 2 at 5 seconds, a cycling one wraps to 1 and poses at 0.5. One that
    // does not cycle is not capped here and passes 2.5.
    const float t = data.IsAnimatorCycle() ? WrapInto(seconds, length) : seconds;
    animator->Play(data.BindStateName(), 0, t / length);
    animator->Advance(TimeLineManager::Ins().CurrentTimePerFrame());
}

void NFUIMultiFuncAssetBehaviour::OnProcessForSkeleton(float seconds)
{
    if (mOwner == nullptr || !mOwner->mUseSkeletonControl || mOwner->mSkeletonData == nullptr) {
        return;
    }
    const NFNodeBindDataForSkeleton& data = *mOwner->mSkeletonData;
    const Engine::Handle<Engine::SkeletonGraphic> graphic = data.BindTemplate();
    if (!graphic) {
        return;
    }
    // Auto-play starts the animation once, whether or not the application is playing. Otherwise it
    // is set only when another one is current, so it is not restarted on each step, and its time
    // is written only if it is current or could be set.
    if (data.IsAutoPlay()) {
        if (!mHasPlaySkeletonAnim) {
            mHasPlaySkeletonAnim = true;
            UIUtility::PlayAnim(graphic, data.AnimName(), data.IsAnimCycle());
        }
    } else if (graphic->CurrentAnimation() == data.AnimName() ||
               graphic->SetAnimation(data.AnimName(), data.IsAnimCycle())) {
        Engine::ClipPlayer* player = graphic->Player();
        Engine::ClipPlayerState* state = player != nullptr ? player->State(data.AnimName()) : nullptr;
        if (state != nullptr) {
            const float length = state->Length();
            // For length 2 at 5 seconds, a cycling animation goes to 1 and any other stops at its
            // end, 2. A state without length is put at 0, which also keeps WrapInto from dividing
            // by zero.
            state->time =
                length > 0.0f ? (data.IsAnimCycle() ? WrapInto(seconds, length) : std::min(seconds, length)) : 0.0f;
        }
    }
    graphic->Advance(TimeLineManager::Ins().CurrentTimePerFrame());
}

void NFUIMultiFuncAssetBehaviour::ProcessForUILayer()
{
    if (mOwner == nullptr || mOwnerTrack == nullptr || !ManualDepth() || !mTargetComponent) {
        return;
    }
    // Added only when a manual depth first needs it, then kept until another screen is bound.
    if (!mTargetCanvas) {
        mTargetCanvas = GUtility::AddComponent<Engine::Canvas>(mTargetComponent->Owner());
    }
    // A canvas nested in another uses its own sorting order only while overriding is on.
    mTargetCanvas->SetOverrideSorting(true);
    // The clip's depth wins over the track's: with 30 on the clip and 10 on the track the order is
    // 30 if the clip sets its depth, otherwise 10.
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
    // Looks the screen up through the manager again by the same pair of ids instead of using
    // mTargetHandler. If none is found, the transform is skipped for this step while the other
    // effects go on.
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
    // Unlike the alpha, the transform is held at its end when a clock step runs past the clip.
    const float p = glm::clamp(fraction, 0.0f, 1.0f);
    // A position or rotation left unset is never written.
    if (IsVectorSet(data.mStartWorldPosition) && IsVectorSet(data.mEndWorldPosition)) {
        target->SetPosition(glm::mix(data.mStartWorldPosition, data.mEndWorldPosition, p));
    }
    if (IsVectorSet(data.mStartWorldRotation) && IsVectorSet(data.mEndWorldRotation)) {
        glm::quat from = Engine::EulerToQuaternion(data.mStartWorldRotation);
        const glm::quat to = Engine::EulerToQuaternion(data.mEndWorldRotation);
        // A quaternion and its negative are the same rotation, and a negative dot product means
        // the blend would take the long way round. From 0 to 350 degrees about one axis the dot is
        // about -0.996, so the flip turns 10 degrees backwards instead of 350 forwards.
        if (glm::dot(from, to) < 0.0f) {
            from = -from;
        }
        // A weighted sum of two unit quaternions is usually shorter than one: halfway between
        // rotations 90 degrees apart it is about 0.92. Normalising makes it a valid rotation
        // again.
        target->SetRotation(TimelineUtility::NormalizeQuaternion(from * (1.0f - p) + to * p));
    }
    // Scale has no unset marker, so it is written on each step; untouched data sets the screen to
    // scale 1.
    target->SetLocalScale(glm::mix(data.mStartScale, data.mEndScale, p));
}

void NFUIMultiFuncAssetBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    mHasDealParticleUIDepth = false;
    // On the manager's clock a pause does not end the clip; the screen stays until OnUpdateEnd.
    if (mOwner != nullptr && !UsesOwnClock()) {
        OnEnd();
    }
}

void NFUIMultiFuncAssetBehaviour::OnEnd()
{
    if (mIsOldData) {
        CloseClipScreen();
        return;
    }
    if (mTargetHandler != nullptr) {
        // The track's screen is hidden, not closed, and stays bound, so the next play can show it
        // again.
        mTargetHandler->Hide();
    }
    // The skeletal animation starts afresh in the track's next clip.
    mHasPlaySkeletonAnim = false;
}

void NFUIMultiFuncAssetBehaviour::OnUpdateEnd()
{
    if (mIsOldData) {
        CloseClipScreen();
        return;
    }
    if (mOwnerTrack != nullptr) {
        // Closed by the track's instance id through the manager instead of directly on the
        // handler. The binding is dropped afterwards so that neither this behaviour nor the asset
        // keeps the closed screen.
        TimeLineManager::Ins().CloseUI(mOwnerTrack->GetBindInstanceID());
    }
    SetBindTargetHandler(nullptr);
}

void NFUIMultiFuncAssetBehaviour::CloseClipScreen()
{
    // Closing comes first, because the unbinding after it clears the pointer that the close needs.
    // A screen that is already closed or null passes through.
    CloseIfOpen(mTargetHandler);
    SetBindTargetHandler(nullptr);
    // The clip's next play makes a new screen, whose animator and skeletal graphic have not been started.
    mHasPlayAnimator = false;
    mHasPlaySkeletonAnim = false;
}
