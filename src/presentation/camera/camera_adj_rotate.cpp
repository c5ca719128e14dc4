/*
 * Steers a free-look camera by damping its axis values a little each frame. The Begin methods only
 * store a request in `xInfo` or `yInfo` and the flags; the motion happens in Update, which must
 * run every frame. The X target is worked out anew each frame from the followed node's heading or
 * the actor's position, so it tracks movement, while the Y target stays fixed. The stop methods
 * clear the running flags that RotateX and RotateY test first.
 */
#include "presentation/camera/camera_adj_rotate.h"

#include "actor/base_actor.h"
#include "core/debug.h"
#include "engine/base/smooth_damp.h"
#include "map/path_move_agent.h"
#include "presentation/camera/camera_manager.h"
#include "presentation/camera/virtual_camera.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float kArrivedDegrees = 0.1f;
constexpr float kOppositeDegrees = 10.0f;
constexpr float kAdjustedDegrees = 17.0f;
constexpr float kArrivedValue = 0.01f;
constexpr float kMillisecondsPerSecond = 1000.0f;

/// The shortest turn from `from` to `to`, in -180..180.
float DeltaAngle(float from, float to)
{
    // fmod keeps the sign and stays within one turn, so a single correction is enough: from 350 to
    // 10 gives -340, then 20.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    return delta;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // Moves the target next to the current value so damping takes the short way: at 350 with
    // target 10 it aims for 370. The result is not wrapped back.
    return Engine::SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime);
}

std::shared_ptr<BaseActor> ControlledActor()
{
    // Null once the actor is gone, so callers must check it.
    return CameraManager::Instance().ControlActor().lock();
}

} // namespace

CameraAdjRotate::CameraAdjRotate(Engine::Handle<FreeLookCamera> camera, const glm::quat& reference)
    : vcam(camera), assignRotation(reference)
{}

void CameraAdjRotate::Update(float deltaTime)
{
    RotateX(deltaTime);
    RotateY(deltaTime);
}

bool CameraAdjRotate::PlayerTurning() const
{
    // A nonzero maximum speed on either axis counts as the player dragging.
    return vcam && (vcam->m_XAxis.MaxSpeed != 0.0f || vcam->m_YAxis.MaxSpeed != 0.0f);
}

void CameraAdjRotate::RotateX(float deltaTime)
{
    if (!xInfo.Rotating || !vcam) {
        return;
    }
    if (PlayerTurning()) {
        // The player's drag wins; this frame's step still lands.
        StopRotate();
    }
    const float target = xInfo.Angle + GetActorAxisValue();
    const float value =
        SmoothDampAngle(vcam->m_XAxis.Value, target, xInfo.Speed, xInfo.Time / kMillisecondsPerSecond, deltaTime);
    const std::shared_ptr<BaseActor> actor = ControlledActor();
    // A standing actor ends the turn and discards this step, leaving the axis where it was.
    // Without an actor or a path agent the test is skipped.
    if (actor != nullptr && actor->AgentPathMove != nullptr && !actor->AgentPathMove->PositionChanged()) {
        StopRotateX();
        return;
    }
    // Near 180 degrees from the target the shortest way flips between left and right (179 turns
    // one way, 181 the other), so the turn also ends within 10 degrees of the opposite side.
    if (Similer(value, target + 180.0f, kOppositeDegrees) || Similer(value, target - 180.0f, kOppositeDegrees) ||
        Similer(value, target, kArrivedDegrees)) {
        StopRotateX();
    }
    // Written on the stopping frame too; the axis rests at the damped value and is not snapped to
    // the target.
    vcam->m_XAxis.Value = value;
}

void CameraAdjRotate::RotateY(float deltaTime)
{
    if (!yInfo.Rotating || !vcam) {
        return;
    }
    if (PlayerTurning()) {
        StopRotate();
    }
    // Y is a plain value, not an angle, so it is damped without wrapping.
    const float value = Engine::SmoothDamp(vcam->m_YAxis.Value, yInfo.Angle, yInfo.Speed,
                                           yInfo.Time / kMillisecondsPerSecond, deltaTime);
    if (std::abs(value - yInfo.Angle) <= kArrivedValue) {
        StopRotateY();
    }
    vcam->m_YAxis.Value = value;
}

void CameraAdjRotate::BeginRotateX(float timeMs, float angle, bool adjust)
{
    BeginRotateX(RotateInfo{.Rotating = true, .Time = timeMs, .Speed = 0.0f, .Angle = angle}, adjust);
}

void CameraAdjRotate::BeginRotateX(const RotateInfo& info, bool adjust)
{
    xInfo = info;
    // Flag and velocity are overwritten, so each X turn starts from rest whatever the record
    // holds.
    xInfo.Rotating = true;
    xInfo.Speed = 0.0f;
    adjustment = adjust;
    rotateToPoint = false;
}

void CameraAdjRotate::BeginRotateY(float timeMs, float value)
{
    BeginRotateY(RotateInfo{.Rotating = true, .Time = timeMs, .Speed = 0.0f, .Angle = value});
}

void CameraAdjRotate::BeginRotateY(const RotateInfo& info)
{
    // Unlike X, the record's `Speed` is kept as the starting velocity.
    yInfo = info;
    yInfo.Rotating = true;
}

void CameraAdjRotate::BeginRotateToPoint(const VInt3& point, float timeMs)
{
    xInfo.Rotating = true;
    xInfo.Time = timeMs;
    xInfo.Speed = 0.0f;
    target_position = point;
    rotateToPoint = true;
}

void CameraAdjRotate::StopRotate()
{
    StopRotateX();
    StopRotateY();
}

void CameraAdjRotate::StopRotateX()
{
    // `Speed` may stay as it is, because each way of starting an X turn resets it.
    xInfo.Rotating = false;
    adjustment = false;
    rotateToPoint = false;
}

void CameraAdjRotate::StopRotateY()
{
    yInfo.Rotating = false;
    yInfo.Speed = 0.0f;
}

float CameraAdjRotate::SignedAngleTo(const glm::vec3& direction) const
{
    const glm::vec3 up = assignRotation * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 forward = assignRotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // Both directions flattened onto the reference's ground plane; left-handed, so a turn right is positive.
    const glm::vec3 from = forward - up * glm::dot(forward, up);
    const glm::vec3 to = direction - up * glm::dot(direction, up);
    // A direction along the up axis has no heading, and normalizing a zero vector would divide by
    // zero.
    if (glm::length(from) == 0.0f || glm::length(to) == 0.0f) {
        return 0.0f;
    }
    const glm::vec3 a = glm::normalize(from);
    const glm::vec3 b = glm::normalize(to);
    // Rounding can push the dot product just past 1, where acos gives NaN; hence the clamp.
    const float angle = glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
    // acos gives only 0 to 180, so the cross product supplies the side. With an identity
    // reference, +x gives 90 and -x gives -90.
    return glm::dot(glm::cross(a, b), up) < 0.0f ? -angle : angle;
}

float CameraAdjRotate::GetActorAxisValue()
{
    if (!vcam || !vcam->Follow) {
        Debug::LogError("当前相机的Follow为空");
        return 0.0f;
    }
    // Tested before `adjustment`, so a flag left from an earlier turn does not affect a turn to a
    // point.
    if (rotateToPoint) {
        return GetTargetPointAxisValue();
    }
    const float back = SignedAngleTo(vcam->Follow->Forward());
    return adjustment ? Adjustment(back, xInfo.Angle) : back;
}

float CameraAdjRotate::GetTargetPointAxisValue() const
{
    const std::shared_ptr<BaseActor> actor = ControlledActor();
    if (actor == nullptr) {
        return 0.0f;
    }
    const glm::vec3 direction = target_position.vec3() - actor->Position().vec3();
    if (glm::length(direction) == 0.0f) {
        return 0.0f;
    }
    return SignedAngleTo(glm::normalize(direction));
}

float CameraAdjRotate::Adjustment(float backValue, float /*target*/)
{
    const float current = vcam ? vcam->m_XAxis.Value : 0.0f;
    const float other = backValue - xInfo.Angle;
    const float backDistance = std::abs(DeltaAngle(current, backValue));
    const float otherDistance = std::abs(DeltaAngle(current, other));
    // A tie takes `other`. With current 100, back 90 and angle 30, the distances are 10 to 90 and
    // 40 to 60, so 90 is chosen; 10 is within 17 degrees, so the turn ends.
    const float chosen = backDistance < otherDistance ? backValue : other;
    if (std::abs(DeltaAngle(current, chosen)) <= kAdjustedDegrees) {
        StopRotateX();
    }
    return chosen;
}

bool CameraAdjRotate::Similer(float a, float b, float tolerance)
{
    // Brings negative angles into the positive range: -90 becomes 270 and matches 270.
    if (a <= 0.0f) {
        a += 360.0f;
    }
    if (b <= 0.0f) {
        b += 360.0f;
    }
    return std::abs(a - b) <= tolerance;
}
