#pragma once

#include "actor/event/base_event.h"
#include "core/debug.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BaseActor;
class BattleSkill;
struct DataActionStatus;

using ActionEventList = std::vector<std::shared_ptr<BaseEvent>>;

/// What the event players read of one action status: its events in file order, its animation time (ms) and the id
/// and name that the error lines show. The list is shared with the status, so it outlives a cache drop.
struct ActionEventTrack {
    std::shared_ptr<const ActionEventList> events;
    std::int32_t aniTime = 0;
    std::int32_t statusId = 0;
    std::string statusName;
};

namespace ActionEvents {

/// Fires the due events of `events` from `eventIndex` on, in list order: an event is due once `percent` reaches its
/// trigger percent, and one that is not due yet holds back every later one. The index moves past an event before
/// it runs, so each event fires at most once until the index is reset. Allocates nothing.
template <typename Fire>
void PlayDue(const ActionEventTrack& track, std::int32_t& eventIndex, std::int32_t percent, Fire&& fire);

} // namespace ActionEvents

/// Plays the events of an actor's current status on the real-time path: each event fires once the status percent
/// reaches its trigger percent, at most once per pass through the status.
class ActionEventAgent {
public:
    explicit ActionEventAgent(BaseActor* owner) : owner(owner) {}

    /// Starts the current status's events again from the first.
    void Reset() { eventIndex = 0; }

    /// Fires every due event of the owner's current status up to `percent`.
    void ProcessEventList(std::int32_t percent);
    /// The same over a given status; the list is taken once, so an event that changes the status lets the rest of
    /// the old list fire in this call.
    void ProcessEventList(const ActionEventTrack& track, std::int32_t percent);
    /// Executes one event for the owner with the skill its current status runs; none is ignored.
    void TriggerEvent(const std::shared_ptr<BaseEvent>& event);

    std::int32_t EventIndex() const { return eventIndex; }

private:
    BaseActor* owner = nullptr;
    std::int32_t eventIndex = 0;
    /// The track of the status last played, made again only when the status changes (no allocation a tick).
    std::shared_ptr<const DataActionStatus> mTrackStatus;
    ActionEventTrack mTrack;
};

/// Plays the events of a skill's status on its own millisecond clock, without changing the actor's status: the
/// turn-based interlude binds it, steps it and stops once `IsFinish` is set.
class NewActionEventAgent {
public:
    /// Binds the actor, the status and the skill and starts a pass from 0 ms.
    void Init(BaseActor* owner, ActionEventTrack status, std::shared_ptr<BattleSkill> skill);
    /// Advances the clock by `milliseconds` and fires the due events at percent = elapsed x 100 / animation time.
    /// A pass bound to no status, or to one with no positive animation time, finishes at once and fires nothing.
    void ProcessEventList(float deltaSeconds, std::int32_t milliseconds, float fixedDeltaSeconds,
                          std::int32_t fixedMilliseconds);
    /// Executes one event with the bound actor and skill.
    void TriggerEvent(const std::shared_ptr<BaseEvent>& event);
    /// Drops the actor, the status and the skill and rewinds.
    void Clear();

    bool IsFinish() const { return mIsFinish; }

    std::int32_t ActionTime() const { return mActionTime; }

    std::int32_t EventIndex() const { return mEventIndex; }

private:
    BaseActor* mOwner = nullptr;
    ActionEventTrack mCurActionData;
    std::shared_ptr<BattleSkill> mSkill;
    std::int32_t mActionTime = 0;
    bool mIsFinish = false;
    std::int32_t mEventIndex = 0;
};

template <typename Fire>
void ActionEvents::PlayDue(const ActionEventTrack& track, std::int32_t& eventIndex, std::int32_t percent, Fire&& fire)
{
    if (!track.events) {
        return;
    }
    if (eventIndex < 0) {
        Debug::LogErrorFormat("ProcessEventList() ERROR: why i <0, i={0}", eventIndex);
        return;
    }
    // The list is held for the whole call: an event may drop the status that owns it.
    const std::shared_ptr<const ActionEventList> events = track.events;
    for (std::size_t i = static_cast<std::size_t>(eventIndex); i < events->size(); ++i) {
        const std::shared_ptr<BaseEvent>& event = (*events)[i];
        if (!event) {
            Debug::LogErrorFormat("ProcessEventList() ERROR, event is null, i = {0},actionStatus=({1},{2})",
                                  static_cast<std::int64_t>(i), track.statusId, track.statusName);
            continue;
        }
        if (event->triggerPecTime > percent) {
            return;
        }
        eventIndex = static_cast<std::int32_t>(i) + 1;
        fire(event);
    }
}
