#include "actor/event/base_event.h"

#include "core/xml/xml_tool.h"

void BaseEvent::Load(pugi::xml_node element)
{
    type = static_cast<ActionCommon::eEventType>(XMLTool::GetIntAttribute(element, "type", 0));
    triggerPecTime = XMLTool::GetIntAttribute(element, "percent", 0);
    index = XMLTool::GetIntAttribute(element, "index", 0);
}

bool BaseEvent::Execute(BaseActor* /*owner*/, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    return true;
}
