#include "behaviour_tree/script_event/register_types.h"

#include "behaviour_tree/script_event/buff_event_nodes.h"
#include "behaviour_tree/script_event/skill_event_nodes.h"
#include "engine/base/type_registry.h"

#include <string>

using namespace QuillBehaviorTree;

namespace {

template <typename Node, typename Base>
auto Add(Engine::TypeRegistry& types, const char* name)
{
    return types.Add<Node, Base>(std::string("QuillBehaviorTree.") + name);
}

} // namespace

void RegisterSkillEventNodeTypes(Engine::TypeRegistry& types)
{
    Add<SEASelectTarget, ActionNode>(types, "SEASelectTarget")
        .Field("SelectTarget", &SEASelectTarget::SelectTarget)
        .Field("SelectSingleTargetType", &SEASelectTarget::SelectSingleTargetType)
        .Field("IsFiltrationSelf", &SEASelectTarget::IsFiltrationSelf)
        .Field("IsFiltrationBeHit", &SEASelectTarget::IsFiltrationBeHit)
        .Field("IsCounterType", &SEASelectTarget::IsCounterType)
        .Field("CounterTypeId", &SEASelectTarget::CounterTypeId)
        .Field("IsRoleId", &SEASelectTarget::IsRoleId)
        .Field("RoleId", &SEASelectTarget::RoleId)
        .Field("SetAITarget", &SEASelectTarget::SetAITarget);
    Add<SEAAddAttackData, ActionNode>(types, "SEAAddAttackData")
        .Field("StatusId", &SEAAddAttackData::StatusId)
        .Field("SkillId", &SEAAddAttackData::SkillId);
    Add<SEAAttackCrit, ActionNode>(types, "SEAAttackCrit");
    Add<SEAAttackExtraDamageFactor, ActionNode>(types, "SEAAttackExtraDamageFactor")
        .Field("value", &SEAAttackExtraDamageFactor::value);
    Add<SEAAttackExtraDamagePre, ActionNode>(types, "SEAAttackExtraDamagePre")
        .Field("value", &SEAAttackExtraDamagePre::value);
    Add<SEAMaxHpExtraDamagePre, ActionNode>(types, "SEAMaxHpExtraDamagePre")
        .Field("HpValue", &SEAMaxHpExtraDamagePre::HpValue)
        .Field("value", &SEAMaxHpExtraDamagePre::value);
    Add<SEABaseAttackNum, ActionNode>(types, "SEABaseAttackNum")
        .Field("OperationType", &SEABaseAttackNum::OperationType)
        .Field("Num", &SEABaseAttackNum::Num);
    Add<SEAChangeRebound, ActionNode>(types, "SEAChangeRebound").Field("Num", &SEAChangeRebound::Num);
    Add<SEAChangeSp, ActionNode>(types, "SEAChangeSp")
        .Field("OperationType", &SEAChangeSp::OperationType)
        .Field("Num", &SEAChangeSp::Num);
    Add<SEASkillCrit, ActionNode>(types, "SEASkillCrit");
    Add<SEAUseSkill, ActionNode>(types, "SEAUseSkill")
        .Field("StatusId", &SEAUseSkill::StatusId)
        .Field("SkillId", &SEAUseSkill::SkillId);

    Add<SEAAddBuff, ActionNode>(types, "SEAAddBuff")
        .Field("BuffID", &SEAAddBuff::BuffID)
        .Field("Buff1", &SEAAddBuff::Buff1)
        .Field("Buff2", &SEAAddBuff::Buff2)
        .Field("Buff3", &SEAAddBuff::Buff3)
        .Field("Num", &SEAAddBuff::Num)
        .Field("IsRandom", &SEAAddBuff::IsRandom)
        .Field("RandomType", &SEAAddBuff::RandomType)
        .Field("Probability", &SEAAddBuff::Probability);
    Add<SEADetonateBuff, ActionNode>(types, "SEADetonateBuff").Field("BuffId", &SEADetonateBuff::BuffId);
    Add<SEARemoveBuff, ActionNode>(types, "SEARemoveBuff")
        .Field("GetBuffType", &SEARemoveBuff::GetBuffType)
        .Field("BuffID", &SEARemoveBuff::BuffID)
        .Field("GroupId", &SEARemoveBuff::GroupId)
        .Field("ClassifyId", &SEARemoveBuff::ClassifyId)
        .Field("FunctionType", &SEARemoveBuff::FunctionType)
        .Field("BuffType", &SEARemoveBuff::BuffType)
        .Field("BuffFromActorIsOwner", &SEARemoveBuff::BuffFromActorIsOwner);
    Add<SEAMultiRemoveBuff, ActionNode>(types, "SEAMultiRemoveBuff")
        .Field("BuffID", &SEAMultiRemoveBuff::BuffID)
        .Field("GroupId", &SEAMultiRemoveBuff::GroupId)
        .Field("ClassifyId", &SEAMultiRemoveBuff::ClassifyId)
        .Field("Normal", &SEAMultiRemoveBuff::Normal)
        .Field("Buff", &SEAMultiRemoveBuff::Buff)
        .Field("DeBuff", &SEAMultiRemoveBuff::DeBuff)
        .Field("ControlBuff", &SEAMultiRemoveBuff::ControlBuff)
        .Field("MaxNum", &SEAMultiRemoveBuff::MaxNum);
    Add<SEARemoveBuffLayer, ActionNode>(types, "SEARemoveBuffLayer")
        .Field("BuffId", &SEARemoveBuffLayer::BuffId)
        .Field("LayerNum", &SEARemoveBuffLayer::LayerNum);

    Add<SECHasBuff, ConditionNode>(types, "SECHasBuff")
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
    Add<SECHitActor, ConditionNode>(types, "SECHitActor")
        .Field("SelectEnemy", &SECHitActor::SelectEnemy)
        .Field("SelectTeammate", &SECHitActor::SelectTeammate)
        .Field("SelectSelf", &SECHitActor::SelectSelf);
    Add<SECTriggerSkillDamageType, ConditionNode>(types, "SECTriggerSkillDamageType")
        .Field("ThisType", &SECTriggerSkillDamageType::ThisType);
    Add<SECActorAttribute, ConditionNode>(types, "SECActorAttribute")
        .Field("SelectTarget", &SECActorAttribute::SelectTarget)
        .Field("AttriOption", &SECActorAttribute::AttriOption)
        .Field("ComparisonType", &SECActorAttribute::ComparisonType)
        .Field("CompareSelf", &SECActorAttribute::CompareSelf)
        .Field("CompareBeHit", &SECActorAttribute::CompareBeHit)
        .Field("CompareAttacker", &SECActorAttribute::CompareAttacker)
        .Field("Value", &SECActorAttribute::Value);
    Add<SECAtkActorGroup, ConditionNode>(types, "SECAtkActorGroup")
        .Field("SelectEnemy", &SECAtkActorGroup::SelectEnemy)
        .Field("SelectTeammate", &SECAtkActorGroup::SelectTeammate)
        .Field("SelectSelf", &SECAtkActorGroup::SelectSelf);
    Add<SECAttackIsCrit, ConditionNode>(types, "SECAttackIsCrit");
    Add<SECDieActorCamp, ConditionNode>(types, "SECDieActorCamp").Field("CampType", &SECDieActorCamp::CampType);
    Add<SECTriggerSkillAttackType, ConditionNode>(types, "SECTriggerSkillAttackType")
        .Field("Damage", &SECTriggerSkillAttackType::Damage)
        .Field("Heal", &SECTriggerSkillAttackType::Heal)
        .Field("State", &SECTriggerSkillAttackType::State)
        .Field("TrueDamage", &SECTriggerSkillAttackType::TrueDamage);
    Add<SECTriggerSkillType, ConditionNode>(types, "SECTriggerSkillType")
        .Field("SkillType", &SECTriggerSkillType::SkillType);
    Add<SECTriggerSkillTypeOr, ConditionNode>(types, "SECTriggerSkillTypeOr")
        .Field("IsNone", &SECTriggerSkillTypeOr::IsNone)
        .Field("IsAttack", &SECTriggerSkillTypeOr::IsAttack)
        .Field("IsActiveSkill", &SECTriggerSkillTypeOr::IsActiveSkill)
        .Field("IsPassiveSkill", &SECTriggerSkillTypeOr::IsPassiveSkill);
}
