/*
 * Moves a track's object by blending its playing clips onto its current pose, and places it at a
 * fixed pose for point clips. Creating the track's mixer and then its clip playables hands each
 * tween clip the mixer's blend. Each frame the mixer gathers its clips into one reused record and
 * applies it; a clip on the player's own clock registers the same blend with TimeLineManager
 * instead, and the gathering leaves it out during play. Both routes end in CustomProcess, which
 * asks each behaviour for its eased fraction, so OnGraphStart must have built the curve first.
 */
#include "timeline/tracks/nf_transform_tween_track.h"

#include "app/main_manager.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/utility/scene_utility.h"
#include "engine/base/value.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "presentation/camera/camera_manager.h"
#include "timeline/timeline_manager.h"
#include "timeline/timeline_utility.h"
#include "ui/ui_handler.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

bool HasNaN(const glm::vec3& v)
{
    return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z);
}

bool HasNaN(const glm::quat& q)
{
    return std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w);
}

// Outside play this is false even for a camera track, so previews send no camera events.
bool IsCameraTrack(const NFTrackAssetBase* track)
{
    return track != nullptr && track->BindObjectType() == TimelineBindTypeEnum::MainCamera &&
           GUtility::isApplicationPlaying();
}

/// The normalised blend of two Euler rotations at a fraction.
glm::quat LerpRotation(const glm::vec3& from, const glm::vec3& to, float p)
{
    const glm::quat a = Engine::EulerToQuaternion(from);
    glm::quat b = Engine::EulerToQuaternion(to);
    // q and -q are the same rotation. With a negative dot product the blend would go the long way
    // round, or nearly cancel at p = 0.5, so one end is flipped.
    if (glm::dot(a, b) < 0.0f) {
        b = -b;
    }
    const glm::quat mixed = TimelineUtility::AddQuaternions(TimelineUtility::ScaleQuaternion(a, 1.0f - p),
                                                            TimelineUtility::ScaleQuaternion(b, p));
    return TimelineUtility::NormalizeQuaternion(TimelineUtility::NormalizeQuaternion(mixed));
}

} // namespace

// --- behaviour ---

Engine::Curve NFTransformTweenBehaviour::MakeCurve(float startSlopeIn, float startSlopeOut, float endSlopeIn,
                                                   float endSlopeOut)
{
    // The curve runs from (0, 0) to (1, 1); between them only the start key's outgoing slope and
    // the end key's incoming slope shape it.
    return Engine::Curve({{0.0f, 0.0f, startSlopeIn, startSlopeOut}, {1.0f, 1.0f, endSlopeIn, endSlopeOut}});
}

void NFTransformTweenBehaviour::OnGraphStart(Engine::Playable& playable)
{
    const auto duration = static_cast<float>(playable.Duration());
    if (TimelineUtility::Approximately(duration, 0.0f)) {
        // The cut-scene goes on without this clip: nothing in the cut-scene code throws.
        Debug::LogError("A TransformTween cannot have a duration of zero.");
        // Ease then returns false, and CustomProcess gives this clip no weight.
        mValid = false;
        return;
    }
    inverseDuration = 1.0f / duration;
    switch (tweenType) {
    case TweenType::Deceleration:
        mCurrentCurve = MakeCurve(-k_RightAngleInRads, k_RightAngleInRads, 0.0f, 0.0f);
        break;
    case TweenType::Harmonic:
        mCurrentCurve = MakeCurve(0.0f, 0.0f, 0.0f, 0.0f);
        break;
    case TweenType::Custom:
        // A starting speed of 1 with an ending speed of 0 gives the same curve as Deceleration;
        // both at 0 give Harmonic.
        mCurrentCurve = MakeCurve(-k_RightAngleInRads * customStartingSpeed, k_RightAngleInRads * customStartingSpeed,
                                  k_RightAngleInRads * customEndingSpeed, k_RightAngleInRads * customEndingSpeed);
        break;
    case TweenType::Linear:
    // An unknown stored value falls back to linear.
    default:
        mCurrentCurve = MakeCurve(1.0f, 1.0f, 1.0f, 1.0f);
        break;
    }
    mValid = true;
}

bool NFTransformTweenBehaviour::Ease(float fraction, float& eased) const
{
    if (!mValid) {
        return false;
    }
    eased = mCurrentCurve.Evaluate(fraction);
    return true;
}

void NFTransformTweenBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    auto* clip = dynamic_cast<NFTransformTween*>(mOwnerClip);
    if (clip == nullptr) {
        return;
    }
    mOwner = clip;
    // The callback is the mixer's blend, set in CreateClipPlayable. OnBehaviourPause undoes the
    // registration with the same track and behaviour.
    if (clip->IsIgnoreTimeline) {
        TimeLineManager::Ins().RegisterForMixerUpdate(clip->GetOwnerTrack(), this, clip->CustomMixerProcessFunc);
    }
    if (!IsCameraTrack(clip->GetOwnerTrack()) || !IsVectorSet(clip->StartWorldPosition) ||
        !IsVectorSet(clip->EndWorldPosition)) {
        return;
    }
    const auto camera = CameraManager::Instance().MainCamera();
    const Engine::TimelineClip* timelineClip = clip->GetOwnerTimelineClip();
    if (!camera || timelineClip == nullptr) {
        return;
    }
    const glm::vec3 move = clip->StartWorldPosition - clip->EndWorldPosition;
    const float squared = glm::dot(move, move);
    // Written this way round, the test also rejects NaN, and it keeps the division by the length
    // below from dividing by zero.
    if (!(squared > 0.0f)) {
        return;
    }
    const glm::vec3 forward = camera->GetNode().Forward();
    // The move vector points from the end back to the start. With forward (0, 0, 1), travel from x
    // = 0 to x = 3 gives the unit vector (-1, 0, 0) and a cross product y of -1, so the event is
    // sent; the opposite travel gives +1 and sends nothing.
    if (glm::cross(forward, move / std::sqrt(squared)).y < 0.0f) {
        // Listeners get the squared distance over the clip's length: 3 units in 2 s send 9 / 2 =
        // 4.5.
        const Engine::ValueList args{Engine::Value(squared / static_cast<float>(timelineClip->duration))};
        EventManager::Instance().NotifyEvent(EventDefine::OnTimelineCameraMoveStart, args);
    }
}

void NFTransformTweenBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    auto* clip = dynamic_cast<NFTransformTween*>(mOwnerClip);
    if (clip == nullptr) {
        return;
    }
    if (clip->IsIgnoreTimeline && TimeLineManager::HasInstance()) {
        TimeLineManager::Ins().UnRegisterMixerUpdate(clip->GetOwnerTrack(), this);
    }
    // The end is announced for any camera clip, even one whose start was not, so a listener can
    // get an end without a start.
    if (IsCameraTrack(clip->GetOwnerTrack())) {
        EventManager::Instance().NotifyEvent(EventDefine::OnTimelineCameraMoveEnd);
    }
}

// --- clip ---

void NFTransformTween::UpdateStartInfomation()
{
    // Without a reference object the marker value is stored, which IsVectorSet later tests so that
    // the blend leaves that channel alone. Scale and field of view are not captured.
    StartWorldPosition = mReferBindObject ? mReferBindObject->Position() : kUnsetVector3;
    StartWorldRotation = mReferBindObject ? mReferBindObject->EulerAngles() : kUnsetVector3;
}

void NFTransformTween::UpdateEndInfomation()
{
    EndWorldPosition = mReferBindObject ? mReferBindObject->Position() : kUnsetVector3;
    EndWorldRotation = mReferBindObject ? mReferBindObject->EulerAngles() : kUnsetVector3;
}

// --- mixer ---

NFTransformTweenMixerBehaviour::NFTransformTweenMixerBehaviour()
    : mRecord([this](NFTimelineUpdateDataForMixer& record) { CustomProcess(record); })
{}

void NFTransformTweenMixerBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo&,
                                                  Engine::Handle<Engine::Node>)
{
    CustomProcess(BuildTrackData(playable));
}

// Looked up again for each blend, so a screen that is not there yet is picked up on a later frame.
// An empty handle makes CustomProcess leave everything as it is.
Engine::Handle<Engine::Node> NFTransformTweenMixerBehaviour::GetTargetTransform() const
{
    if (mOwnerTrack == nullptr) {
        return {};
    }
    switch (mOwnerTrack->BindObjectType()) {
    case TimelineBindTypeEnum::UIObject: {
        const auto screen =
            TimeLineManager::Ins().GetUIAsset(mOwnerTrack->BindAssetID(), mOwnerTrack->BindInstanceID(), false, false);
        return screen != nullptr ? screen->GetUIObject() : Engine::Handle<Engine::Node>();
    }
    case TimelineBindTypeEnum::MainCamera:
        return GUtility::GetOnlyCamera();
    default:
        return mOwnerTrack->BindObject();
    }
}

// The returned reference is to the one reused record, so the next call overwrites it.
NFTimelineUpdateDataForMixer& NFTransformTweenMixerBehaviour::BuildTrackData(Engine::Playable& mixer)
{
    while (mRecord.GetClipCount() > 0) {
        mRecord.RemoveClip(mRecord.GetClipCount() - 1);
    }
    const bool running = GUtility::isApplicationPlaying();
    for (int i = 0; i < mixer.InputCount(); ++i) {
        Engine::Playable* input = mixer.Input(i);
        if (input == nullptr || input->Clip() == nullptr || input->GetPlayState() != Engine::PlayState::Playing) {
            continue;
        }
        auto* behaviour = input->GetBehaviour<NFTransformTweenBehaviour>();
        const auto* clip = behaviour != nullptr ? dynamic_cast<NFTransformTween*>(behaviour->GetOwnerClip()) : nullptr;
        if (clip == nullptr) {
            continue;
        }
        // These clips are blended through the manager during play, and counting them here would
        // apply them twice. Outside play they stay in, so a preview follows the timeline's time.
        if (running && (clip->IsIgnoreTimeline || TimeLineManager::Ins().IsBehaviourInUpdate(behaviour))) {
            continue;
        }
        mRecord.AddNewClip(behaviour);
        mRecord.SetPlayTime(mRecord.GetClipCount() - 1, input->Time());
    }
    return mRecord;
}

void NFTransformTweenMixerBehaviour::CustomProcess(NFTimelineUpdateDataForMixer& record)
{
    const Engine::Handle<Engine::Node> target = GetTargetTransform();
    if (!target) {
        return;
    }
    glm::vec3 position(0.0f);
    glm::vec3 scale(0.0f);
    // All zeros, not the identity, because this starts a weighted sum; the identity would add a
    // share that no clip claimed.
    glm::quat rotation(0.0f, 0.0f, 0.0f, 0.0f);
    float positionWeight = 0.0f;
    float scaleWeight = 0.0f;
    float rotationWeight = 0.0f;
    for (int i = 0; i < record.GetClipCount(); ++i) {
        if (!record.IsClipActive(i)) {
            continue;
        }
        auto* behaviour = dynamic_cast<NFTransformTweenBehaviour*>(record.GetBehaviour(i));
        const auto* clip = behaviour != nullptr ? dynamic_cast<NFTransformTween*>(behaviour->GetOwnerClip()) : nullptr;
        const auto duration = static_cast<float>(record.GetDuration(i));
        float p = 0.0f;
        // The negated test also refuses a NaN length. Skipping before any weight is added leaves
        // the clip's share to the current pose.
        if (clip == nullptr || !(duration > 0.0f) ||
            !behaviour->Ease(static_cast<float>(record.GetPlayedTime(i)) / duration, p)) {
            continue;
        }
        const auto w = static_cast<float>(record.GetWeight(i));
        // The field of view takes no weight: with several active clips the last one in the record
        // decides.
        ProcessForFieldOfView(*clip, target, p);
        if (IsVectorSet(clip->EndWorldPosition) && IsVectorSet(clip->StartWorldPosition)) {
            position += (clip->StartWorldPosition + (clip->EndWorldPosition - clip->StartWorldPosition) * p) * w;
            positionWeight += w;
        }
        // Scale has no unset marker, so every clip that gets this far pulls it, one with default
        // values towards 1.
        scale += (clip->mStartScale + (clip->mEndScale - clip->mStartScale) * p) * w;
        scaleWeight += w;
        if (IsVectorSet(clip->StartWorldRotation) && IsVectorSet(clip->EndWorldRotation)) {
            glm::quat q = LerpRotation(clip->StartWorldRotation, clip->EndWorldRotation, p);
            // Terms of opposite sign would cancel in the sum even when they mean similar
            // rotations. For the first clip the sum is still zero, so the dot product is 0 and
            // nothing is flipped.
            if (glm::dot(rotation, q) < 0.0f) {
                q = -q;
            }
            rotation = TimelineUtility::AddQuaternions(rotation, TimelineUtility::ScaleQuaternion(q, w));
            rotationWeight += w;
        }
    }
    // A clip at x = 2 with weight 0.25 and an object at x = 10 give 0.5 + 7.5 = 8. The next frame
    // starts from 8 if nothing else moves the object, and gives 6.5. With no position claimed the
    // weight is 0 and the object stays put.
    position += target->Position() * (1.0f - positionWeight);
    scale += target->LocalScale() * (1.0f - scaleWeight);
    rotation = TimelineUtility::AddQuaternions(
        rotation, TimelineUtility::ScaleQuaternion(target->Rotation(), 1.0f - rotationWeight));
    // A NaN written here would also spoil the next blend, which starts from the object's pose.
    if (!HasNaN(position) && IsVectorSet(position)) {
        target->SetPosition(position);
    }
    target->SetLocalScale(scale);
    if (!HasNaN(rotation)) {
        target->SetRotation(rotation);
    }
}

void NFTransformTweenMixerBehaviour::ProcessForFieldOfView(const NFTransformTween& clip,
                                                           Engine::Handle<Engine::Node> target, float p)
{
    const auto camera = target->GetComponent<Engine::Camera>();
    if (!camera) {
        return;
    }
    const float value = clip.mFieldOfView.GetLerpValue(p);
    // During play the value goes through the camera manager; previews, and play before MainManager
    // has started, write to the camera component directly.
    if (GUtility::isApplicationPlaying() && MainManager::HasStart()) {
        CameraManager::Instance().SetFieldOfView(value);
        return;
    }
    camera->fieldOfView = value;
}

// --- track ---

Engine::Playable* NFTransformTweenTrack::CreateTrackMixer(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node>,
                                                          int inputCount)
{
    auto mixer = std::make_unique<NFTransformTweenMixerBehaviour>();
    // The pointer is taken before the graph receives the mixer. The track does not own it, so it
    // is only good while the graph keeps that behaviour.
    mTargetMixer = mixer.get();
    mTargetMixer->SetOwnerTrack(this);
    return graph.Create(std::move(mixer), inputCount);
}

Engine::Playable* NFTransformTweenTrack::CreateClipPlayable(Engine::PlayableGraph& graph,
                                                            Engine::Handle<Engine::Node> owner,
                                                            Engine::TimelineClip& clip)
{
    // The wiring comes before the base call makes the playable, because OnBehaviourPlay reads the
    // owner clip, the track and the callback. Assets of other types skip it.
    if (auto* tween = dynamic_cast<NFTransformTween*>(clip.asset.get())) {
        tween->SetOwnerTimelineClip(&clip);
        tween->SetOwnerTrack(this);
        if (mTargetMixer != nullptr) {
            // The callback holds this mixer's address, so a new mixer needs the clip playables
            // made again.
            NFTransformTweenMixerBehaviour* mixer = mTargetMixer;
            tween->CustomMixerProcessFunc = [mixer](NFTimelineUpdateDataForMixer& record) {
                mixer->CustomProcess(record);
            };
        }
    }
    return NFTrackAssetBase::CreateClipPlayable(graph, owner, clip);
}

// --- point ---

void NFTransformPointBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    // Entering the clip again then applies the pose again.
    mHasPlay = false;
}

void NFTransformPointBehaviour::ProcessFrame(Engine::Playable&, const Engine::FrameInfo&, Engine::Handle<Engine::Node>)
{
    // After the pose has been applied, other code can move the object while the clip is still
    // active.
    if (mHasPlay) {
        return;
    }
    const auto* clip = dynamic_cast<const NFTransformPointAsset*>(mOwnerClip);
    const Engine::Handle<Engine::Node> bound = GetTrackBindSceneNode();
    if (clip == nullptr || !bound) {
        return;
    }
    // Set only once the bound node is found; until then each frame tries again.
    mHasPlay = true;
    if (IsVectorSet(clip->mTargetWorldPosition)) {
        bound->SetPosition(clip->mTargetWorldPosition);
    }
    if (IsVectorSet(clip->mTargetRotation)) {
        bound->SetRotation(TimelineUtility::NormalizeQuaternion(Engine::EulerToQuaternion(clip->mTargetRotation)));
    }
}
