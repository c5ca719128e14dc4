/*
 * Gives several buff types their effects by overriding hooks of `BaseBuff`: begin, end, layer
 * change or pulse. Power and shield buffs put an amount on their owner and keep count of it, so
 * that their end can take the same amount back. The damage, heal and true damage buffs work out a
 * number at a pulse and hand it to `ServerBattleRoomManager::ChangeActorHpForBuff`, negative for a
 * loss and positive for a gain.
 */
#include "battle/combat/buff_types.h"

#include "actor/action/state_agent.h"
#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "battle/combat/calculate_base.h"
#include "battle/combat/server_battle_room_manager.h"
#include "data/tables/rows/combat_tables.h"

// --- PowerBuff ---

void PowerBuff::Begin()
{
    BaseBuff::Begin();
    ChangeBonus(LayerCount);
}

void PowerBuff::End()
{
    if (IsEnd()) {
        return;
    }
    // What is taken back is what was applied: a buff begun above its layer cap holds more than its layers show.
    ChangeBonus(-mAppliedLayers);
    BaseBuff::End();
}

void PowerBuff::OnAddLayer(std::int32_t count)
{
    static_cast<void>(count);
    ChangeBonus(1);
}

void PowerBuff::OnRemoveLayer(std::int32_t count)
{
    static_cast<void>(count);
    ChangeBonus(-1);
}

void PowerBuff::ChangeBonus(std::int32_t layers)
{
    // Counted before the early return, so the tally follows the layers even when there is no owner
    // data to change. After 3 applied layers `End` passes -3, which brings it back to 0.
    mAppliedLayers += layers;
    if (layers == 0 || mOwner == nullptr || mOwner->Data == nullptr) {
        return;
    }
    const std::vector<std::int32_t>& pairs = mCsvData->BuffFactor;
    // An odd last entry has no value and is ignored.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        // Multiplied in 64 bits, as a table value times the layers can exceed 32. The list {7, 50,
        // 9, -20} at 3 layers changes modifier 7 by 150 and modifier 9 by -60.
        const std::int64_t change = static_cast<std::int64_t>(pairs[i + 1]) * layers;
        mOwner->Data->SetBattlePowerValue(pairs[i], CalculateBase::ClampToInt32(change));
    }
}

// --- ChangeActionStatusBuff ---

void ChangeActionStatusBuff::Begin()
{
    BaseBuff::Begin();
    const std::vector<std::int32_t>& factor = mCsvData->BuffFactor;
    // An empty list or a first entry of 0 or less leaves the owner's status alone.
    if (!factor.empty() && factor[0] > 0 && mOwner != nullptr && mOwner->AgentState != nullptr) {
        const std::shared_ptr<StateAgent> state = mOwner->AgentState;
        state->ChangeActionStatus(factor[0], -1, true, true, false);
    }
}

// --- pulses that change HP ---

void DamageBuff::HandlePulseEffect()
{
    BaseBuff::HandlePulseEffect();
    if (mOwner == nullptr) {
        return;
    }
    // Without a source (buffs given at creation) the formulas run with no attacker values.
    const std::int32_t damage = CalculateBase::CalDamage(GetFactor(), mFromActor, mOwner, nullptr, nullptr, 100);
    ServerBattleRoomManager::Instance().ChangeActorHpForBuff(mFromActor, mOwner, -damage);
}

void HealBuff::HandlePulseEffect()
{
    BaseBuff::HandlePulseEffect();
    if (mOwner == nullptr) {
        return;
    }
    const std::int32_t heal = CalculateBase::CalHeal(mFromActor, mOwner, GetFactor());
    ServerBattleRoomManager::Instance().ChangeActorHpForBuff(mFromActor, mOwner, heal);
}

void TrueDamageBuff::HandlePulseEffect()
{
    BaseBuff::HandlePulseEffect();
    if (mOwner == nullptr) {
        return;
    }
    // The strength goes out as it is, with no defence, bonus, crit or counter step.
    ServerBattleRoomManager::Instance().ChangeActorHpForBuff(mFromActor, mOwner, -GetFactor());
}

// --- ShieldBuff ---

void ShieldBuff::Begin()
{
    BaseBuff::Begin();
    SetShieldValue(GetFactor());
}

void ShieldBuff::End()
{
    if (IsEnd()) {
        return;
    }
    SetShieldValue(0);
    BaseBuff::End();
}

void ShieldBuff::AddLayer(std::int32_t count)
{
    static_cast<void>(count);
    if (IsEnd()) {
        return;
    }
    // A refill replaces the points and does not stack: a shield worn down to 30 with strength 100
    // is back at 100, not 130.
    SetShieldValue(GetFactor());
    ResetLiveTurnCount();
}

void ShieldBuff::SetShieldValue(std::int32_t value)
{
    // The old points leave the owner's total before the new ones enter, so this buff is counted
    // once and other shields keep their part: a total of 250 with 100 from here, set to 40, goes
    // to 150 and then 190.
    if (mOwner != nullptr && ShieldValue > 0) {
        mOwner->SetCurShield(mOwner->CurShield() - ShieldValue);
    }
    ShieldValue = value;
    if (mOwner != nullptr && value > 0) {
        mOwner->SetCurShield(mOwner->CurShield() + value);
    }
}
