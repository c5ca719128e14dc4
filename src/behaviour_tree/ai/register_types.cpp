/*
 * Enters each AI node class of ai_nodes.h into the type registry, with its base class, its name
 * and the public fields a tree may set. Run state such as timers, cached actors and results is
 * left out, and so are inherited members such as `endRes`. A new node or setting needs an entry
 * here before a tree file can use it.
 */
#include "behaviour_tree/ai/register_types.h"

#include "behaviour_tree/ai/ai_nodes.h"
#include "behaviour_tree/register_node.h"
#include "engine/base/type_registry.h"

#include <string>

using namespace QuillBehaviorTree;

void RegisterAINodeTypes(Engine::TypeRegistry& types)
{
    // Each string repeats the C++ name letter by letter. It is plain text to the compiler, so
    // renaming a member without its string, or the other way round, still builds.
    AddTreeNode<AIActionControlActor, ActionNode>(types, "AIActionControlActor")
        .Field("idType", &AIActionControlActor::idType)
        .Field("value", &AIActionControlActor::value)
        .Field("StatusId", &AIActionControlActor::StatusId)
        .Field("SkillId", &AIActionControlActor::SkillId);
    // The spelling RotateLefeStatusId is part of the name that tree files use; correcting it here
    // would cut off files written with it.
    AddTreeNode<AIActionRotation, ActionNode>(types, "AIActionRotation")
        .Field("rotateSpeed", &AIActionRotation::rotateSpeed)
        .Field("rotateType", &AIActionRotation::rotateType)
        .Field("duration", &AIActionRotation::duration)
        .Field("interval", &AIActionRotation::interval)
        .Field("RotateLefeStatusId", &AIActionRotation::RotateLefeStatusId)
        .Field("RotateRightStatusId", &AIActionRotation::RotateRightStatusId);
    // The class has no settings, so its name is all there is to register.
    AddTreeNode<AIActionSetTurnEnd, ActionNode>(types, "AIActionSetTurnEnd");
    // `statusId` and `skillId` start in lower case here, but in upper case for
    // AIActionControlActor and AIActionUseBaseAttack. They are different strings, so keep each as
    // it stands.
    AddTreeNode<AIActionSkill, ActionNode>(types, "AIActionSkill")
        .Field("statusId", &AIActionSkill::statusId)
        .Field("skillId", &AIActionSkill::skillId)
        .Field("lockAttack", &AIActionSkill::lockAttack);
    AddTreeNode<AIActionSuicide, ActionNode>(types, "AIActionSuicide")
        .Field("isChangeStatus", &AIActionSuicide::isChangeStatus);
    AddTreeNode<AIActionUseActiveSkill, ActionNode>(types, "AIActionUseActiveSkill");
    AddTreeNode<AIActionUseBaseAttack, ActionNode>(types, "AIActionUseBaseAttack")
        .Field("StatusId", &AIActionUseBaseAttack::StatusId)
        .Field("SkillId", &AIActionUseBaseAttack::SkillId);
    AddTreeNode<AIAExcuteAttackList, ActionNode>(types, "AIAExcuteAttackList");

    // `AttriOption` here is the member of the class, not the enum of the same name.
    AddTreeNode<AIConActorAttribute, ConditionNode>(types, "AIConActorAttribute")
        .Field("selectTarget", &AIConActorAttribute::selectTarget)
        .Field("AttriOption", &AIConActorAttribute::AttriOption)
        .Field("comparisonType", &AIConActorAttribute::comparisonType)
        .Field("value", &AIConActorAttribute::value);
    AddTreeNode<AIConBuff, ConditionNode>(types, "AIConBuff")
        .Field("selectTarget", &AIConBuff::selectTarget)
        .Field("comparisonType", &AIConBuff::comparisonType)
        .Field("value", &AIConBuff::value)
        .Field("buffID", &AIConBuff::buffID);
    // Despite its prefix, mChargeSkillStatus is a setting, the state to compare with, and not run
    // state.
    AddTreeNode<AIConCheckChargeSkill, ConditionNode>(types, "AIConCheckChargeSkill")
        .Field("skillId", &AIConCheckChargeSkill::skillId)
        .Field("mChargeSkillStatus", &AIConCheckChargeSkill::mChargeSkillStatus);
    AddTreeNode<AIConCheckSkill, ConditionNode>(types, "AIConCheckSkill")
        .Field("skillId", &AIConCheckSkill::skillId)
        .Field("CheckCD", &AIConCheckSkill::CheckCD)
        .Field("EnergyIsEnough", &AIConCheckSkill::EnergyIsEnough)
        .Field("IsBan", &AIConCheckSkill::IsBan);
    AddTreeNode<AIConIsTargetTurn, ConditionNode>(types, "AIConIsTargetTurn")
        .Field("TargetTurn", &AIConIsTargetTurn::TargetTurn);
    // There is no `isTaunt` as in AIConSelectTarget, because this node does not look at taunts.
    AddTreeNode<AIConSelectActiveSkillTarget, ConditionNode>(types, "AIConSelectActiveSkillTarget")
        .Field("selectAITargetType", &AIConSelectActiveSkillTarget::selectAITargetType)
        .Field("selectCampType", &AIConSelectActiveSkillTarget::selectCampType)
        .Field("excludeSelf", &AIConSelectActiveSkillTarget::excludeSelf);
    AddTreeNode<AIConSelectTarget, ConditionNode>(types, "AIConSelectTarget")
        .Field("selectAITargetType", &AIConSelectTarget::selectAITargetType)
        .Field("selectCampType", &AIConSelectTarget::selectCampType)
        .Field("isTaunt", &AIConSelectTarget::isTaunt)
        .Field("excludeSelf", &AIConSelectTarget::excludeSelf);
    // The same pair of fields as in AIActionControlActor; both nodes search with it through
    // FirstByMapId.
    AddTreeNode<AIConSelectTargetById, ConditionNode>(types, "AIConSelectTargetById")
        .Field("idType", &AIConSelectTargetById::idType)
        .Field("value", &AIConSelectTargetById::value);
}
