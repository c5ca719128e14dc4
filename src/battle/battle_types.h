#pragma once

#include <cstdint>

/// The kind of running stage. Stored numbers.
enum class EStageType : std::int32_t { None = 0, MainDrama = 1, MainBattle = 2, EquipDup = 3 };

/// Whom a skill targets first.
enum class ESkillTargetFirstType : std::int32_t {
    None = 0,
    Self = 1,
    Teamer = 2,
    Us = 3,
    Enemy = 4,
    SelfAndEnemy = 5,
    TeamerAndTarget = 6,
    All = 7,
};

/// How a target is picked among the candidates.
enum class ESkillTargetSecondType : std::int32_t {
    None = 0,
    Min_Distance = 1,
    Max_Distance = 2,
    Min_HP = 3,
    Max_HP = 4,
    Random = 5,
};

/// Sides relative to an actor in camp queries.
enum class e_type_camp : std::int32_t { Enemy = 0, Teammate = 1, Self = 2, All = 3 };

/// Phases of a turn at which a buff may pulse.
enum class TurnPhaseType : std::int32_t {
    OnBattleTurnStart = 0,
    OnBattleTurnEnd = 1,
    OnCampTurnStart = 2,
    OnCampTurnEnd = 3,
    OnSelfTurnStart = 4,
    OnSelfTurnEnd = 5,
};

/// Key bindings of battle input.
enum class J_KEY_BIND : std::int32_t { NONE = 0, DIRECTION = 1, MAX = 2 };

/// Which id of an actor's map record a look-up matches.
enum class MEAEleIdType : std::int32_t { Id = 0, GroupId = 1, TeamId = 2 };
