#pragma once

#include "battle/combat/battle_skill.h"
#include "behaviour_tree/ai/ai_nodes.h"
#include "behaviour_tree/json/base_node.h"
#include "behaviour_tree/json/common_nodes.h"

#include <cstdint>

class ScriptEventData;

namespace QuillBehaviorTree {

enum class SEASelectTargetType : std::int32_t {
    Self = 1,
    BeHit = 2,
    Attacker = 3,
    Enemy = 4,
    Team = 5,
    EnemySingle = 6,
    TeamSingle = 7
};
/// One actor of a script's context.
enum class SelectTarget : std::int32_t { Self = 1, BeHit = 2, Attacker = 3 };
enum class SEECampType : std::int32_t { Enemy = 0, Teammate = 1, Self = 2 };

/// The script-event context of a run, or none.
ScriptEventData* ContextEvent(TreeContext owner);

/// Fills the owner's target list from the context or the battle stage.
class SEASelectTarget : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    SEASelectTargetType SelectTarget = SEASelectTargetType::Self;
    std::int32_t SelectSingleTargetType = 0;
    bool IsFiltrationSelf = false;
    bool IsFiltrationBeHit = false;
    bool IsCounterType = false;
    std::int32_t CounterTypeId = 0;
    bool IsRoleId = false;
    std::int32_t RoleId = 0;
    bool SetAITarget = false;
};

/// Queues an extra attack on a copy of the current targets.
class SEAAddAttackData : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    std::int32_t StatusId = 0;
    std::int32_t SkillId = -1;
};

/// Makes the hit being calculated critical.
class SEAAttackCrit : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;
};

/// Adds to the hit's attribute coefficient (per 10000).
class SEAAttackExtraDamageFactor : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    std::int32_t value = 0;
};

/// Adds to the hit's damage increase (per 10000).
class SEAAttackExtraDamagePre : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    std::int32_t value = 0;
};

/// Adds `value` per `HpValue` percentage points of HP the owner has lost.
class SEAMaxHpExtraDamagePre : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    std::int32_t HpValue = 0;
    std::int32_t value = 0;
};

/// Sets or adds to the owner's base attacks left.
class SEABaseAttackNum : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    IntValueOperationType OperationType = IntValueOperationType::DirectChange;
    std::int32_t Num = 0;
};

/// Gives the owner a rebound share (per 10000) for the current hit.
class SEAChangeRebound : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    std::int32_t Num = 0;
};

/// Sets or changes the SP of each targeted side once.
class SEAChangeSp : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    IntValueOperationType OperationType = IntValueOperationType::DirectChange;
    std::int32_t Num = 0;
};

/// Every hit of the triggering skill is critical until its next use.
class SEASkillCrit : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;
};

/// The owner plays an action with a skill when the node is entered.
class SEAUseSkill : public ActionNode {
public:
    void OnEnter(TreeContext owner) override;
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    std::int32_t StatusId = 0;
    std::int32_t SkillId = -1;
};

/// Compares an attribute of one context actor with another's or with `Value`.
class SECActorAttribute : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    QuillBehaviorTree::SelectTarget SelectTarget = QuillBehaviorTree::SelectTarget::Self;
    QuillBehaviorTree::AttriOption AttriOption = QuillBehaviorTree::AttriOption::Hp;
    QuillBehaviorTree::ComparisonType ComparisonType = QuillBehaviorTree::ComparisonType::GT;
    bool CompareSelf = false;
    bool CompareBeHit = false;
    bool CompareAttacker = false;
    std::int32_t Value = 0;
};

/// Tests the group relation of the attacker and the hurt actor.
class SECAtkActorGroup : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    bool SelectEnemy = false;
    bool SelectTeammate = false;
    bool SelectSelf = false;
};

/// The calculated hit is critical.
class SECAttackIsCrit : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;
};

/// The dead actor's relation to the owner.
class SECDieActorCamp : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    SEECampType CampType = SEECampType::Enemy;
};

/// A set flag matches the triggering skill's attack type.
class SECTriggerSkillAttackType : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    bool Damage = false;
    bool Heal = false;
    bool State = false;
    bool TrueDamage = false;
};

/// The triggering skill's skill type is `SkillType`.
class SECTriggerSkillType : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    ESkillType SkillType = ESkillType::None;
};

/// A set flag matches the triggering skill's skill type; a super skill has no flag.
class SECTriggerSkillTypeOr : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    bool IsNone = false;
    bool IsAttack = false;
    bool IsActiveSkill = false;
    bool IsPassiveSkill = false;
};

/// Two actors are of one group: the same actor, or equal team ids other than -1; an empty first actor is of none.
bool IsSameGroup(const BaseActor* first, const BaseActor* second);

} // namespace QuillBehaviorTree
