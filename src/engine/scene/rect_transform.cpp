/*
 * Places nodes by anchors, pivot, anchored position and size delta, and converts between screen
 * points and the rectangle's own space. The setters store their value and end in `Changed`, which
 * runs `Apply` once the component is awake. `Apply` takes the parent's rectangle, writes the
 * node's local position, goes down to the child rectangles and then reports a new size to the
 * node's components. In the other direction, `FollowLocalPositionMove` turns a position written
 * from elsewhere into a new anchored position; `gPlacing` keeps the two from feeding each other.
 */
#include "engine/scene/rect_transform.h"

#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/parent_move.h"
#include "engine/scene/screen.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cmath>

namespace Engine {
namespace {

/// The node that its rectangle is placing: that position write is the rectangle's own.
const Node* gPlacing = nullptr;

} // namespace

// Expects the node to hold its new position already, with `before` as the old one. A move from x
// 10 to x 15 adds 5 to the anchored x; a change in z alone is ignored.
void FollowLocalPositionMove(Node& node, const glm::vec3& before)
{
    // Without this test, a placement by `Apply` would be added to the anchored position it was
    // computed from.
    if (gPlacing == &node) {
        return;
    }
    const glm::vec2 moved = glm::vec2(node.LocalPosition()) - glm::vec2(before);
    if (moved == glm::vec2(0.0f)) {
        return;
    }
    if (const Handle<RectTransform> rect = node.GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition(rect->AnchoredPosition() + moved);
    }
}

// The anchored position and size delta stay as they are, so a new anchor moves the rectangle and,
// as the span changes, resizes it too.
void RectTransform::SetAnchorMin(const glm::vec2& anchor)
{
    mAnchorMin = anchor;
    Changed();
}

void RectTransform::SetAnchorMax(const glm::vec2& anchor)
{
    mAnchorMax = anchor;
    Changed();
}

// The size stays the same. With both anchors at one point the node stays put and the rectangle
// shifts around it; with anchors apart the reference point moves as well.
void RectTransform::SetPivot(const glm::vec2& pivot)
{
    mPivot = pivot;
    Changed();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& position)
{
    mAnchoredPosition = position;
    Changed();
}

void RectTransform::SetSizeDelta(const glm::vec2& size)
{
    mSizeDelta = size;
    Changed();
}

// The result is in the parent's own space, where the child's local position is measured too. A
// root size of 800 by 600 gives x -400, y -300, so the origin is its centre.
Rect RectTransform::ParentRect() const
{
    const Node& node = GetNode();
    if (const Handle<Node> parent = node.Parent()) {
        if (const Handle<RectTransform> parentRect = parent->GetComponent<RectTransform>()) {
            return parentRect->GetRect();
        }
    }
    const glm::vec2 size =
        mRootSize.value_or(glm::vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())));
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

// Worked out afresh through the chain of rectangle parents on each call; `mLastRect` serves only
// to detect a resize.
Rect RectTransform::GetRect() const
{
    return RectIn(ParentRect());
}

// With anchors at 0.25 and 0.75 in a parent 800 wide, the span is 400; a size delta of 100 makes
// the width 500, and a pivot of 0.5 puts x at -250. The anchored position plays no part.
Rect RectTransform::RectIn(const Rect& parent) const
{
    const glm::vec2 span = (mAnchorMax - mAnchorMin) * parent.Size();
    const glm::vec2 size = span + mSizeDelta;
    return {-mPivot.x * size.x, -mPivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::OffsetMin() const
{
    return mAnchoredPosition - mSizeDelta * mPivot;
}

glm::vec2 RectTransform::OffsetMax() const
{
    return mAnchoredPosition + mSizeDelta * (glm::vec2(1.0f) - mPivot);
}

// Moves the lower-left corner and leaves `OffsetMax` unchanged. With size 100, pivot 0.5 and
// position 0, going from -50 to -30 gives size 80 and position 10, so the upper offset is still 10
// + 40 = 50.
void RectTransform::SetOffsetMin(const glm::vec2& offset)
{
    const glm::vec2 change = offset - OffsetMin();
    mSizeDelta -= change;
    mAnchoredPosition += change * (glm::vec2(1.0f) - mPivot);
    Changed();
}

void RectTransform::SetOffsetMax(const glm::vec2& offset)
{
    const glm::vec2 change = offset - OffsetMax();
    mSizeDelta += change;
    mAnchoredPosition += change * mPivot;
    Changed();
}

// Solves the size formula of `RectIn` for the size delta: a width of 300 with anchors 0 and 1 in a
// parent 800 wide needs -500.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size)
{
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    const Rect parent = ParentRect();
    mSizeDelta[i] = size - (mAnchorMax[i] - mAnchorMin[i]) * parent.Size()[i];
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size)
{
    const int i = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    mAnchorMin[i] = anchor;
    mAnchorMax[i] = anchor;
    mSizeDelta[i] = size;
    // Distance from the edge to the pivot, negative when measured back from the top or right. For
    // the right edge, inset 10, size 100 and pivot 0.5 give -60, which leaves the right side at
    // -10.
    const float toPivot = fromEnd ? -(inset + size * (1.0f - mPivot[i])) : inset + size * mPivot[i];
    mAnchoredPosition[i] = toPivot;
    Changed();
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const
{
    const Rect rect = GetRect();
    const Node& node = GetNode();
    return {node.TransformPoint({rect.x, rect.y, 0.0f}), node.TransformPoint({rect.x, rect.y + rect.height, 0.0f}),
            node.TransformPoint({rect.x + rect.width, rect.y + rect.height, 0.0f}),
            node.TransformPoint({rect.x + rect.width, rect.y, 0.0f})};
}

// Takes the lowest and highest x and y of the corners, so a rotated rectangle yields its larger,
// axis-aligned bounds.
Rect RectTransform::WorldRect() const
{
    const std::array<glm::vec3, 4> corners = WorldCorners();
    glm::vec2 low{corners[0]};
    glm::vec2 high{corners[0]};
    for (const glm::vec3& corner : corners) {
        low = glm::min(low, glm::vec2(corner));
        high = glm::max(high, glm::vec2(corner));
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

std::optional<glm::vec3> RectTransform::ScreenPointToWorldPoint(const glm::vec2& screenPoint,
                                                                const Camera* camera) const
{
    const Node& node = GetNode();
    if (camera == nullptr) {
        // The plane through the rectangle at the point's x and y, so that a tilted overlay still answers.
        const glm::vec3 normal = node.Forward();
        const glm::vec3 origin = node.Position();
        // A plane seen edge-on has no single z for a given x and y, and the division below would
        // blow up.
        if (std::abs(normal.z) < 1e-6f) {
            return std::nullopt;
        }
        const float z =
            origin.z - (normal.x * (screenPoint.x - origin.x) + normal.y * (screenPoint.y - origin.y)) / normal.z;
        return glm::vec3(screenPoint, z);
    }
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    const glm::vec3 normal = node.Forward();
    const float facing = glm::dot(ray.direction, normal);
    if (std::abs(facing) < 1e-6f) {
        return std::nullopt;
    }
    const float distance = glm::dot(node.Position() - ray.origin, normal) / facing;
    // A negative distance means that the plane lies behind the ray's origin.
    if (distance < 0.0f) {
        return std::nullopt;
    }
    return ray.GetPoint(distance);
}

std::optional<glm::vec2> RectTransform::ScreenPointToLocalPoint(const glm::vec2& screenPoint,
                                                                const Camera* camera) const
{
    const std::optional<glm::vec3> world = ScreenPointToWorldPoint(screenPoint, camera);
    if (!world) {
        return std::nullopt;
    }
    return glm::vec2(GetNode().InverseTransformPoint(*world));
}

// The test is made in the node's own space, so rotation and scale are already accounted for. A
// point that misses the plane counts as outside.
bool RectTransform::ContainsScreenPoint(const glm::vec2& screenPoint, const Camera* camera) const
{
    const std::optional<glm::vec2> local = ScreenPointToLocalPoint(screenPoint, camera);
    return local && GetRect().Contains(*local);
}

glm::vec2 RectTransform::WorldToScreenPoint(const Camera* camera, const glm::vec3& world)
{
    return camera == nullptr ? glm::vec2(world) : glm::vec2(camera->WorldToScreenPoint(world));
}

// Takes effect only while the parent has no rectangle; an empty value goes back to the screen
// size.
void RectTransform::SetRootSize(std::optional<glm::vec2> size)
{
    mRootSize = size;
    Changed();
}

void RectTransform::Apply(bool children)
{
    Node& node = GetNode();
    const Rect parent = ParentRect();
    const glm::vec2 anchorLow = parent.Min() + mAnchorMin * parent.Size();
    const glm::vec2 anchorHigh = parent.Min() + mAnchorMax * parent.Size();
    // The pivot picks the point between the anchors: with anchors at -200 and 200 and a pivot of
    // 0.25, the reference is -100.
    const glm::vec2 reference = anchorLow + (anchorHigh - anchorLow) * mPivot;
    // Has to come before the position is computed, which would otherwise use the old anchored
    // position and pull the node away.
    if (TakeWorldPlacementMove(node)) {
        // Moved under a new parent keeping its world placement: it stays where it stands on the screen, so the
        // anchored position is what changes.
        mAnchoredPosition = glm::vec2(node.LocalPosition()) - reference;
    }
    const glm::vec2 position = reference + mAnchoredPosition;
    const glm::vec3 local = node.LocalPosition();
    if (local.x != position.x || local.y != position.y) {
        // Placements can nest, so the outer node is put back afterwards rather than null. The
        // node's z is kept.
        const Node* const outer = gPlacing;
        gPlacing = &node;
        node.SetLocalPosition({position.x, position.y, local.z});
        gPlacing = outer;
    }
    const Rect rect = RectIn(parent);
    const bool resized = rect.Size() != mLastRect.Size();
    // Stored before any callback runs, so that an `Apply` started from `OnRectChanged` compares
    // with the new size and doesn't report the same change again.
    mLastRect = rect;
    if (children) {
        for (const Handle<Node>& child : node.ChildSnapshot()) {
            if (Handle<RectTransform> childRect = child->GetComponent<RectTransform>()) {
                childRect->Apply();
            }
        }
    }
    // Runs after the children are placed, and for a change of size only, not of position or pivot.
    // An earlier callback may have destroyed a component in the snapshot, hence the check on each
    // handle.
    if (resized) {
        for (const Handle<Component>& component : node.ComponentSnapshot()) {
            if (component) {
                component->CallSafely(&Component::OnRectChanged, "OnRectChanged");
            }
        }
    }
}

void RectTransform::Changed()
{
    // Before it wakes (while a prefab is built) the rectangle waits for its `Awake`.
    if (mAwoken && Owner()) {
        Apply();
    }
}

} // namespace Engine
