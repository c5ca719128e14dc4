#include "behaviour_tree/ai/register_types.h"

#include "behaviour_tree/ai/ai_nodes.h"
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

void RegisterAINodeTypes(Engine::TypeRegistry& types)
{
    Add<AIActionControlActor, ActionNode>(types, "AIActionControlActor")
        .Field("idType", &AIActionControlActor::idType)
        .Field("value", &AIActionControlActor::value)
        .Field("StatusId", &AIActionControlActor::StatusId)
        .Field("SkillId", &AIActionControlActor::SkillId);
    Add<AIActionRotation, ActionNode>(types, "AIActionRotation")
        .Field("rotateSpeed", &AIActionRotation::rotateSpeed)
        .Field("rotateType", &AIActionRotation::rotateType)
        .Field("duration", &AIActionRotation::duration)
        .Field("interval", &AIActionRotation::interval)
        .Field("RotateLefeStatusId", &AIActionRotation::RotateLefeStatusId)
        .Field("RotateRightStatusId", &AIActionRotation::RotateRightStatusId);
    Add<AIActionSetTurnEnd, ActionNode>(types, "AIActionSetTurnEnd");
    Add<AIActionSkill, ActionNode>(types, "AIActionSkill")
        .Field("statusId", &AIActionSkill::statusId)
        .Field("skillId", &AIActionSkill::skillId)
        .Field("lockAttack", &AIActionSkill::lockAttack);
    Add<AIActionSuicide, ActionNode>(types, "AIActionSuicide")
        .Field("isChangeStatus", &AIActionSuicide::isChangeStatus);
    Add<AIActionUseActiveSkill, ActionNode>(types, "AIActionUseActiveSkill");
    Add<AIActionUseBaseAttack, ActionNode>(types, "AIActionUseBaseAttack")
        .Field("StatusId", &AIActionUseBaseAttack::StatusId)
        .Field("SkillId", &AIActionUseBaseAttack::SkillId);
    Add<AIAExcuteAttackList, ActionNode>(types, "AIAExcuteAttackList");

    Add<AIConActorAttribute, ConditionNode>(types, "AIConActorAttribute")
        .Field("selectTarget", &AIConActorAttribute::selectTarget)
        .Field("AttriOption", &AIConActorAttribute::AttriOption)
        .Field("comparisonType", &AIConActorAttribute::comparisonType)
        .Field("value", &AIConActorAttribute::value);
    Add<AIConBuff, ConditionNode>(types, "AIConBuff")
        .Field("selectTarget", &AIConBuff::selectTarget)
        .Field("comparisonType", &AIConBuff::comparisonType)
        .Field("value", &AIConBuff::value)
        .Field("buffID", &AIConBuff::buffID);
    Add<AIConCheckChargeSkill, ConditionNode>(types, "AIConCheckChargeSkill")
        .Field("skillId", &AIConCheckChargeSkill::skillId)
        .Field("mChargeSkillStatus", &AIConCheckChargeSkill::mChargeSkillStatus);
    Add<AIConCheckSkill, ConditionNode>(types, "AIConCheckSkill")
        .Field("skillId", &AIConCheckSkill::skillId)
        .Field("CheckCD", &AIConCheckSkill::CheckCD)
        .Field("EnergyIsEnough", &AIConCheckSkill::EnergyIsEnough)
        .Field("IsBan", &AIConCheckSkill::IsBan);
    Add<AIConIsTargetTurn, ConditionNode>(types, "AIConIsTargetTurn")
        .Field("TargetTurn", &AIConIsTargetTurn::TargetTurn);
    Add<AIConSelectActiveSkillTarget, ConditionNode>(types, "AIConSelectActiveSkillTarget")
        .Field("selectAITargetType", &AIConSelectActiveSkillTarget::selectAITargetType)
        .Field("selectCampType", &AIConSelectActiveSkillTarget::selectCampType)
        .Field("excludeSelf", &AIConSelectActiveSkillTarget::excludeSelf);
    Add<AIConSelectTarget, ConditionNode>(types, "AIConSelectTarget")
        .Field("selectAITargetType", &AIConSelectTarget::selectAITargetType)
        .Field("selectCampType", &AIConSelectTarget::selectCampType)
        .Field("isTaunt", &AIConSelectTarget::isTaunt)
        .Field("excludeSelf", &AIConSelectTarget::excludeSelf);
    Add<AIConSelectTargetById, ConditionNode>(types, "AIConSelectTargetById")
        .Field("idType", &AIConSelectTargetById::idType)
        .Field("value", &AIConSelectTargetById::value);
}
