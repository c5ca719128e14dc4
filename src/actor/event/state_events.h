#pragma once

#include "actor/action/action_common.h"
#include "actor/event/base_event.h"

#include <cstdint>

/// Allows or forbids the actor's movement and rotation; a forbidden rotation stops a running turn.
class SetActorAttributeEvent final : public EventOf<SetActorAttributeEvent> {
public:
    static constexpr std::int32_t actorAttribute_IsCanMove = 1;
    static constexpr std::int32_t actorAttribute_IsCanRotate = 2;
    static constexpr std::int32_t actorAttribute_IsCanJump = 4;

    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    bool IsCanMove() const { return (attributeState & actorAttribute_IsCanMove) != 0; }

    void SetIsCanMove(bool on) { SetBit(actorAttribute_IsCanMove, on); }

    bool IsCanRotate() const { return (attributeState & actorAttribute_IsCanRotate) != 0; }

    void SetIsCanRotate(bool on) { SetBit(actorAttribute_IsCanRotate, on); }

    bool IsCanJump() const { return (attributeState & actorAttribute_IsCanJump) != 0; }

    void SetIsCanJump(bool on) { SetBit(actorAttribute_IsCanJump, on); }

    std::int32_t attributeState = 0;

private:
    void SetBit(std::int32_t mask, bool on)
    {
        attributeState = on ? (attributeState | mask) : (attributeState & ~mask);
    }
};

/// Adds, thins, removes or detonates one of the actor's buffs.
class SetBuffEvent final : public EventOf<SetBuffEvent> {
public:
    enum class eSetBuffType : std::int32_t { AddBuff = 0, RemoveLayer = 1, RemoveBuff = 2, Detonate = 3 };

    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t mType = 0;
    std::int32_t buff_id = 0;
    std::int32_t buff_num = 1;
};

/// Summons a monster into the turn-based battle at a stand point.
class SummonEvent final : public EventOf<SummonEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t MonsterId = 0;
    std::int32_t StatusId = 0;
    std::int32_t StandPointId = 0;
};

/// Sets or adds to one of the actor's ten custom variables; its attributes sit on a `variable` child.
class CustomVarEvent final : public EventOf<CustomVarEvent> {
public:
    enum class eCustomVariableType : std::int32_t { set = 0, add = 1 };

    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t customType = static_cast<std::int32_t>(eCustomVariableType::add);
    ActionCommon::eVariable variableId = ActionCommon::eVariable::Variable01;
    std::int32_t value = 0;
};

/// Switches the actor's action group (through an action-model row) and/or its model.
class ChangeAnimationGroupEvent final : public EventOf<ChangeAnimationGroupEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t actionModelKey = 0;
    std::int32_t ModelId = 0;
    std::int32_t statusId = 0;
};

/// Goes back to the action group saved before the last switch.
class RevertActionEvent final : public EventOf<RevertActionEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t statusId = 0;
    bool isResetSpeed = true;
};

/// Opens or locks the stage's key input.
class PlayerInputSwitchEvent final : public EventOf<PlayerInputSwitchEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    bool isOpen = false;
};

/// Lets AI searches find the actor, or not.
class SetActorAISearchEvent final : public EventOf<SetActorAISearchEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    bool isEnable = true;
};

/// Scales the map's time for a while.
class SetBattleTimeScaleEvent final : public EventOf<SetBattleTimeScaleEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t scaleTime = 0;
    /// Thousandths.
    std::int32_t timeScale = 0;
};

/// Removes the actor from the current stage.
class DieDestroyEvent final : public EventOf<DieDestroyEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t DelayTime = 0;
};

/// Fades the actor out or in, and hides it from AI searches or shows it.
class RoleStealthEvent final : public EventOf<RoleStealthEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    bool isActorStealth = false;
    std::int32_t stealthTime = 0;
    bool isUnitStealth = false;
};
