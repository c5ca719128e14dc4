#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace Engine {
class Node;
class SkinnedMeshRenderer;
} // namespace Engine

class MouseFollowRotation;

/// The orbit rig's companion on the same camera: turns the orbit behind a moving player, hides the player's
/// mesh when the camera comes too close, and keeps zoom requests with their delays.
class FixedThirdPersonCamera final : public Engine::Component {
public:
    /// Runs from the rig's late update; `applyNow` asks the rig to place the camera at once.
    void CheckLogic(bool& applyNow);
    /// The last skinned mesh among the actor's children is the one hidden up close.
    void ChangeActor(Engine::Handle<Engine::Node> actor);
    void InputUpdate(float deltaX, float deltaY);
    void WantToZoomInImmediate(float distance);
    void WantToZoomInDelay(float distance);
    void ResetWantToZoomIn();
    void EnableDelayZoomOut();

    /// The camera never counts as inside the terrain: no terrain layer is cast against.
    bool IsCameraOverlapTerrain() const { return false; }

    /// The nearest terrain hit of the last cast: there is none, so false with `index` -1.
    bool GetClosestHitTerrain(std::int32_t& index) const
    {
        index = -1;
        return false;
    }

    /// Making the geometry between camera and player see-through is not done; the call is kept for callers.
    void CheckAndToggleTransparency() {}

    /// Into (-180, 180].
    static float ClampAngle180(float angle);
    /// Into [0, 360).
    static float ClampAngle360(float angle);

    float default_distance = 4.0f;
    float actor_hide_distance_sqr = 2.0f;
    float camera_radius = 0.1f;
    float zoom_out_speed = 8.0f;
    float default_zoom_in_wait_time = 0.0f;
    float horizontal_fixed_speed_by_distance = 0.0f;
    float horizontal_fixed_interpolate_distance = 5.0f;
    float ignore_horizontal_fixed_angle = 5.0f;
    float vertical_fixed_target = 20.0f;
    float vertical_fixed_speed_by_distance = 10.0f;
    float vertical_fixed_interpolate_distance = 5.0f;
    float vertical_fixed_multiple_angle = 20.0f;
    float ignore_vertical_fixed_angle = 20.0f;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    static constexpr float default_zoom_out_delay_time = 0.5f;
    static constexpr float look_up_angle = -45.0f;
    static constexpr float look_up_distance = 1.0f;

    void TickIgnoreZoomOut(float deltaTime);
    void TickZoomIn(float deltaTime);
    void CheckApplyZoomIn();
    void TurnBehindPlayer(const glm::vec3& move, float horizontalLength);

    Engine::Handle<MouseFollowRotation> camera_follow;
    bool ignore_zoom_out = false;
    float zoom_out_delay_time = 0.0f;
    bool want_zoom_out_this_frame = false;
    bool want_zoom_in = false;
    float zoom_in_wait_time = 0.0f;
    float want_zoom_in_distance = 0.0f;
    Engine::Handle<Engine::SkinnedMeshRenderer> target_render;
    glm::vec3 target_last_frame_position{0.0f};
    glm::vec3 accumulate_move{0.0f};
    float accumulate_move_horizontal_magnitude = 0.0f;
};
