/*
 * Forwards pointer callbacks from the canvas system to the matching signal slots, adding the
 * owning node to the event record. They share Relay, which skips empty slots, while disabling
 * fires a signal of its own with no arguments. Get returns the relay already on a node where there
 * is one, so separate callers add their handlers to the same slots.
 */
#include "ui/input/ui_event_listener.h"

#include "engine/scene/node.h"

Engine::Handle<UIEventListener> UIEventListener::Get(Engine::Handle<Engine::Node> node)
{
    if (!node) {
        return {};
    }
    if (auto listener = node->GetComponent<UIEventListener>()) {
        return listener;
    }
    return node->AddComponent<UIEventListener>();
}

void UIEventListener::Relay(Slot& slot, Engine::PointerEventData& data)
{
    if (!slot.Empty()) {
        // Handlers receive the address of the caller's record, not a copy, so they can change it
        // for later handlers and should not keep the pointer after returning.
        slot.Fire(Owner(), &data);
    }
}

void UIEventListener::OnPointerClick(Engine::PointerEventData& data)
{
    // The click that ends a drag is not a click.
    if (!data.dragging) {
        Relay(onPointerClick, data);
    }
}

void UIEventListener::OnPointerDown(Engine::PointerEventData& data)
{
    Relay(onPointerDown, data);
}

void UIEventListener::OnPointerUp(Engine::PointerEventData& data)
{
    Relay(onPointerUp, data);
}

void UIEventListener::OnPointerEnter(Engine::PointerEventData& data)
{
    Relay(onPointerEnter, data);
}

void UIEventListener::OnPointerExit(Engine::PointerEventData& data)
{
    Relay(onPointerExit, data);
}

void UIEventListener::OnInitializePotentialDrag(Engine::PointerEventData& data)
{
    Relay(onInitializePotentialDrag, data);
}

void UIEventListener::OnBeginDrag(Engine::PointerEventData& data)
{
    Relay(onBeginDrag, data);
}

void UIEventListener::OnDrag(Engine::PointerEventData& data)
{
    Relay(onDrag, data);
}

void UIEventListener::OnEndDrag(Engine::PointerEventData& data)
{
    Relay(onEndDrag, data);
}

void UIEventListener::OnDrop(Engine::PointerEventData& data)
{
    Relay(onDrop, data);
}

void UIEventListener::OnScroll(Engine::PointerEventData& data)
{
    Relay(onScroll, data);
}

void UIEventListener::OnDisable()
{
    onDisable.Fire();
}
