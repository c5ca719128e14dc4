/*
 * Keeps the main camera and passes requests from gameplay and UI on to the parts that carry them
 * out. `InitCamera` records the camera and its follow rig, and methods that reach the camera
 * through `MainCamera` also work before that. Shake and fog requests only store state in their
 * effect objects; `LateUpdate` advances both with the frame's delta time. The shake effect writes
 * its sum back through `SetCameraShakeOffset`, where `CameraShakeOffset` makes it available to
 * readers.
 */
#include "presentation/camera/camera_manager.h"

#include "actor/base_actor.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "engine/base/clock.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/camera/simple_camera.h"
#include "presentation/camera/virtual_camera.h"
#include "presentation/render/gaussian_blur_effect.h"
#include "presentation/render/quality_settings_manager.h"

namespace {

constexpr float kMillisecondsPerSecond = 1000.0f;
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

void CameraManager::InitCamera()
{
    mMainCamera = Global::MainCamera();
    // The rig handle is reassigned even without a camera, so a second `InitCamera` cannot keep the
    // rig of an earlier one.
    SimpleCameraCom =
        mMainCamera ? mMainCamera->GetNode().GetComponent<SimpleCamera>() : Engine::Handle<SimpleCamera>();
    free_rotation = true;
    if (mMainCamera) {
        Engine::Node& node = mMainCamera->GetNode();
        node.SetPosition(glm::vec3(0.0f, 50.0f, 0.0f));
        node.SetEulerAngles(glm::vec3(10.0f, 0.0f, 0.0f));
    }
    mBulletFogEffect.InitBulletFogEffect();
    mHasInit = true;
}

Engine::Handle<Engine::Camera> CameraManager::MainCamera() const
{
    return mMainCamera ? mMainCamera : Global::MainCamera();
}

void CameraManager::LateUpdate()
{
    const float deltaTime = Engine::Clock::Main().DeltaTime();
    // Skipping the update while idle leaves no stale offset behind: the shake effect clears its
    // flag only in an update that found nothing left, and that same update has already stored a
    // zero offset here.
    if (mCameraShakeEffect.IsShaking()) {
        mCameraShakeEffect.Update(deltaTime);
    }
    mBulletFogEffect.Update(deltaTime);
}

void CameraManager::Clear()
{
    BulletFogEffect::DisableKeyword();
    SetGaussianBlurEnable(false, 0, 0, 0.0f);
    if (SimpleCameraCom) {
        SimpleCameraCom->ResetDefault();
    }
}

void CameraManager::SetMyActor(BaseActor* actor)
{
    // Null passes this check on purpose: it clears the listener targets, the controlled actor and
    // the rig's look target below. Only an actor without a `TransformAgent` is turned away, before
    // any state changes.
    if (actor != nullptr && !actor->TransformAgent) {
        return;
    }
    InitSound(actor);
    m_controllActor = actor != nullptr ? actor->weak_from_this() : std::weak_ptr<BaseActor>();
    if (const auto camera = MainCamera()) {
        // The leading `::` is required, since the member `CameraBrain` hides the class of the same
        // name inside this class.
        if (const auto brain = camera->GetNode().GetComponent<::CameraBrain>()) {
            brain->SetEnabled(false);
        }
    }
    if (SimpleCameraCom) {
        SimpleCameraCom->SetLookTarget(actor != nullptr ? actor->TransformAgent : Engine::Handle<Engine::Node>());
        // In follow mode the rig cuts to the new target instead of travelling there from the
        // previous one.
        if (SimpleCamera::IsFollow()) {
            SimpleCameraCom->Cut();
        }
    }
}

void CameraManager::InitSound(BaseActor* actor)
{
    SoundManager& sound = SoundManager::Instance();
    if (actor == nullptr) {
        sound.ListenFollowTarget = {};
        sound.ListenDirectionTarget = {};
        return;
    }
    sound.ListenFollowTarget = actor->TransformAgent;
    // A static method has no `this`, so the camera is fetched through the singleton. Without a
    // camera the direction target is emptied, while the follow target stays on the actor.
    const auto camera = Instance().MainCamera();
    sound.ListenDirectionTarget = camera ? camera->Owner() : Engine::Handle<Engine::Node>();
}

void CameraManager::AddCameraShakeEffectData(float timeMs, float frequence, float amplitude, int shakeType, bool isMix)
{
    mCameraShakeEffect.AddCameraShakeEffectData(timeMs, frequence, amplitude, shakeType, isMix);
}

void CameraManager::AddBulletFogEffect(const glm::vec4& color, float timeMs, float stepTimeMs, float recoverTimeMs)
{
    // The three fog methods share this pattern: the first call describes the fog, the second gives
    // the white it returns to and the time for that return.
    mBulletFogEffect.AddBullteFogEffectEvent(color, timeMs, stepTimeMs);
    mBulletFogEffect.SetSrcData(kWhite, recoverTimeMs);
}

void CameraManager::AddBulletFogEffect_FromOutSide(const glm::vec4& color, float timeMs, float stepTimeMs,
                                                   float startDistance, float smoothWidth, float recoverTimeMs)
{
    mBulletFogEffect.AddBullteFogEffect_FromOutSide(color, timeMs, stepTimeMs, startDistance, smoothWidth);
    mBulletFogEffect.SetSrcData(kWhite, recoverTimeMs);
}

void CameraManager::AddBulletFogEffect_FromPointSide(const glm::vec4& color, float timeMs, float stepTimeMs,
                                                     float startDistance, const glm::vec3& point, float smoothWidth,
                                                     float recoverTimeMs, bool expand)
{
    mBulletFogEffect.AddBulletFogEffect_FromPointSide(color, timeMs, stepTimeMs, startDistance, point, smoothWidth,
                                                      expand);
    mBulletFogEffect.SetSrcData(kWhite, recoverTimeMs);
}

void CameraManager::RevertFog(float timeMs)
{
    mBulletFogEffect.RevertToSrcData(timeMs / kMillisecondsPerSecond);
}

void CameraManager::SetGaussianBlurEnable(bool common, int iteration, int downSample, float blurSize)
{
    const auto camera = MainCamera();
    if (!camera) {
        return;
    }
    Engine::Node& node = camera->GetNode();
    Engine::Handle<GaussianBlurEffect> blur = node.GetComponent<GaussianBlurEffect>();
    if (common) {
        // The component is added only if absent, so repeated calls with `common` set retune one
        // blur instead of stacking several.
        if (!blur) {
            blur = node.AddComponent<GaussianBlurEffect>();
        }
        blur->Init(iteration, downSample, blurSize);
        return;
    }
    if (blur) {
        Engine::DestroyNow(blur);
    }
}

void CameraManager::SetCameraCullEverything(bool cullEverything)
{
    const auto camera = MainCamera();
    // The comparison protects the saved mask: a second call with true would otherwise store the
    // mask of 0 in `camCullMask`, and turning culling off would then bring back an empty view.
    // Without a camera the flag stays unchanged too, so the same request can take effect later.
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
    // The post-effect layer is switched together with the mask, off while nothing is drawn and on
    // again afterwards.
    QualitySettingsManager::Instance().PostEffectMgr().SetProcessLayerEnable(!cullEverything);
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
    // The speeds must be stopped before the flag changes, because `ToggleCameraSpeed` returns at
    // once when `free_rotation` is false and the camera would keep its drag speeds.
    if (!value) {
        ToggleCameraSpeed(false);
    }
    free_rotation = value;
}

void CameraManager::ToggleCameraSpeed(bool isDrag)
{
    if (!free_rotation || !StateCamera) {
        return;
    }
    // The speeds are set on whichever child is live at this moment; when another child becomes
    // live, a new call is needed to reach it.
    const Engine::Handle<FreeLookCamera> freeLook =
        StateCamera->LiveChild ? StateCamera->LiveChild.As<FreeLookCamera>() : Engine::Handle<FreeLookCamera>();
    if (!freeLook) {
        Debug::LogError("活跃相机为空");
        return;
    }
    freeLook->m_XAxis.MaxSpeed = isDrag ? x_axis_speed : 0.0f;
    freeLook->m_YAxis.MaxSpeed = isDrag ? y_axis_speed : 0.0f;
}
