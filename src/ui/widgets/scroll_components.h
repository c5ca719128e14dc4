#pragma once

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/pointer_events.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/scene/component.h"

#include <functional>

namespace Engine {
class LayoutGroup;
class Node;
class RecyclingList;
class RectTransform;
} // namespace Engine

/// A scroll view that lays its content's layout group out again along the scrolled axes whenever the content
/// moves.
class NFScrollRect : public Engine::ScrollRect {
public:
    Engine::Handle<Engine::LayoutGroup> mLayoutGroup;

    void SetContentAnchoredPosition(glm::vec2 position) override;

protected:
    void OnEnable() override;
};

namespace Tool::UI {

/// A scroll view whose drags can be refused for a while (`BlockDrag`); a drag already under way still ends.
class UIScrollRect : public Engine::ScrollRect {
public:
    bool is_drag = false;
    bool is_block_drag = false;

    bool IsDrag() const { return is_drag; }

    void BlockDrag(bool block) { is_block_drag = block; }

    /// Ends the drag under way as if the pointer had let go.
    void ForceEndDrag();

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;
};

} // namespace Tool::UI

/// Passes drags and wheel steps on its element (a list row) to the recycling list around it, so that rows that
/// take clicks still scroll the list. Drag steps and the wheel pass even while the component is disabled; the
/// start and end of a drag need it enabled.
class UIDragLoopScrollView : public Engine::Component {
public:
    Engine::Handle<Engine::RecyclingList> scrollView;

    void OnBeginDrag(Engine::PointerEventData& data);
    void OnDrag(Engine::PointerEventData& data);
    void OnEndDrag(Engine::PointerEventData& data);
    void OnScroll(Engine::PointerEventData& data);

protected:
    /// Finds the list when none is set and hooks the four handlers onto the element's pointer-event relay.
    void Start() override;

private:
    bool CanPass() const;
    void RelayBeginDrag(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data);
    void RelayDrag(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data);
    void RelayEndDrag(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data);
    void RelayScroll(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data);
};

/// Reports drags on its element to script handlers, each listed once.
class NFDragCheck : public Engine::Component,
                    public Engine::BeginDragHandler,
                    public Engine::DragHandler,
                    public Engine::EndDragHandler {
public:
    using Handler = Engine::Signal<Engine::PointerEventData&>::Slot;

    Engine::Signal<Engine::PointerEventData&> mOnDraging;
    Engine::Signal<Engine::PointerEventData&> mOnDragEnd;

    void AddListenerOnDraging(const Handler& handler);
    void AddLIstenerOnDragEnd(const Handler& handler);

    /// Accepted so that drags that start here are delivered here.
    void OnBeginDrag(Engine::PointerEventData&) override {}

    void OnDrag(Engine::PointerEventData& data) override { mOnDraging.Fire(data); }

    void OnEndDrag(Engine::PointerEventData& data) override { mOnDragEnd.Fire(data); }
};

/// Sizes its rectangle after the preferred size of `m_targetObject` plus an offset, at least `mMiniWidth` (both
/// axes) and, for the height, at most `mMaxHeight` when that is above 0.
class ContentSizeFilterEx : public Engine::Component, public Engine::LayoutController {
public:
    Engine::Handle<Engine::RectTransform> mSelfRectTrans;
    Engine::Handle<Engine::Node> m_targetObject;
    bool m_isWidthControlByTarget = false;
    bool m_isHeightControlByTarget = false;
    float m_heightOffset = 0.0f;
    float m_widthOffset = 0.0f;
    float mMiniWidth = 0.0f;
    float mMaxHeight = 0.0f;
    Engine::Handle<Engine::RectTransform> m_targetRectTrans;

    void SetLayoutHorizontal() override { Resize(); }

    void SetLayoutVertical() override { Resize(); }

    /// Takes the target's preferred size now.
    void Resize();

protected:
    void OnEnable() override { MarkForRebuild(); }

    void OnDisable() override { MarkForRebuild(); }

    void OnRectChanged() override;

    void Update() override { Resize(); }

private:
    void MarkForRebuild();
};

/// Calls `onRecttransformDimensionChange` whenever its rectangle changes size.
class RectTransformSizeNotifier : public Engine::Component {
public:
    std::function<void()> onRecttransformDimensionChange;

protected:
    void OnRectChanged() override;
};
