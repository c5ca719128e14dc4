/*
 * Checks the numbers CalculateBase produces, from a skill's factor through defence, crit, counter
 * type and healing to the filled hit record. Attribute bonuses and factor rates count in
 * ten-thousandths, while pec and the two counter settings are percentages. Where chance matters, a
 * test scripts the random source with Draws, makes the call and then compares both the answer and
 * the fixture's count of draws. That count is part of the contract: a formula that draws once more
 * or once less shifts the random values that later calls receive.
 */
#include "battle/combat/before_calculation_data.h"
#include "battle/combat/calculate_base.h"
#include "combat_fixture.h"
#include "emitter/hit_result_data.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using A = EAttributeType;
using CombatTesting::SkillRow;

class CalculateBaseTest : public CombatTesting::CombatTest {};

TEST_F(CalculateBaseTest, FactorKinds)
{
    // The factor rows read attributes 2000 and 2010, which here are Atk and Def. The two Atk
    // values differ, so an answer also shows whose attribute was read.
    auto attacker = Monster({{A::Atk, 1000}, {A::Def, -300}});
    auto target = Monster({{A::Atk, 2000}});

    // The first entry picks the kind: none or 0 gives 0, 1 a fixed value, 2 a share of an
    // attribute. Kind 2 continues with whose attribute (1 attacker, 2 target), its id and the
    // rate. extraPre is added to the rate, not to the result: 2000 x (15000 + 5000) / 10000 =
    // 4000.
    const struct {
        std::vector<std::int32_t> params;
        int extraPre;
        int answer;
    } cases[] = {
        {{}, 0, 0},
        {{0}, 0, 0},
        {{1, 250}, 0, 250},
        {{1, -250}, 0, 250},
        {{2, 1, 2000, 15000}, 0, 1500},
        {{2, 2, 2000, 15000}, 0, 3000},
        {{2, 2, 2000, 15000}, 5000, 4000},
        // a negative attribute gives a positive factor
        {{2, 1, 2010, 10000}, 0, 300},
        // truncates: 1000 x 3 / 10000
        {{2, 1, 2000, 3}, 0, 0},
        // 64 bits: 1000 x 2000000000 / 10000
        {{2, 1, 2000, 2000000000}, 0, 200000000},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(CalculateBase::GetFactor(c.params, attacker.get(), target.get(), c.extraPre), c.answer)
            << c.params.size() << " entries, answer " << c.answer;
    }

    // Lists too short for their kind, and a missing target, are logged and yield 0, so the caller
    // carries on with a zero factor.
    Testing::LogWatch::Current().Expect("固定值 Params Count < 2");
    EXPECT_EQ(CalculateBase::GetFactor({1}, attacker.get(), target.get(), 0), 0);
    Testing::LogWatch::Current().Expect("Params Count < 4");
    EXPECT_EQ(CalculateBase::GetFactor({2, 1, 2000}, attacker.get(), target.get(), 0), 0);
    Testing::LogWatch::Current().Expect("获取攻击系数，_target == null");
    EXPECT_EQ(CalculateBase::GetFactor({2, 2, 2000, 1}, attacker.get(), nullptr, 0), 0);
    // Unknown selectors throw instead of giving 0: a first entry of 3 or -1, and a second entry of
    // 3, which is neither attacker nor target.
    EXPECT_THROW(CalculateBase::GetFactor({3, 1}, attacker.get(), target.get(), 0), std::out_of_range);
    EXPECT_THROW(CalculateBase::GetFactor({-1}, attacker.get(), target.get(), 0), std::out_of_range);
    EXPECT_THROW(CalculateBase::GetFactor({2, 3, 2000, 1}, attacker.get(), target.get(), 0), std::out_of_range);
    // Working out a factor must leave the random source untouched.
    EXPECT_EQ(used, 0u);
}

TEST_F(CalculateBaseTest, DefenceBonusReductionAndPercentage)
{
    // The defence step is factor x K / (K + Def) with K = DEF_PARAM = 1000. Then damAdd raises and
    // hurtRe lowers the result in ten-thousandths, and pec scales it in percent. A reduction
    // beyond 10000 stops at 0 and does not turn into healing. Fractions are dropped: 99 x 150 /
    // 100 = 148.5 gives 148.
    const struct {
        int def, damAdd, hurtRe, extraPre, pec, factor, answer;
    } cases[] = {
        // e = 1000 x 1000 / 2000
        {1000, 0, 0, 0, 100, 1000, 500},
        {1000, 0, 10000, 0, 100, 1000, 0},
        {1000, 0, 15000, 0, 100, 1000, 0},
        {1000, -10000, 0, 0, 100, 1000, 0},
        {0, 5000, 0, 0, 100, 1000, 1500},
        {0, 0, 2500, 0, 100, 1000, 750},
        // f = 1000 + 1000 x 5000 / 10000 = 1500
        {0, 0, 0, 5000, 100, 1000, 1500},
        {0, 0, 0, 0, 150, 99, 148},
        // f x K needs 64 bits: 2000000 x 1000 / 1000 (Def 0)
        {0, 0, 0, 0, 100, 2000000, 2000000},
        // x pec needs 64 bits, the answer clamps to 32 bits
        {0, 0, 0, 0, 1000, 2000000000, 2147483647},
    };

    for (const auto& c : cases) {
        auto from = Monster({{A::DamAddPer, c.damAdd}});
        auto to = Monster({{A::Def, c.def}, {A::HurtRePer, c.hurtRe}});
        auto data = std::make_shared<BeforeCalculationData>();
        data->ExtraDamagePre = c.extraPre;
        auto result = HitResultData::CreateHitResultData();
        // Draws also sets the count back to 0, so it has to run again for each case; a high draw
        // keeps the crit out of the expected numbers.
        Draws({0.99});
        EXPECT_EQ(CalculateBase::CalDamage(c.factor, from.get(), to.get(), data, result, c.pec), c.answer)
            << "def " << c.def << " add " << c.damAdd << " re " << c.hurtRe << " pre " << c.extraPre;
        EXPECT_FALSE(result->isCrit());
        EXPECT_EQ(used, 1u) << "one crit test per damage";
    }
}

// With both K and Def at 0 the defence divisor would be 0, so the step is left out and logged, and
// 700 passes through unchanged. The call also shows that CalDamage accepts null data and a null
// result.
TEST_F(CalculateBaseTest, ABrokenDefenceConstantSkipsTheDefenceStep)
{
    SetSetting(SettingKey::DEF_PARAM, 0);
    auto from = Monster({});
    auto to = Monster({});
    Testing::LogWatch::Current().Expect("defence skipped");
    EXPECT_EQ(CalculateBase::CalDamage(700, from.get(), to.get(), nullptr, nullptr, 100), 700);
}

TEST_F(CalculateBaseTest, CritAlwaysDrawsOnceAndForcedCritsStillDraw)
{
    // 3000 is a 30% chance, and a CritHurt of 15000 multiplies by 1.5.
    auto from = Monster({{A::CritProbability, 3000}, {A::CritHurt, 15000}});

    // The comparison is strict: 0.2999 lies under the 30% chance and crits, 0.30 does not. The two
    // forced rows use a draw of 0.99 that would fail by itself, so their crit can come only from
    // the flag on the data or on the skill.
    const struct {
        double draw;
        bool forced, mustCrit;
        int answer;
        bool crit;
    } cases[] = {
        {0.2999, false, false, 1500, true},
        {0.30, false, false, 1000, false},
        {0.99, true, false, 1500, true},
        {0.99, false, true, 1500, true},
    };

    for (const auto& c : cases) {
        auto data = std::make_shared<BeforeCalculationData>();
        data->Crit = c.forced;
        data->Skill = Skill({});
        data->Skill->MustCrit = c.mustCrit;
        auto result = HitResultData::CreateHitResultData();
        Draws({c.draw});
        EXPECT_EQ(CalculateBase::CalCrit(from.get(), data, result, 1000), c.answer) << c.draw;
        EXPECT_EQ(result->isCrit(), c.crit) << c.draw;
        EXPECT_EQ(used, 1u) << c.draw;
    }
    // a chance of 10000 or more succeeds without a draw
    auto sure = Monster({{A::CritProbability, 10000}, {A::CritHurt, 20000}});
    // An empty script resets the count, so the 0 checked below belongs to this call alone. Null
    // data and a null result are accepted here too.
    Draws({});
    EXPECT_EQ(CalculateBase::CalCrit(sure.get(), nullptr, nullptr, 1000), 2000);
    EXPECT_EQ(used, 0u);
}

TEST_F(CalculateBaseTest, CounterTypes)
{
    // 1 counters 2, 2 counters 3, 4 and 5 counter each other
    PutCounterTypes({{1, 2}, {2, 3}, {4, 5}, {5, 4}});

    // The answers start from 1000. For 4 against 5 each side counters the other, and the result is
    // 500, not 1500 and not the product 750.
    const struct {
        int from, to, answer;
    } cases[] = {
        {1, 2, 1500},              // COUNTER_DAMAGE 150
        {2, 1, 500},               // UNCOUNTER_DAMAGE 50
        {1, 3, 1000}, {4, 5, 500}, // both counter: only UNCOUNTER_DAMAGE
        {6, 1, 1000},              // no row for 6: no modifier for that side
    };

    for (const auto& c : cases) {
        auto from = Monster({}, c.from);
        auto to = Monster({}, c.to);
        EXPECT_EQ(CalculateBase::CalProperty(from.get(), to.get(), 1000), c.answer) << c.from << " on " << c.to;
    }
}

TEST_F(CalculateBaseTest, HealBonusesAndCriticalHealWithoutBit)
{
    // The healer's own bonus and the patient's received bonus multiply: 1.5 x 0.5 = 0.75.
    auto healer = Monster({{A::HealAddPer, 5000}, {A::CritProbability, 5000}, {A::CritHurt, 20000}});
    auto patient = Monster({{A::HealedAddPer, -5000}});
    // 1000 x 15000 x 5000 / 10^8 = 750
    Draws({0.9});
    EXPECT_EQ(CalculateBase::CalHeal(healer.get(), patient.get(), 1000), 750);
    EXPECT_EQ(used, 1u);
    // A draw of 0.1 is under the 50% chance, so 750 doubles to 1500. CalHeal takes no result
    // record, so the crit shows only in the amount.
    Draws({0.1});
    EXPECT_EQ(CalculateBase::CalHeal(healer.get(), patient.get(), 1000), 1500);
    // no attacker: no bonus, no draw
    Draws({});
    EXPECT_EQ(CalculateBase::CalHeal(nullptr, patient.get(), 1000), 500);
    EXPECT_EQ(used, 0u);
    // A bonus of -10000 brings the healer's multiplier to 0, and the heal with it.
    auto blocked = Monster({{A::HealAddPer, -10000}});
    EXPECT_EQ(CalculateBase::CalHeal(blocked.get(), patient.get(), 1000), 0);
}

TEST_F(CalculateBaseTest, CalByAttackType)
{
    auto from = Monster({{A::CritHurt, 20000}});
    auto to = Monster({{A::Def, 1000}});

    // A value of -1 means the field was never filled. Type 1 passes through defence (1000 becomes
    // 500), type 2 heals, and type 4 deals the full 1000 despite Def and without a crit draw.
    // Types 0 and 3 still return a record marked as a hit, but with no numbers.
    const struct {
        int attackType;
        int damage, heal;
        std::size_t draws;
    } cases[] = {
        {0, -1, -1, 0}, {1, 500, -1, 1}, {2, -1, 1000, 1}, {3, -1, -1, 0}, {4, 1000, -1, 0},
    };

    for (const auto& c : cases) {
        auto data = std::make_shared<BeforeCalculationData>();
        data->Skill = Skill({.id = 1001, .attackType = c.attackType, .params = {1, 1000}});
        Draws({0.99});
        const auto result = CalculateBase::Cal(from.get(), to.get(), data, 100);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->isHit());
        EXPECT_FALSE(result->isCrit());
        EXPECT_EQ(result->skillID, 1001);
        EXPECT_EQ(result->skill, data->Skill);
        EXPECT_EQ(result->damage, c.damage) << c.attackType;
        EXPECT_EQ(result->healValue, c.heal) << c.attackType;
        EXPECT_EQ(used, c.draws) << c.attackType;
    }

    auto data = std::make_shared<BeforeCalculationData>();
    data->Skill = Skill({.attackType = 9, .params = {1, 1000}});
    // An attack type outside the known ones throws, while missing data or a missing skill returns
    // an empty pointer. Only the missing skill is expected to log.
    EXPECT_THROW(CalculateBase::Cal(from.get(), to.get(), data, 100), std::out_of_range);
    EXPECT_FALSE(CalculateBase::Cal(from.get(), to.get(), nullptr, 100));
    Testing::LogWatch::Current().Expect("CalculateBase.Cal() ERROR, skill is null!");
    EXPECT_FALSE(CalculateBase::Cal(from.get(), to.get(), std::make_shared<BeforeCalculationData>(), 100));
}

} // namespace
