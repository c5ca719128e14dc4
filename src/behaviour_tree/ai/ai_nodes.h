#pragma once

#include "battle/battle_types.h"
#include "battle/combat/battle_skill.h"
#include "behaviour_tree/json/base_node.h"

#include <cstdint>

class BaseActor;
class BattleActor;

namespace QuillBehaviorTree {

enum class RotateType : std::int32_t { NormalRotate = 0, LockRotate = 1 };
/// Whose attribute a condition reads: the context actor or the actor of its AI target.
enum class AttributeTargetType : std::int32_t { Self = 0, Target = 1 };
enum class AttriOption : std::int32_t { Hp = 0, Atk = 1, Def = 2, Level = 3, HpPercent = 4 };
enum class GameTurnEnum : std::int32_t { PlayerTurn = 0, EnemyTurn = 1, SelfTurn = 2 };
enum class ECampType : std::int32_t { Enemy = 0, Team = 1, None = 2 };

/// The actor an AI tree runs for, or none.
BaseActor* ContextActor(TreeContext owner);
BattleActor* ContextBattleActor(TreeContext owner);

/// Makes the actor found by map id play an action and waits until it is no longer an attack.
class AIActionControlActor : public ActionNode {
public:
    void OnEnter(TreeContext owner) override;
    ActionResult Excute(float deltaTime, TreeContext owner) override;
    void OnExit(TreeContext owner) override;

    MEAEleIdType idType = MEAEleIdType::Id;
    std::int32_t value = 0;
    std::int32_t StatusId = 0;
    std::int32_t SkillId = -1;

private:
    BattleActor* mControlActor = nullptr;
};

/// Turns the actor towards its AI target, once or (locked) again at every interval for a duration.
class AIActionRotation : public ActionNode {
public:
    void OnEnter(TreeContext owner) override;
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    std::int32_t rotateSpeed = 400;
    RotateType rotateType = RotateType::NormalRotate;
    std::int32_t duration = 0;
    std::int32_t interval = 0;
    std::int32_t RotateLefeStatusId = 0;
    std::int32_t RotateRightStatusId = 0;

private:
    void TurnToTarget(BaseActor& actor);

    // Kept across entries on purpose: stored trees count on a second run ending at once.
    float rotateTimer = 0.0f;
    float durationTimer = 0.0f;
    ActionResult mResult = ActionResult::None;
};

/// Ends the battle actor's turn.
class AIActionSetTurnEnd : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;
};

/// Plays a skill's action; waits for it unless `lockAttack`.
class AIActionSkill : public ActionNode {
public:
    void OnEnter(TreeContext owner) override;
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    std::int32_t statusId = 0;
    std::int32_t skillId = -1;
    bool lockAttack = false;
};

/// The battle actor kills itself.
class AIActionSuicide : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    bool isChangeStatus = false;
};

/// Uses the actor's active skill through the turn-based flow.
class AIActionUseActiveSkill : public ActionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;
};

/// Attacks one after another while the actor has base attacks left; leaves one on exit.
class AIActionUseBaseAttack : public ActionNode {
public:
    void OnEnter(TreeContext owner) override;
    ActionResult Excute(float deltaTime, TreeContext owner) override;
    void OnExit(TreeContext owner) override;

    std::int32_t StatusId = 0;
    std::int32_t SkillId = -1;

private:
    void BaseAttack(BattleActor& actor) const;

    ActionResult mResult = ActionResult::None;
};

/// Plays the actor's queued attacks in order; drops what is left on exit.
class AIAExcuteAttackList : public ActionNode {
public:
    void OnEnter(TreeContext owner) override;
    ActionResult Excute(float deltaTime, TreeContext owner) override;
    void OnExit(TreeContext owner) override;

private:
    ActionResult mResult = ActionResult::None;
};

/// Compares an attribute of the actor or of its AI target with `value`.
class AIConActorAttribute : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    AttributeTargetType selectTarget = AttributeTargetType::Self;
    QuillBehaviorTree::AttriOption AttriOption = QuillBehaviorTree::AttriOption::Hp;
    ComparisonType comparisonType = ComparisonType::GT;
    std::int32_t value = 0;
};

/// Compares the number of buffs of one id on the actor or its AI target.
class AIConBuff : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    AttributeTargetType selectTarget = AttributeTargetType::Self;
    ComparisonType comparisonType = ComparisonType::GT;
    std::int32_t value = 0;
    std::int32_t buffID = 0;
};

/// Tests the charge state of one skill.
class AIConCheckChargeSkill : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    std::int32_t skillId = 0;
    EChargeSkillStatus mChargeSkillStatus = EChargeSkillStatus::None;
};

/// Tests cool-down, energy and permission of one skill, each only when asked.
class AIConCheckSkill : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    std::int32_t skillId = 0;
    bool CheckCD = false;
    bool EnergyIsEnough = false;
    bool IsBan = false;
};

/// Whose turn it is; only the actor's own turn is known.
class AIConIsTargetTurn : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    GameTurnEnum TargetTurn = GameTurnEnum::PlayerTurn;
};

/// Picks the AI target (a taunt's caster first) from the stage's actors.
class AIConSelectTarget : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    std::int32_t selectAITargetType = 0;
    ECampType selectCampType = ECampType::Enemy;
    bool isTaunt = true;
    bool excludeSelf = true;

private:
    BaseActor* mSelf = nullptr;
    ActorList mCandidates; // kept between ticks, so that a pick allocates nothing
};

/// Picks the target of the next active skill.
class AIConSelectActiveSkillTarget : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    std::int32_t selectAITargetType = 0;
    ECampType selectCampType = ECampType::Enemy;
    bool excludeSelf = true;

private:
    BaseActor* mSelf = nullptr;
    ActorList mCandidates; // kept between ticks, so that a pick allocates nothing
};

/// Makes the first actor with a map id, group or team the AI target, without a validity test.
class AIConSelectTargetById : public ConditionNode {
public:
    ActionResult Excute(float deltaTime, TreeContext owner) override;

    MEAEleIdType idType = MEAEleIdType::Id;
    std::int32_t value = 0;

private:
    BaseActor* mSelf = nullptr;
};

} // namespace QuillBehaviorTree
