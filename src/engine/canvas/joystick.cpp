/*
 * Turns a pointer position into a direction of length up to 1 and moves the handle to match.
 * Presses and drags both run Follow; a release or disabling centres the stick, and the held flag
 * keeps onMoveEnd to one firing per hold.
 */
#include "engine/canvas/joystick.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"

#include <glm/geometric.hpp>

namespace Engine {

void Joystick::Follow(const PointerEventData& data)
{
    const Handle<RectTransform> area = GetNode().GetComponent<RectTransform>();
    if (!area || radius <= 0.0f) {
        return;
    }
    const Handle<Canvas> canvas = GetNode().GetComponentInParent<Canvas>();
    const std::optional<glm::vec2> local =
        area->ScreenPointToLocalPoint(data.position, canvas ? canvas->EventCamera().Get() : nullptr);
    if (!local) {
        return;
    }
    // The rectangle's centre, wherever its pivot is.
    const glm::vec2 offset = *local - area->GetRect().Center();
    const float length = glm::length(offset);
    // With radius 100, an offset of (30, 0) gives (0.3, 0), while (300, 400), of length 500, is
    // cut to (0.6, 0.8).
    mDirection = length > radius ? offset / length : offset / radius;
    mHeld = true;
    Show();
    onMove.Fire(mDirection);
}

void Joystick::OnPointerUp(PointerEventData&)
{
    if (!mHeld) {
        return;
    }
    mHeld = false;
    mDirection = glm::vec2(0.0f);
    Show();
    onMoveEnd.Fire();
}

void Joystick::OnDisable()
{
    if (mHeld) {
        mHeld = false;
        mDirection = glm::vec2(0.0f);
        Show();
        onMoveEnd.Fire();
    }
}

void Joystick::Show()
{
    if (RectTransform* knob = handle.Get()) {
        knob->SetAnchoredPosition(mDirection * radius);
    }
}

} // namespace Engine
