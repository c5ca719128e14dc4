#pragma once

#include "core/global/singleton.h"
#include "engine/base/handle.h"
#include "presentation/camera/camera_shake_effect.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace Engine {
class Camera;
class Node;
} // namespace Engine

class SimpleCamera;

/// Holds the main camera and what acts on it from outside the rigs: its start placement, the controlled actor
/// that the follow rig and the sound listener take, the frame's summed shake offset, the field of view, and
/// drawing nothing while a full-screen screen covers it.
class CameraManager final : public Singleton<CameraManager> {
public:
    /// Free-look axis speeds while dragging.
    static constexpr float x_axis_speed = 360.0f;
    static constexpr float y_axis_speed = 2.0f;

    /// Takes the application's main camera and places it at (0, 50, 0), turned 10 degrees down.
    void InitCamera();
    /// Runs the frame's shakes.
    void LateUpdate();
    /// Back to the follow rig's default offsets.
    void Clear();

    bool HasInit() const { return mHasInit; }

    /// The camera recorded by `InitCamera`; before that, or once it is gone, the application's main camera.
    Engine::Handle<Engine::Camera> MainCamera() const;

    /// The follow rig on the main camera, or empty.
    Engine::Handle<SimpleCamera> SimpleCameraCom;

    /// The controlled actor's node: the listener follows it, the rig looks at it. Empty clears both.
    // TODO(BaseActor): take the actor and use its transform agent once actors exist.
    void SetMyActor(Engine::Handle<Engine::Node> actor);
    /// The listener stands at the actor and faces as the main camera does; none clears both.
    static void InitSound(Engine::Handle<Engine::Node> actor);

    Engine::Handle<Engine::Node> ControlActor() const { return m_controllActor; }

    /// A shake from action data (time in ms, frequence and amplitude in hundredths).
    void AddCameraShakeEffectData(float timeMs, float frequence, float amplitude, int shakeType, bool isMix);

    CameraShakeEffect& ShakeEffect() { return mCameraShakeEffect; }

    const glm::vec3& CameraShakeOffset() const { return mCameraShakeOffset; }

    void SetCameraShakeOffset(const glm::vec3& offset) { mCameraShakeOffset = offset; }

    bool IsCameraShaking() const { return mCameraShakeEffect.IsShaking(); }

    /// Draws nothing while on; the culling mask from before comes back when turned off.
    void SetCameraCullEverything(bool cullEverything);
    void SetFieldOfView(float value);
    void ShowByUI();
    void HideByUI();
    /// The follow rig jumps to its target at once.
    void ApplyBattlePos();
    void SetFreeRotation(bool value);

    bool FreeRotation() const { return free_rotation; }

private:
    CameraShakeEffect mCameraShakeEffect;
    glm::vec3 mCameraShakeOffset{0.0f};
    std::uint32_t camCullMask = 0;
    bool isCullEverying = false;
    Engine::Handle<Engine::Camera> mMainCamera;
    Engine::Handle<Engine::Node> m_controllActor;
    bool mHasInit = false;
    bool free_rotation = true;
};
