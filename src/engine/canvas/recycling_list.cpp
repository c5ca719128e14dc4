/*
 * Turns the scroll distance into a range of row indices and keeps a node for each row in it.
 * Drags, wheel steps and glides of the base class, like the scroll methods here, end in
 * UpdateCells, which parks rows that left the range in `mSpare` and brings in missing ones through
 * Place. A row's position follows from its index times Step alone, so no row depends on its
 * neighbours.
 */
#include "engine/canvas/recycling_list.h"

#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void RecyclingList::SizeContent()
{
    RectTransform* rect = content.Get();
    if (rect == nullptr) {
        return;
    }
    const int axis = Axis();
    // The last row has no gap after it: 10 rows of 100 with a spacing of 10 give 10 * 110 - 10 =
    // 1090.
    const float length = mCount > 0 ? static_cast<float>(mCount) * Step() - spacing : 0.0f;
    // Pinned to the start edge (top or left), stretched across the other axis.
    glm::vec2 anchorMin{0.0f, 0.0f};
    glm::vec2 anchorMax{1.0f, 1.0f};
    // The top left pivot lies on the start edge of both a vertical and a horizontal list, so an
    // anchored position of zero means unscrolled.
    glm::vec2 pivot{0.0f, 1.0f};
    anchorMin[axis] = anchorMax[axis] = axis == 1 ? 1.0f : 0.0f;
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(pivot);
    glm::vec2 size = rect->SizeDelta();
    size[axis] = length;
    size[1 - axis] = 0.0f;
    rect->SetSizeDelta(size);
}

float RecyclingList::ScrolledDistance() const
{
    const RectTransform* rect = content.Get();
    if (rect == nullptr) {
        return 0.0f;
    }
    // A vertical list scrolls by moving its content up, a horizontal one by moving it left.
    return vertical ? rect->AnchoredPosition().y : -rect->AnchoredPosition().x;
}

void RecyclingList::SetScrolledDistance(float distance)
{
    RectTransform* rect = content.Get();
    if (rect == nullptr) {
        return;
    }
    glm::vec2 position = rect->AnchoredPosition();
    if (vertical) {
        position.y = distance;
    } else {
        position.x = -distance;
    }
    // Names the base version, because the override would run UpdateCells a second time.
    ScrollRect::SetContentAnchoredPosition(position);
    UpdateCells(false);
}

// The count is stored and the content resized before scrolling, since the scroll limits come from
// `mCount`. Scrolling fills only rows that come into range, so the last step refills those that
// kept their node.
void RecyclingList::SetCount(int count, bool fromEnd)
{
    mCount = std::max(0, count);
    SizeContent();
    if (fromEnd) {
        ScrollToEnd();
    } else {
        ScrollToRow(0);
    }
    UpdateCells(true);
}

void RecyclingList::ScrollToRow(int index)
{
    const float viewLength = View().GetRect().Size()[Axis()];
    const float length = mCount > 0 ? static_cast<float>(mCount) * Step() - spacing : 0.0f;
    const float most = std::max(0.0f, length - viewLength);
    // With 10 rows 110 apart (1090 long) and a view of 400, the furthest scroll is 690, so row 8,
    // at 880, stops at 690.
    SetScrolledDistance(std::clamp(static_cast<float>(std::max(index, 0)) * Step(), 0.0f, most));
    StopMovement();
}

void RecyclingList::ScrollToEnd()
{
    const float viewLength = View().GetRect().Size()[Axis()];
    const float length = mCount > 0 ? static_cast<float>(mCount) * Step() - spacing : 0.0f;
    SetScrolledDistance(std::max(0.0f, length - viewLength));
    StopMovement();
}

void RecyclingList::RefreshCells()
{
    UpdateCells(true);
}

int RecyclingList::FirstShownRow() const
{
    // With no rows the clamp below would get an upper bound of -1 under its lower bound of 0,
    // which std::clamp does not allow.
    if (mCount == 0) {
        return -1;
    }
    return std::clamp(static_cast<int>(std::floor(ScrolledDistance() / Step())), 0, mCount - 1);
}

std::vector<std::pair<int, Handle<Node>>> RecyclingList::ShownCells() const
{
    std::vector<std::pair<int, Handle<Node>>> shown;
    for (const Cell& cell : mCells) {
        shown.emplace_back(cell.index, cell.node);
    }
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return shown;
}

// The base class moves its content through this virtual method, which is how drags and glides
// reach the rows.
void RecyclingList::SetContentAnchoredPosition(glm::vec2 position)
{
    ScrollRect::SetContentAnchoredPosition(position);
    UpdateCells(false);
}

void RecyclingList::Place(Cell& cell, int index)
{
    cell.index = index;
    RectTransform* rect = cell.node->GetComponent<RectTransform>().Get();
    if (rect == nullptr) {
        rect = cell.node->AddComponent<RectTransform>().Get();
    }
    const int axis = Axis();
    const float start = static_cast<float>(index) * Step();
    rect->SetInsetAndSizeFromParentEdge(axis == 1 ? RectEdge::Top : RectEdge::Left, start, cellSize);
    // Across the list the row fills the content.
    glm::vec2 anchorMin = rect->AnchorMin();
    glm::vec2 anchorMax = rect->AnchorMax();
    anchorMin[1 - axis] = 0.0f;
    anchorMax[1 - axis] = 1.0f;
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    glm::vec2 size = rect->SizeDelta();
    size[1 - axis] = 0.0f;
    rect->SetSizeDelta(size);
    glm::vec2 position = rect->AnchoredPosition();
    position[1 - axis] = 0.0f;
    rect->SetAnchoredPosition(position);
    if (fillCell) {
        fillCell(cell.node, index);
    }
}

void RecyclingList::UpdateCells(bool refill)
{
    if (!Owner() || !content) {
        return;
    }
    const float viewLength = View().GetRect().Size()[Axis()];
    const float scrolled = ScrolledDistance();
    // One row beyond each end, so that a row never pops in at the edge.
    const int first = mCount == 0 ? 0 : std::max(0, static_cast<int>(std::floor(scrolled / Step())) - 1);
    // At a scroll of 250 with a step of 110 and a view of 400, rows 2 to 5 are in view and 1 to 6
    // are held. With no rows the range is 0 to -1, which parks the live cells and adds none.
    const int last =
        mCount == 0 ? -1 : std::min(mCount - 1, static_cast<int>(std::floor((scrolled + viewLength) / Step())) + 1);

    // Rows that left the range go to the spares; live cells in range stay (and are refilled when asked).
    for (std::size_t i = 0; i < mCells.size();) {
        const Cell& cell = mCells[i];
        if (!cell.node) {
            mCells.erase(mCells.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (cell.index < first || cell.index > last) {
            cell.node->SetActive(false);
            // Copied before the erase, because `cell` refers into `mCells`. `i` stays put, as the
            // next cell slides into its place.
            mSpare.push_back(cell);
            mCells.erase(mCells.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (refill) {
        for (Cell& cell : mCells) {
            Place(cell, cell.index);
        }
    }
    for (int index = first; index <= last; ++index) {
        const bool shown =
            std::any_of(mCells.begin(), mCells.end(), [index](const Cell& c) { return c.index == index; });
        if (shown) {
            continue;
        }
        Cell cell;
        // A parked node may have been destroyed meanwhile; dead spares are dropped until a live
        // one turns up or none is left.
        while (!mSpare.empty() && !cell.node) {
            cell = mSpare.back();
            mSpare.pop_back();
        }
        if (!cell.node) {
            if (!makeCell) {
                return;
            }
            cell.node = makeCell(content->Owner());
            if (!cell.node) {
                return;
            }
        }
        cell.node->SetActive(true);
        Place(cell, index);
        mCells.push_back(cell);
    }
}

} // namespace Engine
