#pragma once

#include <cstdint>
#include <memory>

class BaseActor;
class BaseEvent;

/// Plays the events of an actor's current status in list order: each event fires once its percent is reached, at
/// most once per pass through the status, and a not yet due event holds back every later one.
class ActionEventAgent {
public:
    explicit ActionEventAgent(BaseActor* owner) : owner(owner) {}

    /// Starts the current status's events again from the first.
    void Reset() { eventIndex = 0; }

    /// Fires every due event of the owner's current status up to `percent`.
    void ProcessEventList(std::int32_t percent);
    /// Executes one event for the owner with the skill its current status runs.
    void TriggerEvent(const std::shared_ptr<BaseEvent>& event);

    std::int32_t EventIndex() const { return eventIndex; }

private:
    BaseActor* owner = nullptr;
    std::int32_t eventIndex = 0;
};
