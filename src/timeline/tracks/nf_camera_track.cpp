/*
 * Holds two camera effects with separate clocks. The shake clip restarts the bound animation and
 * registers a callback with the timeline manager; each callback adds the animated node's local
 * position, scaled by the clip's amplitude, to the main camera. The field-of-view clip works from
 * the playable's own frames: it saves the camera's value once, writes the swept value each frame
 * and restores the saved one on pause.
 */
#include "timeline/tracks/nf_camera_track.h"

#include "core/utility/scene_utility.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "presentation/camera/camera_animation.h"
#include "presentation/camera/camera_manager.h"
#include "timeline/timeline_manager.h"
#include "timeline/timeline_utility.h"

namespace {

constexpr const char* kMainCameraTag = "MainCamera";

} // namespace

// --- shake ---

void NFAnimatorForCamera::SetFrequence(float frequence)
{
    // The frequency is stored even when the clip's length cannot be worked out below.
    mFrequence = frequence;
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values, before the division.
    if (!(frequence > 0.0f) || mOwnerTrack == nullptr || mOwnerTimelineClip == nullptr || !mOwnerTrack->BindObject()) {
        return;
    }
    const auto player = mOwnerTrack->BindObject()->GetComponent<Engine::ClipPlayer>();
    if (!player || player->DefaultState() == nullptr) {
        return;
    }
    // At frequency 2, a default state of 3 seconds gives a clip of 1.5 seconds, in step with the
    // speed set when the clip plays.
    mOwnerTimelineClip->duration = (1.0f / frequence) * player->DefaultState()->Length();
}

void NFAnimatorForCameraBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    const auto* clip = dynamic_cast<const NFAnimatorForCamera*>(mOwnerClip);
    const Engine::Handle<Engine::Node> bound = GetTrackBindSceneNode();
    if (clip == nullptr || !bound) {
        return;
    }
    mAnimation = bound->GetComponent<Engine::ClipPlayer>();
    if (mAnimation) {
        // Every state is rewound and given the clip's speed before playing, so a repeated
        // activation starts the shake from its beginning.
        for (int i = 0; i < mAnimation->StateCount(); ++i) {
            Engine::ClipPlayerState& state = mAnimation->StateAt(i);
            state.time = 0.0f;
            state.speed = clip->mFrequence;
        }
        mAnimation->Play();
    }
    // The shake's moving part: the local position of its node is the displacement.
    mCameraAnimation = bound->GetComponentInChildren<CameraAnimation>();
    // The callback is registered only while the application is playing; elsewhere the animation
    // runs but the camera is not moved.
    if (GUtility::isApplicationPlaying()) {
        TimeLineManager::Ins().RegisterForClipUpdate(
            this, [this](NFTimelineUpdateDataForClip& record) { CustomProcess(record); }, {});
    }
}

void NFAnimatorForCameraBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    if (mAnimation) {
        mAnimation->Stop();
    }
}

void NFAnimatorForCameraBehaviour::GetMainCamera()
{
    if (mMainCamera) {
        return;
    }
    // This is the fallback, kept only when the scan of the scene roots finds no active camera.
    if (const auto camera = CameraManager::Instance().MainCamera()) {
        mMainCamera = camera->Owner();
    }
    Engine::Handle<Engine::Node> last;
    for (const Engine::Handle<Engine::Node>& root : Engine::World::Instance().ActiveScene().RootNodes()) {
        if (!root->ActiveInHierarchy() || !root->GetComponent<Engine::Camera>()) {
            continue;
        }
        // Without a tagged root, the last active root camera in scene order is taken; a tagged one
        // ends the search at once.
        last = root;
        if (root->CompareTag(kMainCameraTag)) {
            break;
        }
    }
    if (last) {
        mMainCamera = last;
    }
}

void NFAnimatorForCameraBehaviour::CustomProcess(NFTimelineUpdateDataForClip& record)
{
    GetMainCamera();
    // Past the record's duration no more offset is added, and the camera stays where the last step
    // left it.
    if (!mAnimation || record.CurrentPlayedTime() > record.Duration() || !mMainCamera) {
        return;
    }
    const auto* clip = dynamic_cast<const NFAnimatorForCamera*>(mOwnerClip);
    if (clip == nullptr || !mCameraAnimation) {
        return;
    }
    // A local position of 0.1 on one axis with amplitude 2 moves the camera by 0.2 on that axis in
    // this step.
    const glm::vec3 offset = mCameraAnimation->GetNode().LocalPosition() * clip->mAmplitude;
    mMainCamera->SetLocalPosition(mMainCamera->LocalPosition() + offset);
}

// --- field of view ---

void NFCameraParamatersBehaviour::FillData()
{
    if (mOwner == nullptr) {
        mOwner = dynamic_cast<const NFCameraParamaters*>(mOwnerClip);
    }
    if (!mTargetCamera) {
        if (const auto node = GUtility::GetOnlyCamera()) {
            mTargetCamera = node->GetComponent<Engine::Camera>();
        }
    }
}

void NFCameraParamatersBehaviour::ProcessForFieldOfView(float fraction)
{
    if (mOwner == nullptr || !mTargetCamera) {
        return;
    }
    // The capture has to come before the write below, or the swept value would be saved as the
    // original.
    if (TimelineUtility::Approximately(mOriginFieldOfView, -1.0f)) {
        mOriginFieldOfView = mTargetCamera->fieldOfView;
    }
    mTargetCamera->fieldOfView = mOwner->mFieldOfView.GetLerpValue(fraction);
}

void NFCameraParamatersBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo&,
                                               Engine::Handle<Engine::Node>)
{
    FillData();
    const Engine::TimelineClip* clip = playable.Clip();
    // A missing, zero or NaN duration ends here, which keeps the division below valid.
    if (clip == nullptr || !(clip->duration > 0.0)) {
        return;
    }
    ProcessForFieldOfView(static_cast<float>(playable.Time() / clip->duration));
}

void NFCameraParamatersBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    // A pause before any value was captured leaves the camera alone, so the -1 marker never
    // reaches it.
    if (mTargetCamera && !TimelineUtility::Approximately(mOriginFieldOfView, -1.0f)) {
        mTargetCamera->fieldOfView = mOriginFieldOfView;
    }
}
