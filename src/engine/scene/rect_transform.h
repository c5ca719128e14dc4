#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <optional>

namespace Engine {

class Camera;

enum class RectAxis : std::uint8_t { Horizontal, Vertical };
enum class RectEdge : std::uint8_t { Left, Right, Top, Bottom };

/// Places a node inside its parent's rectangle by anchors (fractions of the parent), a pivot (a fraction of its own
/// size), an anchored position (pivot to anchor reference point) and a size delta (its size less the anchors'
/// span). y points up. A node without a rectangle parent is placed in the root size (the screen unless set).
class RectTransform : public Component {
public:
    glm::vec2 AnchorMin() const { return mAnchorMin; }

    void SetAnchorMin(const glm::vec2& anchor);

    glm::vec2 AnchorMax() const { return mAnchorMax; }

    void SetAnchorMax(const glm::vec2& anchor);

    glm::vec2 Pivot() const { return mPivot; }

    void SetPivot(const glm::vec2& pivot);

    glm::vec2 AnchoredPosition() const { return mAnchoredPosition; }

    void SetAnchoredPosition(const glm::vec2& position);

    glm::vec2 SizeDelta() const { return mSizeDelta; }

    void SetSizeDelta(const glm::vec2& size);
    /// The lower-left corner relative to the lower-left anchor, and the upper-right relative to the upper-right.
    glm::vec2 OffsetMin() const;
    void SetOffsetMin(const glm::vec2& offset);
    glm::vec2 OffsetMax() const;
    void SetOffsetMax(const glm::vec2& offset);

    /// The rectangle in the node's own space (the pivot at the origin).
    Rect GetRect() const;

    glm::vec2 Size() const { return GetRect().Size(); }

    /// Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    /// Anchors to one edge of the parent, `inset` from it, with that size.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
    /// The four corners in world space: lower left, upper left, upper right, lower right.
    std::array<glm::vec3, 4> WorldCorners() const;

    /// The rectangle's corners in world space, as the lower-left corner and the size (for unrotated rectangles).
    Rect WorldRect() const;

    /// The point of the rectangle's plane under a screen point, in the node's own space. Without a camera the
    /// world is the screen in pixels (an overlay canvas); with one, the camera's ray meets the plane. Empty when
    /// the ray runs along or away from the plane.
    std::optional<glm::vec2> ScreenPointToLocalPoint(const glm::vec2& screenPoint, const Camera* camera) const;
    /// The same point in world space.
    std::optional<glm::vec3> ScreenPointToWorldPoint(const glm::vec2& screenPoint, const Camera* camera) const;
    /// Whether a screen point lies on the rectangle, edges included.
    bool ContainsScreenPoint(const glm::vec2& screenPoint, const Camera* camera) const;
    /// Where a world point shows on the screen, in pixels (the point itself without a camera).
    static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world);

    /// The size a rectangle has when its parent has none (a root canvas sets it; the screen otherwise).
    void SetRootSize(std::optional<glm::vec2> size);

    /// Moves the node to where its anchors put it, then (with `children`) its rectangle children.
    void Apply(bool children = true);

protected:
    // A tree that becomes active wakes parents before children, and a move notifies every node below: each places
    // itself.
    void Awake() override { Apply(false); }

    void OnParentChanged() override { Apply(false); }

private:
    Rect ParentRect() const;
    /// The rectangle this one takes inside a parent rectangle.
    Rect RectIn(const Rect& parent) const;
    void Changed();

    glm::vec2 mAnchorMin{0.5f, 0.5f};
    glm::vec2 mAnchorMax{0.5f, 0.5f};
    glm::vec2 mPivot{0.5f, 0.5f};
    glm::vec2 mAnchoredPosition{0.0f, 0.0f};
    glm::vec2 mSizeDelta{100.0f, 100.0f};
    std::optional<glm::vec2> mRootSize;
    Rect mLastRect;
};

} // namespace Engine
