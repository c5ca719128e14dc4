#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <optional>

namespace Engine {
class Node;
class TouchPad;
} // namespace Engine

class FixedThirdPersonCamera;

/// An orbit camera around a followed object: it sits `desire_distance` behind it along a yaw `x` and a pitch `y`
/// that drags change, blends between six presets of limits and distances, and damps its moves.
class MouseFollowRotation final : public Engine::Component {
public:
    enum class EMouseFollowType : std::uint8_t {
        PlayerType = 0,
        BuildType = 1,
        MapType = 2,
        CityBattlePhase2 = 3,
        BuildingSetupType = 4,
        BuildingComplete = 5,
    };

    /// One preset: pitch limits, distances, the place to start from and how fast to blend to it.
    struct MouseFollowRotationData {
        MouseFollowRotationData() = default;
        MouseFollowRotationData(float miny, float maxy, float mindis, float maxdis, float rotateX, bool isRotX,
                                bool isMin);

        float y_min_limit = 0.0f;
        float y_max_limit = 0.0f;
        float min_distance = 0.0f;
        float max_distance = 0.0f;
        float cur_distance = 0.0f;
        float cur_y_rotate = 0.0f;
        float cur_x_rotate = 0.0f;
        float change_time = 1.5f;
        bool is_rotate_x = false;
        bool is_auto_rotate_x = false;
        bool is_auto_rotate_y = false;
        float x_rotate_speed = 3.0f;
        float y_rotate_speed = 0.0f;
        float y_rotate_swing = 30.0f;
    };

    MouseFollowRotation();

    /// A drag: yaw and pitch move by a fifth of a degree a unit. Ignored while a finished building turns.
    void InputUpdate(float deltaX, float deltaY);
    /// Switches preset; `follow` (or the own actor, or the one followed before) becomes the followed object.
    void ChangeFollowType(EMouseFollowType type, Engine::Handle<Engine::Node> follow = {},
                          std::optional<MouseFollowRotationData> data = std::nullopt);

    void SetMyActor(Engine::Handle<Engine::Node> actor) { my_actor_trans = actor; }

    /// While set, the companion does not turn the camera behind the moving player; the flag lets go once `touchPad`
    /// is gone or inactive.
    void SetIgnoreAutoFixedVerticalAndHorizontal(bool ignore, Engine::Handle<Engine::TouchPad> touchPad);

    bool IgnoreAutoFixedVerticalAndHorizontal() const { return ignore_auto_fixed_vertical_and_horizontal; }

    /// Places the camera of the second battle phase, which the rig then leaves alone.
    void SetPhase2Tran(const glm::vec3& position, const glm::vec3& eulerDegrees);

    glm::vec3 GetCameraTargetPosition() const;
    glm::vec3 GetPlayerPosition() const;
    glm::quat GetPlayerRotation() const;
    glm::vec3 GetCameraCurrentPosition() const;
    glm::quat GetCameraCurrentRotation() const;
    float GetCurrentRealDistance() const;
    bool IsAdjustingZoomIn() const;

    bool IsLastFrameAdjusting() const { return last_frame_adjusting; }

    bool IsLastFrameUserInputChange() const { return last_frame_user_input_change; }

    const MouseFollowRotationData& Preset(EMouseFollowType type) const
    {
        return mouseFollowRotationDatas[static_cast<std::size_t>(type)];
    }

    /// Folds once past ±360, then clamps.
    static float ClampAngle(float angle, float min, float max);

    /// Takes the current preset's limits, distances and yaw at once (`immediate`; the pitch and the desired distance
    /// stay), or blends a frame's share of all of them towards it.
    void ApplyChangeFollowType(bool immediate);
    /// Moves towards the place behind the followed object; `damping` eases the move.
    void ApplyChange(bool damping);
    void ApplyDistanceImmediate();

    Engine::Handle<Engine::Node> player;
    glm::vec3 center_offset{0.0f};
    float yMinLimit = -80.0f;
    float yMaxLimit = 80.0f;
    float desire_distance = 4.0f;
    float minDistance = 0.0f;
    float maxDistance = 15.0f;
    bool needDamping = true;
    float damping = 16.0f;
    float x = 0.0f;
    float y = 50.0f;
    bool isRotateX = true;
    Engine::Handle<FixedThirdPersonCamera> fixed_camera;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    static constexpr float x_speed_by_input = 0.2f;
    static constexpr float y_speed_by_input = 0.2f;

    std::array<MouseFollowRotationData, 6> mouseFollowRotationDatas;
    EMouseFollowType current_follow_type = EMouseFollowType::PlayerType;
    EMouseFollowType prev_follow_type = EMouseFollowType::PlayerType;
    bool needFixData = false;
    Engine::Handle<Engine::Node> old_player;
    Engine::Handle<Engine::Node> my_actor_trans;
    MouseFollowRotationData prev_follow_data;
    glm::vec3 last_frame_desire_position{0.0f};
    glm::quat last_frame_desire_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 last_frame_desire_distance{0.0f, 0.0f, -4.0f};
    glm::vec3 cur_frame_desire_distance{0.0f, 0.0f, -4.0f};
    bool last_frame_adjusting = false;
    bool last_frame_user_input_change = false;
    bool ignore_auto_fixed_vertical_and_horizontal = false;
    Engine::Handle<Engine::TouchPad> ignore_auto_fixed_listen_object;
    Engine::Handle<Engine::Node> cache_transform;
};
