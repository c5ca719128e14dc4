#pragma once

#include "engine/base/handle.h"
#include "engine/base/routine.h"

#include <string>
#include <typeindex>

namespace Engine {

class Node;

class Component;

/// The dynamic type of a component, for looking it up in the type registry.
std::type_index TypeOf(const Component& component);

/// Behaviour attached to a node. The hooks run in this order: `Awake` when the component first becomes active,
/// `OnEnable` (inside the call that enabled it), `Start` once before its first `Update`, then each frame
/// `FixedUpdate` (per fixed step), `Update`, `LateUpdate` and `OnGui`; `OnDisable` when it or its node goes
/// inactive, `OnDestroy` last. An exception out of a hook is logged and ends only that call.
class Component : public Object {
public:
    ~Component() override;

    /// The node the component is on (empty once it is destroyed).
    Handle<Node> Owner() const;
    Node& GetNode() const;

    bool Enabled() const { return mEnabled; }

    void SetEnabled(bool enabled);
    /// Enabled, on a node active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    /// Handle to this component as its own type.
    template <typename T>
    Handle<T> SelfAs() const
    {
        return Handle<T>(dynamic_cast<T*>(const_cast<Component*>(this)));
    }

    /// The registered name of the component's type, or its C++ name.
    std::string TypeName() const;

    /// Starts a routine owned by this component: it runs to its first wait inside this call, and ends silently once
    /// the component is destroyed or its node goes inactive.
    RoutineId StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(RoutineId id);
    /// Stops this component's routines started under `name`.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Awake() {}

    virtual void OnEnable() {}

    virtual void Start() {}

    virtual void FixedUpdate() {}

    virtual void Update() {}

    virtual void LateUpdate() {}

    virtual void OnGui() {}

    virtual void OnDisable() {}

    virtual void OnDestroy() {}

    virtual void OnApplicationPause(bool paused) {}

    virtual void OnApplicationQuit() {}

    /// The node was moved under another parent.
    virtual void OnParentChanged() {}

    /// A child was added to, removed from or moved within the node.
    virtual void OnChildrenChanged() {}

    /// The node's rectangle changed size.
    virtual void OnRectChanged() {}

private:
    friend class Node;
    friend class World;
    friend class PrefabBuilder;
    friend class NodeCloner;
    friend class RectTransform;

    /// Runs the hooks that follow a change of activity.
    void Refresh();
    void Teardown();
    void CallSafely(void (Component::*hook)(), const char* name);

    Node* mNode = nullptr;
    int mListIndex = -1;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mEnabledNow = false;
    bool mStarted = false;
    bool mDestroyPending = false;
    bool mTornDown = false;
};

} // namespace Engine
