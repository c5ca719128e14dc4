#pragma once

#include "battle/combat/buff.h"
#include "behaviour_tree/json/base_node.h"
#include "behaviour_tree/json/common_nodes.h"
#include "behaviour_tree/script_event/skill_event_nodes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace QuillBehaviorTree {

enum class EBuffRandomType : std::int32_t { Normal = 0, Calculate = 1 };
/// The one criterion by which buffs are looked up.
enum class EGetBuffType : std::int32_t { Id = 0, GroupId = 1, Classify = 2, FunctionType = 3, BuffType = 4 };
enum class ESkillDamageType : std::int32_t { None = 0, Atk = 1, State = 2 };

/// Adds buffs to every target, after one chance roll per target when asked.
class SEAAddBuff : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    /// The chance in 10000 of the calculated roll, or none (logged) when its divisor is 0.
    static std::optional<std::int64_t> CalculatedChance(std::int32_t hitProbability, std::int32_t resistEffect,
                                                        std::int32_t probability);

    std::int32_t BuffID = -1;
    bool Buff1 = false;
    bool Buff2 = false;
    bool Buff3 = false;
    std::int32_t Num = 1;
    bool IsRandom = false;
    EBuffRandomType RandomType = EBuffRandomType::Normal;
    std::int32_t Probability = 0;

private:
    // Rebuilt at each run; kept to reuse its storage.
    std::vector<std::int32_t> mBuffIds;
};

/// Detonates the first buff of an id on every target.
class SEADetonateBuff : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    std::int32_t BuffId = -1;
};

/// Removes the buffs that one criterion finds on every target.
class SEARemoveBuff : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    EGetBuffType GetBuffType = EGetBuffType::Id;
    std::int32_t BuffID = 0;
    std::int32_t GroupId = 0;
    std::int32_t ClassifyId = 0;
    EBuffFunctionType FunctionType = EBuffFunctionType::Normal;
    EBuffType BuffType = EBuffType::NormalBuff;
    bool BuffFromActorIsOwner = false;
};

/// Removes at most `MaxNum` buffs gathered by every set criterion.
class SEAMultiRemoveBuff : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    std::int32_t BuffID = 0;
    std::int32_t GroupId = 0;
    std::int32_t ClassifyId = 0;
    bool Normal = false;
    bool Buff = false;
    bool DeBuff = false;
    bool ControlBuff = false;
    std::int32_t MaxNum = 0;
};

/// Removes layers one at a time from the first buff of an id on every target.
class SEARemoveBuffLayer : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    std::int32_t BuffId = 0;
    std::int32_t LayerNum = 0;
};

/// Compares the count (or layers) of matching buffs on one context actor with `Value`.
class SECHasBuff : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    QuillBehaviorTree::SelectTarget SelectTarget = QuillBehaviorTree::SelectTarget::Self;
    QuillBehaviorTree::ComparisonType ComparisonType = QuillBehaviorTree::ComparisonType::GT;
    std::int32_t Value = 0;
    EGetBuffType GetBuffType = EGetBuffType::Id;
    std::int32_t BuffID = 0;
    std::int32_t GroupId = 0;
    std::int32_t ClassifyId = 0;
    EBuffFunctionType FunctionType = EBuffFunctionType::Normal;
    EBuffType BuffType = EBuffType::NormalBuff;
    bool IncludeOverLayer = true;
};

/// Tests the group relation of the hurt actor to the owner.
class SECHitActor : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    bool SelectEnemy = false;
    bool SelectTeammate = false;
    bool SelectSelf = false;
};

/// Atk: the triggering skill deals damage; State: it is a state skill; None never holds.
class SECTriggerSkillDamageType : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    ESkillDamageType ThisType = ESkillDamageType::None;
};

} // namespace QuillBehaviorTree
