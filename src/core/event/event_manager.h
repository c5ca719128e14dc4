#pragma once

#include "core/event/event_define.h"
#include "core/global/singleton.h"
#include "engine/base/delegate.h"
#include "engine/base/value.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class UIHandler;

/// The process-wide bus: an event is an integer id with an array of arguments, delivered to the listeners of that
/// id in the order they registered. Listeners may add and remove listeners while an announcement runs: such changes
/// are held back until it ends, so a listener removed during an announcement is still called by it.
class EventManager : public Singleton<EventManager> {
public:
    /// The arguments of one announcement; none (a null pointer) differs from an empty array.
    using EventArgs = Engine::ValueList;
    using EventDelegate = Engine::Delegate<void(const EventArgs*)>;

    /// One registration: the callback and the screen that owns it, if any (compared by identity only).
    struct EventEntity {
        EventDelegate func;
        const UIHandler* uiHandler = nullptr;
    };

    void AddEventListener(std::int32_t eventId, const EventDelegate& eventFunc);
    /// Removes a registration of the callback whatever its owner.
    void RemoveEventListener(std::int32_t eventId, const EventDelegate& eventFunc);
    void AddUIEventListener(const UIHandler* uiHandler, std::int32_t eventId, const EventDelegate& eventFunc);
    void RemoveUIEventListener(const UIHandler* uiHandler, std::int32_t eventId, const EventDelegate& eventFunc);

    /// Calls the listeners of the id with `args` (the same array for each). A listener's error ends the
    /// announcement and reaches the caller, after the held-back changes have been applied.
    void NotifyEvent(std::int32_t eventId, const EventArgs* args = nullptr);

    void NotifyEvent(std::int32_t eventId, const EventArgs& args) { NotifyEvent(eventId, &args); }

    bool IsNotifying() const { return mIsNotifying; }

    /// Setting false applies the held-back changes.
    void SetIsNotifying(bool notifying);

    /// Forgets every registration and every held-back change.
    void CleanData();

    /// How many registrations the id has now (for tests and leak checks).
    std::size_t ListenerCount(std::int32_t eventId) const;
    std::size_t TotalListenerCount() const;

private:
    using EntityList = std::vector<EventEntity>;
    using HeldBack = std::vector<std::pair<std::int32_t, EntityList>>;

    /// An announcement's place in its list: the next registration to call, moved back when an earlier one goes.
    struct Walk {
        std::int32_t eventId;
        std::size_t next;
    };

    static bool Matches(const EventEntity& entity, const EventDelegate& func, const UIHandler* owner);
    void Add(std::int32_t eventId, const EventDelegate& func, const UIHandler* owner);
    void Remove(std::int32_t eventId, const EventDelegate& func, const UIHandler* owner);
    void RemoveNow(std::int32_t eventId, const EventDelegate& func, const UIHandler* owner);
    static EntityList& HeldBackList(HeldBack& held, std::int32_t eventId);
    void ApplyHeldBack();

    bool mIsNotifying = false;
    std::unordered_map<std::int32_t, EntityList> mEventMap;
    HeldBack mDelayRemoveMap;
    HeldBack mDelayAddMap;
    std::vector<Walk> mWalks;
};
