/*
 * Enters the camera manager and the camera components into the engine's type registry, under the
 * names by which they can then be found. The manager is reached through small free functions that
 * fetch the singleton on each call and pass their arguments on unchanged, so they hold no state of
 * their own. The components expose just selected fields, tied to their strings by member pointers.
 * Base classes are entered before the classes derived from them, and the nested types of a
 * component before the component.
 */
#include "presentation/camera/register_camera_types.h"

#include "engine/base/type_registry.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "presentation/camera/bill_board.h"
#include "presentation/camera/camera_animation.h"
#include "presentation/camera/camera_manager.h"
#include "presentation/camera/fixed_third_person_camera.h"
#include "presentation/camera/mouse_follow_rotation.h"
#include "presentation/camera/screen_gyroscopes.h"
#include "presentation/camera/simple_camera.h"
#include "presentation/camera/virtual_camera.h"

namespace {

// The module's screens shake, blur and hide the game camera through the one camera manager.

Engine::Handle<Engine::Camera> MainCamera()
{
    // The handle is passed on untested; a handle can be empty, so test it before use.
    return CameraManager::Instance().MainCamera();
}

bool IsCameraShaking()
{
    return CameraManager::Instance().IsCameraShaking();
}

void AddCameraShakeEffectData(float timeMs, float frequence, float amplitude, int shakeType, bool isMix)
{
    // Five plain values in a fixed order: a swapped pair of floats would still compile. `timeMs`
    // is in milliseconds and `shakeType` goes through as a bare number, with no range check here.
    CameraManager::Instance().AddCameraShakeEffectData(timeMs, frequence, amplitude, shakeType, isMix);
}

void SetGaussianBlurEnable(bool common, int iteration, int downSample, float blurSize)
{
    CameraManager::Instance().SetGaussianBlurEnable(common, iteration, downSample, blurSize);
}

void SetFieldOfView(float value)
{
    CameraManager::Instance().SetFieldOfView(value);
}

void ShowByUI()
{
    CameraManager::Instance().ShowByUI();
}

void HideByUI()
{
    CameraManager::Instance().HideByUI();
}

void SetFreeRotation(bool value)
{
    CameraManager::Instance().SetFreeRotation(value);
}

bool FreeRotation()
{
    return CameraManager::Instance().FreeRotation();
}

void SetCameraCullEverything(bool cullEverything)
{
    CameraManager::Instance().SetCameraCullEverything(cullEverything);
}

void RevertFog(float timeMs)
{
    // Takes milliseconds, like the shake duration and unlike the engine clock's frame times, which
    // the rigs use as seconds.
    CameraManager::Instance().RevertFog(timeMs);
}

} // namespace

// The member pointers are checked by the compiler, the strings are not: renaming a member breaks
// the build here, while a changed string only shows where something looks the name up.
void RegisterCameraTypes(Engine::TypeRegistry& types)
{
    // The names equal those of the manager's own methods, so a call reads the same on both sides.
    // A new manager method becomes reachable only with a wrapper above and an entry here.
    types.Add<CameraManager>("CameraManager")
        .SingletonAccessor("Instance")
        .StaticMethod("MainCamera", &MainCamera)
        .StaticMethod("IsCameraShaking", &IsCameraShaking)
        .StaticMethod("AddCameraShakeEffectData", &AddCameraShakeEffectData)
        .StaticMethod("SetGaussianBlurEnable", &SetGaussianBlurEnable)
        .StaticMethod("SetFieldOfView", &SetFieldOfView)
        .StaticMethod("ShowByUI", &ShowByUI)
        .StaticMethod("HideByUI", &HideByUI)
        .StaticMethod("SetFreeRotation", &SetFreeRotation)
        .StaticMethod("FreeRotation", &FreeRotation)
        .StaticMethod("RevertFog", &RevertFog)
        .StaticMethod("SetCameraCullEverything", &SetCameraCullEverything);
    // Two sets of offsets and field of view: SimpleCamera takes the `InTurnBattle` set while a
    // turn-based battle has begun and the other set otherwise. The odd spelling in
    // `m_positionOfffset` is part of the registered name.
    types.Add<SimpleCamera, Engine::Component>("SimpleCamera")
        .Field("smoothing", &SimpleCamera::smoothing)
        .Field("m_positionOffsetInTurnBattle", &SimpleCamera::m_positionOffsetInTurnBattle)
        .Field("m_rotateOffsetInTurnBattle", &SimpleCamera::m_rotateOffsetInTurnBattle)
        .Field("m_FieldViewInTurnBattle", &SimpleCamera::m_FieldViewInTurnBattle)
        .Field("m_positionOfffset", &SimpleCamera::m_positionOfffset)
        .Field("m_rotationOffset", &SimpleCamera::m_rotationOffset)
        .Field("m_FieldView", &SimpleCamera::m_FieldView);
    types.Add<CameraAnimation, Engine::Component>("CameraAnimation").Field("Amp", &CameraAnimation::Amp);
    types.Add<VirtualCamera, Engine::Component>("VirtualCamera").Field("Follow", &VirtualCamera::Follow);
    // Names VirtualCamera as its base, not Engine::Component, so `Follow` is entered once, with
    // the base, and not repeated here.
    types.Add<FreeLookCamera, VirtualCamera>("FreeLookCamera")
        .Field("radius", &FreeLookCamera::radius)
        .Field("bottomHeight", &FreeLookCamera::bottomHeight)
        .Field("topHeight", &FreeLookCamera::topHeight);
    types.Add<StateDrivenCamera, VirtualCamera>("StateDrivenCamera").Field("LiveChild", &StateDrivenCamera::LiveChild);
    types.Add<CameraBrain, Engine::Component>("CameraBrain")
        .Field("ActiveVirtualCamera", &CameraBrain::ActiveVirtualCamera);
    // The strings repeat the enumerators letter for letter, `Postion` included; data that names a
    // mode has to use that spelling.
    types.AddEnum<ScreenGyroscopes::MotionMode>("ScreenGyroscopes.MotionMode")
        .Value("Postion", ScreenGyroscopes::MotionMode::Postion)
        .Value("Rotation", ScreenGyroscopes::MotionMode::Rotation);
    // A plain value without a component base, since it lives inside ScreenGyroscopes as its
    // `setting` field.
    types.Add<ScreenGyroscopes::SettingData>("ScreenGyroscopes.SettingData")
        .Field("sensitivity", &ScreenGyroscopes::SettingData::sensitivity)
        .Field("maxTilt", &ScreenGyroscopes::SettingData::maxTilt)
        .Field("posRate", &ScreenGyroscopes::SettingData::posRate);
    // GyroOffest limits the rate read from the device, OffestVect3 the pose built up from it; the
    // second has the last word on how far the node sways.
    types.Add<ScreenGyroscopes, Engine::Component>("ScreenGyroscopes")
        .Field("AxialX", &ScreenGyroscopes::AxialX)
        .Field("AxialY", &ScreenGyroscopes::AxialY)
        .Field("AxialZ", &ScreenGyroscopes::AxialZ)
        .Field("motionMode", &ScreenGyroscopes::motionMode)
        .Field("setting", &ScreenGyroscopes::setting)
        .Field("OffestVect3", &ScreenGyroscopes::OffestVect3)
        .Field("GyroOffest", &ScreenGyroscopes::GyroOffest);
    // Entered ahead of BillBoard, which has the `axis` field.
    types.AddEnum<BillBoard::eAxis>("BillBoard.eAxis")
        .Value("up", BillBoard::eAxis::up)
        .Value("down", BillBoard::eAxis::down)
        .Value("left", BillBoard::eAxis::left)
        .Value("right", BillBoard::eAxis::right)
        .Value("forward", BillBoard::eAxis::forward)
        .Value("back", BillBoard::eAxis::back);
    types.Add<BillBoard, Engine::Component>("BillBoard")
        .Field("referenceCamera", &BillBoard::referenceCamera)
        .Field("reverseFace", &BillBoard::reverseFace)
        .Field("axis", &BillBoard::axis)
        .Field("IsLookAt", &BillBoard::IsLookAt);
    // Only these two are open to configuration. Limits, distances and yaw would be pointless here,
    // because Awake overwrites them with the player preset.
    types.Add<MouseFollowRotation, Engine::Component>("MouseFollowRotation")
        .Field("center_offset", &MouseFollowRotation::center_offset)
        .Field("damping", &MouseFollowRotation::damping);
    // Partner of MouseFollowRotation, which calls its CheckLogic and ChangeActor. The
    // `fixed_camera` handle that joins the two is not registered above, so it has to be set in
    // code.
    types.Add<FixedThirdPersonCamera, Engine::Component>("FixedThirdPersonCamera")
        .Field("default_distance", &FixedThirdPersonCamera::default_distance)
        .Field("actor_hide_distance_sqr", &FixedThirdPersonCamera::actor_hide_distance_sqr)
        .Field("camera_radius", &FixedThirdPersonCamera::camera_radius)
        .Field("zoom_out_speed", &FixedThirdPersonCamera::zoom_out_speed)
        .Field("default_zoom_in_wait_time", &FixedThirdPersonCamera::default_zoom_in_wait_time)
        .Field("horizontal_fixed_speed_by_distance", &FixedThirdPersonCamera::horizontal_fixed_speed_by_distance)
        .Field("horizontal_fixed_interpolate_distance", &FixedThirdPersonCamera::horizontal_fixed_interpolate_distance)
        .Field("ignore_horizontal_fixed_angle", &FixedThirdPersonCamera::ignore_horizontal_fixed_angle)
        .Field("vertical_fixed_target", &FixedThirdPersonCamera::vertical_fixed_target)
        .Field("vertical_fixed_speed_by_distance", &FixedThirdPersonCamera::vertical_fixed_speed_by_distance)
        .Field("vertical_fixed_interpolate_distance", &FixedThirdPersonCamera::vertical_fixed_interpolate_distance)
        .Field("vertical_fixed_multiple_angle", &FixedThirdPersonCamera::vertical_fixed_multiple_angle)
        .Field("ignore_vertical_fixed_angle", &FixedThirdPersonCamera::ignore_vertical_fixed_angle);
}
