#pragma once

#include "actor/action/action_common.h"
#include "actor/event/i_event.h"

#include <cstdint>
#include <memory>

class BaseActor;
class BattleSkill;

/// A timed event of an action status. Events are definitions shared by every actor that plays the status; executing
/// one acts on the actor passed in and keeps no state of that actor.
class BaseEvent : public IEvent {
public:
    /// Reads `type`, `percent` and `index`; a subclass reads its own attributes after calling this.
    void Load(pugi::xml_node element) override;

    void Execute() override {}

    /// Performs the event for one actor; true when it did its work or had nothing to do. The skill may be none.
    virtual bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill);

    ActionCommon::eEventType type = ActionCommon::eEventType::CustomVariable;
    /// The event fires once the status percent is at least this.
    std::int32_t triggerPecTime = 0;
    /// The number by which a status finds one of its events.
    std::int32_t index = 0;
};
