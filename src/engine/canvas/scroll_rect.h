#pragma once

#include "engine/base/signal.h"
#include "engine/canvas/pointer_events.h"
#include "engine/scene/component.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace Engine {

class RectTransform;

enum class MovementType : std::uint8_t {
    Unrestricted,
    /// The content may be pulled past the edges and springs back.
    Elastic,
    /// The content stops at the edges.
    Clamped
};

/// Moves `content` inside `viewport` (its own rectangle when unset) by dragging and by the mouse wheel, with
/// inertia after a drag. Positions go through `SetContentAnchoredPosition`, which subclasses may override.
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the content takes to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The fraction of the speed kept after one second.
    float decelerationRate = 0.135f;
    /// Units moved by one step of the wheel.
    float scrollSensitivity = 20.0f;
    Signal<glm::vec2> onValueChanged;

    glm::vec2 Velocity() const { return mVelocity; }

    void SetVelocity(glm::vec2 velocity) { mVelocity = velocity; }

    bool IsDragging() const { return mDragging; }

    /// Where the view is over the content: 0 at the left or bottom, 1 at the right or top.
    glm::vec2 NormalizedPosition() const;

    /// Stops any motion.
    void StopMovement() { mVelocity = glm::vec2(0.0f); }

    virtual void SetContentAnchoredPosition(glm::vec2 position);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void LateUpdate() override;
    /// The rectangle the content shows through.
    RectTransform& View() const;

    void OnDisable() override { mDragging = false; }

private:
    struct Box {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };

    Box ViewBox() const;
    Box ContentBox() const;
    glm::vec2 Offset(glm::vec2 delta) const;
    std::optional<glm::vec2> PointerInView(const PointerEventData& data) const;

    bool mDragging = false;
    glm::vec2 mVelocity{0.0f};
    glm::vec2 mPointerStart{0.0f};
    glm::vec2 mContentStart{0.0f};
    glm::vec2 mPreviousPosition{0.0f};
};

} // namespace Engine
