#pragma once

#include "map/trigger_event.h"
#include "map/trigger_types.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class BaseActor;
class NFTrigger;
class NFTriggerController;

/// The loaded data of one trigger: its events, activation time, cool-down, count, range and validity.
class NFTriggerData {
public:
    explicit NFTriggerData(TriggerTypeEnum type) : m_triggerType(type) {}

    /// Reads a trigger element; every integer attribute that is absent or empty reads 0. With a non-empty
    /// `InteractType` the element is also its one event; otherwise each `InteractData` child is one. A kind
    /// without a creator throws `TriggerFactoryError`.
    virtual void Load(pugi::xml_node element);
    virtual ~NFTriggerData() = default;

    /// Becomes the data of `trigger`, and so do its events.
    void SetOwner(NFTrigger* trigger);
    /// Appends an event once; it then belongs to this data's trigger.
    void AddEvent(const std::shared_ptr<TriggerEventBase>& event);
    void CleanData();

    const std::vector<std::shared_ptr<TriggerEventBase>>& TriggerEventList() const { return mTriggerEventList; }

    /// The events in the order they were added.
    const std::vector<std::shared_ptr<TriggerEventBase>>& GetInteractEnumerator() const { return mTriggerEventList; }

    /// The activation time in ms; -1 (logged) for an unknown kind.
    std::int32_t InteractActiveTime() const;

    std::int32_t TriggerID() const { return m_triggerID; }

    void SetTriggerID(std::int32_t id) { m_triggerID = id; }

    TriggerTypeEnum TriggerType() const { return m_triggerType; }

    void SetTriggerType(TriggerTypeEnum type) { m_triggerType = type; }

    std::int32_t InteractRange() const { return m_interactRange; }

    void SetInteractRange(std::int32_t range) { m_interactRange = range; }

    InteractActiveTimeEnum InteractActiveTimeType() const { return m_interactActiveTimeType; }

    void SetInteractActiveTimeType(InteractActiveTimeEnum type) { m_interactActiveTimeType = type; }

    std::int32_t InteractIntervalTime() const { return m_interactIntervalTime; }

    void SetInteractIntervalTime(std::int32_t ms) { m_interactIntervalTime = ms; }

    std::int32_t InteractCount() const { return m_interactCount; }

    void SetInteractCount(std::int32_t count) { m_interactCount = count; }

    std::int32_t OriginInteractCount() const { return m_originInteractCount; }

    std::int32_t StayTimeToTrigger() const { return mStayTimeToTrigger; }

    void SetStayTimeToTrigger(std::int32_t ms) { mStayTimeToTrigger = ms; }

    bool IsValid() const { return m_isValid; }

    void SetIsValid(bool valid) { m_isValid = valid; }

    NFTrigger* OwnerTrigger() const { return m_ownerTrigger; }

private:
    std::vector<std::shared_ptr<TriggerEventBase>> mTriggerEventList;
    InteractActiveTimeEnum m_interactActiveTimeType = InteractActiveTimeEnum::CustomTime;
    TriggerTypeEnum m_triggerType;
    std::int32_t mStayTimeToTrigger = 0;
    std::int32_t m_interactActiveTime = 0;
    std::int32_t m_interactIntervalTime = 1000;
    std::int32_t m_originInteractCount = 1;
    std::int32_t m_interactCount = 1;
    std::int32_t m_triggerID = 0;
    NFTrigger* m_ownerTrigger = nullptr;
    bool m_isValid = true;
    std::int32_t m_interactRange = 1000;
};

/// One interaction trigger of a map object: its data, the actors in its range, the activations that run with the
/// milliseconds they have gathered, and each actor's cool-down after an execution.
///
/// Ownership: the map object's record holds its triggers; the controller that runs them is held by the actor and
/// seen here weakly. Actors are the stage's and outlive the trigger's use.
class NFTrigger : public std::enable_shared_from_this<NFTrigger> {
public:
    struct InteractTotalTime {
        std::int32_t Time = 0;
    };

    explicit NFTrigger(TriggerTypeEnum type);
    virtual ~NFTrigger() = default;
    NFTrigger(const NFTrigger&) = delete;
    NFTrigger& operator=(const NFTrigger&) = delete;

    /// Loads the data from a trigger element; false (logged) without data.
    bool Load(pugi::xml_node element);

    /// A new enter-or-stay trigger with that range, activated at once, holding one item event of the item.
    static std::shared_ptr<NFTrigger> CreateDropedItemInteractTriggerData(std::int32_t tableID, std::int32_t count,
                                                                          std::int32_t range);

    std::int32_t TriggerID() const { return m_triggerData ? m_triggerData->TriggerID() : 0; }

    TriggerTypeEnum TriggerType() const;

    /// The range in thousandths; 0 without data.
    std::int32_t EffectRange() const { return m_triggerData ? m_triggerData->InteractRange() : 0; }

    /// The activation time in ms; -1 without data.
    std::int32_t ActiveNeedTime() const { return m_triggerData ? m_triggerData->InteractActiveTime() : -1; }

    /// True while any of its events executes.
    bool IsExecuting() const;
    /// Not deactivated, and a negative count, an executing event or a count above 0.
    bool IsActive() const;

    bool IsValid() const { return m_triggerData && m_triggerData->IsValid(); }

    /// Setting true on a set-valid trigger executes it at once, whatever its count.
    void SetIsValid(bool valid);

    NFTriggerController* OwnerController() const;

    /// False (logged) for none.
    bool SetOwnerController(const std::shared_ptr<NFTriggerController>& controller);

    /// Advances the running activations by `milSec`; a completed one executes the trigger.
    void DoUpdate(float deltaTime, std::int32_t milSec);

    /// Runs every event that is not executing, for the trigger actor and the controller's owner.
    void Execute(BaseActor* triggerActor);
    void Execute();
    void Execute(BaseActor* triggerActor, BaseActor* ownerActor);

    /// Lowers a count above 0 by one.
    void ReduceInteractCount();
    /// The ms gathered by the actor's activation, -1 when it has none.
    std::int32_t GetActorActiveTime(BaseActor* actor) const;
    /// Drops the actor's activation; its cool-down stays.
    void InterruptActorAcive(BaseActor* actor);
    /// Starts, or restarts at 0 ms, the actor's activation.
    void ActorDoActiveInteract(BaseActor* actor);
    /// The first event with that id, or none.
    std::shared_ptr<TriggerEventBase> GetTriggerEvent(std::int32_t id) const;
    /// Cleans every event and forgets the activations, cool-downs and the actors in range.
    virtual void CleanData();

    const std::shared_ptr<NFTriggerData>& Data() const { return m_triggerData; }

    std::vector<BaseActor*> InRangeActor;

private:
    BaseActor* ControllerOwner() const;

    std::weak_ptr<NFTriggerController> m_ownerController;
    std::vector<BaseActor*> m_activeRemoveList;
    std::shared_ptr<NFTriggerData> m_triggerData;
    bool m_isActive = true;
    /// In the order the activations started.
    std::vector<std::pair<BaseActor*, InteractTotalTime>> m_activeActorMap;
    std::unordered_map<BaseActor*, std::int32_t> m_timeSpanMap;
};
