#include "behaviour_tree/ai/ai_battle.h"

#include "battle/stage_manager.h"
#include "core/global/global.h"

namespace {

AIBattleHooks DefaultHooks()
{
    AIBattleHooks hooks;
    hooks.currentStage = []() -> StageBase* {
        const auto& manager = Global::GlobalStageManager();
        return manager ? manager->CurrentStage() : nullptr;
    };
    hooks.hasTurnBased = [] {
        const auto& manager = Global::GlobalStageManager();
        return manager && manager->TurnBased() != nullptr;
    };
    hooks.changeActionStatus = [](BaseActor* /*actor*/, std::int32_t /*statusId*/, std::int32_t /*skillId*/) {
        // TODO(StateAgent.ChangeActionStatus): (statusId, skillId, isUseEnergy true, isTriggerScript true,
        // isDefaultLinkStatus false) on the actor's state agent.
    };
    hooks.isAttackAction = [](const BaseActor* /*actor*/) {
        // TODO(StateAgent.CurActionData): the current action's animatorStatus is Attack (2).
        return false;
    };
    hooks.isBanRunAI = [](const BaseActor* /*actor*/) {
        // TODO(StateAgent.CurActionData): IsBanRunAI of the current action.
        return false;
    };
    hooks.selectTargetByList = [](BaseActor* /*self*/, const ActorList& candidates,
                                  std::int32_t /*selectType*/) -> BaseActor* {
        // TODO(BattleUtils.SelectTargetByList): the pick by select type; until then the first candidate.
        return candidates.empty() ? nullptr : candidates.front();
    };
    hooks.useActiveSkill = [](BaseActor* /*actor*/, const std::shared_ptr<BattleSkill>& /*skill*/) {
        // TODO(StageTurnBased.UseActiveSkill)
        return false;
    };
    hooks.setInitiativeSkillTarget = [](BaseActor* /*target*/) {
        // TODO(StageTurnBased.SetInitiativeSkillTarget)
    };
    hooks.tauntCaster = [](BaseActor* /*actor*/) -> BaseActor* {
        // TODO(BuffAgent.GetBuffByType): mFromActor of the first TauntBuff of the actor's buff agent.
        return nullptr;
    };
    hooks.buffCountById = [](BaseActor* /*actor*/, std::int32_t /*buffId*/) -> std::optional<std::int32_t> {
        // TODO(BuffAgent.GetBuffCountByID)
        return std::nullopt;
    };
    return hooks;
}

AIBattleHooks& Current()
{
    static AIBattleHooks hooks = DefaultHooks();
    return hooks;
}

template <typename F>
void Fill(F& slot, F& given, const F& fallback)
{
    slot = given ? std::move(given) : fallback;
}

} // namespace

const AIBattleHooks& AIBattle::Hooks()
{
    return Current();
}

void AIBattle::SetHooks(AIBattleHooks hooks)
{
    const AIBattleHooks defaults = DefaultHooks();
    AIBattleHooks& current = Current();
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
