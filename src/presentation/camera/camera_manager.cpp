#include "presentation/camera/camera_manager.h"

#include "core/debug.h"
#include "core/global/global.h"
#include "engine/base/clock.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/camera/simple_camera.h"

void CameraManager::InitCamera()
{
    mMainCamera = Global::MainCamera();
    SimpleCameraCom =
        mMainCamera ? mMainCamera->GetNode().GetComponent<SimpleCamera>() : Engine::Handle<SimpleCamera>();
    free_rotation = true;
    if (mMainCamera) {
        Engine::Node& node = mMainCamera->GetNode();
        node.SetPosition(glm::vec3(0.0f, 50.0f, 0.0f));
        node.SetEulerAngles(glm::vec3(10.0f, 0.0f, 0.0f));
    }
    // TODO(BulletFogEffect.Init): the bullet fog starts with the camera.
    mHasInit = true;
}

Engine::Handle<Engine::Camera> CameraManager::MainCamera() const
{
    return mMainCamera ? mMainCamera : Global::MainCamera();
}

void CameraManager::LateUpdate()
{
    const float deltaTime = Engine::Clock::Main().DeltaTime();
    if (mCameraShakeEffect.IsShaking()) {
        mCameraShakeEffect.Update(deltaTime);
    }
    // TODO(BulletFogEffect.Update): the bullet fog advances by the frame time.
}

void CameraManager::Clear()
{
    // TODO(BulletFogEffect.Clear): the fog's shader keyword goes off.
    // TODO(GaussianBlurEffect): the blur on the main camera is removed.
    if (SimpleCameraCom) {
        SimpleCameraCom->ResetDefault();
    }
}

void CameraManager::SetMyActor(Engine::Handle<Engine::Node> actor)
{
    InitSound(actor);
    m_controllActor = actor;
    if (SimpleCameraCom) {
        SimpleCameraCom->SetLookTarget(actor);
        if (SimpleCamera::IsFollow()) {
            SimpleCameraCom->Cut();
        }
    }
}

void CameraManager::InitSound(Engine::Handle<Engine::Node> actor)
{
    SoundManager& sound = SoundManager::Instance();
    if (!actor) {
        sound.ListenFollowTarget = {};
        sound.ListenDirectionTarget = {};
        return;
    }
    sound.ListenFollowTarget = actor;
    const auto camera = Instance().MainCamera();
    sound.ListenDirectionTarget = camera ? camera->Owner() : Engine::Handle<Engine::Node>();
}

void CameraManager::AddCameraShakeEffectData(float timeMs, float frequence, float amplitude, int shakeType, bool isMix)
{
    mCameraShakeEffect.AddCameraShakeEffectData(timeMs, frequence, amplitude, shakeType, isMix);
}

void CameraManager::SetCameraCullEverything(bool cullEverything)
{
    const auto camera = MainCamera();
    if (!camera || cullEverything == isCullEverying) {
        return;
    }
    isCullEverying = cullEverything;
    if (cullEverything) {
        camCullMask = camera->cullingMask;
        camera->cullingMask = 0;
    } else {
        camera->cullingMask = camCullMask;
    }
    // TODO(QualitySettingsManager.PostEffectMgr): the post-processing layer is off while nothing is drawn.
}

void CameraManager::SetFieldOfView(float value)
{
    if (const auto camera = MainCamera()) {
        camera->fieldOfView = value;
    }
}

void CameraManager::ShowByUI()
{
    if (const auto camera = MainCamera()) {
        camera->SetEnabled(true);
    }
}

void CameraManager::HideByUI()
{
    if (const auto camera = MainCamera()) {
        camera->SetEnabled(false);
    }
}

void CameraManager::ApplyBattlePos()
{
    if (!SimpleCameraCom) {
        Debug::LogError("尝试更新摄像机位置，但是组件为空！");
        return;
    }
    SimpleCameraCom->Cut();
}

void CameraManager::SetFreeRotation(bool value)
{
    // The free-look camera's drag speeds would follow here; the stage uses no free-look camera.
    free_rotation = value;
}
