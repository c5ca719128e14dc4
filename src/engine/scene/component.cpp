/*
 * Carries a component through its life by comparing the activity it should have with the activity
 * its hooks last heard of, and calling hooks for the difference. A change of its own switch, its
 * attachment and a change of its node's activity all lead to `Refresh`; `Teardown` closes the life
 * for good. Hooks may destroy the component or change its state, so flags are set before each call
 * and a handle to itself is tested afterwards.
 */
#include "engine/scene/component.h"

#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

#include <exception>
#include <typeindex>

namespace Engine {

std::type_index TypeOf(const Component& component)
{
    return std::type_index(typeid(component));
}

Component::~Component() = default;

Handle<Node> Component::Owner() const
{
    // Gives an empty handle where `GetNode` throws.
    return mNode != nullptr && !IsDestroyed() ? mNode->Self() : Handle<Node>();
}

Node& Component::GetNode() const
{
    if (mNode == nullptr || IsDestroyed()) {
        throw EmptyHandleError();
    }
    return *mNode;
}

void Component::SetEnabled(bool enabled)
{
    if (mEnabled == enabled) {
        return;
    }
    mEnabled = enabled;
    Refresh();
}

bool Component::IsActiveAndEnabled() const
{
    // Reads the state last settled by `Refresh`: already true inside `OnEnable` and already false
    // inside `OnDisable`.
    return mEnabledNow;
}

std::string Component::TypeName() const
{
    if (const TypeInfo* type = TypeRegistry::Instance().Find(TypeOf(*this))) {
        return type->Name();
    }
    return typeid(*this).name();
}

RoutineId Component::StartRoutine(Routine routine, std::string_view name)
{
    return World::Instance().Routines().Start(std::move(routine), InstanceId(), name);
}

void Component::StopRoutine(RoutineId id)
{
    World::Instance().Routines().Stop(id);
}

void Component::StopRoutine(std::string_view name)
{
    World::Instance().Routines().Stop(InstanceId(), name);
}

void Component::StopAllRoutines()
{
    World::Instance().Routines().StopAll(InstanceId());
}

void Component::Refresh()
{
    if (mNode == nullptr || mTornDown) {
        return;
    }
    const Handle<Component> self(this);
    const bool nodeActive = mNode->ActiveInHierarchy();
    if (nodeActive && !mAwoken) {
        // Set first, so that an `Awake` that calls `SetEnabled` does not wake the component twice.
        // The component's own switch is not asked: a disabled one still wakes with its node.
        mAwoken = true;
        CallSafely(&Component::Awake, "Awake");
        if (!self || mTornDown) {
            return;
        }
    }
    // The node is asked again because `Awake` may have deactivated it.
    const bool enabledNow = nodeActive && mEnabled && !mDestroyPending && mNode->ActiveInHierarchy();
    if (enabledNow && !mEnabledNow) {
        mEnabledNow = true;
        World::Instance().Enlist(*this);
        CallSafely(&Component::OnEnable, "OnEnable");
        // `OnEnable` may have destroyed or disabled the component, and then no start is queued.
        if (self && !mStarted && mEnabledNow) {
            World::Instance().QueueStart(*this);
        }
    } else if (!enabledNow && mEnabledNow) {
        mEnabledNow = false;
        World::Instance().Delist(*this);
        CallSafely(&Component::OnDisable, "OnDisable");
    }
}

void Component::Teardown()
{
    if (mTornDown) {
        return;
    }
    const Handle<Component> self(this);
    if (mEnabledNow) {
        mEnabledNow = false;
        World::Instance().Delist(*this);
        CallSafely(&Component::OnDisable, "OnDisable");
    }
    // `OnDisable` may have led to a nested teardown, which must not run `OnDestroy` a second time.
    if (self && !mTornDown) {
        mTornDown = true;
        // A component that never woke hears nothing of its end.
        if (mAwoken) {
            CallSafely(&Component::OnDestroy, "OnDestroy");
        }
        StopAllRoutines();
    }
}

void Component::CallSafely(void (Component::*hook)(), const char* name)
{
    try {
        (this->*hook)();
    } catch (const std::exception& error) {
        Log::Write(LogChannel::Exception, fmt::format("{}.{}: {}", TypeName(), name, error.what()), InstanceId());
    } catch (...) {
        Log::Write(LogChannel::Exception, fmt::format("{}.{}: unknown exception", TypeName(), name), InstanceId());
    }
}

} // namespace Engine
