#pragma once

#include "engine/canvas/scroll_rect.h"

#include <functional>
#include <vector>

namespace Engine {

class Node;

/// A scroll view over `count` rows of one size that keeps only the rows in view (and one beyond each end) as
/// nodes: rows leaving the view are reused for rows coming in, so a list of 100,000 rows costs what one of 100
/// does. Vertical lists run top down, horizontal ones left to right. `makeCell` makes a row's node under the
/// content; `fillCell` shows a row's data in it. Begin-drag, drag, end-drag and scroll may come from other objects.
class RecyclingList : public ScrollRect {
public:
    std::function<Handle<Node>(Handle<Node> content)> makeCell;
    std::function<void(Handle<Node> cell, int index)> fillCell;
    /// The row's extent along the list, and the gap between rows.
    float cellSize = 100.0f;
    float spacing = 0.0f;

    int Count() const { return mCount; }

    /// Sets the number of rows and shows them from the first one (or from the last with `fromEnd`).
    void SetCount(int count, bool fromEnd = false);
    /// Shows the rows starting at `index` at the top (left) of the view.
    void ScrollToRow(int index);
    /// Shows the last rows, the newest at the bottom (right), as a chat does.
    void ScrollToEnd();
    /// Fills every shown row again (after the data changed).
    void RefreshCells();

    /// The index of the row shown first, or -1 with no rows.
    int FirstShownRow() const;

    /// The rows held as nodes, by row index (for tests and tools).
    std::vector<std::pair<int, Handle<Node>>> ShownCells() const;

    void SetContentAnchoredPosition(glm::vec2 position) override;

protected:
    void OnEnable() override { UpdateCells(false); }

private:
    struct Cell {
        int index = -1;
        Handle<Node> node;
    };

    int Axis() const { return vertical ? 1 : 0; }

    float Step() const { return cellSize + spacing; }

    void SizeContent();
    void UpdateCells(bool refill);
    float ScrolledDistance() const;
    void SetScrolledDistance(float distance);
    void Place(Cell& cell, int index);

    int mCount = 0;
    std::vector<Cell> mCells;
    std::vector<Cell> mSpare;
};

} // namespace Engine
