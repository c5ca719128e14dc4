#pragma once

#include "engine/base/handle.h"
#include "timeline/nf_clip_playable_asset_base.h"
#include "timeline/nf_timeline_update_data.h"
#include "timeline/nf_track_asset_base.h"
#include "timeline/tracks/nf_tween_records.h"

#include <cstdint>

namespace Engine {
class Camera;
class ClipPlayer;
} // namespace Engine

class CameraAnimation;
class NFCameraParamaters;

/// A shake stored inside a clip: its seed, frequency, strength and length in seconds.
class NFCommonDataForShake {
public:
    std::int32_t mShakeRandomSeed = -1;
    float mFrequency = 1.0f;
    float mAmplitude = 1.0f;
    float mDuraton = 0.5f;
};

/// Plays the bound shake animation and adds its offset to the main camera on the player's own clock, so that the
/// camera keeps shaking while a line is read. Offsets accumulate: a step never takes back the one before.
class NFAnimatorForCameraBehaviour : public NFClipBehaviourBase {
public:
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;

    /// The camera to shake, found once: a tagged camera among the active scene's roots wins over the manager's.
    void GetMainCamera();
    void CustomProcess(NFTimelineUpdateDataForClip& record);

    Engine::Handle<Engine::Node> MainCamera() const { return mMainCamera; }

private:
    Engine::Handle<Engine::ClipPlayer> mAnimation;
    Engine::Handle<Engine::Node> mMainCamera;
    Engine::Handle<CameraAnimation> mCameraAnimation;
};

/// A camera shake clip on an animator track, bound to a prepared shake animation object.
class NFAnimatorForCamera : public NFClipPlayableAssetBase<NFAnimatorForCameraBehaviour> {
public:
    void OnTrackBindTargetChange(Engine::Handle<Engine::Node>) override {}

    void Init() override {}

    void ResetNonSerializedParam() override {}

    float Frequence() const { return mFrequence; }

    /// Also makes the clip last one pass of the bound animation's default clip at that speed.
    void SetFrequence(float frequence);

    float mFrequence = 1.0f;
    float mAmplitude = 1.0f;
};

/// Sweeps the main camera's field of view over its clip and puts back the earlier one when the clip ends.
class NFCameraParamatersBehaviour : public NFClipBehaviourBase {
public:
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Handle<Engine::Node> playerData) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;

    void FillData();
    void ProcessForFieldOfView(float fraction);

    /// The field of view before the clip's first frame; -1 until captured. It is kept for later activations.
    float OriginFieldOfView() const { return mOriginFieldOfView; }

private:
    float mOriginFieldOfView = -1.0f;
    const NFCameraParamaters* mOwner = nullptr;
    Engine::Handle<Engine::Camera> mTargetCamera;
};

/// A field-of-view sweep of the main camera.
class NFCameraParamaters : public NFClipPlayableAssetBase<NFCameraParamatersBehaviour> {
public:
    void OnTrackBindTargetChange(Engine::Handle<Engine::Node>) override {}

    void Init() override {}

    void ResetNonSerializedParam() override {}

    NFTweenFloatData mFieldOfView;
};

/// A track of camera parameter clips; it keeps the plain mixer.
class NFCameraTrack : public NFTrackAssetBase {};
