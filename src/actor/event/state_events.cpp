/*
 * Applies the action events that change an actor's state or the running stage. Each Load calls
 * BaseEvent::Load first and then reads the event's own attributes into fields, which Execute uses
 * later without touching the XML. Actor events work through the owner's agents or its data, while
 * stage events go through the global stage manager. No Execute here uses the skill argument.
 */
#include "actor/event/state_events.h"

#include "actor/action/state_agent.h"
#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/base_actor.h"
#include "actor/motion/rotate_agent.h"
#include "assets/asset_manager.h"
#include "battle/combat/buff.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "data/tables/rows/combat_tables.h"
#include "map/path_move_agent.h"

// --- SetActorAttributeEvent ---

void SetActorAttributeEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    attributeState = EventAttributes::Int(element, "attributeState");
}

bool SetActorAttributeEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    if (owner == nullptr) {
        return true;
    }
    // The state agent and the path-move agent get the same two permissions. Either may be absent
    // without keeping the other from being set.
    if (const std::shared_ptr<StateAgent> state = owner->AgentState) {
        state->SetIsCanMove(IsCanMove());
        state->SetIsCanRotate(IsCanRotate());
    }
    if (const std::shared_ptr<PathMoveAgent> pathMove = owner->AgentPathMove) {
        pathMove->SetCanMove(IsCanMove());
        pathMove->SetCanRotate(IsCanRotate());
    }
    // Forbidding rotation also stops the rotate agent; allowing it again restarts nothing here.
    if (!IsCanRotate() && owner->AgentRotate) {
        owner->AgentRotate->Stop();
    }
    return true;
}

// --- SetBuffEvent ---

void SetBuffEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    mType = EventAttributes::Int(element, "mType");
    buff_id = EventAttributes::Int(element, "buff_id");
    buff_num = EventAttributes::Int(element, "buff_num");
}

bool SetBuffEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    // A dynamic_cast of a null owner gives null, so this one test rejects a missing owner, an
    // actor that is not a BattleActor, and a battle actor without a buff agent.
    auto* const actor = dynamic_cast<BattleActor*>(owner);
    if (actor == nullptr || !actor->AgentBuff) {
        return false;
    }
    // There is no default: an mType outside the four kinds changes nothing and still returns true.
    // RemoveBuff and Detonate ignore buff_num.
    switch (static_cast<eSetBuffType>(mType)) {
    case eSetBuffType::AddBuff:
        // With buff_num 3 this makes three AddBuff calls, each passing 1; 0 or a negative number
        // makes none.
        for (std::int32_t i = 0; i < buff_num; ++i) {
            actor->AgentBuff->AddBuff(buff_id, actor, nullptr, 1);
        }
        break;
    case eSetBuffType::RemoveLayer:
        // Looked up once for all layers. The local shared_ptr keeps the buff object alive through
        // the loop, even if the agent drops its own reference partway.
        if (const std::shared_ptr<BaseBuff> buff = actor->AgentBuff->GetBuffByID(buff_id)) {
            for (std::int32_t i = 0; i < buff_num; ++i) {
                buff->RemoveLayer(1);
            }
        }
        break;
    case eSetBuffType::RemoveBuff:
        actor->AgentBuff->RemoveBuffByID(buff_id);
        break;
    case eSetBuffType::Detonate:
        if (const std::shared_ptr<BaseBuff> buff = actor->AgentBuff->GetBuffByID(buff_id)) {
            buff->Detonate();
        }
        break;
    }
    return true;
}

// --- SummonEvent ---

void SummonEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    MonsterId = EventAttributes::Int(element, "MonsterId");
    StatusId = EventAttributes::Int(element, "StatusId");
    StandPointId = EventAttributes::Int(element, "StandPointId");
}

bool SummonEvent::Execute(BaseActor* /*owner*/, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    if (!stage || stage->CurrentStage() == nullptr) {
        return false;
    }
    // The turn-based stage must also be the current one, so nothing is summoned while another
    // stage runs.
    StageTurnBased* battle = stage->TurnBased();
    if (battle == nullptr || stage->CurrentStage() != battle) {
        return false;
    }
    const std::shared_ptr<BaseActor> monster =
        ActorFactory::Instance().CreateBattleMonster(MonsterId, StandPointId, true);
    if (!monster) {
        return false;
    }
    // The monster is handed to the battle before its status changes, so the order matters to
    // whatever the status start expects of the battle.
    battle->AddBattleMonster(monster);
    // A StatusId of 0 or less leaves the monster in the status it was created with. A missing
    // state agent skips the change too, and the summon still returns true.
    if (StatusId > 0 && monster->AgentState) {
        monster->AgentState->ChangeActionStatus(StatusId, -1, true, true, false);
    }
    return true;
}

// --- CustomVarEvent ---

void CustomVarEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    // An event without the child reads every attribute through an absent element: logged, and all 0.
    const pugi::xml_node variable = element.child("variable");
    customType = EventAttributes::Int(variable, "customType");
    variableId = static_cast<ActionCommon::eVariable>(EventAttributes::Int(variable, "variableId"));
    value = EventAttributes::Int(variable, "data");
}

bool CustomVarEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    if (owner == nullptr) {
        return false;
    }
    const auto index = static_cast<std::int32_t>(variableId);
    switch (static_cast<eCustomVariableType>(customType)) {
    case eCustomVariableType::add:
        if (const std::shared_ptr<StateAgent> state = owner->AgentState) {
            // Reads, adds and writes back: with 5 stored and a value of -2 the variable becomes 3.
            // Without a state agent nothing is written, yet the event returns true.
            state->SetCustomVar(index, state->GetCustomVar(index) + value);
        }
        break;
    case eCustomVariableType::set:
        if (const std::shared_ptr<StateAgent> state = owner->AgentState) {
            state->SetCustomVar(index, value);
        }
        break;
    default:
        Debug::LogError("DoCustomVarEvent() ERROR, 不知道的变量设置类型，type = " + std::to_string(customType));
        break;
    }
    return true;
}

// --- ChangeAnimationGroupEvent, RevertActionEvent ---

void ChangeAnimationGroupEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    actionModelKey = EventAttributes::Int(element, "actionModelKey");
    ModelId = EventAttributes::Int(element, "ModelId");
    statusId = EventAttributes::Int(element, "statusId");
}

bool ChangeAnimationGroupEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    if (owner == nullptr) {
        return false;
    }
    // The action data and the model change independently: a key of 0 or less skips the first, a
    // ModelId below 1 skips the second, and an event with neither just returns true. statusId
    // matters only together with a key.
    if (actionModelKey > 0) {
        const std::shared_ptr<CSVActionModel> row = CSVActionModel::GetActionModel(actionModelKey);
        if (!row) {
            Debug::LogError("actionModelKey 不存在！检查action_model表");
            return false;
        }
        if (const std::shared_ptr<StateAgent> state = owner->AgentState) {
            state->InitActionRoleData(row->RoleId(), row->GroupId(), statusId);
        }
    }
    if (ModelId >= 1) {
        const Engine::Handle<Engine::Node> model =
            Hearth::AssetManager::AssetManager::Instance().LoadAssetAndInstantiate(ModelId, true);
        // Tested before SetModelSceneNode, so the owner keeps its present model when the load
        // fails.
        if (!model) {
            Debug::LogError("_model_obj 不存在！ModelId =" + std::to_string(ModelId));
            return false;
        }
        owner->SetModelSceneNode(model);
    }
    return true;
}

void RevertActionEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    statusId = EventAttributes::Int(element, "statusId");
    isResetSpeed = EventAttributes::Flag1(element, "isResetSpeed");
}

bool RevertActionEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    // A missing owner or state agent is no failure here: the event does nothing and returns true.
    if (owner != nullptr && owner->AgentState) {
        owner->AgentState->RevertAction(statusId);
    }
    return true;
}

// --- stage switches ---

void PlayerInputSwitchEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    isOpen = EventAttributes::Flag(element, "isOpen");
}

bool PlayerInputSwitchEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    if (owner == nullptr || !stage) {
        return false;
    }
    // The event says whether input is open and the stage whether it is locked, hence the negation:
    // isOpen true passes false. The owner is only tested for presence.
    stage->SetIsLockKeyCatch(!isOpen);
    return true;
}

void SetActorAISearchEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    isEnable = EventAttributes::Flag(element, "isEnable");
}

bool SetActorAISearchEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    if (owner == nullptr || !owner->Data) {
        return false;
    }
    owner->Data->SetIsAiCanSearch(isEnable);
    return true;
}

void SetBattleTimeScaleEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    scaleTime = EventAttributes::Int(element, "scaleTime");
    timeScale = EventAttributes::Int(element, "timeScale");
}

bool SetBattleTimeScaleEvent::Execute(BaseActor* /*owner*/, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    // Acts on the stage manager alone, so no owner is needed; without a manager nothing changes
    // and the result is still true.
    if (const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager()) {
        stage->SetTimeScale(scaleTime, timeScale);
    }
    return true;
}

void DieDestroyEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    DelayTime = EventAttributes::Int(element, "DelayTime");
}

bool DieDestroyEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    // Only the current stage is asked to remove the actor. With no manager or no current stage the
    // event does nothing and returns true.
    if (stage && stage->CurrentStage() != nullptr) {
        stage->CurrentStage()->RemoveActor(owner);
    }
    return true;
}

void RoleStealthEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    isActorStealth = EventAttributes::Flag1(element, "isActorStealth");
    stealthTime = EventAttributes::Int(element, "stealthTime");
    isUnitStealth = EventAttributes::Flag1(element, "isUnitStealth");
}

bool RoleStealthEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    if (owner == nullptr) {
        return false;
    }
    // The second argument is the reverse of isUnitStealth, so true in the event passes false; the
    // other two go through as loaded.
    owner->SetActorStealthStatus(isActorStealth, !isUnitStealth, stealthTime);
    return true;
}
