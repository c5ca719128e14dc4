#pragma once

#include "engine/scene/component.h"

namespace Engine {

class Node;
class RectTransform;

/// What a component asks of a layout: minimum, preferred and flexible sizes on each axis. A negative value asks
/// nothing; among several sources on one node the highest priority that asks wins, and equal priorities take the
/// largest. The inputs are computed children first, just before they are read.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;

    virtual void CalculateLayoutInputHorizontal() {}

    virtual void CalculateLayoutInputVertical() {}

    virtual float MinWidth() const { return -1.0f; }

    virtual float PreferredWidth() const { return -1.0f; }

    virtual float FlexibleWidth() const { return -1.0f; }

    virtual float MinHeight() const { return -1.0f; }

    virtual float PreferredHeight() const { return -1.0f; }

    virtual float FlexibleHeight() const { return -1.0f; }

    virtual int LayoutPriority() const { return 0; }
};

/// A component that sets rectangles: its node's children (groups) or its own (fitters), parents before children.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

/// Overrides the sizes a node asks of its layout group, or takes it out of the group with `ignoreLayout`.
class LayoutElement : public Component, public LayoutSource {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    int layoutPriority = 1;

    float MinWidth() const override { return minWidth; }

    float PreferredWidth() const override { return preferredWidth; }

    float FlexibleWidth() const override { return flexibleWidth; }

    float MinHeight() const override { return minHeight; }

    float PreferredHeight() const override { return preferredHeight; }

    float FlexibleHeight() const override { return flexibleHeight; }

    int LayoutPriority() const override { return layoutPriority; }

    /// Call after changing a field, so that the group lays out again.
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }

    void OnDisable() override { SetDirty(); }
};

/// Reads the sizes a node asks for. Axis 0 is horizontal, 1 vertical.
namespace LayoutUtility {
float MinSize(const Node& node, int axis);
/// At least the minimum.
float PreferredSize(const Node& node, int axis);
/// Zero when nothing asks for flexible space.
float FlexibleSize(const Node& node, int axis);
/// Whether a child takes no part in its parent's layout.
bool IgnoresLayout(const Node& node);
} // namespace LayoutUtility

/// Runs layouts: a rebuild starts at the highest ancestor that a layout group controls, computes the inputs children
/// first and sets the rectangles parents first, horizontal before vertical.
class LayoutRebuilder {
public:
    /// Queues the layout that holds `rect` for the frame's layout step.
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// Lays out the tree under `rect` now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    /// The node whose layout a change at `rect` affects.
    static Handle<RectTransform> LayoutRoot(RectTransform& rect);
};

} // namespace Engine
