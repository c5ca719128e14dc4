/*
 * Moves a content rectangle under a view by drag, wheel and glide. The handlers and LateUpdate
 * each work out a wanted position, correct it with Offset, which compares ContentBox with ViewBox,
 * and hand it to SetContentAnchoredPosition. A drag runs from OnBeginDrag, which records the start
 * points, through OnDrag to OnEndDrag; meanwhile LateUpdate measures the speed that carries the
 * content on after release. Boxes and pointer positions are in the view's local space.
 */
#include "engine/canvas/scroll_rect.h"

#include "engine/base/clock.h"
#include "engine/base/smooth_damp.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

/// How far content pulled `overStretching` past an edge shows: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    const float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    // The result approaches `viewSize` but never reaches it: a pull of 100 in a view of 400 shows
    // as about 48.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

} // namespace

RectTransform& ScrollRect::View() const
{
    if (RectTransform* view = viewport.Get()) {
        return *view;
    }
    // With no viewport set, the component's own node must have a RectTransform, as the result is
    // dereferenced unchecked.
    return *GetNode().GetComponent<RectTransform>();
}

ScrollRect::Box ScrollRect::ViewBox() const
{
    const Rect rect = View().GetRect();
    return {rect.Min(), rect.Max()};
}

ScrollRect::Box ScrollRect::ContentBox() const
{
    const RectTransform* moved = content.Get();
    if (moved == nullptr) {
        return ViewBox();
    }
    const Node& viewNode = View().GetNode();
    // Starts inside out, so the first corner sets both ends.
    Box box{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec3& corner : moved->WorldCorners()) {
        const glm::vec2 local{viewNode.InverseTransformPoint(corner)};
        box.min = glm::min(box.min, local);
        box.max = glm::max(box.max, local);
    }
    // Content smaller than the view is treated as filling it, around its pivot, so that it rests where it is
    // anchored.
    const Box view = ViewBox();
    const glm::vec2 size = box.max - box.min;
    const glm::vec2 viewSize = view.max - view.min;
    for (int axis = 0; axis < 2; ++axis) {
        const float missing = viewSize[axis] - size[axis];
        if (missing > 0.0f) {
            const float pivot = moved->Pivot()[axis];
            // For a view 400 high and content 100 high with its pivot at 1 (the top), the missing
            // 300 all goes below, so content resting at the top counts as in place.
            box.min[axis] -= missing * pivot;
            box.max[axis] += missing * (1.0f - pivot);
        }
    }
    return box;
}

// Gives the correction that brings the content back to the view's edge once it has moved by
// `delta`. If its left side would end up 30 inside the view, x is -30. ContentBox is at least as
// large as the view, so an axis cannot have a gap at both ends.
glm::vec2 ScrollRect::Offset(glm::vec2 delta) const
{
    glm::vec2 offset{0.0f};
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    const Box view = ViewBox();
    const Box box = ContentBox();
    const glm::vec2 min = box.min + delta;
    const glm::vec2 max = box.max + delta;
    if (horizontal) {
        if (min.x > view.min.x) {
            offset.x = view.min.x - min.x;
        } else if (max.x < view.max.x) {
            offset.x = view.max.x - max.x;
        }
    }
    if (vertical) {
        if (max.y < view.max.y) {
            offset.y = view.max.y - max.y;
        } else if (min.y > view.min.y) {
            offset.y = view.min.y - min.y;
        }
    }
    return offset;
}

std::optional<glm::vec2> ScrollRect::PointerInView(const PointerEventData& data) const
{
    const Handle<Canvas> canvas = GetNode().GetComponentInParent<Canvas>();
    const Camera* camera = canvas ? canvas->EventCamera().Get() : nullptr;
    // Measured in the view and not in the content, which moves during the drag and would shift the
    // reading.
    return View().ScreenPointToLocalPoint(data.position, camera);
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position)
{
    RectTransform* moved = content.Get();
    if (moved == nullptr) {
        return;
    }
    const glm::vec2 current = moved->AnchoredPosition();
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    // Listeners hear of real moves only, and get the normalized position after the move.
    if (position != current) {
        moved->SetAnchoredPosition(position);
        onValueChanged.Fire(NormalizedPosition());
    }
}

glm::vec2 ScrollRect::NormalizedPosition() const
{
    const Box view = ViewBox();
    const Box box = ContentBox();
    glm::vec2 normalized{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float travel = (box.max[axis] - box.min[axis]) - (view.max[axis] - view.min[axis]);
        // 0 is the left or bottom end and 1 the right or top. Content of 1090 in a view of 400 has
        // a travel of 690. An elastic pull can give values outside 0 to 1.
        normalized[axis] = travel <= 0.0f ? 0.0f : (view.min[axis] - box.min[axis]) / travel;
    }
    return normalized;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&)
{
    mVelocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    const std::optional<glm::vec2> local = PointerInView(data);
    if (!local || !content) {
        return;
    }
    mPointerStart = *local;
    mContentStart = content->AnchoredPosition();
    // Set only once both start points are known; otherwise OnDrag ignores the whole drag.
    mDragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    if (!mDragging || !content) {
        return;
    }
    const std::optional<glm::vec2> local = PointerInView(data);
    if (!local) {
        return;
    }
    // Counted from the start of the drag, not from the last frame, so corrections at an edge do
    // not add up.
    glm::vec2 position = mContentStart + (*local - mPointerStart);
    const glm::vec2 offset = Offset(position - content->AnchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Box view = ViewBox();
        const glm::vec2 viewSize = view.max - view.min;
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                // `offset` has put the content at the edge; this gives back the softened part of
                // the pull. An offset of -100 in a view of 400 leaves it about 48 past the edge.
                position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    mDragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data)
{
    if (!content) {
        return;
    }
    glm::vec2 delta = data.scrollDelta;
    // Wheel up shows what lies above: the content moves down. A vertical-only view takes a sideways wheel too.
    delta.y = -delta.y;
    if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) {
        delta.y = delta.x;
    }
    // A horizontal-only view takes the vertical wheel: up by 1 becomes -1 above and 1 after the
    // sign change below, moving the content right.
    if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x)) {
        delta.x = delta.y;
    }
    delta.x = -delta.x;
    glm::vec2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    // The wheel stops at the edge in Elastic mode too.
    if (movementType == MovementType::Clamped || movementType == MovementType::Elastic) {
        position += Offset(position - content->AnchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate()
{
    RectTransform* moved = content.Get();
    if (moved == nullptr) {
        return;
    }
    const float deltaTime = Clock::Main().UnscaledDeltaTime();
    // Also keeps the speed measurement below from dividing by zero.
    if (deltaTime <= 0.0f) {
        return;
    }
    const glm::vec2 offset = Offset(glm::vec2(0.0f));
    if (!mDragging && (offset != glm::vec2(0.0f) || mVelocity != glm::vec2(0.0f))) {
        glm::vec2 position = moved->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = mVelocity[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, deltaTime);
                mVelocity[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at a rate of 0.25, half
                // a second leaves half the speed. Below 1 unit per second the glide ends.
                mVelocity[axis] *= std::pow(decelerationRate, deltaTime);
                if (std::abs(mVelocity[axis]) < 1.0f) {
                    mVelocity[axis] = 0.0f;
                }
                position[axis] += mVelocity[axis] * deltaTime;
            } else {
                mVelocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += Offset(position - moved->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (mDragging && inertia) {
        const glm::vec2 measured = (moved->AnchoredPosition() - mPreviousPosition) / deltaTime;
        // Blends in the new measurement, by 0.2 for a frame of 0.02 seconds, so a single uneven
        // frame does not decide the speed at release.
        mVelocity = glm::mix(mVelocity, measured, std::min(1.0f, deltaTime * 10.0f));
    }
    // Stored outside drags as well, so the first frame of a drag measures from a recent position.
    mPreviousPosition = moved->AnchoredPosition();
}

} // namespace Engine
