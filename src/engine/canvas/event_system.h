#pragma once

#include "engine/canvas/pointer_events.h"
#include "engine/scene/component.h"

#include <glm/vec2.hpp>

#include <map>
#include <optional>
#include <vector>

namespace Engine {

class Input;

/// Turns pointer input into UI events: each frame it reads the touches (the left mouse button is finger 0), the
/// mouse's hover and the wheel, finds the top-most graphic under each pointer (highest sorting order, then the one
/// drawn last), and sends enter, exit, down, up, click, potential drag, begin drag, drag, end drag, drop and scroll.
/// A drag begins once a pointer moved `pixelDragThreshold` pixels from its press; when the dragged object is not
/// the pressed one, the pressed one gets its up and no click. The most recently enabled event system is current.
class EventSystem : public Component {
public:
    /// Pixels a pointer moves before a drag begins.
    int pixelDragThreshold = 10;

    static Handle<EventSystem> Current();

    /// Reads one frame of input and sends its events.
    void Process(const Input& input);

    /// Sends the events of one pointer for one frame, as if it had come from the input (for code and tests).
    void ProcessPointer(int pointerId, const glm::vec2& position, bool pressed, bool released);
    /// Sends a scroll at a screen point.
    void ProcessScroll(const glm::vec2& position, const glm::vec2& amount);

    /// The graphics under a screen point, top-most first.
    static std::vector<RaycastResult> RaycastAll(const glm::vec2& screenPoint);

    /// Whether a pointer (any pointer for -1) is over a UI graphic.
    bool IsPointerOverUi(int pointerId = -1) const;
    /// The state of a pointer, or null when it is not known.
    const PointerEventData* Pointer(int pointerId) const;
    /// Whether any pointer is dragging.
    bool IsDragging() const;

    Handle<Node> Selected() const { return mSelected; }

    /// Deselects the selected object and selects this one (which may be empty).
    void SetSelected(Handle<Node> node);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SendPointer(int pointerId, const glm::vec2& position, bool pressed, bool released);
    void Press(PointerEventData& data);
    void Release(PointerEventData& data, bool pointerLeaves);
    void Drag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, Handle<Node> entered);
    void LetGoOfPresses();

    std::map<int, PointerEventData> mPointers;
    /// The pointer whose events are being sent; its own release follows, so a disable meanwhile leaves it be.
    std::optional<int> mSending;
    Handle<Node> mSelected;
    glm::vec2 mLastMouse{-1.0f};
};

/// Hit-tests the graphics of the canvas on its node. Disabling it takes the canvas (a root canvas with its nested
/// ones) out of the event system's casts; a root canvas without one is cast against all the same.
class GraphicRaycaster : public Component {
public:
    /// The graphics of this node's canvas and its nested canvases under a screen point, top-most first; none without
    /// a canvas.
    std::vector<RaycastResult> Raycast(const glm::vec2& screenPoint) const;
};

} // namespace Engine
