#include "actor/event/action_event_agent.h"

#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "actor/event/base_event.h"
#include "core/debug.h"

void ActionEventAgent::ProcessEventList(std::int32_t percent)
{
    if (owner == nullptr || !owner->AgentState) {
        return;
    }
    // The status and its list are taken once: an event that changes the status lets the rest of the old list fire.
    const std::shared_ptr<const DataActionStatus> status = owner->AgentState->CurAction();
    if (!status) {
        return;
    }
    if (eventIndex < 0) {
        Debug::LogError("ProcessEventList() ERROR: why i <0, i={}", eventIndex);
        return;
    }
    const auto& events = status->eventList;
    for (auto i = static_cast<std::size_t>(eventIndex); i < events.size(); ++i) {
        const std::shared_ptr<BaseEvent>& event = events[i];
        if (!event) {
            Debug::LogError("ProcessEventList() ERROR, event is null, i = {},actionStatus=({},{})", i, status->id,
                            status->name);
            continue;
        }
        if (event->triggerPecTime > percent) {
            return;
        }
        eventIndex = static_cast<std::int32_t>(i) + 1;
        TriggerEvent(event);
    }
}

void ActionEventAgent::TriggerEvent(const std::shared_ptr<BaseEvent>& event)
{
    if (!event) {
        return;
    }
    // TODO(PlayerSkillAgent.GetSkillById): the skill of the owner's current status (StateAgent.CurSkillId).
    event->Execute(owner, nullptr);
}
