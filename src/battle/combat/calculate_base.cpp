/*
 * Turns a skill's parameter list and the attributes of two actors into the damage or heal of one
 * hit. `Cal` is the entry for skills: it gets a factor from `GetFactor`, then picks the damage,
 * heal or true damage path by attack type and fills a new result. `CalDamage` chains defence,
 * bonus and reduction, `CalCrit`, `CalProperty` and the hit percentage, and since each division
 * truncates, reordering the steps changes results. Buffs call `CalDamage` and `CalHeal` directly,
 * without hit data, so null data and null attackers are ordinary input here. No HP is changed in
 * this code.
 */
#include "battle/combat/calculate_base.h"

#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "battle/battle_random.h"
#include "battle/combat/battle_skill.h"
#include "battle/combat/before_calculation_data.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "data/tables/csv_helper.h"
#include "data/tables/rows/combat_tables.h"
#include "data/tables/setting_key.h"
#include "emitter/hit_result_data.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

std::int32_t ToInt32(std::int64_t value)
{
    return CalculateBase::ClampToInt32(value);
}

std::int64_t Attribute(BaseActor* actor, EAttributeType type)
{
    // A missing actor reads as 0 in every attribute, which lets the formulas run without an
    // attacker.
    return actor != nullptr ? actor->GetAttribute(type) : 0;
}

std::int32_t CounterTypeOf(BaseActor* actor)
{
    return actor != nullptr && actor->Data != nullptr ? actor->Data->CounterType : 0;
}

/// The type that `counterType` counters, when its row exists. A missing row only disables the modifier, so the
/// look-up does not log.
bool CountersOf(std::int32_t counterType, std::int32_t& countered)
{
    const auto row = CSVCounterType::Get(CSVHelper::GetKey(counterType), true);
    if (row == nullptr) {
        return false;
    }
    // Written only on success; after a false return the caller's variable still holds its earlier
    // value.
    countered = row->ConterID();
    return true;
}

} // namespace

std::shared_ptr<HitResultData> CalculateBase::Cal(BaseActor* fromActor, BaseActor* toActor,
                                                  const std::shared_ptr<BeforeCalculationData>& bcData,
                                                  std::int32_t pec)
{
    if (bcData == nullptr) {
        return nullptr;
    }
    const std::shared_ptr<BattleSkill> skill = bcData->Skill;
    if (skill == nullptr) {
        Debug::LogError("CalculateBase.Cal() ERROR, skill is null!");
        return nullptr;
    }
    if (const auto& stageManager = Global::GlobalStageManager()) {
        // Set for every attack type once a skill is known, heals included; it becomes null when
        // the source is not a `BattleActor`.
        stageManager->FinalAttacker = dynamic_cast<BattleActor*>(fromActor);
    }

    auto result = HitResultData::CreateHitResultData();
    result->skill = skill;
    result->skillID = skill->SkillID();
    result->SetIsHit(true);

    // Worked out before the attack type is looked at, so a list with an unknown kind throws even
    // for a skill of type None or State.
    const std::int32_t factor = GetFactor(skill->AttackParams(), fromActor, toActor, bcData->ExtraDamageFactor);
    switch (skill->AttackType()) {
    case ESkillAttackType::Damage:
        result->damage = CalDamage(factor, fromActor, toActor, bcData, result, pec);
        break;
    case ESkillAttackType::Heal:
        result->healValue = CalHeal(fromActor, toActor, factor);
        break;
    case ESkillAttackType::TrueDamage:
        // True damage is the bare factor: defence, crit, counter types and `pec` have no part in
        // it.
        result->damage = factor;
        break;
    case ESkillAttackType::None:
    case ESkillAttackType::State:
        break;
    default:
        throw std::out_of_range("skill attack type " + std::to_string(static_cast<int>(skill->AttackType())));
    }
    return result;
}

std::int32_t CalculateBase::GetFactor(const std::vector<std::int32_t>& paramsList, BaseActor* attacker,
                                      BaseActor* hurtActor, std::int32_t extraPre)
{
    if (paramsList.empty()) {
        return 0;
    }
    switch (paramsList[0]) {
    case 0:
        return 0;
    case 1:
        if (paramsList.size() < 2) {
            Debug::LogError("技能参数配置错误，固定值 Params Count < 2");
            return 0;
        }
        // The absolute value is taken in 64 bits because -2147483648 has no positive counterpart
        // in 32; it ends up clamped to 2147483647. `extraPre` does not touch a fixed value.
        return ToInt32(std::abs(static_cast<std::int64_t>(paramsList[1])));
    case 2: {
        if (paramsList.size() < 4) {
            Debug::LogError("技能参数配置错误，目标某个属性的万分比 Params Count < 4");
            return 0;
        }
        BaseActor* source = nullptr;
        if (paramsList[1] == 1) {
            source = attacker;
        } else if (paramsList[1] == 2) {
            source = hurtActor;
        } else {
            throw std::out_of_range("factor source " + std::to_string(paramsList[1]));
        }
        if (source == nullptr) {
            Debug::LogError("获取攻击系数，_target == null");
            return 0;
        }
        // The extra rate is added to the table's rate, not multiplied with it: an attribute of 200
        // at rate 15000 with 5000 extra gives 200 * 20000 / 10000 = 400. The sign is dropped at
        // the end, so a negative rate also gives a positive factor.
        const std::int64_t rate = static_cast<std::int64_t>(paramsList[3]) + extraPre;
        const std::int64_t product = Attribute(source, static_cast<EAttributeType>(paramsList[2])) * rate;
        return ToInt32(std::abs(product / 10000));
    }
    default:
        throw std::out_of_range("factor kind " + std::to_string(paramsList[0]));
    }
}

// Example with a defence setting of 500: factor 1000 against Def 500 gives 500; 2000 damage bonus
// and 1000 reduction make it 9000 * 12000 * 500 / 100000000 = 540. A crit at 15000 gives 810, a
// counter setting of 120 gives 972, and a `pec` of 50 leaves 486.
std::int32_t CalculateBase::CalDamage(std::int32_t factor, BaseActor* from, BaseActor* to,
                                      const std::shared_ptr<BeforeCalculationData>& bcData,
                                      const std::shared_ptr<HitResultData>& resultData, std::int32_t pec)
{
    std::int64_t f = factor;
    if (bcData != nullptr) {
        // Extra damage is a share per 10000 on top of the factor: 1000 with 2500 extra becomes
        // 1250.
        f = factor + static_cast<std::int64_t>(factor) * bcData->ExtraDamagePre / 10000;
    }
    const std::int64_t bonus = from != nullptr ? 10000 + Attribute(from, EAttributeType::DamAddPer) : 10000;
    const std::int64_t def = Attribute(to, EAttributeType::Def);
    const std::int64_t reduction = Attribute(to, EAttributeType::HurtRePer);
    const std::int64_t k = SettingKey::GetSettingValue(SettingKey::DEF_PARAM);

    std::int64_t e = f;
    // Guards the division below: a sum of 0 would divide by zero and a negative one would turn the
    // sign of the damage.
    if (def + k > 0) {
        e = f * k / (def + k);
    } else {
        // The data keeps Def + K positive; a table that breaks that loses the defence step, not the process.
        Debug::LogError("CalculateBase.CalDamage() ERROR, Def + DEF_PARAM = {}, defence skipped", def + k);
    }
    std::int64_t d = (10000 - reduction) * bonus * e / 100000000;
    // A reduction above 10000 would make the damage negative and so heal the target; it stops at
    // 0.
    if (d < 0) {
        d = 0;
    }
    // The crit test runs even when the damage is already 0, so the number of draws does not depend
    // on the target's defence.
    const std::int64_t afterProperty = CalProperty(from, to, CalCrit(from, bcData, resultData, ToInt32(d)));
    return ToInt32(afterProperty * pec / 100);
}

std::int32_t CalculateBase::CalHeal(BaseActor* attacker, BaseActor* hurtActor, std::int32_t healValue)
{
    const std::int64_t a = attacker != nullptr ? 10000 + Attribute(attacker, EAttributeType::HealAddPer) : 10000;
    const std::int64_t b = 10000 + Attribute(hurtActor, EAttributeType::HealedAddPer);
    // Both bonuses multiply: 500 with 2000 on the healer and 1000 on the target gives 500 * 12000
    // * 11000 / 100000000 = 660, and a crit at 15000 makes that 990.
    std::int64_t h = ToInt32(static_cast<std::int64_t>(healValue) * a * b / 100000000);
    if (attacker != nullptr) {
        const auto chance = ToInt32(Attribute(attacker, EAttributeType::CritProbability));
        if (BattleRandom::IsRandomSuccessIn10000(chance)) {
            h = h * Attribute(attacker, EAttributeType::CritHurt) / 10000;
        }
    }
    return ToInt32(h);
}

std::int32_t CalculateBase::CalCrit(BaseActor* from, const std::shared_ptr<BeforeCalculationData>& bcData,
                                    const std::shared_ptr<HitResultData>& resultData, std::int64_t damage)
{
    const auto chance = ToInt32(Attribute(from, EAttributeType::CritProbability));
    // Drawn before the forced flags are read. Skipping the draw for a forced crit would shift the
    // random results of everything that follows in the battle.
    bool crit = BattleRandom::IsRandomSuccessIn10000(chance);
    if (bcData != nullptr && (bcData->Crit || (bcData->Skill != nullptr && bcData->Skill->MustCrit))) {
        crit = true;
    }
    if (!crit) {
        return ToInt32(damage);
    }
    if (resultData != nullptr) {
        resultData->SetIsCrit(true);
    }
    return ToInt32(damage * Attribute(from, EAttributeType::CritHurt) / 10000);
}

std::int32_t CalculateBase::CalProperty(BaseActor* from, BaseActor* to, std::int64_t damage)
{
    const std::int32_t fromType = CounterTypeOf(from);
    const std::int32_t toType = CounterTypeOf(to);
    const std::int64_t counterDamage = SettingKey::GetSettingValue(SettingKey::COUNTER_DAMAGE);
    const std::int64_t unCounterDamage = SettingKey::GetSettingValue(SettingKey::UNCOUNTER_DAMAGE);

    std::int64_t r = damage;
    std::int32_t countered = 0;
    if (CountersOf(fromType, countered) && countered == toType) {
        r = damage * counterDamage / 100;
    }
    // Starts again from `damage`, not from `r`, so a mutual counter replaces the first modifier
    // instead of combining with it: 100 damage with settings 150 and 50 gives 50, not 75.
    if (CountersOf(toType, countered) && countered == fromType) {
        r = damage * unCounterDamage / 100;
    }
    return ToInt32(r);
}

std::int32_t CalculateBase::ClampToInt32(std::int64_t value)
{
    // Clamping keeps the sign of a huge value: 3000000000 becomes 2147483647, where a plain cast
    // would turn it negative.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}
