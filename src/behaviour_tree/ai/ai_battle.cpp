/*
 * Connects the AI to the battle through one table of replaceable functions. The default functions
 * look up the stage manager or the actor's agents on each call and give a neutral answer when
 * these are absent. `AIBattle::Hooks` reads the table, and `AIBattle::SetHooks` refills it slot by
 * slot.
 */
#include "behaviour_tree/ai/ai_battle.h"

#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "battle/combat/battle_utils.h"
#include "battle/combat/buff.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "core/global/global.h"

namespace {

// Folds a missing actor, state agent or action into one null, so callers need a single check. The
// pointer is borrowed and meant for immediate use.
const DataActionStatus* CurrentAction(const BaseActor* actor)
{
    return actor != nullptr && actor->AgentState != nullptr ? actor->AgentState->CurAction().get() : nullptr;
}

AIBattleHooks DefaultHooks()
{
    AIBattleHooks hooks;
    // The manager is fetched inside the call, not captured, so the table may be built before a
    // manager exists and follows a later change of it.
    hooks.currentStage = []() -> StageBase* {
        const auto& manager = Global::GlobalStageManager();
        return manager ? manager->CurrentStage() : nullptr;
    };
    hooks.hasTurnBased = [] {
        const auto& manager = Global::GlobalStageManager();
        return manager && manager->TurnBased() != nullptr;
    };
    hooks.changeActionStatus = [](BaseActor* actor, std::int32_t statusId, std::int32_t skillId) {
        if (actor != nullptr && actor->AgentState != nullptr) {
            actor->AgentState->ChangeActionStatus(statusId, skillId, true, true, false);
        }
    };
    hooks.isAttackAction = [](const BaseActor* actor) {
        const DataActionStatus* action = CurrentAction(actor);
        return action != nullptr && action->animatorStatus == ActionCommon::eAnimatorStatusType::Attack;
    };
    // No current action means no ban, so `AIAgent::DoUpdate` goes on to run the main tree.
    hooks.isBanRunAI = [](const BaseActor* actor) {
        const DataActionStatus* action = CurrentAction(actor);
        return action != nullptr && action->IsBanRunAI();
    };
    // The cast checks no range; `selectType` has to be a value of `EActorTargetSelectType`
    // already.
    hooks.selectTargetByList = [](BaseActor* self, const ActorList& candidates, std::int32_t selectType) {
        return BattleUtils::SelectTargetByList(self, candidates, static_cast<EActorTargetSelectType>(selectType));
    };
    // False covers both the absence of a turn-based battle and a battle that refuses the skill.
    hooks.useActiveSkill = [](BaseActor* actor, const std::shared_ptr<BattleSkill>& skill) {
        const auto& manager = Global::GlobalStageManager();
        StageTurnBased* battle = manager ? manager->TurnBased() : nullptr;
        return battle != nullptr && battle->UseActiveSkill(actor, skill);
    };
    hooks.setInitiativeSkillTarget = [](BaseActor* target) {
        const auto& manager = Global::GlobalStageManager();
        if (StageTurnBased* battle = manager ? manager->TurnBased() : nullptr) {
            battle->SetInitiativeSkillTarget(target);
        }
    };
    hooks.tauntCaster = [](BaseActor* actor) -> BaseActor* {
        if (actor == nullptr || actor->AgentBuff == nullptr) {
            return nullptr;
        }
        const BuffAgent::BuffList taunts = actor->AgentBuff->GetBuffByType(EBuffType::TauntBuff);
        // With several taunts, the first in the list decides.
        return taunts.empty() ? nullptr : taunts.front()->FromActor();
    };
    // An empty optional means the actor has no buffs to ask about, which callers can tell apart
    // from a count of 0.
    hooks.buffCountById = [](BaseActor* actor, std::int32_t buffId) -> std::optional<std::int32_t> {
        if (actor == nullptr || actor->AgentBuff == nullptr) {
            return std::nullopt;
        }
        return actor->AgentBuff->GetBuffCountByID(buffId);
    };
    return hooks;
}

AIBattleHooks& Current()
{
    // Built on first use, so it does not depend on the order in which other static objects are
    // initialised.
    static AIBattleHooks hooks = DefaultHooks();
    return hooks;
}

template <typename F>
void Fill(F& slot, F& given, const F& fallback)
{
    slot = given ? std::move(given) : fallback;
}

} // namespace

// Refers to the live table: a later `SetHooks` shows through a reference that was kept.
const AIBattleHooks& AIBattle::Hooks()
{
    return Current();
}

void AIBattle::SetHooks(AIBattleHooks hooks)
{
    // Empty slots are filled from fresh defaults, not from the current table. If one call replaces
    // only `isBanRunAI` and the next only `tauntCaster`, the second call puts `isBanRunAI` back to
    // its default.
    const AIBattleHooks defaults = DefaultHooks();
    AIBattleHooks& current = Current();
    // A slot without a line here would ignore what the caller gives.
    Fill(current.currentStage, hooks.currentStage, defaults.currentStage);
    Fill(current.hasTurnBased, hooks.hasTurnBased, defaults.hasTurnBased);
    Fill(current.changeActionStatus, hooks.changeActionStatus, defaults.changeActionStatus);
    Fill(current.isAttackAction, hooks.isAttackAction, defaults.isAttackAction);
    Fill(current.isBanRunAI, hooks.isBanRunAI, defaults.isBanRunAI);
    Fill(current.selectTargetByList, hooks.selectTargetByList, defaults.selectTargetByList);
    Fill(current.useActiveSkill, hooks.useActiveSkill, defaults.useActiveSkill);
    Fill(current.setInitiativeSkillTarget, hooks.setInitiativeSkillTarget, defaults.setInitiativeSkillTarget);
    Fill(current.tauntCaster, hooks.tauntCaster, defaults.tauntCaster);
    Fill(current.buffCountById, hooks.buffCountById, defaults.buffCountById);
}
