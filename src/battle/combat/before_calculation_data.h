#pragma once

#include <cstdint>
#include <memory>

class BattleSkill;

/// The pre-calculation record of one hit; script events of the before-calculation moments change its last three
/// fields, and the calculation that follows reads them.
class BeforeCalculationData {
public:
    std::shared_ptr<BattleSkill> Skill;
    bool Counteract = false;
    bool DisDef = false;
    std::int32_t ExtraDamageFactor = 0;
    std::int32_t ExtraDamagePre = 0;
    bool Crit = false;
};
