#pragma once

#include "actor/actor_types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class BattleSkill;
class StageBase;

/// What the AI and skill-event nodes ask of the running battle and of the actors' state machines. Each query has a
/// default that reaches the global stage manager; tests replace them to script a battle.
struct AIBattleHooks {
    /// The running stage, or none.
    std::function<StageBase*()> currentStage;
    /// Whether the stage manager runs a turn-based battle.
    std::function<bool()> hasTurnBased;
    /// Changes the actor's action status with a skill, paying its cost and raising its script events.
    std::function<void(BaseActor* actor, std::int32_t statusId, std::int32_t skillId)> changeActionStatus;
    /// Whether the actor's current action plays the attack animator status.
    std::function<bool(const BaseActor* actor)> isAttackAction;
    /// Whether the actor's current action forbids running its AI.
    std::function<bool(const BaseActor* actor)> isBanRunAI;
    /// Picks one actor of `candidates` for `self` by an `EActorTargetSelectType` number; none when there is none.
    std::function<BaseActor*(BaseActor* self, const ActorList& candidates, std::int32_t selectType)> selectTargetByList;
    /// Asks the turn-based flow to use `skill` of `actor`; false when it refuses.
    std::function<bool(BaseActor* actor, const std::shared_ptr<BattleSkill>& skill)> useActiveSkill;
    /// Hands the target of the next active skill to the turn-based flow.
    std::function<void(BaseActor* target)> setInitiativeSkillTarget;
    /// The caster of the first taunt buff on the actor, or none (also without a buff agent).
    std::function<BaseActor*(BaseActor* actor)> tauntCaster;
    /// The number of buffs of one id on the actor; none when it has no buff agent.
    std::function<std::optional<std::int32_t>(BaseActor* actor, std::int32_t buffId)> buffCountById;
};

/// The process's battle hooks for the tree nodes.
class AIBattle {
public:
    static const AIBattleHooks& Hooks();
    /// Replaces the hooks; a hook left empty takes its default.
    static void SetHooks(AIBattleHooks hooks);

    static StageBase* CurrentStage() { return Hooks().currentStage(); }

    static bool HasTurnBased() { return Hooks().hasTurnBased(); }

    static void ChangeActionStatus(BaseActor* actor, std::int32_t statusId, std::int32_t skillId)
    {
        Hooks().changeActionStatus(actor, statusId, skillId);
    }

    static bool IsAttackAction(const BaseActor* actor) { return Hooks().isAttackAction(actor); }
};
