/*
 * Drives a model's animator from timeline clips by turning clip time into a point of a named
 * state. Each frame the mixer takes up to two playing inputs and either plays one state or
 * cross-fades two. Ordinary clips are posed afresh each frame at speed 0, while dialog clips in a
 * running application are started once and then follow the animator's own clock.
 * `HasPlayDialogAnimation` marks that start and is reset when the behaviour pauses. A behaviour
 * looks up its clip's motion when it starts, and the mixer skips clips without one.
 */
#include "timeline/tracks/nf_animator_track.h"

#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/utility/scene_utility.h"
#include "data/tables/rows/presentation_tables.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "timeline/timeline_manager.h"
#include "timeline/timeline_utility.h"
#include "timeline/tracks/blend_shape_ctrl.h"
#include "timeline/tracks/timeline_foot_steps.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

constexpr int kHeroModelType = 1;
constexpr int kNpcModelType = 2;
constexpr std::size_t kMostFootSteps = 2;

std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    // Each byte goes through `unsigned char` because `std::tolower` is undefined for the negative
    // values a plain `char` can hold in non-ASCII names.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

Engine::Handle<Engine::Animator> AnimatorOf(Engine::Handle<Engine::Node> node)
{
    if (!node) {
        return {};
    }
    // An animator on the node itself wins; the children are searched only when it has none.
    if (auto own = node->GetComponent<Engine::Animator>()) {
        return own;
    }
    return node->GetComponentInChildren<Engine::Animator>(true);
}

float ClipLength(const NFAnimator& clip)
{
    return clip.mBindAnimationClip != nullptr ? clip.mBindAnimationClip->length : 0.0f;
}

bool IsDialog(const NFAnimator* clip)
{
    return clip != nullptr && clip->m_isDialogAnimation;
}

NFAnimator* AnimatorClipOf(const NFAnimatorMixerBehaviour::NFActiveClipData& slot)
{
    return slot.ClipBehaviour != nullptr ? slot.ClipBehaviour->OwnerClip() : nullptr;
}

/// The point of a clip's motion, as a fraction of it, for a time in seconds of the clip playable.
bool NormalizedPoint(const NFAnimator& clip, const Engine::Playable& playable, float time, float& normalized)
{
    // A `Single` clip spreads its motion once over the playable's duration, so 1 s of 4 s gives
    // 0.25 whatever the motion's length. Other types repeat: 5 s of a 2 s motion wraps to 1 s and
    // gives 0.5.
    if (clip.mAnimationType == TimeLineAnimationClipType::Single) {
        const float duration = static_cast<float>(playable.Duration());
        // Written as a negation so that NaN is rejected along with zero and negative durations.
        if (!(duration > 0.0f)) {
            return false;
        }
        normalized = time / duration;
        return true;
    }
    const float length = ClipLength(clip);
    if (!WrapByLength(time, length)) {
        return false;
    }
    normalized = time / length;
    return true;
}

float FrameTime()
{
    return TimeLineManager::Ins().CurrentTimePerFrame();
}

} // namespace

// With a length of 2 s, a time of 5 s becomes 1 s, and 4 s becomes 2 s, the end of the motion and
// not its start. Times up to the length, negative ones included, stay as they are. On false the
// time is unchanged and callers give up, which keeps them from dividing by a length of zero.
bool WrapByLength(float& time, float length)
{
    if (!(length > 0.0f) || !std::isfinite(length) || !std::isfinite(time)) {
        return false;
    }
    if (time > length) {
        // The remainder is exact; repeated subtraction would stall on a long time and a short motion.
        const float rest = std::fmod(time, length);
        time = rest == 0.0f ? length : rest;
    }
    return true;
}

void ClearAllBlendShape(Engine::Handle<Engine::SkinnedMeshRenderer> mesh)
{
    if (!mesh || mesh->mesh == nullptr) {
        return;
    }
    // Goes by the mesh's own shape count, so weights written by something other than the eye or
    // mouth controllers are reset too.
    const int count = static_cast<int>(mesh->mesh->blendShapes.size());
    for (int i = 0; i < count; ++i) {
        mesh->SetBlendShapeWeight(i, 0.0f);
    }
}

// --- clip ---

void NFAnimator::OnTrackBindTargetChange(Engine::Handle<Engine::Node> target)
{
    if (!target) {
        mBindAnimator = {};
        return;
    }
    const auto animator = target->GetComponent<Engine::Animator>();
    if (!animator) {
        Debug::LogError("错误，无法获得 Animator 组件，请检查！");
        return;
    }
    mBindAnimator = animator;
    // The state name goes with the old binding, so a state must be chosen again even when the same
    // animator is bound.
    mPlayStateName.clear();
}

void NFAnimator::InitEyeCtrl()
{
    // This runs at each clip start, and a face that is already known ends it here.
    if (mFaceMeshRenderer || !mBindAnimator) {
        return;
    }
    const Engine::Handle<Engine::Node> owner = mBindAnimator->Owner();
    for (const auto& child : owner->Children()) {
        // The first child named "Face" ends the search. If it has no skinned mesh, the face stays
        // empty and the next start searches again.
        if (child->Name() == "Face") {
            mFaceMeshRenderer = child->GetComponent<Engine::SkinnedMeshRenderer>();
            if (!mBlendShapeEyeCtrl) {
                // Reuses a controller already on the model, so several clips on one model share
                // one blinker.
                mBlendShapeEyeCtrl = BehaviourExtendtions::GetOrAddComponent<BlendShapeEyeCtrl>(owner);
                if (mBlendShapeEyeCtrl) {
                    mBlendShapeEyeCtrl->Init(mFaceMeshRenderer);
                }
            }
            return;
        }
    }
}

// --- behaviour ---

NFAnimatorBehaviour::~NFAnimatorBehaviour()
{
    // The delegates are bound to this object, so events would reach a destroyed behaviour if they
    // stayed registered.
    RemoveListeners();
}

void NFAnimatorBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    auto* clip = dynamic_cast<NFAnimator*>(mOwnerClip);
    if (clip == nullptr) {
        return;
    }
    // Kept before the early returns, since `OnSceneHide` reaches the face through it.
    mOwner = clip;
    const auto animator = clip->BindAnimator();
    if (!animator) {
        return;
    }
    animator->applyRootMotion = clip->mIsApplyRootMotion;
    if (const Engine::AnimatorController* controller = animator->Controller()) {
        // The state name is compared with the names of the controller's motions, ignoring ASCII
        // case, so "Idle_A" finds "idle_a". A state whose motion has another name is not found
        // this way.
        const std::string wanted = Lowered(clip->mPlayStateName);
        for (const auto& motion : controller->clips) {
            if (motion != nullptr && Lowered(motion->name) == wanted) {
                clip->mBindAnimationClip = motion;
                break;
            }
        }
    }
    const NFTrackAssetBase* track = clip->GetOwnerTrack();
    const auto row =
        track != nullptr && track->BindAssetID() > 0 ? CSVAssets::GetAssets(track->BindAssetID()) : nullptr;
    if (clip->mBindAnimationClip == nullptr && !clip->mPlayStateName.empty()) {
        Debug::LogError("无法找到动作Clip信息，Animator State 名字是： " + clip->mPlayStateName);
    }
    // Models of other types, or without a table row, still play their motion but get neither eye
    // control nor listeners.
    if (row == nullptr || (row->ResourceType() != kHeroModelType && row->ResourceType() != kNpcModelType)) {
        return;
    }
    clip->InitEyeCtrl();
    AddListeners();
    if (clip->mBlendShapeEyeCtrl) {
        // Set both ways at each start, because an earlier clip may have left the shared controller
        // switched off.
        clip->mBlendShapeEyeCtrl->SetEnabled(!clip->isDisableAutoEye);
    }
}

void NFAnimatorBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    RemoveListeners();
    // Lets a dialog motion start again the next time this clip plays.
    HasPlayDialogAnimation = false;
    auto* clip = dynamic_cast<NFAnimator*>(mOwnerClip);
    if (clip == nullptr || !clip->mIsPauseWhenClipOver || clip->GetOwnerTrack() == nullptr) {
        return;
    }
    const Engine::Handle<Engine::Node> bound = clip->GetOwnerTrack()->BindObject();
    if (!bound) {
        return;
    }
    if (const auto animator = bound->GetComponent<Engine::Animator>()) {
        // Speed 0 holds the model in the pose it has at this moment.
        animator->SetSpeed(0.0f);
    }
}

void NFAnimatorBehaviour::OnSceneHide(const EventManager::EventArgs*)
{
    if (mOwner != nullptr) {
        ClearAllBlendShape(mOwner->mFaceMeshRenderer);
    }
}

void NFAnimatorBehaviour::OnTimelinePause(const EventManager::EventArgs*) {}

void NFAnimatorBehaviour::OnTimelineContinue(const EventManager::EventArgs*) {}

void NFAnimatorBehaviour::AddListeners()
{
    // A second start without a pause in between would otherwise register the handlers twice.
    if (mListening) {
        return;
    }
    mListening = true;
    auto& events = EventManager::Instance();
    events.AddEventListener(EventDefine::OnTimeLineSceneHide,
                            EventManager::EventDelegate::Bind(this, &NFAnimatorBehaviour::OnSceneHide));
    events.AddEventListener(EventDefine::OnTimelinePause,
                            EventManager::EventDelegate::Bind(this, &NFAnimatorBehaviour::OnTimelinePause));
    events.AddEventListener(EventDefine::OnTimelineContinue,
                            EventManager::EventDelegate::Bind(this, &NFAnimatorBehaviour::OnTimelineContinue));
}

// Each removal binds the same object and method again to match what was added, so the entries here
// must mirror those in `AddListeners`.
void NFAnimatorBehaviour::RemoveListeners()
{
    if (!mListening) {
        return;
    }
    mListening = false;
    auto& events = EventManager::Instance();
    events.RemoveEventListener(EventDefine::OnTimeLineSceneHide,
                               EventManager::EventDelegate::Bind(this, &NFAnimatorBehaviour::OnSceneHide));
    events.RemoveEventListener(EventDefine::OnTimelinePause,
                               EventManager::EventDelegate::Bind(this, &NFAnimatorBehaviour::OnTimelinePause));
    events.RemoveEventListener(EventDefine::OnTimelineContinue,
                               EventManager::EventDelegate::Bind(this, &NFAnimatorBehaviour::OnTimelineContinue));
}

// --- mixer ---

void NFAnimatorMixerBehaviour::OnGraphStart(Engine::Playable&)
{
    // `TargetAnimator` is filled in by `ProcessFrame`, so before the first processed frame there
    // is nothing to rebind.
    if (TargetAnimator) {
        TargetAnimator->Rebind();
    }
}

void NFAnimatorMixerBehaviour::OnGraphStop(Engine::Playable&)
{
    if (TargetAnimator) {
        TargetAnimator->Rebind();
    }
}

void NFAnimatorMixerBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo&,
                                            Engine::Handle<Engine::Node> playerData)
{
    const auto animator = AnimatorOf(playerData);
    if (!animator) {
        return;
    }
    TargetAnimator = animator;
    ProcessForInput(playable, playerData);
    if (mActiveClipData.IsEmpty()) {
        return;
    }
    if (mBlendClipData.IsEmpty()) {
        PlayForNoBlend();
        return;
    }
    NFAnimator* active = AnimatorClipOf(mActiveClipData);
    if (active == nullptr) {
        Engine::Log::Error("无法获得 ActiveData 的 NFAnimatorBehaviourClip 请检查");
        return;
    }
    NFAnimator* blend = AnimatorClipOf(mBlendClipData);
    // Outside a running application dialog clips are posed from the timeline's time like the
    // others, so moving the time by hand shows the matching pose.
    if (blend != nullptr && GUtility::isApplicationPlaying() && (IsDialog(active) || IsDialog(blend))) {
        CorssFadeInFixtimeForIgnoreTimelineAnimation();
        return;
    }
    // A negative value asks for the point to be worked out from the clip times.
    CrossFadeForBlend(-1.0f);
}

void NFAnimatorMixerBehaviour::ProcessForInput(Engine::Playable& playable, Engine::Handle<Engine::Node>)
{
    // The slots point at this frame's playables, so they are emptied before the inputs are read
    // again.
    mActiveClipData.Clean();
    mBlendClipData.Clean();
    for (int i = 0; i < playable.InputCount(); ++i) {
        Engine::Playable* input = playable.Input(i);
        if (input == nullptr || input->Clip() == nullptr || input->GetPlayState() != Engine::PlayState::Playing) {
            continue;
        }
        auto* behaviour = input->GetBehaviour<NFAnimatorBehaviour>();
        if (behaviour == nullptr || behaviour->GetOwnerClip() == nullptr) {
            continue;
        }
        // Input order decides the roles: the first playing input is the outgoing clip, the second
        // the incoming one, and later ones are ignored. The weight is stored but not used for the
        // choice.
        NFActiveClipData& slot = mActiveClipData.IsEmpty() ? mActiveClipData : mBlendClipData;
        slot = {behaviour, input, i, playable.InputWeight(i)};
        if (&slot == &mBlendClipData) {
            break;
        }
    }
}

void NFAnimatorMixerBehaviour::PlayForNoBlend()
{
    // The behaviour learns its clip when the clip starts; the owner link is there from the graph's build.
    auto* clip = dynamic_cast<NFAnimator*>(mActiveClipData.ClipBehaviour->GetOwnerClip());
    if (clip == nullptr || clip->mBindAnimationClip == nullptr) {
        return;
    }
    const Engine::Playable& playable = *mActiveClipData.ClipPlayable;
    const float length = ClipLength(*clip);
    if (!clip->m_isDialogAnimation || !GUtility::isApplicationPlaying()) {
        float normalized = 0.0f;
        if (!NormalizedPoint(*clip, playable, static_cast<float>(playable.Time()), normalized)) {
            return;
        }
        // With speed 0 the pose comes from `normalized` alone, and the animator does not drift on
        // between frames.
        GUtility::SetActorAnimatorSpeed(TargetAnimator, 0.0f);
        TargetAnimator->Play(clip->mPlayStateName, 0, normalized);
        TargetAnimator->Advance(FrameTime());
        return;
    }
    NFAnimatorBehaviour& behaviour = *mActiveClipData.ClipBehaviour;
    // Once started, a dialog motion runs on the animator's clock; playing it again each frame
    // would hold it at its start.
    if (behaviour.HasPlayDialogAnimation) {
        return;
    }
    const Engine::TimelineClip* timelineClip = playable.Clip();
    float start = static_cast<float>(timelineClip->clipIn);
    // Checked before the flag is set, so a motion without a usable length is not marked as
    // started.
    if (!WrapByLength(start, length)) {
        return;
    }
    behaviour.HasPlayDialogAnimation = true;
    float speed = 1.0f;
    if (clip->mAnimationType == TimeLineAnimationClipType::Single) {
        const float timeScale = static_cast<float>(timelineClip->timeScale);
        const float duration = static_cast<float>(playable.Duration());
        // At time scale 1 the motion is fitted to the clip: 3 s of motion in a 2 s clip gives
        // speed 1.5. Any other time scale is used directly as the speed.
        speed = TimelineUtility::Approximately(timeScale, 1.0f) && duration > 0.0f ? length / duration : timeScale;
    }
    GUtility::SetActorAnimatorSpeed(TargetAnimator, speed);
    TargetAnimator->Play(clip->mPlayStateName, 0, start / length);
}

// Builds the whole cross-fade anew each frame: it places the outgoing motion at a fixed point,
// begins the fade and advances it by the time the incoming clip has played. The pose therefore
// depends on timeline time and not on earlier frames.
void NFAnimatorMixerBehaviour::CrossFadeForBlend(float normalizedTime)
{
    NFAnimator* a = AnimatorClipOf(mActiveClipData);
    auto* b = mBlendClipData.ClipBehaviour != nullptr
                  ? dynamic_cast<NFAnimator*>(mBlendClipData.ClipBehaviour->GetOwnerClip())
                  : nullptr;
    if (a == nullptr || b == nullptr || a->mBindAnimationClip == nullptr || b->mBindAnimationClip == nullptr ||
        !TargetAnimator) {
        return;
    }
    const Engine::TimelineClip& ta = *mActiveClipData.ClipPlayable->Clip();
    const Engine::TimelineClip& tb = *mBlendClipData.ClipPlayable->Clip();
    const float lengthA = ClipLength(*a);
    const float lengthB = ClipLength(*b);
    const float blendOutA = static_cast<float>(ta.blendOut);
    if (!(lengthA > 0.0f) || !(lengthB > 0.0f)) {
        return;
    }

    float p = normalizedTime;
    if (p < 0.0f) {
        // This is where the outgoing clip begins to fade. With clip-in 0, duration 4, blend-out 1
        // and time scale 1 it is 3 s, which in a repeating 2 s motion wraps to 1 s, point 0.5. The
        // time is passed by value, so `p` can also take the result.
        p = static_cast<float>((ta.clipIn + ta.duration - ta.blendOut) * ta.timeScale);
        if (!NormalizedPoint(*a, *mActiveClipData.ClipPlayable, p, p)) {
            return;
        }
    }

    float offset = static_cast<float>(tb.clipIn + tb.blendIn);
    float transition = 0.0f;
    float into = 0.0f;
    const float playedB = static_cast<float>(mBlendClipData.ClipPlayable->Time() - tb.clipIn);
    if (b->mAnimationType == TimeLineAnimationClipType::Single) {
        const float durationB = static_cast<float>(mBlendClipData.ClipPlayable->Duration());
        if (!(durationB > 0.0f) || !(blendOutA > 0.0f)) {
            return;
        }
        transition = blendOutA / durationB;
        offset = offset / durationB;
        // The factor reduces to `lengthA / durationB`. With a 2 s outgoing motion, `durationB` 4
        // and blend-out 1, `transition` is 0.25, or 0.5 s of that motion. After 1 s of playing
        // `into` is also 0.5, so the fade ends together with the blend-out.
        into = (transition * lengthA / blendOutA) * playedB;
    } else {
        // The fade is a fraction of the outgoing motion: a blend-out of 1 s at time scale 1 over a
        // 2 s motion gives 0.5.
        transition = blendOutA * static_cast<float>(tb.timeScale) / lengthA;
        if (!WrapByLength(offset, lengthB)) {
            return;
        }
        offset = offset / lengthB;
        into = playedB;
    }

    // The order of speeds matters: 0 pins the outgoing motion at `p`, 1 lets the fade advance by
    // `into`, and the final 0 holds the result until the next frame.
    GUtility::SetActorAnimatorSpeed(TargetAnimator, 0.0f);
    TargetAnimator->Play(a->mPlayStateName, -1, p);
    TargetAnimator->Advance(FrameTime());
    GUtility::SetActorAnimatorSpeed(TargetAnimator, 1.0f);
    TargetAnimator->CrossFade(b->mPlayStateName, transition, -1, offset);
    TargetAnimator->Advance(into);
    GUtility::SetActorAnimatorSpeed(TargetAnimator, 0.0f);
}

void NFAnimatorMixerBehaviour::CorssFadeInFixtimeForIgnoreTimelineAnimation()
{
    NFAnimator* a = AnimatorClipOf(mActiveClipData);
    // The slot is used without a null check, because `ProcessFrame` calls this only when it has
    // found a blend clip.
    auto* b = dynamic_cast<NFAnimator*>(mBlendClipData.ClipBehaviour->GetOwnerClip());
    if (a == nullptr || b == nullptr || a->mBindAnimationClip == nullptr || b->mBindAnimationClip == nullptr ||
        !TargetAnimator) {
        return;
    }
    bool startedA = false;
    if (a->m_isDialogAnimation && !mActiveClipData.ClipBehaviour->HasPlayDialogAnimation) {
        mActiveClipData.ClipBehaviour->HasPlayDialogAnimation = true;
        startedA = true;
    }
    if (b->m_isDialogAnimation && !mBlendClipData.ClipBehaviour->HasPlayDialogAnimation) {
        mBlendClipData.ClipBehaviour->HasPlayDialogAnimation = true;
    } else if (!startedA) {
        if (!b->m_isDialogAnimation) {
            CrossFadeForBlend(mLastAnimatorPlayedNormalTime);
        }
        return;
    }

    const Engine::TimelineClip& ta = *mActiveClipData.ClipPlayable->Clip();
    const Engine::TimelineClip& tb = *mBlendClipData.ClipPlayable->Clip();
    const float lengthB = ClipLength(*b);
    float fade = static_cast<float>(ta.blendOut);
    float offset = static_cast<float>(tb.clipIn);
    if (b->mAnimationType == TimeLineAnimationClipType::Single) {
        const float durationB = static_cast<float>(tb.duration);
        if (!(durationB > 0.0f)) {
            return;
        }
        GUtility::SetActorAnimatorSpeed(TargetAnimator, lengthB / durationB);
        // The fade is scaled with the speed to keep its real length: a 3 s motion in a 2 s clip
        // runs at 1.5, so a 0.5 s fade is given as 0.75.
        fade = fade * TargetAnimator->Speed();
    } else {
        // A repeating motion enters at blend-out plus clip-in: 1 s and 1.5 s make 2.5 s, which
        // wraps to 0.5 s in a 2 s motion.
        offset = fade + offset;
        if (!WrapByLength(offset, lengthB)) {
            return;
        }
        GUtility::SetActorAnimatorSpeed(TargetAnimator, static_cast<float>(tb.timeScale));
    }

    if (b->m_isDialogAnimation) {
        // Called once per start; the animator then finishes the fade on its own. Fade and offset
        // are in seconds here, not fractions as in `CrossFadeForBlend`.
        TargetAnimator->CrossFadeInFixedTime(b->mPlayStateName, fade, -1, offset);
        return;
    }
    const Engine::AnimatorStateInfo state = TargetAnimator->CurrentState(0);
    float normalized = state.normalizedTime;
    if (!WrapByLength(normalized, state.length)) {
        return;
    }
    normalized = normalized / state.length;
    // Later frames of this blend take the branch above and need the same point of the outgoing
    // motion.
    mLastAnimatorPlayedNormalTime = normalized;
    CrossFadeForBlend(normalized);
}

// --- track ---

Engine::Playable* NFAnimatorTrack::CreateClipPlayable(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node> owner,
                                                      Engine::TimelineClip& clip)
{
    if (auto* animatorClip = dynamic_cast<NFAnimator*>(clip.asset.get())) {
        // The links are set before the base call, so whatever it builds finds track and timeline
        // clip in place.
        animatorClip->ParentTrack = this;
        animatorClip->OwnerTimelineClip = &clip;
        if (mBindObject) {
            animatorClip->SetBindAnimator(mBindObject->GetComponent<Engine::Animator>());
        }
    }
    return NFTrackAssetBase::CreateClipPlayable(graph, owner, clip);
}

Engine::Playable* NFAnimatorTrack::CreateTrackMixer(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node>,
                                                    int inputCount)
{
    return graph.Create<NFAnimatorMixerBehaviour>(inputCount);
}

void NFAnimatorTrack::SetBindObject(Engine::Handle<Engine::Node> target, bool)
{
    NFTrackAssetBase::SetBindObject(target, false);
    ProcessActorStepSoundBind(target, false);
}

void NFAnimatorTrack::ProcessActorStepSoundBind(Engine::Handle<Engine::Node> target, bool)
{
    if (!target) {
        return;
    }
    const auto feet = target->GetComponentsInChildren<TimelineFootSteps>();
    if (feet.empty()) {
        return;
    }
    // More than two is only reported; every foot is still set up below.
    if (feet.size() > kMostFootSteps) {
        Engine::Log::Error("{} , 绑定的脚步组件多于2个，请检查！", target->Name());
    }
    // A body is added only when there is none. Being kinematic and without gravity, it leaves the
    // model where the animation puts it, and an existing body keeps its settings.
    if (!target->GetComponent<Engine::Rigidbody>()) {
        const auto body = target->AddComponent<Engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
    }
    // Looked up on the target itself and shared by all feet; it is an empty handle when the target
    // has no animator of its own.
    const auto animator = target->GetComponent<Engine::Animator>();
    for (const auto& foot : feet) {
        foot->InitData(BindAssetID(), animator);
    }
}
