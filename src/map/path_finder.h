#pragma once

#include "core/math/vfactor.h"
#include "core/math/vint3.h"
#include "map/priority_queue_b.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class GameMapRoom;

/// Movement questions on a room's passability grid: the cell under a position, whether it can be walked on, and a
/// route of way points between two positions. The search is a greedy best-first walk over the four straight
/// neighbours (plain cells cost nothing), followed by two smoothing passes. It also lays and lifts the dynamic blocks
/// of map actors. A finder built without a usable grid answers every query as outside the grid.
class PathFinder {
public:
    /// Marks of a cell's cached replacement radius: not yet computed, or no walkable cell within reach.
    enum DepthState : std::int32_t { DEPTH_INIT = -1, DEPTH_UNLIMITED = -2 };

    /// One cell's search record.
    struct PathFinderNodeFast {
        std::int32_t F = 0;
        std::int32_t G = 0;
        std::uint16_t PX = 0;
        std::uint16_t PY = 0;
        std::uint8_t Status = 0;
        std::int32_t Depth = DEPTH_INIT;
    };

    /// One node of a found path, from the end cell back to the start cell.
    struct PathFinderNode {
        std::int32_t F = 0;
        std::int32_t G = 0;
        std::int32_t H = 0;
        std::int32_t X = 0;
        std::int32_t Y = 0;
        std::int32_t PX = 0;
        std::int32_t PY = 0;
        std::uint8_t Status = 0;
    };

    /// The heuristics a grid search may use; this finder's is `Formula`.
    enum class HeuristicFormula : std::int32_t {
        Manhattan = 1,
        MaxDXDY = 2,
        DiagonalShortCut = 3,
        Euclidean = 4,
        EuclideanNoSQR = 5,
        Custom1 = 6,
    };

    /// The search weighs each open cell by its Manhattan distance to the target.
    static constexpr HeuristicFormula Formula = HeuristicFormula::Manhattan;

    static constexpr std::int32_t ReplacerRadiusLimit = 10;
    static constexpr std::int32_t DefaultSearchLimit = 2000;

    /// Copies the room's grid; later changes of the room's bytes do not reach this finder. No room, counts that
    /// cannot be addressed, an absurd cell count or a cell size below 1 give a finder without a grid (logged).
    /// Cells missing from a short grid file are blocked.
    explicit PathFinder(const GameMapRoom* room);
    // The open list's comparer points into this finder's node array.
    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;

    /// Fills `path` (emptied first) with the way points from `start` to `target`, in walking order. With
    /// `findNear`, a blocked target is replaced by the nearest walkable cell around it. False when either end lies
    /// outside the grid, no replacement exists, the search fails or the start already stands on its cell's centre.
    bool FindPath(const VInt3& start, const VInt3& target, std::deque<VInt3>& path, bool findNear);

    /// The live value of the cell under the position; -1 outside the grid.
    std::int32_t GetMapBlockValue(const VInt3& position) const;
    /// False outside the grid; otherwise whether the cell can be walked on now.
    bool CanMove(const VInt3& position) const;
    /// x + y × GridX of the cell under the position, unchecked; -1 for a finder without a grid.
    std::int32_t GetGridIndex(const VInt3& position) const;
    /// Lays (true) or lifts (false) one dynamic block on each listed cell of the live grid; indices past the last
    /// row are ignored. Lifting leaves a cell below 3 alone, and a lay that would pass 255 leaves the cell as it is.
    /// False for no cells or no grid.
    bool SetBlockData(const std::vector<std::int32_t>& cells, bool flag);
    /// The larger cell edge in world units (the depth when equal).
    VFactor ClientGridSize() const;

    bool IgnoreBuildingBlock() const { return _ignoreBuildingBlock; }

    void SetIgnoreBuildingBlock(bool ignore) { _ignoreBuildingBlock = ignore; }

    bool HasGrid() const { return mHasGrid; }

    std::int32_t GridX() const { return mGridX; }

    std::int32_t GridY() const { return mGridY; }

    /// Cells expanded by the last search.
    std::int32_t CloseNodeCounter() const { return mCloseNodeCounter; }

    /// Expansions after which a search gives up.
    std::int32_t SearchLimit = DefaultSearchLimit;

    /// Orders open cells by the F of their node record, read at each comparison: an older entry of a re-opened cell
    /// compares with the cell's current F.
    class ComparePFNodeMatrix {
    public:
        explicit ComparePFNodeMatrix(const std::vector<PathFinderNodeFast>* matrix) : mMatrix(matrix) {}

        std::int32_t Compare(std::int32_t a, std::int32_t b) const
        {
            const std::int32_t fa = (*mMatrix)[static_cast<std::size_t>(a)].F;
            const std::int32_t fb = (*mMatrix)[static_cast<std::size_t>(b)].F;
            if (fa > fb) {
                return 1;
            }
            return fa < fb ? -1 : 0;
        }

    private:
        const std::vector<PathFinderNodeFast>* mMatrix;
    };

private:
    /// The cells touching one sample point of the barrier test; at most four.
    struct NearCells {
        std::array<std::int32_t, 4> x{};
        std::array<std::int32_t, 4> y{};
        std::size_t count = 0;
    };

    std::vector<PathFinderNode>* Search(std::int32_t startIndex, std::int32_t endIndex);
    std::int32_t FindReplacer(std::int32_t startIndex, std::int32_t& endIndex);
    std::int32_t CalcNodeDepth(std::int32_t index, std::int32_t limit) const;
    void FloydSmooth(std::vector<PathFinderNode>& path) const;
    void BarrierSmooth(std::vector<PathFinderNode>& path);
    bool HasBarrier(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    const NearCells& NearNode(float x, float y);
    bool CanMoveCell(std::int32_t x, std::int32_t y) const;
    std::int32_t ColumnOf(std::int32_t worldX) const;
    std::int32_t RowOf(std::int32_t worldZ) const;
    VInt3 CellCentre(std::int32_t x, std::int32_t y) const;

    std::uint8_t Cell(std::int32_t x, std::int32_t y) const
    {
        return Grid[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * mGridX];
    }

    void ClearCalcGrid();
    void QueueCell(std::int32_t cell, std::int32_t f);

    bool mHasGrid = false;
    VInt3 sPos;
    std::vector<PathFinderNodeFast> CalcGrid;
    std::vector<PathFinderNode> CloseList;
    std::int32_t mCloseNodeCounter = 0;
    std::uint8_t CloseNodeValue = 2;
    std::uint8_t OpenNodeValue = 1;
    std::vector<std::uint8_t> orgGrid;
    std::vector<std::uint8_t> Grid;
    std::int32_t GridSize = 1;
    std::int32_t mGridX = 0;
    std::int32_t mGridY = 0;
    std::int32_t GridXMaxIndex = -1;
    std::int32_t GridYMaxIndex = -1;
    std::int32_t Hestimate = 2;
    Algorithms::PriorityQueueB<std::int32_t, ComparePFNodeMatrix> OpenList{ComparePFNodeMatrix(&CalcGrid)};
    static_assert(Algorithms::IPriorityQueue<decltype(OpenList), std::int32_t>);
    std::vector<std::int32_t> changeGridList;
    bool Found = false;
    std::int32_t GridWidthServer = 0;
    std::int32_t GridHeightServer = 0;
    VFactor GridWidthClient = VFactor::zero;
    VFactor GridHeightClient = VFactor::zero;
    NearCells nearNodeTempList;
    bool _ignoreBuildingBlock = false;
};
