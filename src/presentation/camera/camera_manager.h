#pragma once

#include "core/global/singleton.h"
#include "core/math/vint3.h"
#include "engine/base/handle.h"
#include "presentation/camera/camera_adj_rotate.h"
#include "presentation/camera/camera_shake_effect.h"
#include "presentation/render/bullet_fog_effect.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>

namespace Engine {
class Camera;
class Node;
} // namespace Engine

class BaseActor;
class CameraBrain;
class SimpleCamera;
class StateDrivenCamera;

/// Holds the main camera and what acts on it from outside the rigs: its start placement, the controlled actor
/// that the follow rig and the sound listener take, the frame's summed shake offset, the skills' screen fog, the
/// full-screen blur, the field of view, and drawing nothing while a full-screen screen covers it.
class CameraManager final : public Singleton<CameraManager> {
public:
    /// Free-look axis speeds while dragging.
    static constexpr float x_axis_speed = 360.0f;
    static constexpr float y_axis_speed = 2.0f;

    /// Takes the application's main camera, places it at (0, 50, 0) turned 10 degrees down, and readies the fog.
    void InitCamera();
    /// Runs the frame's shakes, then the fog.
    void LateUpdate();
    /// Fog off, blur removed, the follow rig back to its default offsets.
    void Clear();

    bool HasInit() const { return mHasInit; }

    /// The camera recorded by `InitCamera`; before that, or once it is gone, the application's main camera.
    Engine::Handle<Engine::Camera> MainCamera() const;

    /// The follow rig on the main camera, or empty.
    Engine::Handle<SimpleCamera> SimpleCameraCom;

    /// Virtual-camera pieces; nothing in the game sets them, a stage may.
    Engine::Handle<::CameraBrain> CameraBrain;
    Engine::Handle<StateDrivenCamera> StateCamera;

    /// The controlled actor: the listener follows it, the rig looks at it. An actor without a root is ignored;
    /// none clears the listener.
    void SetMyActor(BaseActor* actor);
    /// The listener stands at the actor and faces as the main camera does; none clears both.
    static void InitSound(BaseActor* actor);

    /// Reads as expired once the actor is gone.
    const std::weak_ptr<BaseActor>& ControlActor() const { return m_controllActor; }

    /// A shake from action data (time in ms, frequence and amplitude in hundredths).
    void AddCameraShakeEffectData(float timeMs, float frequence, float amplitude, int shakeType, bool isMix);

    CameraShakeEffect& ShakeEffect() { return mCameraShakeEffect; }

    const glm::vec3& CameraShakeOffset() const { return mCameraShakeOffset; }

    void SetCameraShakeOffset(const glm::vec3& offset) { mCameraShakeOffset = offset; }

    bool IsCameraShaking() const { return mCameraShakeEffect.IsShaking(); }

    /// A colour wash (`stepTimeMs` in, held `timeMs`), then back to white over `recoverTimeMs`.
    void AddBulletFogEffect(const glm::vec4& color, float timeMs, float stepTimeMs, float recoverTimeMs);
    /// A fog wall closing in from `startDistance`, then back to white over `recoverTimeMs`.
    void AddBulletFogEffect_FromOutSide(const glm::vec4& color, float timeMs, float stepTimeMs, float startDistance,
                                        float smoothWidth, float recoverTimeMs);
    /// A fog sphere spreading from (`expand`) or gathering to `point`, then back to white over `recoverTimeMs`.
    void AddBulletFogEffect_FromPointSide(const glm::vec4& color, float timeMs, float stepTimeMs, float startDistance,
                                          const glm::vec3& point, float smoothWidth, float recoverTimeMs, bool expand);
    /// Fades the fog back to white over `timeMs`.
    void RevertFog(float timeMs);

    BulletFogEffect& FogEffect() { return mBulletFogEffect; }

    /// On: the main camera blurs its image with these settings; off: the blur goes. Nothing without a camera.
    void SetGaussianBlurEnable(bool common, int iteration, int downSample, float blurSize);

    /// Draws nothing while on; the culling mask from before comes back when turned off.
    void SetCameraCullEverything(bool cullEverything);
    void SetFieldOfView(float value);
    void ShowByUI();
    void HideByUI();
    /// The follow rig jumps to its target at once.
    void ApplyBattlePos();

    /// Turning free rotation off first stops the free-look camera's drag speeds.
    void SetFreeRotation(bool value);

    bool FreeRotation() const { return free_rotation; }

    /// While dragging, the live free-look camera turns at the drag speeds; otherwise it holds still.
    void ToggleCameraSpeed(bool isDrag);

    // The stage cameras take no turn or blur from action events: these calls are accepted and do nothing.
    void AddCameraMotionBlurData(float /*timeMs*/, float /*strength*/) {}

    void AddXAxisRotate(float /*timeMs*/, float /*angle*/, bool /*adjustment*/) {}

    void AddXAxisRotate(const CameraAdjRotate::RotateInfo& /*info*/, bool /*adjustment*/) {}

    void AddYAxisRotate(float /*timeMs*/, float /*value*/) {}

    void AddYAxisRotate(const CameraAdjRotate::RotateInfo& /*info*/) {}

    void AddRotateToPoint(const VInt3& /*point*/, float /*timeMs*/) {}

    void StopRotate() {}

    void StopXAxisRotate() {}

    void StopYAxisRotate() {}

    void InitVirtualCamera() {}

    void InitFreeLook() {}

    bool IsRotateX() const { return false; }

    bool IsRotateY() const { return false; }

private:
    CameraShakeEffect mCameraShakeEffect;
    glm::vec3 mCameraShakeOffset{0.0f};
    BulletFogEffect mBulletFogEffect;
    std::uint32_t camCullMask = 0;
    bool isCullEverying = false;
    Engine::Handle<Engine::Camera> mMainCamera;
    std::weak_ptr<BaseActor> m_controllActor;
    bool mHasInit = false;
    bool free_rotation = true;
};
