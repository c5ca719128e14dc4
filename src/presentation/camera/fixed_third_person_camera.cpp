/*
 * Steers the orbit rig by writing its yaw, pitch and wanted distance. `Start` links the two
 * components, and the rig then drives `CheckLogic`, which measures the player's movement, turns
 * the orbit and settles the zoom. `InputUpdate` and the zoom request methods only set flags and
 * timers that `CheckLogic` consumes later. `Update` works apart from this and toggles the player's
 * mesh by distance.
 */
#include "presentation/camera/fixed_third_person_camera.h"

#include "engine/base/clock.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "presentation/camera/mouse_follow_rotation.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

/// A drag longer than this asks to zoom out while the camera is nearer than its default distance.
constexpr float kZoomOutDrag = 0.8f;

// Measures how far the view is from lying along the target line in either direction: 170 degrees
// off counts as 10. A player running almost straight at the camera therefore stays under the
// threshold and does not swing the view around.
float Fold90(float difference)
{
    const float size = std::abs(difference);
    return size > 90.0f ? 180.0f - size : size;
}

/// The signed shortest turn from `from` to `to`, in degrees.
float DeltaAngle(float from, float to)
{
    // Folding keeps the turn short across the seam: from 170 to -170 the raw -340 becomes 20.
    return FixedThirdPersonCamera::ClampAngle180(to - from);
}

float Share(float accumulated, float distance)
{
    // A distance of 0 means full strength at once and avoids dividing by zero; otherwise 2.5 units
    // out of 5 give 0.5.
    return distance == 0.0f ? 1.0f : std::clamp(accumulated / distance, 0.0f, 1.0f);
}

} // namespace

float FixedThirdPersonCamera::ClampAngle180(float angle)
{
    float folded = ClampAngle360(angle);
    if (folded > 180.0f) {
        folded -= 360.0f;
    }
    return folded;
}

float FixedThirdPersonCamera::ClampAngle360(float angle)
{
    // `std::fmod` keeps the sign of its input, so -30 stays -30 here and needs the added turn to
    // become 330.
    float folded = std::fmod(angle, 360.0f);
    if (folded < 0.0f) {
        folded += 360.0f;
    }
    return folded;
}

void FixedThirdPersonCamera::Start()
{
    camera_follow = GetNode().GetComponent<MouseFollowRotation>();
    if (!camera_follow) {
        return;
    }
    camera_follow->fixed_camera = SelfAs<FixedThirdPersonCamera>();
    // The rig's `maxDistance` replaces the header's default, and the player's position is recorded
    // so that the first `CheckLogic` does not take the whole way from the origin as movement.
    default_distance = camera_follow->maxDistance;
    target_last_frame_position = camera_follow->GetPlayerPosition();
}

void FixedThirdPersonCamera::Update()
{
    if (!camera_follow || !camera_follow->player || !target_render) {
        return;
    }
    const glm::vec3 between = GetNode().Position() - camera_follow->GetPlayerPosition();
    // Squared lengths are compared to save a root: the default limit of 2 hides the mesh within
    // about 1.41 units.
    target_render->SetEnabled(glm::dot(between, between) > actor_hide_distance_sqr);
}

void FixedThirdPersonCamera::OnDisable()
{
    // Shows the mesh again, so one hidden at this moment does not stay invisible.
    if (target_render) {
        target_render->SetEnabled(true);
    }
}

void FixedThirdPersonCamera::ChangeActor(Engine::Handle<Engine::Node> actor)
{
    target_render = {};
    if (!actor) {
        return;
    }
    const auto meshes = actor->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true);
    if (!meshes.empty()) {
        target_render = meshes.back();
    }
}

void FixedThirdPersonCamera::CheckLogic(bool& applyNow)
{
    // Written before the early return, so the caller gets a defined value on every path.
    applyNow = false;
    if (!camera_follow) {
        return;
    }
    MouseFollowRotation& rig = *camera_follow;
    const float deltaTime = Engine::Clock::Main().DeltaTime();
    TickIgnoreZoomOut(deltaTime);
    TickZoomIn(deltaTime);
    // A request that is due must reach the rig here, because the terrain check further down
    // discards whatever is still pending.
    CheckApplyZoomIn();

    const glm::vec3 position = rig.GetPlayerPosition();
    glm::vec3 move(0.0f);
    float horizontal = 0.0f;
    if (position != target_last_frame_position) {
        move = position - target_last_frame_position;
        horizontal = glm::length(glm::vec3(move.x, 0.0f, move.z));
        target_last_frame_position = position;
    }
    if (move != glm::vec3(0.0f)) {
        accumulate_move += move;
        accumulate_move_horizontal_magnitude += horizontal;
    } else {
        // Standing still restarts the ramp, so the next walk begins with a weak correction again.
        // Purely vertical movement keeps the distance gathered so far.
        accumulate_move = glm::vec3(0.0f);
        accumulate_move_horizontal_magnitude = 0.0f;
    }
    // The player's own camera input takes precedence over the automatic turn.
    if (horizontal > 0.0f && !rig.IsLastFrameUserInputChange() && !rig.IgnoreAutoFixedVerticalAndHorizontal()) {
        TurnBehindPlayer(move, horizontal);
    }

    if (want_zoom_out_this_frame) {
        rig.desire_distance += deltaTime * zoom_out_speed;
    }
    std::int32_t closest = -1;
    if (!GetClosestHitTerrain(closest)) {
        ResetWantToZoomIn();
    }
    CheckApplyZoomIn();

    // Coming after the zoom steps, the steep look-up distance overrides what they wrote this
    // frame. The delay is armed anew on each such frame, so zooming out stays blocked until about
    // half a second after the pitch has risen again.
    if (rig.y < look_up_angle) {
        const float t = (rig.y - look_up_angle) / (rig.yMinLimit - look_up_angle);
        rig.desire_distance = look_up_distance * std::clamp(t, 0.0f, 1.0f);
        ignore_zoom_out = true;
        zoom_out_delay_time = default_zoom_out_delay_time;
    }
    want_zoom_out_this_frame = false;
}

// Turns by distance walked rather than by time, so a slow player gets a slow correction. The
// accumulated distance already includes this frame's move.
void FixedThirdPersonCamera::TurnBehindPlayer(const glm::vec3& /*move*/, float horizontalLength)
{
    MouseFollowRotation& rig = *camera_follow;
    const glm::vec3 heading = rig.GetPlayerRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    // With x before z, yaw is 0 along +Z and 90 along +X.
    const float playerYaw = glm::degrees(std::atan2(heading.x, heading.z));
    const float currentYaw = ClampAngle180(rig.x);
    const float yawDifference = DeltaAngle(currentYaw, playerYaw);
    if (Fold90(yawDifference) > ignore_horizontal_fixed_angle) {
        const float k = Share(accumulate_move_horizontal_magnitude, horizontal_fixed_interpolate_distance);
        // The minimum stops the turn at the target instead of overshooting. With the default speed
        // of 0 the step is 0, and the yaw is merely folded into range.
        const float step = std::min(std::abs(yawDifference), k * horizontalLength * horizontal_fixed_speed_by_distance);
        rig.x = currentYaw + (yawDifference >= 0.0f ? step : -step);
    }
    const float currentPitch = ClampAngle180(rig.y);
    const float pitchDifference = DeltaAngle(currentPitch, vertical_fixed_target);
    if (Fold90(pitchDifference) > ignore_vertical_fixed_angle) {
        float k = Share(accumulate_move_horizontal_magnitude, vertical_fixed_interpolate_distance);
        // Large errors are corrected faster. At pitch 60 with target 20 the difference is -40; 2.5
        // units walked give 0.5, doubled to 1, so a 0.1 unit move lowers the pitch by 1 degree to
        // 59.
        if (std::abs(pitchDifference) > vertical_fixed_multiple_angle) {
            k *= std::abs(pitchDifference) / vertical_fixed_multiple_angle;
        }
        const float step = std::min(std::abs(pitchDifference), k * horizontalLength * vertical_fixed_speed_by_distance);
        rig.y = currentPitch + (pitchDifference >= 0.0f ? step : -step);
    }
}

void FixedThirdPersonCamera::InputUpdate(float deltaX, float deltaY)
{
    if (ignore_zoom_out || !camera_follow) {
        return;
    }
    const float drag = std::sqrt(deltaX * deltaX + deltaY * deltaY);
    if (drag > kZoomOutDrag && camera_follow->GetCurrentRealDistance() < default_distance) {
        // Only a flag is set, because the distance is changed in `CheckLogic`, where the frame
        // time scales it. Several drags before that call count as one.
        want_zoom_out_this_frame = true;
    }
}

void FixedThirdPersonCamera::WantToZoomInImmediate(float distance)
{
    want_zoom_in = true;
    zoom_in_wait_time = 0.0f;
    want_zoom_in_distance = distance;
}

void FixedThirdPersonCamera::WantToZoomInDelay(float distance)
{
    // A repeated request updates the distance but leaves the timer running; restarting it would
    // let a caller asking each frame postpone the zoom forever.
    if (!want_zoom_in) {
        want_zoom_in = true;
        zoom_in_wait_time = default_zoom_in_wait_time;
    }
    want_zoom_in_distance = distance;
}

void FixedThirdPersonCamera::ResetWantToZoomIn()
{
    // `want_zoom_in_distance` may keep its old value, as it is read only while `want_zoom_in` is
    // set and both request methods write the two together.
    want_zoom_in = false;
    zoom_in_wait_time = 0.0f;
}

void FixedThirdPersonCamera::EnableDelayZoomOut()
{
    ignore_zoom_out = true;
    zoom_out_delay_time = default_zoom_out_delay_time;
}

void FixedThirdPersonCamera::TickIgnoreZoomOut(float deltaTime)
{
    if (!ignore_zoom_out) {
        return;
    }
    zoom_out_delay_time -= deltaTime;
    if (zoom_out_delay_time <= 0.0f) {
        ignore_zoom_out = false;
    }
}

void FixedThirdPersonCamera::TickZoomIn(float deltaTime)
{
    if (want_zoom_in && zoom_in_wait_time > 0.0f) {
        zoom_in_wait_time -= deltaTime;
    }
}

void FixedThirdPersonCamera::CheckApplyZoomIn()
{
    if (want_zoom_in && zoom_in_wait_time <= 0.0f && camera_follow) {
        camera_follow->desire_distance = want_zoom_in_distance;
        // Clearing the request makes it act once, leaving the rig's distance free to change
        // afterwards.
        ResetWantToZoomIn();
    }
}
