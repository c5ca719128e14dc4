#pragma once

#include "actor/actor_types.h"

#include <cstdint>
#include <memory>
#include <vector>

class BeforeCalculationData;
class HitResultData;

/// The numbers of one hit: the skill's factor, then damage through defence, bonus and reduction, the crit test and
/// the counter types, or a heal, or fixed true damage. Integer arithmetic in 64 bits, clamped to 32 bits where a
/// value is stored; every division truncates; the crit tests draw from the battle random source in a fixed order.
/// Out-of-range attack types, factor kinds and factor sources throw `std::out_of_range`.
class CalculateBase {
public:
    /// The whole calculation of one hit; none without data or without a skill (logged). `pec` is the hit's damage
    /// percentage.
    static std::shared_ptr<HitResultData> Cal(BaseActor* fromActor, BaseActor* toActor,
                                              const std::shared_ptr<BeforeCalculationData>& bcData, std::int32_t pec);
    /// The factor of a parameter list: kind 0 nothing, kind 1 a fixed value, kind 2 a rate of an attribute.
    static std::int32_t GetFactor(const std::vector<std::int32_t>& paramsList, BaseActor* attacker,
                                  BaseActor* hurtActor, std::int32_t extraPre);
    /// Defence step, crit, counter types, then the percentage.
    static std::int32_t CalDamage(std::int32_t factor, BaseActor* from, BaseActor* to,
                                  const std::shared_ptr<BeforeCalculationData>& bcData,
                                  const std::shared_ptr<HitResultData>& resultData, std::int32_t pec);
    /// Heal bonuses of both sides, then (with an attacker) a crit test that sets no bit.
    static std::int32_t CalHeal(BaseActor* attacker, BaseActor* hurtActor, std::int32_t healValue);
    /// Always one crit test first; a forced crit still draws.
    static std::int32_t CalCrit(BaseActor* from, const std::shared_ptr<BeforeCalculationData>& bcData,
                                const std::shared_ptr<HitResultData>& resultData, std::int64_t damage);
    /// The counter-type modifier; a mutual counter applies only the target's.
    static std::int32_t CalProperty(BaseActor* from, BaseActor* to, std::int64_t damage);

    /// A 64-bit combat value stored in 32 bits: beyond the range it gives the nearest bound instead of wrapping.
    static std::int32_t ClampToInt32(std::int64_t value);
};
