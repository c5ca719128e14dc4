#pragma once

#include "engine/base/handle.h"
#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <exception>
#include <vector>

namespace Engine {

class Graphic;

/// A graphic under a screen point.
struct RaycastResult {
    Handle<Node> node;
    Handle<Graphic> graphic;
    int sortingOrder = 0;
    /// The graphic's place in its canvas's drawing order: a larger depth draws later, on top.
    int depth = 0;
    glm::vec3 worldPosition{0.0f};

    bool IsValid() const { return node.IsAlive(); }
};

/// One pointer (a finger, or the mouse as finger 0) as the event system follows it from press to release.
class PointerEventData {
public:
    int pointerId = 0;
    glm::vec2 position{0.0f};
    /// The move since the previous frame.
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};
    /// True from the begin-drag to just after the end-drag (a click at the end of a drag sees it true).
    bool dragging = false;
    /// Set at the press; cleared when a drag takes the pointer away from the pressed object.
    bool eligibleForClick = false;
    bool useDragThreshold = true;

    /// The object under the pointer that received enter, the one that took the press, the one that takes the click,
    /// and the one that takes the drag.
    Handle<Node> pointerEnter;
    Handle<Node> pointerPress;
    Handle<Node> rawPointerPress;
    Handle<Node> pointerClick;
    Handle<Node> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// The objects that received enter and have not yet received exit.
    std::vector<Handle<Node>> hovered;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

// The events a component receives by implementing their interface; the event system calls them on the object
// under the pointer, or on the nearest ancestor that implements them.
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

/// Selection: the event system keeps one selected object (a focused text input); pressing elsewhere deselects it.
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

/// Sends an event to objects by code, as the event system does. A handler may destroy its object or others: each
/// one is looked up again before it is called, and an exception out of one is logged and ends only that call.
namespace UiEvents {

/// Whether an enabled component on the node implements `Handler`.
template <typename Handler>
bool CanHandle(const Node& node)
{
    for (const Handle<Component>& component : node.GetComponents<Component>()) {
        if (dynamic_cast<Handler*>(component.Get()) != nullptr && component->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

/// Calls the event on each enabled component of the node that implements it; false when none does.
template <typename Handler, typename... Args>
bool Execute(const Handle<Node>& node, void (Handler::*event)(Args&...), Args&... args)
{
    if (!node || !node->ActiveInHierarchy()) {
        return false;
    }
    bool handled = false;
    for (const Handle<Component>& component : node->GetComponents<Component>()) {
        Component* live = component.Get();
        auto* handler = dynamic_cast<Handler*>(live);
        if (handler == nullptr || !live->IsActiveAndEnabled()) {
            continue;
        }
        handled = true;
        try {
            (handler->*event)(args...);
        } catch (const std::exception& error) {
            Log::Error("An event handler on '{}' failed: {}", node ? node->Name() : std::string(), error.what());
        }
        if (!node) {
            break;
        }
    }
    return handled;
}

/// The node itself or its nearest ancestor that handles the event, or empty.
template <typename Handler>
Handle<Node> GetEventHandler(const Handle<Node>& node)
{
    for (Handle<Node> up = node; up; up = up->Parent()) {
        if (CanHandle<Handler>(*up)) {
            return up;
        }
    }
    return {};
}

/// Sends the event to the nearest handler at or above the node; gives that handler's node.
template <typename Handler, typename... Args>
Handle<Node> ExecuteHierarchy(const Handle<Node>& node, void (Handler::*event)(Args&...), Args&... args)
{
    const Handle<Node> target = GetEventHandler<Handler>(node);
    if (target) {
        Execute<Handler>(target, event, args...);
    }
    return target;
}

} // namespace UiEvents

} // namespace Engine
