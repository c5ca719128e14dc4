#pragma once

#include "actor/event/base_event.h"
#include "core/math/vint3.h"

#include <glm/vec3.hpp>
#include <pugixml.hpp>

#include <cstdint>
#include <memory>

class BaseActor;
class BattleSkill;
class RotateAgent;

/// Type 5: sets the local velocities (and clears the external velocity).
class VelocityEvent final : public EventOf<VelocityEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t VelocityX() const { return static_cast<std::int32_t>(horSpeed.x); }

    std::int32_t VelocityY() const { return static_cast<std::int32_t>(horSpeed.y); }

    std::int32_t VelocityZ() const { return static_cast<std::int32_t>(horSpeed.z); }

    void SetVelocityX(std::int32_t v) { horSpeed.x = static_cast<float>(v); }

    void SetVelocityY(std::int32_t v) { horSpeed.y = static_cast<float>(v); }

    void SetVelocityZ(std::int32_t v) { horSpeed.z = static_cast<float>(v); }

    /// Speeds along the local axes, hundredths of a world unit per second.
    glm::vec3 horSpeed{0.0f};
    bool isFollowSpeedDir = true;
};

/// Type 6: sets all three accelerations and their limits (an absent limit is 0).
class VelocityAccelerationEvent final : public EventOf<VelocityAccelerationEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t AccelerationX = 0, SpeedMaxX = 0, SpeedMinX = 0;
    std::int32_t AccelerationY = 0, SpeedMaxY = 0, SpeedMinY = 0;
    std::int32_t AccelerationZ = 0, SpeedMaxZ = 0, SpeedMinZ = 0;
};

/// Type 7: starts a move toward the look target's surface (or straight ahead without one, when asked).
class MoveToTargetEvent final : public EventOf<MoveToTargetEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t fixedSpeed = 0;
    std::int32_t fixedTime = 0;
    bool isIgnoreBlocks = true;
    /// Hundredths of a world unit: the farthest the order goes, and 0 goes nowhere.
    std::int32_t maxDis = 0;
    bool isMoveWhenNoTarget = true;
};

/// Type 8: the status's gravity.
class GravityEvent final : public EventOf<GravityEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t verAcceleration = 0;
};

/// Type 9: faces the AI target's skill card or the look target at once.
class TurnToTargetEvent final : public EventOf<TurnToTargetEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t angleSpeed = 0;
};

/// Type 11: turns gradually toward the world forward rotated by `angle`.
class TurnToWorldDirEvent final : public EventOf<TurnToWorldDirEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t angleSpeed = 0;
    std::int32_t angle = 0;
};

/// Type 12: faces the current forward rotated by `angle` at once.
class TurnToSelfDirEvent final : public EventOf<TurnToSelfDirEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t angleSpeed = 0;
    std::int32_t angle = 0;
};

/// Type 13: a decaying horizontal rush plus a vertical push.
class ForceRushEvent final : public EventOf<ForceRushEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t decay_x = 0;
    std::int32_t decay_y = 0;
    std::int32_t decay_z = 0;
};

/// Type 14: sets or restores the rush friction and the impact resistances.
class SetForceRateEvent final : public EventOf<SetForceRateEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    bool IsResetForceRate = true;
    bool IsResetFriction = true;
    bool IsResetImpactRate = true;
    bool IsSetFriction = true;
    bool IsSetImpactRate = true;
    std::int32_t friction = 0;
    std::int32_t impactRate_x = 0;
    std::int32_t impactRate_y = 0;
    std::int32_t impactRate_z = 0;
};

/// Type 16: stops the vertical motion, the horizontal motion, or both.
class ResetSpeedEvent final : public EventOf<ResetSpeedEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    bool IsResetSpeedY = true;
    bool IsResetSpeedXZ = true;
};

/// Type 24: turns the current velocity into a rush and stops the velocities.
class SpeedToDecayForceEvent final : public EventOf<SpeedToDecayForceEvent> {
public:
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;
};

/// Type 25: adds the last horizontal speed to the vertical velocity.
class SpeedToDecayForceYEvent final : public EventOf<SpeedToDecayForceYEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    bool isResetSpeed = true;
};

/// Type 37: turns toward the last direction input, when it is recent.
class TurnToJoyStickEvent final : public EventOf<TurnToJoyStickEvent> {
public:
    /// A direction input older than this many ms is ignored.
    static constexpr std::int32_t MaxInputAge = 500;

    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    /// Turns `rotate` toward `wanted` when it was pressed at most `MaxInputAge` ms before `passTime`.
    void TurnToInput(RotateAgent& rotate, std::int32_t passTime, std::int32_t pressTime, const VInt3& wanted) const;

    std::int32_t angleSpeed = 0;
};
