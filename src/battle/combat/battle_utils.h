#pragma once

#include "actor/actor_types.h"
#include "battle/battle_types.h"
#include "core/math/vint3.h"

#include <cstdint>

/// How an AI picks one target among its candidates. Any 32-bit value read from a file is representable.
enum class EActorTargetSelectType : std::int32_t {
    Random = 0,
    MinHP = 1,
    MaxHP = 2,
    MinAttack = 3,
    MaxAttack = 4,
    MinDEF = 5,
    MaxDEF = 6,
    Charge = 7,
    Priority = 10,
    Restrain = 11,
};

/// Battle queries shared by target searches, AI, skill events, bullets and hits: sides, target classes and the pick
/// rules. Every random choice draws from `BattleRandom`; the number and order of draws is part of the behaviour.
class BattleUtils {
public:
    /// False without an attacker; true for the same actor; otherwise both share a team that is not -1.
    static bool IsSameGroup(const BaseActor* attack, const BaseActor* target);
    /// The actor's team, -1 for none.
    static std::int32_t GetGroupId(const BaseActor* actor);
    /// Whether `uni` fits the target class for `attacker`; false when either is missing.
    static bool IsConditionGroup(const BaseActor* attacker, const BaseActor* uni, ESkillTargetFirstType emitterType);
    /// One draw: the entry at Random(0, count). The list must not be empty.
    static BaseActor* GetTargetByRandom(const ActorList& list);
    /// The actors of the lowest priority, scanned from the back; one draw among them. None without actors.
    static BaseActor* GetTargetByPriority(const ActorList& list);
    /// Always one draw for the pick, then the rule; none for an empty list. Throws `std::out_of_range` naming
    /// "aiTargetType" for a value outside the rules.
    static BaseActor* SelectTargetByList(BaseActor* actor, const ActorList& targetList,
                                         EActorTargetSelectType aiTargetType);
    /// The nearest (first wins ties, within 999999999 squared units) or farthest actor from `position`.
    static BaseActor* GetTargetByDistance(const VInt3& position, const ActorList& list, bool isMin);
    static BaseActor* GetTargetByDistance(const BaseActor* attacker, const ActorList& list, bool isMin);
    /// The lowest or highest current HP, the first in list order on ties.
    static BaseActor* GetTargetByHP(const ActorList& list, bool isMin);
};
