/*
 * Carries out the map-tree leaves that end a stage, collect actors, set event points, switch
 * actors or trees on and off, and test actions and points. A run fetches the stage manager through
 * RunningStage, passes its parts to a helper where something must be picked or compared, and keeps
 * the outcome, endRes or reverseEndRes, in mExcuteResult. Event points link nodes to each other:
 * MEASetEventPoint writes them to the map logic agent, and MECEventPoint asks the same agent for
 * them.
 */
#include "behaviour_tree/map_event/map_event_nodes.h"

#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "battle/combat/battle_target_system.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "map/map_logic_agent.h"
#include "map/map_room_data.h"
#include "net/client_send_message.h"
#include "timeline/stage_drama.h"

#include <algorithm>

namespace QuillBehaviorTree {

namespace {

// The pointer is borrowed and may be null, so callers test it before use and fetch it again on
// each run.
StageManager* RunningStage()
{
    return Global::GlobalStageManager().get();
}

} // namespace

// --- MEAEngGame ---

std::uint32_t MEAEngGame::ObjectiveMask(BattleTargetSystem* objectives)
{
    return objectives != nullptr ? objectives->GetCompleteMask() : 0u;
}

ActionResult MEAEngGame::Excute(float /*deltaTime*/, TreeContext /*owner*/)
{
    // The first run latches its result, so a tree that runs this node again does not upload a
    // second outcome.
    if (mIsRuned) {
        return mExcuteResult;
    }
    StageManager* stage = RunningStage();
    // TODO(StageManager.SetOverUIWaitTime): stage->SetOverUIWaitTime(waitTime) keeps the smaller of waitTime and
    // the stage's longest end wait (10000 ms), counted from the battle timer's current time.
    const std::uint32_t mask = ObjectiveMask(stage != nullptr ? stage->GetBattleTargetSystem() : nullptr);
    // Without a stage or objectives the mask is 0 and the result is still sent. With objectives 0
    // and 2 complete it is 1 + 4 = 5, and Victory goes out as 1.
    CClientSendMessage::SendBattleResult(static_cast<std::int32_t>(endGameType), static_cast<std::int32_t>(mask));
    mIsRuned = true;
    mExcuteResult = endRes;
    return endRes;
}

// --- MEASelectTarget ---

ActorList MEASelectTarget::Collect(const StageBase* story, BaseActor* control) const
{
    ActorList found;
    switch (targetType) {
    case MESelectTargetType::MySelf:
        // The entry counts even when there is no controlled actor.
        found.push_back(control);
        break;
    case MESelectTargetType::MutiID:
        if (story == nullptr) {
            break;
        }
        // The search ends at the first actor, in stage order, whose map id is listed, so this kind
        // yields one entry at most. With TargetIDList {7, 9} and actors 9 then 7, it picks 9.
        for (BaseActor* actor : story->GetAllObjects()) {
            const auto& map = actor->MapData();
            if (map != nullptr &&
                std::find(TargetIDList.begin(), TargetIDList.end(), map->XMLID()) != TargetIDList.end()) {
                found.push_back(dynamic_cast<BattleActor*>(actor));
                break;
            }
        }
        break;
    case MESelectTargetType::GroupID:
        if (story == nullptr) {
            break;
        }
        for (BaseActor* actor : story->GetAllObjects()) {
            const auto& map = actor->MapData();
            if (map == nullptr || map->GroupID() != groupId) {
                continue;
            }
            // Heroes are taken dead or alive, monsters only while they are not dead. An actorType
            // other than Hero selects monsters.
            const bool take = actorType == SelectTargetType::Hero
                                  ? actor->ActorType == EActorType::Hero
                                  : actor->ActorType == EActorType::Monster && !actor->IsDie();
            if (take) {
                // The cast gives null for an object that is no BattleActor, and that null still
                // counts as an entry.
                found.push_back(dynamic_cast<BattleActor*>(actor));
            }
        }
        break;
    }
    return found;
}

ActionResult MEASelectTarget::Excute(float /*deltaTime*/, TreeContext /*owner*/)
{
    StageManager* stage = RunningStage();
    const ActorList found = Collect(stage != nullptr ? stage->GetStageDrama() : nullptr,
                                    stage != nullptr ? stage->ControlActor() : nullptr);
    // Entries are counted, not usable actors: MySelf without a controlled actor stores a list of
    // one null and ends with endRes. When nothing is found, the variable keeps its former list.
    if (found.empty()) {
        mExcuteResult = reverseEndRes;
        return mExcuteResult;
    }
    ListActorVariable.SetValue(found, mOwner);
    mExcuteResult = endRes;
    return mExcuteResult;
}

// --- MEASetEventPoint ---

ActionResult MEASetEventPoint::Excute(float /*deltaTime*/, TreeContext /*owner*/)
{
    StageManager* stage = RunningStage();
    // Without an agent the value is dropped, yet the node still ends with endRes.
    if (MapLogicAgent* agent = stage != nullptr ? stage->GetMapLogicAgent() : nullptr) {
        agent->SetMapEventPoint(EventPointID, Value);
    }
    mExcuteResult = endRes;
    return endRes;
}

// --- MEAVisibleOrValid ---

bool MEAVisibleOrValid::Apply(const StageBase* stage, BaseActor* control, MapLogicAgent* agent) const
{
    // Only MapEvent without an agent counts as a failure. A missing stage, no controlled actor or
    // an unknown tree id changes nothing and still returns true.
    switch (opeType) {
    case MapEleType::Actor:
        if (stage != nullptr) {
            for (BattleActor* actor : stage->GetActorByMapId(idType, value)) {
                actor->SetIsValid(valid);
                actor->SetIsVisible(visible);
            }
        }
        return true;
    case MapEleType::ControlActor:
        if (control != nullptr) {
            control->SetIsValid(valid);
            control->SetIsVisible(visible);
        }
        return true;
    case MapEleType::MapEvent:
        if (agent == nullptr) {
            return false;
        }
        if (MapBehaviourTree* tree = agent->GetMapBehaviourTree(value)) {
            // A tree takes only `valid`; `visible` has no effect on it.
            tree->IsEnable = valid;
        }
        return true;
    }
    return true;
}

ActionResult MEAVisibleOrValid::Excute(float /*deltaTime*/, TreeContext /*owner*/)
{
    StageManager* stage = RunningStage();
    // The null test must stay first, because the arguments of Apply dereference the stage.
    if (stage == nullptr || !Apply(stage->CurrentStage(), stage->ControlActor(), stage->GetMapLogicAgent())) {
        Debug::LogError("StageDram == null");
        mExcuteResult = reverseEndRes;
        return mExcuteResult;
    }
    mExcuteResult = endRes;
    return endRes;
}

// --- MECActorAction ---

bool MECActorAction::Holds(const StageBase* stage) const
{
    if (stage == nullptr) {
        return false;
    }
    const std::vector<BattleActor*> actors = stage->GetActorByMapId(MEAEleIdType::Id, TargetId);
    if (actors.empty()) {
        return false;
    }
    // When several actors share the id, only the first is asked. The emptiness test above has to
    // precede front(), which is undefined on an empty vector.
    const std::shared_ptr<StateAgent> state = actors.front()->AgentState;
    if (state == nullptr || state->CurAction() == nullptr) {
        return false;
    }
    return state->CurAction()->id == EventPointID;
}

ActionResult MECActorAction::Excute(float /*deltaTime*/, TreeContext /*owner*/)
{
    StageManager* stage = RunningStage();
    mExcuteResult = Holds(stage != nullptr ? stage->CurrentStage() : nullptr) ? endRes : reverseEndRes;
    return mExcuteResult;
}

// --- MECEventPoint ---

bool MECEventPoint::Holds(std::int32_t pointValue) const
{
    switch (CompareType) {
    case ComparisonType::GT:
        return pointValue > Value;
    case ComparisonType::LT:
        return pointValue < Value;
    case ComparisonType::EQ:
        return pointValue == Value;
    case ComparisonType::GTOEQ:
        return pointValue >= Value;
    case ComparisonType::LTOEQ:
        return pointValue <= Value;
    case ComparisonType::Multiple:
        // Testing Value first keeps the remainder from dividing by zero. With Value 3 the points
        // 0, 3 and 6 hold and 4 does not; a point of 0 is a multiple of every allowed Value.
        return Value >= 1 && pointValue % Value == 0;
    }
    return false;
}

ActionResult MECEventPoint::Excute(float /*deltaTime*/, TreeContext /*owner*/)
{
    StageManager* stage = RunningStage();
    const MapLogicAgent* agent = stage != nullptr ? stage->GetMapLogicAgent() : nullptr;
    // A missing agent reads as point 0, so a condition such as LT with Value 1 holds even without
    // a stage.
    const std::int32_t point = agent != nullptr ? agent->GetMapEventPoint(EventPointID) : 0;
    mExcuteResult = Holds(point) ? endRes : reverseEndRes;
    return mExcuteResult;
}

} // namespace QuillBehaviorTree
