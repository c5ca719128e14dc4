#include "behaviour_tree/map_event/register_types.h"

#include "behaviour_tree/map_event/map_event_nodes.h"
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

void RegisterMapEventNodeTypes(Engine::TypeRegistry& types)
{
    Add<MEAEngGame, ActionNode>(types, "MEAEngGame")
        .Field("endGameType", &MEAEngGame::endGameType)
        .Field("waitTime", &MEAEngGame::waitTime);
    Add<MEASelectTarget, ActionNode>(types, "MEASelectTarget")
        .Field("targetType", &MEASelectTarget::targetType)
        .Field("actorType", &MEASelectTarget::actorType)
        .Field("groupId", &MEASelectTarget::groupId)
        .Field("TargetIDStr", &MEASelectTarget::TargetIDStr)
        .Field("TargetIDList", &MEASelectTarget::TargetIDList)
        .Field("ListActorVariable", &MEASelectTarget::ListActorVariable);
    Add<MEASetEventPoint, ActionNode>(types, "MEASetEventPoint")
        .Field("EventPointID", &MEASetEventPoint::EventPointID)
        .Field("Value", &MEASetEventPoint::Value);
    Add<MEAVisibleOrValid, ActionNode>(types, "MEAVisibleOrValid")
        .Field("opeType", &MEAVisibleOrValid::opeType)
        .Field("idType", &MEAVisibleOrValid::idType)
        .Field("value", &MEAVisibleOrValid::value)
        .Field("visible", &MEAVisibleOrValid::visible)
        .Field("valid", &MEAVisibleOrValid::valid);
    Add<MECActorAction, ConditionNode>(types, "MECActorAction")
        .Field("TargetId", &MECActorAction::TargetId)
        .Field("EventPointID", &MECActorAction::EventPointID);
    Add<MECEventPoint, ConditionNode>(types, "MECEventPoint")
        .Field("EventPointID", &MECEventPoint::EventPointID)
        .Field("CompareType", &MECEventPoint::CompareType)
        .Field("Value", &MECEventPoint::Value);
}
