#pragma once

#include "engine/canvas/layout.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

/// The base of layout groups: it lays out the active children of its node that have rectangles (those with an
/// ignoring layout element excepted), and asks its own parent for what they need. Subclasses compute the sizes in
/// the input calls and place the children in the set calls, through `SetChildAlongAxis`.
class LayoutGroup : public Component, public LayoutSource, public LayoutController {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Queues this group's layout (call after changing a field).
    void SetDirty();

    void CalculateLayoutInputHorizontal() override;

    float MinWidth() const override { return mTotalMin.x; }

    float PreferredWidth() const override { return mTotalPreferred.x; }

    float FlexibleWidth() const override { return mTotalFlexible.x; }

    float MinHeight() const override { return mTotalMin.y; }

    float PreferredHeight() const override { return mTotalPreferred.y; }

    float FlexibleHeight() const override { return mTotalFlexible.y; }

protected:
    const std::vector<RectTransform*>& RectChildren() const { return mChildren; }

    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    /// Anchors the child to the top left and places it `position` from the left or top edge, with `size`.
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    /// Places the child keeping its size.
    void SetChildAlongAxis(RectTransform& child, int axis, float position);
    /// Where content of `requiredSpace` starts on an axis, for the alignment and padding.
    float StartOffset(int axis, float requiredSpace) const;
    /// 0, 0.5 or 1: where the alignment puts content on an axis (0 is left or top).
    float AlignmentOnAxis(int axis) const;
    glm::vec2 OwnSize() const;

    void OnEnable() override { SetDirty(); }

    void OnDisable() override { SetDirty(); }

    void OnRectChanged() override { SetDirty(); }

    void OnChildrenChanged() override { SetDirty(); }

private:
    std::vector<RectTransform*> mChildren;
    glm::vec2 mTotalMin{0.0f};
    glm::vec2 mTotalPreferred{0.0f};
    glm::vec2 mTotalFlexible{0.0f};
};

/// Children in a row or a column, with spacing; a group that controls the children's size gives them their
/// preferred size and shares what is left by flexible size (or evenly when it forces them to expand).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

protected:
    void CalculateAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                    float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

enum class GridCorner : std::uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis : std::uint8_t { Horizontal, Vertical };
enum class GridConstraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

/// Children in cells of one size, filled along `startAxis` from `startCorner`.
class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;

    void SetLayoutHorizontal() override { SetCells(0); }

    void SetLayoutVertical() override { SetCells(1); }

private:
    void SetCells(int axis);
    int ColumnsThatFit() const;
};

} // namespace Engine
