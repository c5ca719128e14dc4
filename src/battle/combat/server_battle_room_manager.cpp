/*
 * Carries a hit from a skill to the HP of the actors involved. `DoBulletHit` raises the script
 * events around two steps: `CalDmg` computes a result, and `ExecuteDamage` spends it on shields,
 * sharing buffs, rebound and finally the target. One result object passes through all of this and
 * its damage shrinks on the way, so what a reader finds in it depends on when it looks. Buff
 * pulses and shared damage come in through `ChangeActorHpForBuff` instead, and both routes end in
 * `ChangeActorHP`.
 */
#include "battle/combat/server_battle_room_manager.h"

#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "battle/battle_timer.h"
#include "battle/combat/battle_skill.h"
#include "battle/combat/battle_utils.h"
#include "battle/combat/before_calculation_data.h"
#include "battle/combat/buff.h"
#include "battle/combat/calculate_base.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "behaviour_tree/script_event/script_event_data.h"
#include "core/global/global.h"
#include "data/tables/rows/combat_tables.h"
#include "screens/battle/blood_value_ui_manager.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

/// The hurt actor's current action status lets hits deal no damage.
bool StatusIgnoresDamage(const BaseActor& actor)
{
    const std::shared_ptr<StateAgent> state = actor.AgentState;
    return state && state->CurAction() && state->CurAction()->IgnoreDamage();
}

/// A protecting or transfer buff's share of a hit: entry 0 of its factor list per 10000 of `base`, at most what is
/// left of the damage, dealt to `taker` and taken off the result.
void TakeShare(const BaseBuff& buff, BattleActor* atkUnit, BattleActor* taker, std::int32_t base, HitResultData& result)
{
    // The test for damage below 1 also keeps the clamp below valid, as its upper bound must not be
    // under its lower bound of 0.
    if (buff.IsEnd() || buff.FromActor() == nullptr || buff.FromActor()->IsDie() || result.damage < 1 ||
        taker == nullptr) {
        return;
    }
    const std::vector<std::int32_t>& factor = buff.TableData()->BuffFactor;
    const std::int64_t rate = factor.empty() ? 0 : factor[0];
    // With a base of 1000 and an entry of 3000 the share is 300, or 200 if only 200 damage is
    // left. A negative entry gives 0.
    const std::int64_t share =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(base) * rate / 10000, 0, result.damage);
    if (share == 0) {
        return;
    }
    // The buff route lets the taker's own shields absorb the share and does not split it again.
    // The full share comes off the result even if those shields swallow it.
    ServerBattleRoomManager::Instance().ChangeActorHpForBuff(atkUnit, taker, -static_cast<std::int32_t>(share));
    result.damage -= static_cast<std::int32_t>(share);
}

void Raise(BattleActor* on, ScriptEventTriggerType type, BattleActor* atkUnit, BattleActor* hurtUnit,
           const std::shared_ptr<BattleSkill>& skill, const std::shared_ptr<BeforeCalculationData>& data,
           const std::shared_ptr<HitResultData>& result)
{
    // Either side of a hit may be absent; it then gets no event.
    if (on != nullptr) {
        on->ExecuteScriptEvent(type, atkUnit, hurtUnit, skill, data, result, nullptr);
    }
}

} // namespace

std::shared_ptr<HitResultData> ServerBattleRoomManager::DoBulletHit(BattleActor* atkUnit, BattleActor* hurtUnit,
                                                                    const std::shared_ptr<BattleSkill>& skill,
                                                                    std::int32_t perHurt)
{
    // Both sides' scripts and the calculation use this one record, so extra damage or a forced
    // crit written by a script counts. The attacker's scripts run first, and the target's see what
    // they changed.
    auto data = std::make_shared<BeforeCalculationData>();
    data->Skill = skill;
    Raise(atkUnit, ScriptEventTriggerType::OnAtkBeforeCalculation, atkUnit, hurtUnit, skill, data, nullptr);
    Raise(hurtUnit, ScriptEventTriggerType::OnHitBeforeCalculation, atkUnit, hurtUnit, skill, data, nullptr);

    // Read after the first events, so an immunity granted by a script there already covers this
    // hit.
    const bool ignoresDamage =
        hurtUnit != nullptr && (hurtUnit->IsImmuneDamageState() || StatusIgnoresDamage(*hurtUnit));
    std::shared_ptr<HitResultData> result;
    if (ignoresDamage) {
        // Nothing is calculated for an ignored hit, so no crit test is drawn and the stage's final
        // attacker stays as it was. The events below still run.
        result = HitResultData::CreateHitResultData();
        result->SetIsHit(true);
    } else {
        result = CalDmg(atkUnit, hurtUnit, data, perHurt);
    }
    // Comes from a hit without a skill. The events before the calculation have run by now; the
    // later ones and the rebound reset are left out.
    if (result == nullptr) {
        return nullptr;
    }

    // These events come before any HP changes, so a script can still alter the result that
    // `ExecuteDamage` spends.
    Raise(atkUnit, ScriptEventTriggerType::OnAtkAfterCalculation, atkUnit, hurtUnit, skill, data, result);
    Raise(hurtUnit, ScriptEventTriggerType::OnHitAfterCalculation, atkUnit, hurtUnit, skill, data, result);
    ExecuteDamage(atkUnit, hurtUnit, result);
    // HP has changed by now, and the result's damage is what was left after shields and shares,
    // not the calculated figure.
    Raise(atkUnit, ScriptEventTriggerType::OnAtkCompleteCalculation, atkUnit, hurtUnit, skill, nullptr, result);
    Raise(hurtUnit, ScriptEventTriggerType::OnHitCompleteCalculation, atkUnit, hurtUnit, skill, nullptr, result);

    const std::shared_ptr<StageManager> stageManager = Global::GlobalStageManager();
    if (stageManager != nullptr && stageManager->CurrentStage() != nullptr) {
        const StageBase* stage = stageManager->CurrentStage();
        // Scripts may add or remove actors while this runs: index and size are read again at every step.
        for (std::size_t i = 0; i < stage->GetAllObjects().size(); ++i) {
            BaseActor* actor = stage->GetAllObjects()[i];
            if (actor == nullptr || actor->IsDie() || actor->IsDestroy) {
                continue;
            }
            actor->ExecuteScriptEvent(ScriptEventTriggerType::OnCompleteCalculation, atkUnit, hurtUnit, skill, nullptr,
                                      result, nullptr);
        }
    }
    if (hurtUnit != nullptr) {
        // Must stay last: `ExecuteDamage` reads the rebound, and a value set for this hit must not
        // carry over to the next.
        hurtUnit->ResetRebound();
    }
    return result;
}

std::shared_ptr<HitResultData> ServerBattleRoomManager::CalDmg(BattleActor* from, BattleActor* to,
                                                               const std::shared_ptr<BeforeCalculationData>& bcData,
                                                               std::int32_t pec)
{
    return CalculateBase::Cal(from, to, bcData, pec);
}

// Spends the result in a fixed order: heal, shields, protective buffs, transfer buffs, rebound,
// then the target. Example: 1200 damage with 200 shielded leaves 1000; a protector at 3000 takes
// 300, leaving 700; a transfer at 5000 takes 350, leaving 350; a rebound of 2000 sends 70 back,
// and the target loses 350.
void ServerBattleRoomManager::ExecuteDamage(BattleActor* atkUnit, BattleActor* hurtUnit,
                                            const std::shared_ptr<HitResultData>& result)
{
    if (result == nullptr || hurtUnit == nullptr) {
        return;
    }
    const std::shared_ptr<BattleSkill> skill = result->skill;
    if (result->healValue > 0) {
        ChangeActorHP(atkUnit, hurtUnit, result->healValue, skill, HitResultData::DmgType::normal, false);
    }
    if (result->damage < 1) {
        return;
    }
    if (const std::shared_ptr<BuffAgent> buffs = hurtUnit->AgentBuff) {
        // Shields come before the shares, so a protector pays only for damage that got through
        // them.
        result->damage = buffs->CalculateShield(result->damage);
    }
    if (result->damage < 1) {
        return;
    }
    // True damage skips sharing and rebound but has met the shields above and still reaches the
    // last step.
    if (skill != nullptr && skill->AttackType() == ESkillAttackType::Damage) {
        if (const std::shared_ptr<BuffAgent> buffs = hurtUnit->AgentBuff) {
            // Fixed before the loop, so protectors do not reduce each other's share: two at 3000
            // on 1000 damage take 300 each. Three at 4000 take 400, 400 and the 200 that is left.
            const std::int32_t base = result->damage;
            for (const std::shared_ptr<BaseBuff>& buff : buffs->GetBuffByType(EBuffType::ProtectiveBuff)) {
                TakeShare(*buff, atkUnit, buff->FromActor(), base, *result);
            }
        }
        const std::shared_ptr<StageManager> stageManager = Global::GlobalStageManager();
        if (const StageTurnBased* battle = stageManager ? stageManager->TurnBased() : nullptr) {
            for (std::size_t i = 0; i < battle->GetAllObjects().size(); ++i) {
                auto* owner = dynamic_cast<BattleActor*>(battle->GetAllObjects()[i]);
                if (owner == nullptr || owner->IsDie() || !owner->IsValid() || owner->AgentBuff == nullptr) {
                    continue;
                }
                const BuffAgent::BuffList transfers = owner->AgentBuff->GetBuffByType(EBuffType::DamageToTransferBuff);
                // Read anew for each owner, so a later one shares what earlier ones left: two
                // owners at 5000 on 1000 damage take 500 and then 250.
                const std::int32_t base = result->damage;
                for (const std::shared_ptr<BaseBuff>& buff : transfers) {
                    // An owner may hold transfer buffs from several sources; only those given by
                    // the actor hit here apply.
                    if (buff->FromActor() == hurtUnit) {
                        TakeShare(*buff, atkUnit, owner, base, *result);
                    }
                }
            }
        }
        const std::int64_t rebound = hurtUnit->GetRebound();
        if (rebound >= 1) {
            // Based on the damage left after the shares, and truncated: 4 damage at 2000 gives 0
            // and sends nothing back.
            const std::int64_t back = static_cast<std::int64_t>(result->damage) * rebound / 10000;
            if (back >= 1) {
                // Goes straight to the HP change, so the attacker's shields do not absorb it, and
                // no second rebound can start from it here. The target counts as the one who dealt
                // it.
                ChangeActorHP(hurtUnit, atkUnit, -CalculateBase::ClampToInt32(back), skill,
                              HitResultData::DmgType::normal, false);
            }
        }
    }
    if (result->damage >= 1) {
        ChangeActorHP(atkUnit, hurtUnit, -result->damage, skill, HitResultData::DmgType::normal, result->isCrit());
    }
}

std::int32_t ServerBattleRoomManager::ChangeActorHP(BattleActor* atkUnit, BattleActor* hurtUnit,
                                                    std::int32_t hpChangeValue,
                                                    const std::shared_ptr<BattleSkill>& skill,
                                                    HitResultData::DmgType dmgType, bool isCrit)
{
    // A dead actor is left alone: a heal does not bring it back, and a later loss does not replace
    // its recorded killer.
    if (hpChangeValue == 0 || hurtUnit == nullptr || hurtUnit->IsDie()) {
        return 0;
    }
    if (hpChangeValue < 0) {
        // Recorded at every loss, ahead of `ChangeHP`, so skill, killer and time are in place if
        // this loss proves fatal. Losses from buffs carry no skill and record 0.
        hurtUnit->SetDieSkillId(skill != nullptr ? skill->SkillID() : 0);
        hurtUnit->SetDieKiller(atkUnit);
        hurtUnit->SetHurtTime(BattleTimer::Instance().Real_time());
    } else if (hurtUnit->IsBanHeal()) {
        // A banned heal does not return early: `ChangeHP` still runs with 0, and the caller gets 0
        // back.
        hpChangeValue = 0;
    }
    hurtUnit->ChangeHP(hpChangeValue, atkUnit, skill, dmgType == HitResultData::DmgType::normal);
    // The floating number of the change (a banned heal shows 0); a battle run without its screens shows none.
    if (BloodValueUIManager& numbers = BloodValueUIManager::Instance(); numbers.IsInit()) {
        const std::shared_ptr<StageManager> stage = Global::GlobalStageManager();
        const BaseActor* mine = stage ? stage->ControlActor() : nullptr;
        numbers.ShowBloodValueUI(hurtUnit, hpChangeValue, !BattleUtils::IsSameGroup(mine, hurtUnit),
                                 isCrit ? BloodValueType::Crit : BloodValueType::Normal);
    }
    return hpChangeValue;
}

void ServerBattleRoomManager::ChangeActorHpForBuff(BattleActor* atkUnit, BattleActor* hurtUnit,
                                                   std::int32_t hpChangeValue)
{
    if (hurtUnit == nullptr) {
        return;
    }
    // Only losses meet the shields; a heal passes on unchanged.
    if (hpChangeValue < 0) {
        if (const std::shared_ptr<BuffAgent> buffs = hurtUnit->AgentBuff) {
            // Negating -2147483648 would overflow, so that one value becomes 2147483647.
            const std::int32_t loss = hpChangeValue == std::numeric_limits<std::int32_t>::min()
                                          ? std::numeric_limits<std::int32_t>::max()
                                          : -hpChangeValue;
            hpChangeValue = -buffs->CalculateShield(loss);
        }
    }
    // A loss fully absorbed by shields stops here, so it records no killer and shows no number.
    if (hpChangeValue != 0) {
        ChangeActorHP(atkUnit, hurtUnit, hpChangeValue, nullptr, HitResultData::DmgType::buff, false);
    }
}
