#pragma once

// The enumerations and list types that actors, trees, emitters and the battle share.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class BaseActor;
class BattleActor;

/// The kind of an actor. Stored numbers.
enum class EActorType : std::int32_t { None = 0, DramaActor = 1, Hero = 2, Monster = 3 };

/// Attribute ids. The ids X+1 to X+4 of an attribute X name its four modifiers: a flat addition, a multiplier per
/// 10000, a second flat addition and a second multiplier. Any 32-bit id read from a file is a valid value.
enum class EAttributeType : std::int32_t {
    HP = 1010,
    HPMax = 1020,
    Atk = 2000,
    Def = 2010,
    CritProbability = 2020,
    CritHurt = 2030,
    HitProbability = 2040,
    ResistEffect = 2050,
    DamAddPer = 2060,
    HurtRePer = 2070,
    HealAddPer = 2080,
    HealedAddPer = 2090,
};

/// Actors in the order a query found them. Entries may be null where the query says so.
using ActorList = std::vector<BaseActor*>;

/// A query's answer where "none" differs from an empty list.
using OptionalActorList = std::optional<ActorList>;

/// An actor held by something that can outlive its stage (asset callbacks, routines, screens): reads as none once
/// the stage that kept the actor has ended.
using WeakActor = std::weak_ptr<BaseActor>;
