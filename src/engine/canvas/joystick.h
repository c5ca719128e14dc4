#pragma once

#include "engine/base/signal.h"
#include "engine/canvas/pointer_events.h"
#include "engine/scene/component.h"

#include <glm/vec2.hpp>

namespace Engine {

class RectTransform;

/// A virtual stick: pressing or dragging on its rectangle moves `handle` towards the finger, at most `radius`
/// canvas units from the centre, and reports the direction as a vector of length up to 1. Releasing centres it.
class Joystick : public Component,
                 public PointerDownHandler,
                 public InitializePotentialDragHandler,
                 public DragHandler,
                 public PointerUpHandler {
public:
    Handle<RectTransform> handle;
    float radius = 100.0f;
    /// Each move of the stick, with its direction.
    Signal<glm::vec2> onMove;
    /// The stick was let go.
    Signal<> onMoveEnd;

    glm::vec2 Direction() const { return mDirection; }

    void OnPointerDown(PointerEventData& data) override { Follow(data); }

    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

    void OnDrag(PointerEventData& data) override { Follow(data); }

    void OnPointerUp(PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    void Follow(const PointerEventData& data);
    void Show();
    glm::vec2 mDirection{0.0f};
    bool mHeld = false;
};

/// An area that reports drags across it: where a drag began, each move (the pointer's move in pixels) and its end.
class TouchPad : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    Signal<glm::vec2> onStart;
    Signal<glm::vec2> onMove;
    Signal<> onEnd;

    /// Whether a finger is dragging across the pad now: from the start of a drag to its end, while enabled.
    bool IsTouched() const { return mDrags > 0; }

    void OnBeginDrag(PointerEventData& data) override
    {
        ++mDrags;
        onStart.Fire(data.position);
    }

    void OnDrag(PointerEventData& data) override { onMove.Fire(data.delta); }

    void OnEndDrag(PointerEventData&) override
    {
        mDrags = mDrags > 0 ? mDrags - 1 : 0;
        onEnd.Fire();
    }

protected:
    // A drag that was under way when the pad went away never ends here.
    void OnDisable() override { mDrags = 0; }

private:
    int mDrags = 0;
};

} // namespace Engine
