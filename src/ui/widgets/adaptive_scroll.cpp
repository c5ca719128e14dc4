/*
 * Drives overflowing content to and fro along one axis and switches the mask by rule. While there
 * is content, each late update measures view and content into cached bounds in the view's local
 * space, works out a new anchored position, and measures again if the content moved. The scroll
 * test, the edge correction and the mask rule read those bounds without measuring, so they are
 * only as current as the last UpdateBounds.
 */
#include "ui/widgets/adaptive_scroll.h"

#include "engine/base/clock.h"
#include "engine/canvas/mask.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "ui/widgets/set_property_utils.h"

#include <algorithm>
#include <limits>

namespace UI {
namespace {

// Less than this much overflow is rounding, not content to scroll.
constexpr float kOverflowTolerance = 0.01f;

} // namespace

void AdaptiveScroll::SetDirection(EDirection direction)
{
    if (SetPropertyUtils::SetStruct(m_Direction, direction)) {
        UpdateMask();
    }
}

void AdaptiveScroll::SetNeedMask(ENeedMask rule)
{
    if (SetPropertyUtils::SetStruct(m_NeedMask, rule)) {
        UpdateMask();
    }
}

void AdaptiveScroll::SetContent(Engine::Handle<Engine::RectTransform> content)
{
    // The cached bounds still describe the former content until the next UpdateBounds.
    if (content != m_Content) {
        m_Content = content;
    }
}

Engine::Handle<Engine::RectMask> AdaptiveScroll::Mask()
{
    // A miss is not remembered, so a mask added later is found on the next call.
    if (!m_RectMask2D && Owner()) {
        m_RectMask2D = GetNode().GetComponent<Engine::RectMask>();
    }
    return m_RectMask2D;
}

Engine::Handle<Engine::RectTransform> AdaptiveScroll::ViewRect()
{
    if (!m_ViewRect && Owner()) {
        m_ViewRect = GetNode().GetComponent<Engine::RectTransform>();
    }
    return m_ViewRect;
}

bool AdaptiveScroll::IsActive() const
{
    return IsActiveAndEnabled() && m_Content;
}

bool AdaptiveScroll::NeedsScroll(int axis) const
{
    return m_ContentBounds.size[axis] - m_ViewBounds.size[axis] > kOverflowTolerance;
}

// With the view at 0 to 100 and the content at 0 to 160, a delta of 5 opens a gap at the low end
// and returns -5; a delta of -70 puts the content's high end at 90 and returns 10. Moves that open
// no gap return 0.
glm::vec2 AdaptiveScroll::CalculateOffset(glm::vec2 delta) const
{
    const glm::vec3 viewMin = m_ViewBounds.Min();
    const glm::vec3 viewMax = m_ViewBounds.Max();
    const glm::vec2 contentMin = glm::vec2(m_ContentBounds.Min()) + delta;
    const glm::vec2 contentMax = glm::vec2(m_ContentBounds.Max()) + delta;
    glm::vec2 offset{0.0f};
    if (contentMin.x > viewMin.x) {
        offset.x = viewMin.x - contentMin.x;
    } else if (contentMax.x < viewMax.x) {
        offset.x = viewMax.x - contentMax.x;
    }
    if (contentMax.y < viewMax.y) {
        offset.y = viewMax.y - contentMax.y;
    } else if (contentMin.y > viewMin.y) {
        offset.y = viewMin.y - contentMin.y;
    }
    return offset;
}

void AdaptiveScroll::SetContentAnchoredPosition(glm::vec2 position)
{
    if (m_Content && position != m_Content->AnchoredPosition()) {
        m_Content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void AdaptiveScroll::Rebuild(int stage)
{
    if (stage == PostLayout) {
        UpdateBounds();
        m_HasRebuiltLayout = true;
    }
}

void AdaptiveScroll::LateUpdate()
{
    if (!m_Content) {
        return;
    }
    // Pending layout must run before the first measurement, or the sizes may be out of date. The
    // PostLayout stage sets the flag, and a rebuild already under way is not entered again.
    if (!m_HasRebuiltLayout && !Engine::UiRebuildQueue::IsRebuildingLayout()) {
        Engine::UiRebuildQueue::PerformUpdate();
    }
    UpdateMask();
    UpdateBounds();
    const int axis = GetAxisIndex();
    const glm::vec2 current = m_Content->AnchoredPosition();
    glm::vec2 position = current;
    if (NeedsScroll(axis)) {
        float dt = Engine::Clock::Main().UnscaledDeltaTime();
        if (m_WaitingTime > 0.0f) {
            m_WaitingTime -= dt;
            if (m_WaitingTime >= 0.0f) {
                dt = 0.0f;
            } else {
                // Time left over from the rest goes into motion: 0.01 s of waiting and a frame of
                // 0.016 s leave 0.006 s.
                dt = -m_WaitingTime;
                m_WaitingTime = 0.0f;
            }
        }
        // With speed and acceleration both at 20, full speed is reached after one second.
        if (m_Velocity < m_ScrollSpeed) {
            m_Velocity += dt * m_ScrollAcceleratedSpeed;
        }
        m_Velocity = std::min(m_Velocity, m_ScrollSpeed);
        glm::vec2 next = current;
        next[axis] += (m_IsPlayForward ? dt : -dt) * m_Velocity;
        const glm::vec2 offset = CalculateOffset(next - current);
        const float turn = offset[axis];
        // Turns only when the correction opposes the travel, which means an end was overrun. A
        // correction along the travel, as a resize can cause, moves the content but keeps the
        // direction.
        if ((m_IsPlayForward && turn < 0.0f) || (!m_IsPlayForward && turn > 0.0f)) {
            m_IsPlayForward = !m_IsPlayForward;
            m_Velocity = 0.0f;
            m_WaitingTime = m_WaitForBound;
        }
        position = next + offset;
    } else {
        m_Velocity = 0.0f;
        m_WaitingTime = 0.0f;
        position = current + CalculateOffset(glm::vec2(0.0f));
    }
    SetContentAnchoredPosition(position);
}

void AdaptiveScroll::OnDisable()
{
    // Makes the next enabled update run the layout again. The direction is kept, so scrolling
    // resumes the same way from a standstill.
    m_HasRebuiltLayout = false;
    m_Velocity = 0.0f;
    m_WaitingTime = 0.0f;
}

void AdaptiveScroll::UpdateMask()
{
    const Engine::Handle<Engine::RectMask> mask = Mask();
    if (!mask) {
        return;
    }
    bool enabled = false;
    switch (m_NeedMask) {
    case ENeedMask::AutoByDirection:
        enabled = NeedsScroll(GetAxisIndex());
        break;
    case ENeedMask::AutoByContent:
        enabled = NeedsScroll(0) || NeedsScroll(1);
        break;
    case ENeedMask::Always:
        enabled = true;
        break;
    case ENeedMask::NotRequired:
        break;
    }
    if (mask->Enabled() != enabled) {
        mask->SetEnabled(enabled);
    }
}

void AdaptiveScroll::UpdateBounds()
{
    const Engine::Handle<Engine::RectTransform> view = ViewRect();
    if (!view) {
        return;
    }
    const Engine::Rect rect = view->GetRect();
    m_ViewBounds = {glm::vec3(rect.Center(), 0.0f), glm::vec3(rect.Size(), 0.0f)};
    if (!m_Content) {
        m_ContentBounds = {};
        return;
    }
    // Content may be scaled or rotated against the view, so its corners pass through world space
    // and the bounds enclose all four.
    m_TempCorners = m_Content->WorldCorners();
    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{std::numeric_limits<float>::lowest()};
    for (const glm::vec3& corner : m_TempCorners) {
        const glm::vec3 local = view->GetNode().InverseTransformPoint(corner);
        low = glm::min(low, local);
        high = glm::max(high, local);
    }
    m_ContentBounds = Engine::Bounds::FromMinMax(low, high);
    // Content smaller than the view counts as the view's size, anchored at its pivot side.
    const glm::vec2 pivot = m_Content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = m_ViewBounds.size[axis] - m_ContentBounds.size[axis];
        if (excess > 0.0f) {
            // For a view 100 wide and content from 0 to 60 with pivot 0, the excess of 40 moves
            // the centre from 30 to 50, and with size 100 the low edge stays at 0. With pivot 1
            // the high edge stays instead.
            m_ContentBounds.center[axis] -= excess * (pivot[axis] - 0.5f);
            m_ContentBounds.size[axis] = m_ViewBounds.size[axis];
        }
    }
}

} // namespace UI
