/*
 * Arranges child rectangles in rows, columns and grids. The horizontal input call gathers the
 * children that take part and the later calls reuse that list, so it has to come first. Each input
 * call stores minimum, preferred and flexible totals for one axis; a parent group reads them as
 * this group's own wishes, and the row and column groups read them back when they divide their
 * space. The set calls then turn the group's actual size, padding and alignment into a position
 * for each child.
 */
#include "engine/canvas/layout_group.h"

#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine {
namespace {

float PaddingOn(const Padding& padding, int axis)
{
    return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
}

// Rounds up, so a partly filled row or column counts as one: 7 children at 3 per row give (7 + 3 -
// 1) / 3 = 3 rows.
int CeilDivide(int count, int per)
{
    return per <= 0 ? count : (count + per - 1) / per;
}

} // namespace

// Rectangle and child changes arrive here too. Those raised while layouts are being rebuilt are
// dropped, since otherwise a group resized by its parent's layout would queue another rebuild from
// inside the current one.
void LayoutGroup::SetDirty()
{
    if (!Owner() || UiRebuildQueue::IsRebuildingLayout()) {
        return;
    }
    if (Handle<RectTransform> rect = GetNode().GetComponent<RectTransform>()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

// Rebuilds the cached child list, which the other three layout calls use without refreshing it.
// The pointers are not owned, so the list is only as current as the last horizontal input call.
void LayoutGroup::CalculateLayoutInputHorizontal()
{
    mChildren.clear();
    for (const Handle<Node>& child : GetNode().Children()) {
        if (!child->ActiveInHierarchy() || LayoutUtility::IgnoresLayout(*child)) {
            continue;
        }
        if (Handle<RectTransform> rect = child->GetComponent<RectTransform>()) {
            mChildren.push_back(rect.Get());
        }
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis)
{
    mTotalMin[axis] = min;
    mTotalPreferred[axis] = preferred;
    mTotalFlexible[axis] = flexible;
}

glm::vec2 LayoutGroup::OwnSize() const
{
    const Handle<RectTransform> rect = GetNode().GetComponent<RectTransform>();
    return rect ? rect->Size() : glm::vec2(0.0f);
}

// MiddleRight has the value 5, so its column is 2 and its row is 1, which gives 1.0 horizontally
// and 0.5 vertically. The arithmetic relies on the declaration order of TextAnchor.
float LayoutGroup::AlignmentOnAxis(int axis) const
{
    // The alignments run row by row, three to a row.
    const int anchor = static_cast<int>(childAlignment);
    const int column = anchor % 3;
    const int row = anchor / 3;
    return static_cast<float>(axis == 0 ? column : row) * 0.5f;
}

// The space left over is split by the alignment. A width of 200 with 10 of padding on each side
// and content of 100 leaves 80, so centred content starts at 10 + 40 = 50. When the content is too
// large the surplus is negative, and centred or right-aligned content starts before the padding.
float LayoutGroup::StartOffset(int axis, float requiredSpace) const
{
    const float required = requiredSpace + PaddingOn(padding, axis);
    const float surplus = OwnSize()[axis] - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size)
{
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position)
{
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, position, child.Size()[axis]);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                 bool forceExpand, float& min, float& preferred, float& flexible) const
{
    // A child whose size is not controlled counts with its current size as both minimum and
    // preferred, so it is never squeezed in the calculation.
    if (!controlSize) {
        min = child.Size()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        const Node& node = child.GetNode();
        min = LayoutUtility::MinSize(node, axis);
        preferred = LayoutUtility::PreferredSize(node, axis);
        flexible = LayoutUtility::FlexibleSize(node, axis);
    }
    // A floor of 1 gives children that ask for no flexible space an equal share, while larger
    // requests keep their weight.
    if (forceExpand) {
        flexible = std::max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(int axis, bool isVertical)
{
    const float combinedPadding = PaddingOn(padding, axis);
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True on the axis across the arrangement: the vertical axis of a row or the horizontal axis
    // of a column. There the largest child decides the totals; along the arrangement the children
    // add up.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : RectChildren()) {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after each child, one more than there are gaps. Two children of 50
    // with spacing 10 and padding 20 come to 20 + 60 + 60 - 10 = 130.
    if (!alongOtherAxis && !RectChildren().empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    const float size = OwnSize()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float innerSize = size - PaddingOn(padding, axis);
    // Works on a copy, because reversing the cached list itself would flip the order again on the
    // call for the other axis.
    std::vector<RectTransform*> children = RectChildren();
    if (reverseArrangement) {
        std::reverse(children.begin(), children.end());
    }
    if (alongOtherAxis) {
        for (RectTransform* child : children) {
            float min = 0.0f;
            float preferred = 0.0f;
            float flexible = 0.0f;
            ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // A flexible child may fill the inner size, while others stop at their preferred size.
            // With an inner size of 80, a minimum of 20 and a preferred size of 50, the result is
            // 50, or 80 if flexible. The inner std::max keeps the upper bound from falling below
            // the lower one, which std::clamp requires.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0.0f ? size : preferred));
            const float start = StartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned within its slot: a child of 40 in a slot
                // of 100, centred, moves 30 further in.
                SetChildAlongAxis(*child, axis, start + (required - child->Size()[axis]) * alignment);
            }
        }
        return;
    }
    float position = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0.0f;
    const float totalMin = axis == 0 ? MinWidth() : MinHeight();
    const float totalPreferred = axis == 0 ? PreferredWidth() : PreferredHeight();
    const float totalFlexible = axis == 0 ? FlexibleWidth() : FlexibleHeight();
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        if (totalFlexible == 0.0f) {
            // StartOffset adds the padding itself, so it is taken out of the total here to avoid
            // counting it twice.
            position = StartOffset(axis, totalPreferred - PaddingOn(padding, axis));
        } else {
            // Size left per unit of flexibility. In a width of 300, children preferring 100 and 80
            // with flexible sizes 1 and 2 leave 120, so each unit is worth 40 and they get 140 and
            // 160.
            flexibleMultiplier = surplus / totalFlexible;
        }
    }
    float minToPreferred = 0.0f;
    // Below the preferred total, all children shrink by the same fraction of their range: totals
    // of 100 and 200 in a size of 150 give 0.5. Below the minimum total the fraction is 0, so
    // children stay at their minimum and overflow. Equal totals would divide by zero.
    if (totalMin != totalPreferred) {
        minToPreferred = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    }
    for (RectTransform* child : children) {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float childSize = min + (preferred - min) * minToPreferred + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            SetChildAlongAxis(*child, axis, position + (childSize - child->Size()[axis]) * alignment);
        }
        // Advances by the slot and not by the child's own size, so an uncontrolled child smaller
        // than its slot leaves the rest of it empty.
        position += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal()
{
    // The base call must come first, since it fills the list that the totals are computed from.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalculateAlongAxis(0, false);
}

void HorizontalLayoutGroup::CalculateLayoutInputVertical()
{
    CalculateAlongAxis(1, false);
}

void HorizontalLayoutGroup::SetLayoutHorizontal()
{
    SetChildrenAlongAxis(0, false);
}

void HorizontalLayoutGroup::SetLayoutVertical()
{
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalculateAlongAxis(0, true);
}

void VerticalLayoutGroup::CalculateLayoutInputVertical()
{
    CalculateAlongAxis(1, true);
}

void VerticalLayoutGroup::SetLayoutHorizontal()
{
    SetChildrenAlongAxis(0, true);
}

void VerticalLayoutGroup::SetLayoutVertical()
{
    SetChildrenAlongAxis(1, true);
}

int GridLayoutGroup::ColumnsThatFit() const
{
    const float step = cellSize.x + spacing.x;
    if (step <= 0.0f) {
        return INT_MAX;
    }
    // A row has one gap fewer than it has columns, so one spacing is added before dividing: a
    // width of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The small extra
    // keeps rounding from losing a column that fits exactly.
    const float width = OwnSize().x - PaddingOn(padding, 0) + spacing.x + 0.001f;
    return std::max(1, static_cast<int>(std::floor(width / step)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns = 1;
    int preferredColumns = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = std::max(1, constraintCount);
    } else if (constraint == GridConstraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDivide(count, std::max(1, constraintCount));
    } else {
        // Without a constraint the group prefers a roughly square grid, so 10 children ask for 4
        // columns, while the minimum stays at one column.
        preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
    }
    const auto space = [&](int columns) {
        return PaddingOn(padding, 0) + (cellSize.x + spacing.x) * static_cast<float>(columns) - spacing.x;
    };
    SetLayoutInputForAxis(space(minColumns), space(preferredColumns), -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int count = static_cast<int>(RectChildren().size());
    int rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        rows = CeilDivide(count, std::max(1, constraintCount));
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
    } else {
        // Depends on the group's current width, so the horizontal set pass must already have run.
        rows = CeilDivide(count, ColumnsThatFit());
    }
    const float space = PaddingOn(padding, 1) + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetCells(int axis)
{
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    // The horizontal call only fixes anchors and sizes. Positions wait for the vertical call,
    // which places both axes, because the cell layout can depend on the final width and height
    // together.
    if (axis == 0) {
        for (RectTransform* child : children) {
            child->SetAnchorMin({0.0f, 1.0f});
            child->SetAnchorMax({0.0f, 1.0f});
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    int columns = 1;
    int rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        rows = std::max(1, CeilDivide(count, columns));
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = std::max(1, CeilDivide(count, rows));
    } else {
        columns = ColumnsThatFit();
        const float step = cellSize.y + spacing.y;
        rows = step <= 0.0f ? INT_MAX
                            : std::max(1, static_cast<int>(std::floor(
                                              (OwnSize().y - PaddingOn(padding, 1) + spacing.y + 0.001f) / step)));
    }
    const bool horizontalFirst = startAxis == GridAxis::Horizontal;
    const int perMainAxis = std::max(1, horizontalFirst ? columns : rows);
    // Counts the columns and rows really occupied, so that alignment centres the cells in use and
    // not empty ones. Filling by rows, 3 children where 5 columns fit use 3 columns and 1 row.
    const int usedColumns = horizontalFirst ? std::clamp(columns, 1, std::max(1, count))
                                            : std::clamp(columns, 1, std::max(1, CeilDivide(count, perMainAxis)));
    const int usedRows = horizontalFirst ? std::clamp(rows, 1, std::max(1, CeilDivide(count, perMainAxis)))
                                         : std::clamp(rows, 1, std::max(1, count));
    const glm::vec2 required{static_cast<float>(usedColumns) * cellSize.x +
                                 static_cast<float>(usedColumns - 1) * spacing.x,
                             static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y};
    const glm::vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    // Relies on the order of GridCorner: odd values are the right corners, and values from 2 up
    // are the lower ones.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    for (int i = 0; i < count; ++i) {
        // With 3 cells per line, child 5 lands in column 2, row 1 when rows fill first, and in
        // column 1, row 2 when columns do.
        int column = horizontalFirst ? i % perMainAxis : i / perMainAxis;
        int row = horizontalFirst ? i / perMainAxis : i % perMainAxis;
        // Mirrors within the used columns, so with 3 in use column 0 becomes 2.
        if (cornerX == 1) {
            column = usedColumns - 1 - column;
        }
        if (cornerY == 1) {
            row = usedRows - 1 - row;
        }
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0,
                          start.x + (cellSize.x + spacing.x) * static_cast<float>(column), cellSize.x);
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1,
                          start.y + (cellSize.y + spacing.y) * static_cast<float>(row), cellSize.y);
    }
}

} // namespace Engine
