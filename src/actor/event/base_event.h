#pragma once

#include "actor/event/event_type.h"
#include "actor/event/i_event.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string_view>

class BaseActor;
class BattleSkill;

/// A timed event of an action status. Events are definitions shared by every actor that plays the status; executing
/// one acts on the actor passed in and keeps no state of that actor.
class BaseEvent : public IEvent {
public:
    ~BaseEvent() override = default;

    /// A new event of the class that `type` names, with its `type` set; none (with a warning) for other values.
    static std::shared_ptr<BaseEvent> GetEventFromType(std::int32_t type);
    /// A new event of the class named `className` (its C++ class name), with its `type` set; none for other names.
    static std::shared_ptr<BaseEvent> GetEventFromClassName(std::string_view className);

    /// Reads `type`, `percent` and `index`; a subclass reads its own attributes after calling this.
    void Load(pugi::xml_node element) override;

    /// Does nothing: action events run only for an actor.
    void Execute() override {}

    /// Performs the event for one actor; true when it did its work or had nothing to do, false when a
    /// precondition failed. The skill may be none.
    virtual bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill);

    /// A member-wise copy.
    virtual std::shared_ptr<BaseEvent> Clone() const = 0;
    /// Copies `type` and `triggerPecTime` from `from`; false when `from` is none.
    virtual bool Clone(const BaseEvent* from);

    ActionCommon::eEventType type = ActionCommon::eEventType::CustomVariable;
    /// The event fires once the status percent is at least this.
    std::int32_t triggerPecTime = 0;
    /// The number by which a status finds one of its events.
    std::int32_t index = 0;
};

/// Gives an event class its member-wise `Clone`.
template <typename TEvent, typename TBase = BaseEvent>
class EventOf : public TBase {
public:
    using TBase::Clone;

    std::shared_ptr<BaseEvent> Clone() const override
    {
        return std::make_shared<TEvent>(static_cast<const TEvent&>(*this));
    }
};

/// The typed attribute reads shared by every event class.
namespace EventAttributes {

/// Missing or empty: the default; otherwise the integer read.
std::int32_t Int(pugi::xml_node element, std::string_view name, std::int32_t defaultValue = 0);
/// True exactly when the integer value is 1.
bool Flag1(pugi::xml_node element, std::string_view name, bool defaultValue = false);
/// "true" or "false" in any letter case; anything else gives the default.
bool Flag(pugi::xml_node element, std::string_view name, bool defaultValue = false);
float Float(pugi::xml_node element, std::string_view name, float defaultValue = 0.0f);
/// Three floats separated by ","; any other form gives the default.
glm::vec3 Vector(pugi::xml_node element, std::string_view name, glm::vec3 defaultValue = glm::vec3(0.0f));

} // namespace EventAttributes
