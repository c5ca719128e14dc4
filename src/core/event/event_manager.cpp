/*
 * Keeps a list of callbacks per event id and calls them in turn when the id is announced. Outside
 * an announcement, additions and removals edit the live map at once; during one they wait in two
 * side lists, which SetIsNotifying(false) applies. Nested announcements share that one flag, so
 * the end of an inner one applies the changes while the outer still runs; mWalks holds the place
 * of each running walk so that it survives this. Nothing here locks.
 */
#include "core/event/event_manager.h"

#include "core/debug.h"

#include <algorithm>

namespace {

constexpr const char* kNotFound = "错误，无法找到对应的消息，请检查！";

} // namespace

bool EventManager::Matches(const EventEntity& entity, const EventDelegate& func, const UIHandler* owner)
{
    // A null owner matches an entry of any owner. Adding without an owner is thus ignored when a
    // screen already registered the same callback, while adding with an owner beside an ownerless
    // entry makes a second one.
    return entity.func == func && (owner == nullptr || entity.uiHandler == owner);
}

void EventManager::AddEventListener(std::int32_t eventId, const EventDelegate& eventFunc)
{
    Add(eventId, eventFunc, nullptr);
}

void EventManager::RemoveEventListener(std::int32_t eventId, const EventDelegate& eventFunc)
{
    Remove(eventId, eventFunc, nullptr);
}

void EventManager::AddUIEventListener(const UIHandler* uiHandler, std::int32_t eventId, const EventDelegate& eventFunc)
{
    Add(eventId, eventFunc, uiHandler);
}

void EventManager::RemoveUIEventListener(const UIHandler* uiHandler, std::int32_t eventId,
                                         const EventDelegate& eventFunc)
{
    Remove(eventId, eventFunc, uiHandler);
}

EventManager::EntityList& EventManager::HeldBackList(HeldBack& held, std::int32_t eventId)
{
    for (auto& [id, list] : held) {
        if (id == eventId) {
            return list;
        }
    }
    // The returned reference lasts until the next new id is added to the same vector, which may
    // move its elements.
    return held.emplace_back(eventId, EntityList()).second;
}

void EventManager::Add(std::int32_t eventId, const EventDelegate& func, const UIHandler* owner)
{
    // During an announcement the duplicate test sees just the held-back list; ApplyHeldBack later
    // tests against the live one.
    EntityList& list = mIsNotifying ? HeldBackList(mDelayAddMap, eventId) : mEventMap[eventId];
    if (std::any_of(list.begin(), list.end(),
                    [&](const EventEntity& entity) { return Matches(entity, func, owner); })) {
        return;
    }
    list.push_back({func, owner});
}

void EventManager::Remove(std::int32_t eventId, const EventDelegate& func, const UIHandler* owner)
{
    const auto found = mEventMap.find(eventId);
    if (found == mEventMap.end()) {
        return;
    }
    if (!mIsNotifying) {
        RemoveNow(eventId, func, owner);
        return;
    }
    EntityList& held = HeldBackList(mDelayRemoveMap, eventId);
    if (std::any_of(held.begin(), held.end(),
                    [&](const EventEntity& entity) { return Matches(entity, func, owner); })) {
        return;
    }
    const EntityList& live = found->second;
    const auto match =
        std::find_if(live.begin(), live.end(), [&](const EventEntity& entity) { return Matches(entity, func, owner); });
    if (match == live.end()) {
        Debug::LogError(std::string_view(kNotFound));
        return;
    }
    // The copy carries the owner of the entry found, so a removal requested without an owner later
    // aims at that owner's entry.
    held.push_back(*match);
}

void EventManager::RemoveNow(std::int32_t eventId, const EventDelegate& func, const UIHandler* owner)
{
    const auto found = mEventMap.find(eventId);
    if (found == mEventMap.end()) {
        return;
    }
    EntityList& list = found->second;
    for (std::size_t i = list.size(); i-- > 0;) {
        if (!Matches(list[i], func, owner)) {
            continue;
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        // A running walk of this list keeps its place: nobody still registered is skipped.
        for (Walk& walk : mWalks) {
            // With next at 3, erasing index 1 shifts the uncalled entry 3 to index 2, so next must
            // become 2.
            if (walk.eventId == eventId && i < walk.next) {
                --walk.next;
            }
        }
        return;
    }
}

void EventManager::NotifyEvent(std::int32_t eventId, const EventArgs* args)
{
    mIsNotifying = true;
    const auto found = mEventMap.find(eventId);
    if (found == mEventMap.end()) {
        // Held-back changes are applied even when the id has no listeners.
        SetIsNotifying(false);
        return;
    }
    mWalks.push_back({eventId, 0});
    // An index, not a reference: a nested announcement pushes onto mWalks and may reallocate it.
    const std::size_t walk = mWalks.size() - 1;
    try {
        // The list is looked up again each step: a listener may change the map.
        for (auto list = mEventMap.find(eventId); list != mEventMap.end() && mWalks[walk].next < list->second.size();
             list = mEventMap.find(eventId)) {
            // Copied: the call may change the list.
            const EventDelegate func = list->second[mWalks[walk].next++].func;
            if (func) {
                func(args);
            }
        }
    } catch (...) {
        // A listener's error must not leave the bus holding back every later change until some other event ends.
        mWalks.pop_back();
        SetIsNotifying(false);
        throw;
    }
    mWalks.pop_back();
    SetIsNotifying(false);
}

void EventManager::SetIsNotifying(bool notifying)
{
    mIsNotifying = notifying;
    if (!notifying) {
        ApplyHeldBack();
    }
}

void EventManager::ApplyHeldBack()
{
    HeldBack removals;
    // Removals go first, so a listener removed and added again during one announcement ends up
    // registered, at the end of the list. In the other order the addition would be dropped as a
    // duplicate and the entry then removed.
    removals.swap(mDelayRemoveMap);
    for (const auto& [eventId, entities] : removals) {
        for (const EventEntity& entity : entities) {
            RemoveNow(eventId, entity.func, entity.uiHandler);
        }
    }
    HeldBack additions;
    additions.swap(mDelayAddMap);
    for (auto& [eventId, entities] : additions) {
        const auto found = mEventMap.find(eventId);
        if (found == mEventMap.end()) {
            mEventMap.emplace(eventId, std::move(entities));
            continue;
        }
        EntityList& live = found->second;
        for (EventEntity& entity : entities) {
            const bool present = std::any_of(live.begin(), live.end(), [&](const EventEntity& existing) {
                return Matches(existing, entity.func, entity.uiHandler);
            });
            if (!present) {
                live.push_back(std::move(entity));
            }
        }
    }
}

void EventManager::CleanData()
{
    // A walk still running finds no list at its next step and ends.
    mEventMap.clear();
    mDelayRemoveMap.clear();
    mDelayAddMap.clear();
}

std::size_t EventManager::ListenerCount(std::int32_t eventId) const
{
    // Held-back additions are not counted yet, and held-back removals still are.
    const auto found = mEventMap.find(eventId);
    return found == mEventMap.end() ? 0 : found->second.size();
}

std::size_t EventManager::TotalListenerCount() const
{
    std::size_t count = 0;
    for (const auto& [id, list] : mEventMap) {
        count += list.size();
    }
    return count;
}
