/*
 * Makes the map-event actions and conditions known to the type registry, so that tree data can
 * name a class and fill its members. AddTreeNode joins the namespace to the short name, as in
 * QuillBehaviorTree.MEAEngGame, and each Field call ties a name to a member pointer. Run-time
 * state, such as the latch in MEAEngGame, is not described. RegisterBehaviourTreeTypes calls this
 * after adding ActionNode and ConditionNode, the bases named here.
 */
#include "behaviour_tree/map_event/register_types.h"

#include "behaviour_tree/map_event/map_event_nodes.h"
#include "behaviour_tree/register_node.h"
#include "engine/base/type_registry.h"

#include <string>

using namespace QuillBehaviorTree;

void RegisterMapEventNodeTypes(Engine::TypeRegistry& types)
{
    AddTreeNode<MEAEngGame, ActionNode>(types, "MEAEngGame")
        .Field("endGameType", &MEAEngGame::endGameType)
        .Field("waitTime", &MEAEngGame::waitTime);
    AddTreeNode<MEASelectTarget, ActionNode>(types, "MEASelectTarget")
        .Field("targetType", &MEASelectTarget::targetType)
        .Field("actorType", &MEASelectTarget::actorType)
        .Field("groupId", &MEASelectTarget::groupId)
        .Field("TargetIDStr", &MEASelectTarget::TargetIDStr)
        .Field("TargetIDList", &MEASelectTarget::TargetIDList)
        .Field("ListActorVariable", &MEASelectTarget::ListActorVariable);
    AddTreeNode<MEASetEventPoint, ActionNode>(types, "MEASetEventPoint")
        .Field("EventPointID", &MEASetEventPoint::EventPointID)
        .Field("Value", &MEASetEventPoint::Value);
    AddTreeNode<MEAVisibleOrValid, ActionNode>(types, "MEAVisibleOrValid")
        .Field("opeType", &MEAVisibleOrValid::opeType)
        .Field("idType", &MEAVisibleOrValid::idType)
        .Field("value", &MEAVisibleOrValid::value)
        .Field("visible", &MEAVisibleOrValid::visible)
        .Field("valid", &MEAVisibleOrValid::valid);
    // Here EventPointID is matched against the id of the actor's current action, not against a map
    // event point as in MECEventPoint.
    AddTreeNode<MECActorAction, ConditionNode>(types, "MECActorAction")
        .Field("TargetId", &MECActorAction::TargetId)
        .Field("EventPointID", &MECActorAction::EventPointID);
    AddTreeNode<MECEventPoint, ConditionNode>(types, "MECEventPoint")
        .Field("EventPointID", &MECEventPoint::EventPointID)
        .Field("CompareType", &MECEventPoint::CompareType)
        .Field("Value", &MECEventPoint::Value);
}
