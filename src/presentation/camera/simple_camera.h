#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <limits>

namespace Engine {
class Node;
} // namespace Engine

/// The stage camera rig on the main camera: follows the controlled actor at a position offset with a fixed
/// rotation and field of view (one set for exploration, one for a running turn-based battle), eased towards the
/// target and kept inside the map's rectangle, and adds the camera manager's shake offset.
class SimpleCamera final : public Engine::Component {
public:
    /// What the rig needs to know of the running stage.
    struct StageView {
        bool hasStageManager = false;
        /// The stage is turn-based.
        bool isTurnBasedStage = false;
        /// A turn-based stage whose battle has begun.
        bool turnBattleRunning = false;
        /// A story stage whose battle has not ended: only then does the rig follow.
        bool storyStageActive = false;
    };

    using StageQuery = std::function<StageView()>;

    /// Replaces the stage query (tests); empty restores the default.
    static void SetStageQuery(StageQuery query);

    /// Shared by every rig; the stage flow and the cut-scene player switch it.
    static bool IsFollow();
    static void SetIsFollow(bool follow);

    /// Follows `target` (the actor's node), or nothing.
    void SetLookTarget(Engine::Handle<Engine::Node> target);

    void SetMinCameraPos(const glm::vec3& position) { mMinCameraPos = position; }

    void SetMaxCameraPos(const glm::vec3& position) { mMaxCameraPos = position; }

    void SetIsClampXZ(bool clamp) { mIsClampXz = clamp; }

    /// Both offsets become `offset`; the first change records the old ones as defaults.
    void SetPositionOffset(const glm::vec3& offset);
    void SetRotationOffset(const glm::vec3& degrees);
    void ResetDefaultPositionOffset();
    void ResetDefaultRotationOffset();
    void ResetDefault();
    /// Places the camera at its target at once.
    void Cut();

    glm::vec3 GetTargetPosition() const;
    glm::quat GetOffsetRotation() const;
    float GetFieldView() const;

    // A battle's start and end change nothing here: the stage query already tells which offsets apply.
    void OnTurnBattleStart() {}

    void OnTurnBasedBattleEnd() {}

    /// Follow speed factor, per second.
    float smoothing = 3.0f;

    glm::vec3 m_positionOffsetInTurnBattle{0.0f};
    glm::vec3 m_rotateOffsetInTurnBattle{0.0f};
    float m_FieldViewInTurnBattle = 60.0f;
    glm::vec3 m_positionOfffset{0.0f};
    glm::vec3 m_rotationOffset{0.0f};
    float m_FieldView = 45.0f;

protected:
    void LateUpdate() override;

private:
    static StageView Stage();
    glm::vec3 ClampedTargetPosition(const StageView& stage) const;
    void ApplyOffsets();

    static inline bool mIsFollow = false;
    Engine::Handle<Engine::Node> mFollowTarget;
    bool mHasRecordDefaultPos = false;
    bool mHasRecordDefaultRotate = false;
    glm::vec3 mMinCameraPos{-std::numeric_limits<float>::infinity()};
    glm::vec3 mMaxCameraPos{std::numeric_limits<float>::infinity()};
    glm::vec3 mDefaultPos{0.0f};
    glm::vec3 mDefaultRotate{0.0f};
    glm::vec3 mDefaultPosTurnBattle{0.0f};
    glm::vec3 mDefaultRotateTurnBattle{0.0f};
    bool mIsClampXz = true;
};
