/*
 * Fills the type registry with the script-event node classes: each AddTreeNode call ties a class
 * and its base to a name, and each chained Field call ties a member pointer to a key. The actions
 * come first, then the conditions. Tree files name their nodes by these strings, so registration
 * has to come before ScriptEventMgr loads such a file. The strings are data, separate from the C++
 * identifiers beside them.
 */
#include "behaviour_tree/script_event/register_types.h"

#include "behaviour_tree/register_node.h"
#include "behaviour_tree/script_event/buff_event_nodes.h"
#include "behaviour_tree/script_event/skill_event_nodes.h"
#include "engine/base/type_registry.h"

#include <string>

using namespace QuillBehaviorTree;

// The compiler checks the member pointers but not the strings. Renaming a member while keeping its
// string leaves existing tree files readable; changing a string means changing the files that use
// it.
void RegisterSkillEventNodeTypes(Engine::TypeRegistry& types)
{
    // IsCounterType and IsRoleId switch their filters on; CounterTypeId and RoleId are read only
    // while the matching flag is set. The filters act on actors taken from the stage, not on Self,
    // BeHit or Attacker.
    AddTreeNode<SEASelectTarget, ActionNode>(types, "SEASelectTarget")
        .Field("SelectTarget", &SEASelectTarget::SelectTarget)
        .Field("SelectSingleTargetType", &SEASelectTarget::SelectSingleTargetType)
        .Field("IsFiltrationSelf", &SEASelectTarget::IsFiltrationSelf)
        .Field("IsFiltrationBeHit", &SEASelectTarget::IsFiltrationBeHit)
        .Field("IsCounterType", &SEASelectTarget::IsCounterType)
        .Field("CounterTypeId", &SEASelectTarget::CounterTypeId)
        .Field("IsRoleId", &SEASelectTarget::IsRoleId)
        .Field("RoleId", &SEASelectTarget::RoleId)
        .Field("SetAITarget", &SEASelectTarget::SetAITarget);
    AddTreeNode<SEAAddAttackData, ActionNode>(types, "SEAAddAttackData")
        .Field("StatusId", &SEAAddAttackData::StatusId)
        .Field("SkillId", &SEAAddAttackData::SkillId);
    AddTreeNode<SEAAttackCrit, ActionNode>(types, "SEAAttackCrit");
    // The key is "value" in lower case, as the member is spelt, whereas SECHasBuff and
    // SECActorAttribute use "Value".
    AddTreeNode<SEAAttackExtraDamageFactor, ActionNode>(types, "SEAAttackExtraDamageFactor")
        .Field("value", &SEAAttackExtraDamageFactor::value);
    AddTreeNode<SEAAttackExtraDamagePre, ActionNode>(types, "SEAAttackExtraDamagePre")
        .Field("value", &SEAAttackExtraDamagePre::value);
    // HpValue is the step of lost health in percent of maximum HP, and value is what each full
    // step adds. HpValue is a divisor, so 0 makes the node log and add nothing.
    AddTreeNode<SEAMaxHpExtraDamagePre, ActionNode>(types, "SEAMaxHpExtraDamagePre")
        .Field("HpValue", &SEAMaxHpExtraDamagePre::HpValue)
        .Field("value", &SEAMaxHpExtraDamagePre::value);
    AddTreeNode<SEABaseAttackNum, ActionNode>(types, "SEABaseAttackNum")
        .Field("OperationType", &SEABaseAttackNum::OperationType)
        .Field("Num", &SEABaseAttackNum::Num);
    AddTreeNode<SEAChangeRebound, ActionNode>(types, "SEAChangeRebound").Field("Num", &SEAChangeRebound::Num);
    // Same two keys as SEABaseAttackNum, but Num goes to the player side of each selected target
    // instead of the owner's attack count.
    AddTreeNode<SEAChangeSp, ActionNode>(types, "SEAChangeSp")
        .Field("OperationType", &SEAChangeSp::OperationType)
        .Field("Num", &SEAChangeSp::Num);
    AddTreeNode<SEASkillCrit, ActionNode>(types, "SEASkillCrit");
    AddTreeNode<SEAUseSkill, ActionNode>(types, "SEAUseSkill")
        .Field("StatusId", &SEAUseSkill::StatusId)
        .Field("SkillId", &SEAUseSkill::SkillId);

    // mBuffIds is not described: it is private and rebuilt at each run, so it is no setting of the
    // node.
    AddTreeNode<SEAAddBuff, ActionNode>(types, "SEAAddBuff")
        .Field("BuffID", &SEAAddBuff::BuffID)
        .Field("Buff1", &SEAAddBuff::Buff1)
        .Field("Buff2", &SEAAddBuff::Buff2)
        .Field("Buff3", &SEAAddBuff::Buff3)
        .Field("Num", &SEAAddBuff::Num)
        .Field("IsRandom", &SEAAddBuff::IsRandom)
        .Field("RandomType", &SEAAddBuff::RandomType)
        .Field("Probability", &SEAAddBuff::Probability);
    // The key here and in SEARemoveBuffLayer is "BuffId"; the other buff nodes use "BuffID". Each
    // follows the spelling of its own member.
    AddTreeNode<SEADetonateBuff, ActionNode>(types, "SEADetonateBuff").Field("BuffId", &SEADetonateBuff::BuffId);
    // GetBuffType picks the one criterion that counts, by its stored number: 1, for example, looks
    // buffs up by GroupId.
    AddTreeNode<SEARemoveBuff, ActionNode>(types, "SEARemoveBuff")
        .Field("GetBuffType", &SEARemoveBuff::GetBuffType)
        .Field("BuffID", &SEARemoveBuff::BuffID)
        .Field("GroupId", &SEARemoveBuff::GroupId)
        .Field("ClassifyId", &SEARemoveBuff::ClassifyId)
        .Field("FunctionType", &SEARemoveBuff::FunctionType)
        .Field("BuffType", &SEARemoveBuff::BuffType)
        .Field("BuffFromActorIsOwner", &SEARemoveBuff::BuffFromActorIsOwner);
    // There is no GetBuffType here, since this node gathers by every criterion that is set and
    // then stops at MaxNum.
    AddTreeNode<SEAMultiRemoveBuff, ActionNode>(types, "SEAMultiRemoveBuff")
        .Field("BuffID", &SEAMultiRemoveBuff::BuffID)
        .Field("GroupId", &SEAMultiRemoveBuff::GroupId)
        .Field("ClassifyId", &SEAMultiRemoveBuff::ClassifyId)
        .Field("Normal", &SEAMultiRemoveBuff::Normal)
        .Field("Buff", &SEAMultiRemoveBuff::Buff)
        .Field("DeBuff", &SEAMultiRemoveBuff::DeBuff)
        .Field("ControlBuff", &SEAMultiRemoveBuff::ControlBuff)
        .Field("MaxNum", &SEAMultiRemoveBuff::MaxNum);
    AddTreeNode<SEARemoveBuffLayer, ActionNode>(types, "SEARemoveBuffLayer")
        .Field("BuffId", &SEARemoveBuffLayer::BuffId)
        .Field("LayerNum", &SEARemoveBuffLayer::LayerNum);

    // From here on the base is ConditionNode, which has to match the C++ base of each class.
    AddTreeNode<SECHasBuff, ConditionNode>(types, "SECHasBuff")
        .Field("SelectTarget", &SECHasBuff::SelectTarget)
        .Field("ComparisonType", &SECHasBuff::ComparisonType)
        .Field("Value", &SECHasBuff::Value)
        .Field("GetBuffType", &SECHasBuff::GetBuffType)
        .Field("BuffID", &SECHasBuff::BuffID)
        .Field("GroupId", &SECHasBuff::GroupId)
        .Field("ClassifyId", &SECHasBuff::ClassifyId)
        .Field("FunctionType", &SECHasBuff::FunctionType)
        .Field("BuffType", &SECHasBuff::BuffType)
        .Field("IncludeOverLayer", &SECHasBuff::IncludeOverLayer);
    // Shares its three keys with SECAtkActorGroup, but relates the hurt actor to the owner, while
    // that one relates the attacker to the hurt actor.
    AddTreeNode<SECHitActor, ConditionNode>(types, "SECHitActor")
        .Field("SelectEnemy", &SECHitActor::SelectEnemy)
        .Field("SelectTeammate", &SECHitActor::SelectTeammate)
        .Field("SelectSelf", &SECHitActor::SelectSelf);
    AddTreeNode<SECTriggerSkillDamageType, ConditionNode>(types, "SECTriggerSkillDamageType")
        .Field("ThisType", &SECTriggerSkillDamageType::ThisType);
    // Value is the right-hand side when no partner is compared. With a partner, it is used only by
    // HpPercent, as the difference in percentage points.
    AddTreeNode<SECActorAttribute, ConditionNode>(types, "SECActorAttribute")
        .Field("SelectTarget", &SECActorAttribute::SelectTarget)
        .Field("AttriOption", &SECActorAttribute::AttriOption)
        .Field("ComparisonType", &SECActorAttribute::ComparisonType)
        .Field("CompareSelf", &SECActorAttribute::CompareSelf)
        .Field("CompareBeHit", &SECActorAttribute::CompareBeHit)
        .Field("CompareAttacker", &SECActorAttribute::CompareAttacker)
        .Field("Value", &SECActorAttribute::Value);
    AddTreeNode<SECAtkActorGroup, ConditionNode>(types, "SECAtkActorGroup")
        .Field("SelectEnemy", &SECAtkActorGroup::SelectEnemy)
        .Field("SelectTeammate", &SECAtkActorGroup::SelectTeammate)
        .Field("SelectSelf", &SECAtkActorGroup::SelectSelf);
    AddTreeNode<SECAttackIsCrit, ConditionNode>(types, "SECAttackIsCrit");
    AddTreeNode<SECDieActorCamp, ConditionNode>(types, "SECDieActorCamp").Field("CampType", &SECDieActorCamp::CampType);
    AddTreeNode<SECTriggerSkillAttackType, ConditionNode>(types, "SECTriggerSkillAttackType")
        .Field("Damage", &SECTriggerSkillAttackType::Damage)
        .Field("Heal", &SECTriggerSkillAttackType::Heal)
        .Field("State", &SECTriggerSkillAttackType::State)
        .Field("TrueDamage", &SECTriggerSkillAttackType::TrueDamage);
    AddTreeNode<SECTriggerSkillType, ConditionNode>(types, "SECTriggerSkillType")
        .Field("SkillType", &SECTriggerSkillType::SkillType);
    // Accepts several skill types through separate flags, where SECTriggerSkillType holds a single
    // type to compare.
    AddTreeNode<SECTriggerSkillTypeOr, ConditionNode>(types, "SECTriggerSkillTypeOr")
        .Field("IsNone", &SECTriggerSkillTypeOr::IsNone)
        .Field("IsAttack", &SECTriggerSkillTypeOr::IsAttack)
        .Field("IsActiveSkill", &SECTriggerSkillTypeOr::IsActiveSkill)
        .Field("IsPassiveSkill", &SECTriggerSkillTypeOr::IsPassiveSkill);
}
