#pragma once

#include "actor/actor_types.h"
#include "battle/battle_types.h"
#include "behaviour_tree/json/base_node.h"
#include "behaviour_tree/json/tree_variable.h"

#include <cstdint>
#include <string>
#include <vector>

class BattleTargetSystem;
class MapLogicAgent;
class StageBase;

/// How a map tree ends the stage. Stored numbers.
enum class EndGameType : std::int32_t { Defeat = 0, Victory = 1, Dogfall = 2 };

/// Which actors `MEASelectTarget` collects.
enum class MESelectTargetType : std::int32_t { MySelf = 0, MutiID = 1, GroupID = 2 };

/// The kind of actor a group selection takes.
enum class SelectTargetType : std::int32_t { Hero = 0, Monster = 1 };

/// What `MEAVisibleOrValid` acts on. There is no 1.
enum class MapEleType : std::int32_t { Actor = 0, MapEvent = 2, ControlActor = 3 };

namespace QuillBehaviorTree {

/// Ends the stage once: the wait before the result screens, then the outcome upload with the objective mask. Later
/// runs give the first result again.
class MEAEngGame : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    /// Bit i for each complete objective i (mod 32); 0 without objectives.
    static std::uint32_t ObjectiveMask(BattleTargetSystem* objectives);

    bool IsRuned() const { return mIsRuned; }

    EndGameType endGameType = EndGameType::Defeat;
    std::int32_t waitTime = 0;

private:
    bool mIsRuned = false;
};

/// Collects actors of the stage into the tree variable `ListActorVariable`.
class MEASelectTarget : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    /// The actors the node's settings pick on `story`, with `control` for MySelf. Entries may be none.
    ActorList Collect(const StageBase* story, BaseActor* control) const;

    MESelectTargetType targetType = MESelectTargetType::MySelf;
    SelectTargetType actorType = SelectTargetType::Hero;
    std::int32_t groupId = 0;
    std::string TargetIDStr;
    std::vector<std::int32_t> TargetIDList;
    ListActor_Variable ListActorVariable;
};

/// Sets one map event point.
class MEASetEventPoint : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    std::int32_t EventPointID = 0;
    std::int32_t Value = 0;
};

/// Sets the validity and visibility of matching actors, or the enabled flag of a map tree.
class MEAVisibleOrValid : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    /// Applies the node to the stage's parts; false when the kind needs a part that is missing.
    bool Apply(const StageBase* stage, BaseActor* control, MapLogicAgent* agent) const;

    MapEleType opeType = MapEleType::Actor;
    MEAEleIdType idType = MEAEleIdType::Id;
    std::int32_t value = 0;
    bool visible = false;
    bool valid = false;
};

/// Tests whether the actor with map id `TargetId` plays the action status `EventPointID`.
class MECActorAction : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    bool Holds(const StageBase* stage) const;

    std::int32_t TargetId = 0;
    std::int32_t EventPointID = 0;
};

/// Compares a map event point with `Value`.
class MECEventPoint : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    /// The comparison on a point's value: Multiple holds for `Value` of 1 or more dividing the point.
    bool Holds(std::int32_t pointValue) const;

    std::int32_t EventPointID = 0;
    ComparisonType CompareType = ComparisonType::LT;
    std::int32_t Value = 0;
};

} // namespace QuillBehaviorTree
