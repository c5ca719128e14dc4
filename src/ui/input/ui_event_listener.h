#pragma once

#include "engine/base/signal.h"
#include "engine/canvas/pointer_events.h"
#include "engine/scene/component.h"

/// Relays the pointer events of its object to handlers that code adds at run time, each slot calling its handlers
/// in the order added with (the object, the event record). A click that ends a drag is swallowed.
class UIEventListener : public Engine::Component,
                        public Engine::PointerClickHandler,
                        public Engine::PointerDownHandler,
                        public Engine::PointerUpHandler,
                        public Engine::PointerEnterHandler,
                        public Engine::PointerExitHandler,
                        public Engine::InitializePotentialDragHandler,
                        public Engine::BeginDragHandler,
                        public Engine::DragHandler,
                        public Engine::EndDragHandler,
                        public Engine::DropHandler,
                        public Engine::ScrollHandler {
public:
    using PointerEventDelegate = Engine::Delegate<void(Engine::Handle<Engine::Node>, Engine::PointerEventData*)>;
    using Slot = Engine::Signal<Engine::Handle<Engine::Node>, Engine::PointerEventData*>;

    /// The object's relay, added when it has none; empty for a missing object.
    static Engine::Handle<UIEventListener> Get(Engine::Handle<Engine::Node> node);

    void OnPointerClick(Engine::PointerEventData& data) override;
    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnPointerEnter(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;
    void OnInitializePotentialDrag(Engine::PointerEventData& data) override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;
    void OnDrop(Engine::PointerEventData& data) override;
    void OnScroll(Engine::PointerEventData& data) override;

    Slot onPointerClick;
    Slot onPointerDown;
    Slot onPointerUp;
    Slot onPointerEnter;
    Slot onPointerExit;
    Slot onInitializePotentialDrag;
    Slot onBeginDrag;
    Slot onDrag;
    Slot onEndDrag;
    Slot onDrop;
    Slot onScroll;
    Engine::Signal<> onDisable;

protected:
    void OnDisable() override;

private:
    void Relay(Slot& slot, Engine::PointerEventData& data);
};
