/*
 * Keeps a camera node on an orbit around a followed node, held as a yaw, a pitch and a distance
 * that drags and preset switches change. ChangeFollowType picks a preset and raises needFixData;
 * each LateUpdate then blends limits, pitch and distance towards it, places the node, lets the
 * companion camera correct it and only then clamps the values for the next frame. The node's
 * position is rebuilt from the followed point each time, so the order of these steps matters more
 * than the pose left by the frame before.
 */
#include "presentation/camera/mouse_follow_rotation.h"

#include "engine/base/clock.h"
#include "engine/canvas/joystick.h"
#include "engine/scene/node.h"
#include "presentation/camera/camera_manager.h"
#include "presentation/camera/fixed_third_person_camera.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

/// Blending ends once limits and distances are this near the preset.
constexpr float kBlendDone = 0.08f;

float Lerp(float from, float to, float t)
{
    // Clamping the share means a long frame lands on the target instead of overshooting it.
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

/// Turns `from` towards `to` by a share of the angle and moves its length by the same share.
glm::vec3 SlerpVector(const glm::vec3& from, const glm::vec3& to, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A zero vector has no direction to divide out, so the blend falls back to a straight line.
    if (fromLength <= 0.0f || toLength <= 0.0f) {
        return from + (to - from) * t;
    }
    const glm::vec3 a = from / fromLength;
    const glm::vec3 b = to / toLength;
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    glm::vec3 direction = b;
    // For nearly equal directions the sine would be a division by about zero, so `b` serves as is.
    // From (0, 0, -4) to (0, 0, -10) with t = 0.25, only the length moves, to 5.5.
    if (angle > 1e-5f) {
        const float s = std::sin(angle);
        direction = a * (std::sin((1.0f - t) * angle) / s) + b * (std::sin(t * angle) / s);
    }
    return direction * Lerp(fromLength, toLength, t);
}

glm::quat Orbit(float pitch, float yaw)
{
    return Engine::EulerToQuaternion(glm::vec3(pitch, yaw, 0.0f));
}

} // namespace

// `isMin` decides which end of both ranges the preset starts from: the map preset (35, 89, 155,
// 300, false) starts at distance 300 and pitch 89.
MouseFollowRotation::MouseFollowRotationData::MouseFollowRotationData(float miny, float maxy, float mindis,
                                                                      float maxdis, float rotateX, bool isRotX,
                                                                      bool isMin)
    : y_min_limit(miny),
      y_max_limit(maxy),
      min_distance(mindis),
      max_distance(maxdis),
      cur_distance(isMin ? mindis : maxdis),
      cur_y_rotate(isMin ? miny : maxy),
      cur_x_rotate(rotateX),
      is_rotate_x(isRotX)
{}

MouseFollowRotation::MouseFollowRotation()
    : mouseFollowRotationDatas{
          MouseFollowRotationData(-10.0f, 80.0f, 5.0f, 10.0f, 0.0f, true, true),
          MouseFollowRotationData(42.0f, 89.0f, 44.0f, 45.0f, 0.0f, false, true),
          MouseFollowRotationData(35.0f, 89.0f, 155.0f, 300.0f, 0.0f, false, false),
          MouseFollowRotationData(40.0f, 89.0f, 44.0f, 45.0f, 0.0f, false, false),
          MouseFollowRotationData(40.0f, 89.0f, 44.0f, 45.0f, 0.0f, false, false),
          MouseFollowRotationData(20.0f, 89.0f, 44.0f, 45.0f, 0.0f, false, false),
      }
{
    // With a minimum pitch of 20 and a swing of 3, LateUpdate's sine runs between 20 and 26
    // degrees. The yaw's 8 degrees a second make a full turn in 45 seconds.
    auto& complete = mouseFollowRotationDatas[static_cast<std::size_t>(EMouseFollowType::BuildingComplete)];
    complete.x_rotate_speed = 8.0f;
    complete.y_rotate_speed = 0.6f;
    complete.y_rotate_swing = 3.0f;
}

void MouseFollowRotation::Awake()
{
    cache_transform = GetNode().Self();
    current_follow_type = EMouseFollowType::PlayerType;
    prev_follow_type = EMouseFollowType::PlayerType;
    // Without the flag, ApplyChangeFollowType returns before it takes anything over.
    needFixData = true;
    ApplyChangeFollowType(true);
}

// One fold only: within -10 to 80, 370 becomes 10, while 300 is not folded and ends at 80. `min`
// must not exceed `max`, as std::clamp requires.
float MouseFollowRotation::ClampAngle(float angle, float min, float max)
{
    if (angle < -360.0f) {
        angle += 360.0f;
    }
    if (angle > 360.0f) {
        angle -= 360.0f;
    }
    return std::clamp(angle, min, max);
}

void MouseFollowRotation::ApplyChangeFollowType(bool immediate)
{
    if (!needFixData) {
        return;
    }
    const MouseFollowRotationData& data = Preset(current_follow_type);
    if (immediate) {
        yMinLimit = data.y_min_limit;
        yMaxLimit = data.y_max_limit;
        minDistance = data.min_distance;
        maxDistance = data.max_distance;
        // Only this immediate path sets the yaw; the gradual one below leaves `x` alone.
        x = data.cur_x_rotate;
        needFixData = false;
        return;
    }
    // The share is taken of the remaining gap, so the approach slows down and never quite arrives.
    // With change_time 1.5 and frames of 0.02 s, each step covers 3%; a maximum distance going
    // from 10 to 300 needs about 270 frames to come within kBlendDone.
    const float t = Engine::Clock::Main().DeltaTime() * data.change_time;
    desire_distance = Lerp(desire_distance, data.cur_distance, t);
    y = Lerp(y, data.cur_y_rotate, t);
    yMinLimit = Lerp(yMinLimit, data.y_min_limit, t);
    yMaxLimit = Lerp(yMaxLimit, data.y_max_limit, t);
    minDistance = Lerp(minDistance, data.min_distance, t);
    maxDistance = Lerp(maxDistance, data.max_distance, t);
    // Pitch and desired distance are not tested: they stop blending wherever they are once the
    // four limits have arrived.
    const bool done = std::abs(yMinLimit - data.y_min_limit) < kBlendDone &&
                      std::abs(yMaxLimit - data.y_max_limit) < kBlendDone &&
                      std::abs(minDistance - data.min_distance) < kBlendDone &&
                      std::abs(maxDistance - data.max_distance) < kBlendDone;
    if (done) {
        needFixData = false;
    }
}

glm::vec3 MouseFollowRotation::GetPlayerPosition() const
{
    // With nobody followed, the offset alone is the pivot, as if the followed node stood at the
    // origin.
    return player ? player->Position() + center_offset : center_offset;
}

glm::quat MouseFollowRotation::GetPlayerRotation() const
{
    return player ? player->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

glm::vec3 MouseFollowRotation::GetCameraCurrentPosition() const
{
    return GetNode().Position();
}

glm::quat MouseFollowRotation::GetCameraCurrentRotation() const
{
    return GetNode().Rotation();
}

glm::vec3 MouseFollowRotation::GetCameraTargetPosition() const
{
    return Orbit(y, x) * glm::vec3(0.0f, 0.0f, -desire_distance) + GetPlayerPosition();
}

float MouseFollowRotation::GetCurrentRealDistance() const
{
    return glm::distance(GetNode().Position(), GetPlayerPosition());
}

// Measured from the node's real place, so it holds while damping still has to pull the camera in.
bool MouseFollowRotation::IsAdjustingZoomIn() const
{
    const float distance = GetCurrentRealDistance();
    return distance * distance > desire_distance * desire_distance;
}

void MouseFollowRotation::ApplyChange(bool withDamping)
{
    const glm::quat desiredRotation = Orbit(y, x);
    const glm::vec3 desiredOffset(0.0f, 0.0f, -desire_distance);
    const glm::vec3 followed = GetPlayerPosition();
    const glm::vec3 desiredPosition = desiredRotation * desiredOffset + followed;
    // ApplyDistanceImmediate reuses this rotation later in the same frame.
    last_frame_desire_position = desiredPosition;
    last_frame_desire_rotation = desiredRotation;
    last_frame_desire_distance = desiredOffset;
    Engine::Node& node = GetNode();
    if (withDamping) {
        // With the default damping of 16, a frame of 0.02 s covers 32% of the way; from 0.0625 s
        // on, the camera arrives in one step.
        const float t = std::clamp(Engine::Clock::Main().DeltaTime() * damping, 0.0f, 1.0f);
        cur_frame_desire_distance = SlerpVector(cur_frame_desire_distance, desiredOffset, t);
        const glm::quat rotation = glm::slerp(node.Rotation(), desiredRotation, t);
        node.SetRotation(rotation);
        // Only rotation and offset are eased. The followed point enters undamped, so the camera
        // does not trail behind a moving player.
        node.SetPosition(rotation * cur_frame_desire_distance + followed);
    } else {
        // Keeps the eased offset in step, so that the next damped frame starts from here and not
        // from an old distance.
        cur_frame_desire_distance = desiredOffset;
        node.SetRotation(desiredRotation);
        node.SetPosition(desiredPosition);
    }
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    const bool rotationDiffers = std::abs(glm::dot(node.Rotation(), desiredRotation)) < 1.0f - 1e-6f;
    last_frame_adjusting = rotationDiffers || glm::distance(node.Position(), desiredPosition) > 1e-4f;
}

// Puts the node at the current `desire_distance` without easing. It relies on ApplyChange having
// stored the rotation first.
void MouseFollowRotation::ApplyDistanceImmediate()
{
    Engine::Node& node = GetNode();
    node.SetPosition(last_frame_desire_rotation * glm::vec3(0.0f, 0.0f, -desire_distance) + GetPlayerPosition());
    node.SetRotation(last_frame_desire_rotation);
}

void MouseFollowRotation::LateUpdate()
{
    // In the second battle phase nothing here may run, or the pose given to SetPhase2Tran would be
    // overwritten.
    if (!player || current_follow_type == EMouseFollowType::CityBattlePhase2) {
        return;
    }
    const Engine::Clock& clock = Engine::Clock::Main();
    if (current_follow_type == EMouseFollowType::BuildingComplete) {
        const MouseFollowRotationData& data = Preset(current_follow_type);
        x += data.x_rotate_speed * clock.DeltaTime();
        // The sine follows the main clock's time, so the swing does not restart when the preset is
        // chosen.
        y = data.y_rotate_swing + data.y_min_limit +
            data.y_rotate_swing * std::sin(data.y_rotate_speed * static_cast<float>(clock.Time()));
    }
    ApplyChangeFollowType(false);
    ApplyChange(needDamping);
    // Clearing needDamping elsewhere therefore skips the easing for a single frame.
    needDamping = true;
    if (isRotateX && fixed_camera) {
        bool applyNow = false;
        fixed_camera->CheckLogic(applyNow);
        if (applyNow) {
            ApplyDistanceImmediate();
        }
    }
    // The limits follow the placement: a value outside them still shows this frame and is pulled
    // in for the next.
    desire_distance = std::clamp(desire_distance, minDistance, maxDistance);
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    // Cleared after CheckLogic, so a drag made since the last update is still flagged while the
    // companion runs.
    last_frame_user_input_change = false;
    // The hold also ends as soon as the pad is no longer touched, not just when it is gone or
    // inactive.
    if (ignore_auto_fixed_vertical_and_horizontal &&
        (!ignore_auto_fixed_listen_object || !ignore_auto_fixed_listen_object->IsActiveAndEnabled() ||
         !ignore_auto_fixed_listen_object->IsTouched())) {
        SetIgnoreAutoFixedVerticalAndHorizontal(false, {});
    }
    CameraManager& cameras = CameraManager::Instance();
    if (cameras.IsCameraShaking()) {
        Engine::Node& node = GetNode();
        // The shake comes last and in the camera's own axes. ApplyChange rebuilds the position
        // from the followed point, so offsets do not add up over frames.
        node.SetPosition(node.Position() + node.Rotation() * cameras.CameraShakeOffset());
    }
}

void MouseFollowRotation::OnDisable()
{
    last_frame_user_input_change = false;
    SetIgnoreAutoFixedVerticalAndHorizontal(false, {});
}

void MouseFollowRotation::SetIgnoreAutoFixedVerticalAndHorizontal(bool ignore,
                                                                  Engine::Handle<Engine::TouchPad> touchPad)
{
    ignore_auto_fixed_vertical_and_horizontal = ignore;
    ignore_auto_fixed_listen_object = touchPad;
}

void MouseFollowRotation::InputUpdate(float deltaX, float deltaY)
{
    if (current_follow_type == EMouseFollowType::BuildingComplete) {
        return;
    }
    x += deltaX * x_speed_by_input;
    // The vertical drag is subtracted: a `deltaY` of 50 lowers the pitch by 10 degrees, within the
    // limits in force now.
    y = ClampAngle(y - deltaY * y_speed_by_input, yMinLimit, yMaxLimit);
    last_frame_user_input_change = true;
    // A drag ends a running blend: limits and yaw jump to the preset's, while the pitch just set
    // stays.
    if (needFixData) {
        ApplyChangeFollowType(true);
    }
}

void MouseFollowRotation::ChangeFollowType(EMouseFollowType type, Engine::Handle<Engine::Node> follow,
                                           std::optional<MouseFollowRotationData> data)
{
    if (type == EMouseFollowType::PlayerType) {
        if (follow) {
            my_actor_trans = follow;
        } else {
            follow = my_actor_trans;
        }
    }
    // After following A and then B, a call without `follow` returns to A. If none was followed
    // before, the present one stays.
    if (follow) {
        old_player = player;
        player = follow;
    } else if (old_player) {
        player = old_player;
    }
    if (fixed_camera) {
        fixed_camera->ChangeActor(player);
    }
    // This must happen before the current type changes, as `x`, `y` and the distance still belong
    // to the player's view here.
    if (current_follow_type == EMouseFollowType::PlayerType && type != EMouseFollowType::PlayerType) {
        // The player's own view is kept to come back to.
        auto& own = mouseFollowRotationDatas[static_cast<std::size_t>(EMouseFollowType::PlayerType)];
        own.cur_distance = std::clamp(desire_distance, own.min_distance, own.max_distance);
        own.cur_y_rotate = std::clamp(y, own.y_min_limit, own.y_max_limit);
        own.cur_x_rotate = x;
    }
    prev_follow_type = current_follow_type;
    prev_follow_data = Preset(current_follow_type);
    current_follow_type = type;
    auto& preset = mouseFollowRotationDatas[static_cast<std::size_t>(type)];
    // The given data replaces the stored preset for good, so later switches to this type without
    // data use it too.
    if (data.has_value()) {
        preset = *data;
    }
    isRotateX = preset.is_rotate_x;
    needFixData = true;
    // A change time of zero would make every blend step zero and the blend endless, so the preset
    // is applied at once.
    if (preset.change_time == 0.0f) {
        ApplyChangeFollowType(true);
    }
}

void MouseFollowRotation::SetPhase2Tran(const glm::vec3& position, const glm::vec3& eulerDegrees)
{
    GetNode().SetPosition(position);
    GetNode().SetEulerAngles(eulerDegrees);
}
