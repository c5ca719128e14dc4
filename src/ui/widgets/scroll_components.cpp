/*
 * Implements the components that pass drags and scrolls to scroll views and keep element sizes in
 * step with their content. UIDragLoopScrollView subscribes to the event relay on its own node and
 * forwards what it hears to a RecyclingList, while the two scroll rects add layout updates and
 * drag blocking to the engine's view. NFDragCheck keeps lists of drag listeners.
 * ContentSizeFilterEx copies a target's preferred size, and rect changes mark its layout for
 * rebuilding.
 */
#include "ui/widgets/scroll_components.h"

#include "engine/canvas/event_system.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/recycling_list.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "ui/input/ui_event_listener.h"

#include <algorithm>

void NFScrollRect::SetContentAnchoredPosition(glm::vec2 position)
{
    // The content moves first, so the layout group arranges its children for the new position.
    // Only the axes that the view scrolls are laid out again.
    Engine::ScrollRect::SetContentAnchoredPosition(position);
    if (mLayoutGroup) {
        if (horizontal) {
            mLayoutGroup->SetLayoutHorizontal();
        }
        if (vertical) {
            mLayoutGroup->SetLayoutVertical();
        }
    }
    // The scroll view measures its content's bounds when it needs them, so nothing is cached to refresh.
}

void NFScrollRect::OnEnable()
{
    Engine::ScrollRect::OnEnable();
    if (content) {
        // Looked up on enabling and kept, so a content node swapped in later brings its layout
        // group into use only at the next enable.
        mLayoutGroup = content->GetNode().GetComponent<Engine::LayoutGroup>();
    }
}

namespace Tool::UI {

// Ends a drag without a real pointer event by sending a default one through the usual path, which
// also clears is_drag.
void UIScrollRect::ForceEndDrag()
{
    Engine::PointerEventData data;
    OnEndDrag(data);
}

void UIScrollRect::OnBeginDrag(Engine::PointerEventData& data)
{
    if (is_block_drag) {
        return;
    }
    is_drag = true;
    Engine::ScrollRect::OnBeginDrag(data);
}

void UIScrollRect::OnDrag(Engine::PointerEventData& data)
{
    if (is_block_drag) {
        return;
    }
    Engine::ScrollRect::OnDrag(data);
}

// Not held back by is_block_drag, unlike the other two handlers. A drag that was under way when
// blocking began can still finish, and the base view is told of it.
void UIScrollRect::OnEndDrag(Engine::PointerEventData& data)
{
    is_drag = false;
    Engine::ScrollRect::OnEndDrag(data);
}

} // namespace Tool::UI

void UIDragLoopScrollView::Start()
{
    if (!scrollView) {
        scrollView = GetNode().GetComponentInParent<Engine::RecyclingList>();
    }
    // The relay hears the row's drags while this component is disabled too; each handler decides what passes.
    const Engine::Handle<UIEventListener> relay = UIEventListener::Get(Owner());
    // The relay is given a handle to this component together with a member function, so each event
    // comes back to this instance.
    const Engine::Handle<UIDragLoopScrollView> self = SelfAs<UIDragLoopScrollView>();
    using Relayed = UIEventListener::PointerEventDelegate;
    relay->onBeginDrag.Add(Relayed::Bind(self, &UIDragLoopScrollView::RelayBeginDrag));
    relay->onDrag.Add(Relayed::Bind(self, &UIDragLoopScrollView::RelayDrag));
    relay->onEndDrag.Add(Relayed::Bind(self, &UIDragLoopScrollView::RelayEndDrag));
    relay->onScroll.Add(Relayed::Bind(self, &UIDragLoopScrollView::RelayScroll));
}

void UIDragLoopScrollView::RelayBeginDrag(Engine::Handle<Engine::Node> /*node*/, Engine::PointerEventData* data)
{
    if (data != nullptr) {
        OnBeginDrag(*data);
    }
}

void UIDragLoopScrollView::RelayDrag(Engine::Handle<Engine::Node> /*node*/, Engine::PointerEventData* data)
{
    if (data != nullptr) {
        OnDrag(*data);
    }
}

void UIDragLoopScrollView::RelayEndDrag(Engine::Handle<Engine::Node> /*node*/, Engine::PointerEventData* data)
{
    if (data != nullptr) {
        OnEndDrag(*data);
    }
}

void UIDragLoopScrollView::RelayScroll(Engine::Handle<Engine::Node> /*node*/, Engine::PointerEventData* data)
{
    if (data != nullptr) {
        OnScroll(*data);
    }
}

// Shared condition for all four events: there is a list to receive them and the node is active in
// the scene. It leaves out the component's own enabled flag, which only the begin and end handlers
// add.
bool UIDragLoopScrollView::CanPass() const
{
    return scrollView && Owner() && GetNode().ActiveInHierarchy();
}

void UIDragLoopScrollView::OnBeginDrag(Engine::PointerEventData& data)
{
    if (CanPass() && Enabled()) {
        scrollView->OnBeginDrag(data);
    }
}

// Needs no enabled component, so moves still reach the list while this one is disabled, as scrolls
// do.
void UIDragLoopScrollView::OnDrag(Engine::PointerEventData& data)
{
    if (CanPass()) {
        scrollView->OnDrag(data);
    }
}

void UIDragLoopScrollView::OnEndDrag(Engine::PointerEventData& data)
{
    if (CanPass() && Enabled()) {
        scrollView->OnEndDrag(data);
    }
}

void UIDragLoopScrollView::OnScroll(Engine::PointerEventData& data)
{
    if (CanPass()) {
        scrollView->OnScroll(data);
    }
}

void NFDragCheck::AddListenerOnDraging(const Handler& handler)
{
    if (!handler) {
        return;
    }
    // Removing first keeps a handler that is added twice from being called twice per event.
    // Removing one that is not listed is the normal case on a first add.
    mOnDraging.Remove(handler);
    mOnDraging.Add(handler);
}

void NFDragCheck::AddLIstenerOnDragEnd(const Handler& handler)
{
    if (!handler) {
        return;
    }
    mOnDragEnd.Remove(handler);
    mOnDragEnd.Add(handler);
}

void ContentSizeFilterEx::Resize()
{
    // Both transforms are looked up on first need and then kept. Once the target's transform is
    // found, assigning another m_targetObject does not replace it while the old one is still
    // valid.
    if (!mSelfRectTrans && Owner()) {
        mSelfRectTrans = GetNode().GetComponent<Engine::RectTransform>();
    }
    if (!m_targetRectTrans && m_targetObject) {
        m_targetRectTrans = m_targetObject->GetComponent<Engine::RectTransform>();
    }
    if (!m_targetRectTrans || !mSelfRectTrans) {
        return;
    }
    const Engine::Node& target = m_targetRectTrans->GetNode();
    if (m_isHeightControlByTarget) {
        // Axis 1 is vertical and axis 0 horizontal. The lower limit is applied before the upper,
        // so the upper wins: a preferred 40 plus an offset of 10 with a minimum of 60 gives 60,
        // and an mMaxHeight of 55 then cuts it to 55.
        float height = std::max(Engine::LayoutUtility::PreferredSize(target, 1) + m_heightOffset, mMiniWidth);
        if (mMaxHeight > 0.0f) {
            height = std::min(height, mMaxHeight);
        }
        // Skipping an equal size avoids a needless resize, which could report another rect change
        // and ask for layout again.
        if (mSelfRectTrans->Size().y != height) {
            mSelfRectTrans->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, height);
        }
    }
    if (m_isWidthControlByTarget) {
        // Width has the same lower limit but no upper one.
        const float width = std::max(Engine::LayoutUtility::PreferredSize(target, 0) + m_widthOffset, mMiniWidth);
        if (mSelfRectTrans->Size().x != width) {
            mSelfRectTrans->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, width);
        }
    }
}

void ContentSizeFilterEx::OnRectChanged()
{
    if (IsActiveAndEnabled()) {
        MarkForRebuild();
    }
}

// Only marks the element's rect for the layout system and does not resize anything itself. Without
// a RectTransform it does nothing.
void ContentSizeFilterEx::MarkForRebuild()
{
    if (const auto rect = GetNode().GetComponent<Engine::RectTransform>()) {
        Engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void RectTransformSizeNotifier::OnRectChanged()
{
    // An empty std::function throws when called, so having no listener must be checked for.
    if (onRecttransformDimensionChange) {
        onRecttransformDimensionChange();
    }
}
