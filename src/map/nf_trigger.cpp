/*
 * Loads triggers from XML, times how long actors interact with them and runs their events. An
 * actor becomes active through ActorDoActiveInteract; DoUpdate then adds up its time and, once
 * enough has passed, executes the events, starts that actor's cooldown, notifies listeners and
 * drops the activation. Each trigger holds its data, the data holds the events, and the events are
 * given their trigger as a raw pointer. The interaction count ties this together: a positive count
 * runs down, a negative one means no limit, and at 0 the trigger stays active only while an event
 * is still executing.
 */
#include "map/nf_trigger.h"

#include "actor/base_actor.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/xml/xml_tool.h"
#include "map/nf_trigger_controller.h"

#include <algorithm>

namespace {

// A trigger set to one of these fixed times ignores its own InteractActiveTime attribute.
constexpr std::int32_t kSpecificTimeOneMs = 1500;
constexpr std::int32_t kSpecificTimeTwoMs = 2000;

std::int32_t Int(pugi::xml_node element, std::string_view name)
{
    return XMLTool::GetIntAttribute(element, name, 0);
}

// The same element supplies both the event's kind and its fields. The result is used without a
// null check because a kind without a creator throws.
std::shared_ptr<TriggerEventBase> LoadEvent(pugi::xml_node element)
{
    const auto type = static_cast<InteractEventTypeEnum>(Int(element, "InteractType"));
    std::shared_ptr<TriggerEventBase> event = TriggerEventFactory::CreateIntearctInstance(type);
    event->Load(element);
    return event;
}

} // namespace

// --- data ---

void NFTriggerData::Load(pugi::xml_node element)
{
    m_triggerID = Int(element, "TriggerID");
    m_isValid = XMLTool::GetBoolAttribute(element, "IsValid", true);
    m_interactRange = Int(element, "InteractRange");
    m_triggerType = static_cast<TriggerTypeEnum>(Int(element, "InteractTriggerType"));
    mStayTimeToTrigger = Int(element, "StayTimeToTrigger");
    m_interactActiveTimeType = static_cast<InteractActiveTimeEnum>(Int(element, "InteractTimeType"));
    m_interactActiveTime = Int(element, "InteractActiveTime");
    // An absent count reads as 0, which IsActive treats as used up. The original value is stored
    // apart because the working count is reduced as events run.
    m_originInteractCount = Int(element, "InteractCount");
    m_interactCount = m_originInteractCount;
    m_interactIntervalTime = Int(element, "InteractIntervalTime");

    // Two layouts are accepted: a single event written on the trigger element itself, or a list of
    // InteractData children. The inline form wins, and any children are then not read.
    if (!XMLTool::GetStringAttribute(element, "InteractType", "").empty()) {
        AddEvent(LoadEvent(element));
        return;
    }
    for (pugi::xml_node child = element.child("InteractData"); child; child = child.next_sibling("InteractData")) {
        AddEvent(LoadEvent(child));
    }
}

// Passes the owner on to events already in the list; AddEvent does the same for later ones, so the
// order of the two calls doesn't matter.
void NFTriggerData::SetOwner(NFTrigger* trigger)
{
    m_ownerTrigger = trigger;
    for (const auto& event : mTriggerEventList) {
        event->SetOwner(trigger);
    }
}

void NFTriggerData::AddEvent(const std::shared_ptr<TriggerEventBase>& event)
{
    if (event == nullptr) {
        Debug::LogError("尝试添加新的触发事件，但是目标事件为空，请检查！");
        return;
    }
    // Duplicates are detected by pointer, so two separate events with equal contents are both
    // kept.
    if (std::find(mTriggerEventList.begin(), mTriggerEventList.end(), event) != mTriggerEventList.end()) {
        return;
    }
    event->SetOwner(m_ownerTrigger);
    mTriggerEventList.push_back(event);
}

// Cleans each event but leaves it in the list, and does not restore the interaction count.
void NFTriggerData::CleanData()
{
    for (const auto& event : mTriggerEventList) {
        event->CleanData();
    }
}

std::int32_t NFTriggerData::InteractActiveTime() const
{
    switch (m_interactActiveTimeType) {
    case InteractActiveTimeEnum::SpecificTimeOne:
        return kSpecificTimeOneMs;
    case InteractActiveTimeEnum::SpecificTimeTwo:
        return kSpecificTimeTwoMs;
    case InteractActiveTimeEnum::CustomTime:
        return m_interactActiveTime;
    case InteractActiveTimeEnum::Immediatelly:
        return 0;
    }
    // Reached when the number read from the map file matches no enumerator, as Load casts it
    // unchecked.
    Debug::LogError("互动激活时间出错，请检查代码！类型是：{}", static_cast<std::int32_t>(m_interactActiveTimeType));
    return -1;
}

// --- trigger ---

NFTrigger::NFTrigger(TriggerTypeEnum type) : m_triggerData(std::make_shared<NFTriggerData>(type))
{
    m_triggerData->SetOwner(this);
}

bool NFTrigger::Load(pugi::xml_node element)
{
    if (m_triggerData == nullptr) {
        Debug::LogError("尝试加载触发器数据，但是触发器数据为空！");
        return false;
    }
    m_triggerData->Load(element);
    m_triggerData->SetOwner(this);
    return true;
}

// Builds a trigger in code instead of from XML: one item event that needs no waiting time. The two
// item lists run in parallel, so the id and the count sit at the same index.
std::shared_ptr<NFTrigger> NFTrigger::CreateDropedItemInteractTriggerData(std::int32_t tableID, std::int32_t count,
                                                                          std::int32_t range)
{
    auto trigger = std::make_shared<NFTrigger>(TriggerTypeEnum::TriggerByEnterOrStay);
    trigger->m_triggerData->SetInteractRange(range);
    trigger->m_triggerData->SetInteractActiveTimeType(InteractActiveTimeEnum::Immediatelly);
    auto item = std::make_shared<TriggerEventForItem>();
    item->m_itemIDList = {tableID};
    item->m_itemCountList = {count};
    trigger->m_triggerData->AddEvent(item);
    return trigger;
}

TriggerTypeEnum NFTrigger::TriggerType() const
{
    return m_triggerData ? m_triggerData->TriggerType() : TriggerTypeEnum::TriggerByEnterAndClick;
}

bool NFTrigger::IsExecuting() const
{
    if (m_triggerData == nullptr) {
        return false;
    }
    const auto& events = m_triggerData->TriggerEventList();
    return std::any_of(events.begin(), events.end(), [](const auto& event) { return event->IsExecuting(); });
}

// A count of 0 still answers true while an event is executing, so a trigger that has spent its
// last interaction isn't reported as over before that event ends.
bool NFTrigger::IsActive() const
{
    if (!m_isActive || m_triggerData == nullptr) {
        return false;
    }
    const std::int32_t count = m_triggerData->InteractCount();
    if (count < 0 || IsExecuting()) {
        return true;
    }
    return count > 0;
}

// For a TriggerBySetValid trigger, setting it valid is what fires it, with no triggering actor.
// The earlier state is not compared, so each call with true executes the events again.
void NFTrigger::SetIsValid(bool valid)
{
    if (m_triggerData == nullptr) {
        return;
    }
    m_triggerData->SetIsValid(valid);
    if (!valid || m_triggerData->TriggerType() != TriggerTypeEnum::TriggerBySetValid) {
        return;
    }
    if (OwnerController() == nullptr) {
        Debug::LogError("设置触发器有效，但是触发器不属于任何控制器！ID是：{}", TriggerID());
        return;
    }
    Execute(nullptr, ControllerOwner());
}

// The controller is held weakly, so this gives null once it is gone. The raw pointer does not
// extend its life; use it at once rather than storing it.
NFTriggerController* NFTrigger::OwnerController() const
{
    return m_ownerController.lock().get();
}

bool NFTrigger::SetOwnerController(const std::shared_ptr<NFTriggerController>& controller)
{
    if (controller == nullptr) {
        Debug::LogError("尝试设置 OwnerController 但是 目标为空！");
        return false;
    }
    m_ownerController = controller;
    return true;
}

BaseActor* NFTrigger::ControllerOwner() const
{
    const std::shared_ptr<NFTriggerController> controller = m_ownerController.lock();
    return controller ? controller->OwnerActor() : nullptr;
}

// Advances each active actor by one tick of milSec and executes the trigger for those that have
// waited long enough.
void NFTrigger::DoUpdate(float /*deltaTime*/, std::int32_t milSec)
{
    if (!IsActive() || !IsValid()) {
        return;
    }
    m_activeRemoveList.clear();
    // The events and the listeners they reach may start or drop activations: walk a copy of the actors and look
    // each one up again.
    std::vector<BaseActor*> actors;
    actors.reserve(m_activeActorMap.size());
    for (const auto& entry : m_activeActorMap) {
        actors.push_back(entry.first);
    }
    for (BaseActor* actor : actors) {
        // An earlier actor in this pass may have used up the last interaction or switched the
        // trigger off.
        if (!IsActive()) {
            break;
        }
        const auto entry = std::find_if(m_activeActorMap.begin(), m_activeActorMap.end(),
                                        [actor](const auto& item) { return item.first == actor; });
        if (entry == m_activeActorMap.end()) {
            continue;
        }
        // Activation time does not grow while the cooldown is above 0, and the cooldown runs down
        // only while the actor is active. With 500 left and ticks of 100, the fifth tick reaches 0
        // and already counts 100 towards the activation time.
        if (const auto coolDown = m_timeSpanMap.find(actor); coolDown != m_timeSpanMap.end()) {
            coolDown->second -= milSec;
            if (coolDown->second > 0) {
                continue;
            }
        }
        entry->second.Time += milSec;
        // The count needs its own test because IsActive also holds at 0 during a running event,
        // when no new execution may start.
        if (entry->second.Time < ActiveNeedTime() || m_triggerData->InteractCount() == 0) {
            continue;
        }
        m_activeRemoveList.push_back(actor);
        Execute(actor, ControllerOwner());
        // The cooldown is kept per actor, so one actor's wait does not delay another's.
        m_timeSpanMap[actor] = m_triggerData->InteractIntervalTime();

        const Engine::Value actorValue = Engine::Value::FromObject(actor->weak_from_this().lock());
        const Engine::Value triggerValue = Engine::Value::FromObject(weak_from_this().lock());
        // Tested after the execution, whatever the events returned. If the last interaction
        // succeeds at once, the count goes from 1 to 0 and the all-over event is sent, carrying
        // only the trigger; if it is still running, the finish event is sent instead.
        if (IsActive()) {
            EventManager::Instance().NotifyEvent(EventDefine::OnInteractTriggerFinish,
                                                 EventManager::EventArgs{actorValue, triggerValue});
        } else {
            EventManager::Instance().NotifyEvent(EventDefine::OnInteractTriggerAllOver,
                                                 EventManager::EventArgs{triggerValue});
        }
    }
    for (BaseActor* actor : m_activeRemoveList) {
        std::erase_if(m_activeActorMap, [actor](const auto& item) { return item.first == actor; });
    }
    m_activeRemoveList.clear();
}

void NFTrigger::Execute(BaseActor* triggerActor)
{
    Execute(triggerActor, ControllerOwner());
}

void NFTrigger::Execute()
{
    Execute(nullptr, ControllerOwner());
}

// The other overloads end up here. Neither the active nor the valid state is checked, so callers
// that care must test them first.
void NFTrigger::Execute(BaseActor* triggerActor, BaseActor* ownerActor)
{
    if (m_triggerData == nullptr) {
        return;
    }
    // Works on a copy, so an event that changes the trigger's list doesn't disturb the loop, and
    // the shared pointers keep each event alive during its call.
    const std::vector<std::shared_ptr<TriggerEventBase>> events = m_triggerData->TriggerEventList();
    for (const std::shared_ptr<TriggerEventBase>& event : events) {
        if (event->IsExecuting()) {
            continue;
        }
        switch (event->Execute(triggerActor, ownerActor)) {
        case InteractResultTypeEnum::Success:
        case InteractResultTypeEnum::Running:
            // The count drops once per event, not once per execution: with 3 left, two events that
            // both succeed leave 1.
            ReduceInteractCount();
            break;
        case InteractResultTypeEnum::FailedAndDeActiveSelf:
            // Only the trigger is switched off; the remaining events of this pass still run.
            m_isActive = false;
            break;
        default:
            break;
        }
    }
}

void NFTrigger::ReduceInteractCount()
{
    if (m_triggerData != nullptr && m_triggerData->InteractCount() > 0) {
        m_triggerData->SetInteractCount(m_triggerData->InteractCount() - 1);
    }
}

// Gives -1 for an actor that isn't active, which differs from 0 for one that has just begun.
std::int32_t NFTrigger::GetActorActiveTime(BaseActor* actor) const
{
    const auto entry = std::find_if(m_activeActorMap.begin(), m_activeActorMap.end(),
                                    [actor](const auto& item) { return item.first == actor; });
    return entry != m_activeActorMap.end() ? entry->second.Time : -1;
}

// Drops the accumulated time but keeps the cooldown, so stopping and starting again does not
// shorten the wait.
void NFTrigger::InterruptActorAcive(BaseActor* actor)
{
    std::erase_if(m_activeActorMap, [actor](const auto& item) { return item.first == actor; });
}

// Starts the actor's timing, or restarts it from 0 if already active, so there is never a second
// entry for the same actor. Calling this every frame would keep the time from building up.
void NFTrigger::ActorDoActiveInteract(BaseActor* actor)
{
    const auto entry = std::find_if(m_activeActorMap.begin(), m_activeActorMap.end(),
                                    [actor](const auto& item) { return item.first == actor; });
    if (entry != m_activeActorMap.end()) {
        entry->second.Time = 0;
        return;
    }
    m_activeActorMap.emplace_back(actor, InteractTotalTime{});
}

std::shared_ptr<TriggerEventBase> NFTrigger::GetTriggerEvent(std::int32_t id) const
{
    if (m_triggerData == nullptr) {
        return nullptr;
    }
    for (const auto& event : m_triggerData->TriggerEventList()) {
        if (event->TriggerEventID() == id) {
            return event;
        }
    }
    return nullptr;
}

void NFTrigger::CleanData()
{
    if (m_triggerData != nullptr) {
        m_triggerData->CleanData();
    }
    // Both containers are keyed by raw actor pointers, so they must be emptied before those actors
    // are destroyed.
    m_activeActorMap.clear();
    m_timeSpanMap.clear();
    // The actors belong to the stage that is ending: holding them would leave stale pointers behind.
    InRangeActor.clear();
}
