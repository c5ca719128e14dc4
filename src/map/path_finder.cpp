/*
 * Finds walking paths over a room's cell grid and keeps the building blocks laid on it. The
 * constructor copies the grid, and without a usable one the queries answer with their failure
 * value. FindPath turns positions into cells, may swap a blocked target for a near one, runs
 * Search, shortens the result with FloydSmooth and then BarrierSmooth, and turns it back into
 * positions. Search and smoothing work in member buffers that the next search overwrites, so one
 * finder can serve only one search at a time. Each cell's Depth alone survives from search to
 * search.
 */
#include "map/path_finder.h"

#include "core/debug.h"
#include "core/math/int_math.h"
#include "map/game_map_room.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

// Column and row steps. The four straight ones must stay in front, because Search reads only the
// first StraightDirections entries and so never steps diagonally.
constexpr std::array<std::array<std::int8_t, 2>, 8> Direction{{
    {0, -1},
    {1, 0},
    {0, 1},
    {-1, 0},
    {1, -1},
    {1, 1},
    {-1, 1},
    {-1, -1},
}};
constexpr std::size_t StraightDirections = 4;
// How far, on each axis and in position units, a start may lie from its cell's centre and still
// count as arrived.
constexpr std::int32_t CentreTolerance = 100;

std::string FractionText(const VFactor& f)
{
    return std::to_string(f.nom) + "/" + std::to_string(f.den);
}

} // namespace

PathFinder::PathFinder(const GameMapRoom* room)
{
    if (room == nullptr) {
        return;
    }
    const MapRoomLogicData* data = room->LogicData();
    // A stage must not fail to start over its map: a room without a grid gives a finder without one.
    if (data == nullptr) {
        Debug::LogError("PathFinder: Grid cannot be null");
        return;
    }
    if (!data->HasValidGridCounts()) {
        Debug::LogError("PathFinder: grid counts out of range: " + std::to_string(room->GridWidthCount()) + " x " +
                        std::to_string(room->GridHeightCount()));
        return;
    }
    // A size of 0 would become the divisor in ColumnOf and RowOf.
    if (room->GridWidth() < 1 || room->GridHeight() < 1) {
        Debug::LogError("PathFinder: cell size below 1: " + std::to_string(room->GridWidth()) + " x " +
                        std::to_string(room->GridHeight()));
        return;
    }
    sPos = room->GetStartPos();
    GridWidthServer = room->GridWidth();
    GridHeightServer = room->GridHeight();
    // Kept as a fraction so that cell conversions lose nothing: a size of 50 is 50/100, and a cell
    // then spans 500 position units.
    GridWidthClient = VFactor(GridWidthServer, 100);
    GridHeightClient = VFactor(GridHeightServer, 100);
    Debug::Log(" ======= PathFinder init: GridWidthServer" + std::to_string(GridWidthServer) + ",GridHeightServer = " +
               std::to_string(GridHeightServer) + ",GridWidthClient=" + FractionText(GridWidthClient) +
               ",GridHeightClient =" + FractionText(GridHeightClient));

    mGridX = room->GridWidthCount();
    mGridY = room->GridHeightCount();
    GridXMaxIndex = mGridX - 1;
    GridYMaxIndex = mGridY - 1;
    const std::vector<std::uint8_t>& bytes = room->GetGridLogicData();
    const std::size_t cells = static_cast<std::size_t>(mGridX) * static_cast<std::size_t>(mGridY);
    // A grid file shorter than its counts leaves the rest blocked rather than reading past it.
    Grid.assign(cells, static_cast<std::uint8_t>(GameMapRoom::GridPass_No));
    // Bytes beyond the cell count are ignored.
    std::copy_n(bytes.begin(), std::min(cells, bytes.size()), Grid.begin());
    // Holds the grid as loaded; SetBlockData changes Grid only.
    orgGrid = Grid;
    CalcGrid.assign(cells, PathFinderNodeFast{});
    // Set last, so each early return above leaves the finder marked as having no grid.
    mHasGrid = true;
}

// Takes the integer part of the offset measured in cells: with a cell width of 50/100, an offset
// of 1250 is 1.25 / 0.5 = 2.5, which is column 2. The result is not limited to the grid, so
// callers compare it with the counts.
std::int32_t PathFinder::ColumnOf(std::int32_t worldX) const
{
    const std::int64_t offset = std::int64_t{worldX} - sPos.x;
    return (VFactor(offset, 1000) / GridWidthClient).integer();
}

std::int32_t PathFinder::RowOf(std::int32_t worldZ) const
{
    const std::int64_t offset = std::int64_t{worldZ} - sPos.z;
    return (VFactor(offset, 1000) / GridHeightClient).integer();
}

// Reverses ColumnOf and RowOf up to the middle of the cell: column 2 at a width of 50/100 gives
// 2500 * 1/2 = 1250 from the start position. The height is always 0.
VInt3 PathFinder::CellCentre(std::int32_t x, std::int32_t y) const
{
    const std::int32_t cx = sPos.x + (GridWidthClient * (std::int64_t{1000} * x + 500)).roundInt();
    const std::int32_t cz = sPos.z + (GridHeightClient * (std::int64_t{1000} * y + 500)).roundInt();
    return {cx, 0, cz};
}

// A cell outside the grid is blocked, which lets callers pass neighbours without testing them. Of
// the cell values, GridPass_Yes is open and GridPass_No and GridPass_superBlock are closed in
// every mode; any other value, such as one raised by SetBlockData, is open only while
// _ignoreBuildingBlock is set.
bool PathFinder::CanMoveCell(std::int32_t x, std::int32_t y) const
{
    if (x < 0 || y < 0 || x >= mGridX || y >= mGridY) {
        return false;
    }
    const std::uint8_t value = Cell(x, y);
    if (value == GameMapRoom::GridPass_Yes) {
        return true;
    }
    if (value == GameMapRoom::GridPass_No || value == GameMapRoom::GridPass_superBlock) {
        return false;
    }
    return _ignoreBuildingBlock;
}

// -1 stands for no grid or a position outside it and cannot be mistaken for a cell value, which is
// an unsigned byte.
std::int32_t PathFinder::GetMapBlockValue(const VInt3& position) const
{
    if (!mHasGrid) {
        return -1;
    }
    const std::int32_t x = ColumnOf(position.x);
    const std::int32_t y = RowOf(position.z);
    if (x < 0 || y < 0 || x >= mGridX || y >= mGridY) {
        return -1;
    }
    return Cell(x, y);
}

bool PathFinder::CanMove(const VInt3& position) const
{
    if (!mHasGrid) {
        return false;
    }
    return CanMoveCell(ColumnOf(position.x), RowOf(position.z));
}

std::int32_t PathFinder::GetGridIndex(const VInt3& position) const
{
    if (!mHasGrid) {
        return -1;
    }
    // Cells are numbered row by row: with 10 columns, column 3 of row 2 is 23. The number
    // identifies a cell only for a position inside the grid.
    const std::int64_t index = std::int64_t{ColumnOf(position.x)} + std::int64_t{RowOf(position.z)} * mGridX;
    return static_cast<std::int32_t>(index);
}

VFactor PathFinder::ClientGridSize() const
{
    return GridWidthClient > GridHeightClient ? GridWidthClient : GridHeightClient;
}

// Lays (flag true) or lifts one building layer on each listed cell. Layers add up, so a cell under
// two buildings still carries one layer after the first lift. True means that the list was
// processed, even if some of its cells were skipped.
bool PathFinder::SetBlockData(const std::vector<std::int32_t>& cells, bool flag)
{
    if (cells.empty() || !mHasGrid || mGridX == 0) {
        return false;
    }
    for (const std::int32_t index : cells) {
        const std::int32_t y = index / mGridX;
        const std::int32_t x = index % mGridX;
        // A negative index shows up here as a negative remainder: -1 with 10 columns gives row 0
        // and column -1.
        if (x < 0 || y < 0 || y >= mGridY) {
            continue;
        }
        std::uint8_t& value = Grid[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * mGridX];
        if (flag) {
            // A layer that would push the byte past 255 is not added, since wrapping round could
            // make the cell look open.
            if (value <= 255 - GameMapRoom::Block_Building_Inc) {
                value = static_cast<std::uint8_t>(value + GameMapRoom::Block_Building_Inc);
            }
        } else if (value >= GameMapRoom::Block_Building_Inc) {
            // A lift without its lay (a death followed by a second lift) must not turn a free cell into a block.
            value = static_cast<std::uint8_t>(value - GameMapRoom::Block_Building_Inc);
        }
    }
    return true;
}

// Fills `path` with the points to walk to, in order and without the start. False leaves it empty
// and covers an unreachable target as well as a start that has already arrived.
bool PathFinder::FindPath(const VInt3& start, const VInt3& target, std::deque<VInt3>& path, bool findNear)
{
    path.clear();
    if (!mHasGrid) {
        return false;
    }
    const std::int32_t sx = ColumnOf(start.x);
    const std::int32_t sy = RowOf(start.z);
    const std::int32_t tx = ColumnOf(target.x);
    const std::int32_t ty = RowOf(target.z);
    if (sx < 0 || sx >= mGridX || tx < 0 || tx >= mGridX || sy < 0 || sy >= mGridY || ty < 0 || ty >= mGridY) {
        return false;
    }
    const std::int32_t startIndex = sx + sy * mGridX;
    std::int32_t endIndex = tx + ty * mGridX;
    // FindReplacer rewrites endIndex, while tx and ty keep naming the cell that was asked for.
    // Without findNear a blocked target goes on to Search, which cannot enter it and fails.
    if (findNear && !CanMoveCell(tx, ty) && FindReplacer(startIndex, endIndex) != 0) {
        return false;
    }
    if (startIndex == endIndex) {
        const VInt3 centre = CellCentre(sx, sy);
        // Both axes must be within the tolerance: 80 off on x and 120 off on z still gives a path
        // to the centre. The same applies when the replacement cell turns out to be the start's
        // own.
        if (std::abs(std::int64_t{start.x} - centre.x) <= CentreTolerance &&
            std::abs(std::int64_t{start.z} - centre.z) <= CentreTolerance) {
            return false;
        }
        path.push_back(centre);
        return true;
    }
    std::vector<PathFinderNode>* nodes = Search(startIndex, endIndex);
    if (nodes == nullptr) {
        return false;
    }
    FloydSmooth(*nodes);
    BarrierSmooth(*nodes);
    if (nodes->size() < 2) {
        return false;
    }
    // Nodes run from the end at index 0 to the start at the back. Beginning one below the last
    // leaves the start out: of four nodes, 2, 1 and 0 are emitted.
    for (std::size_t i = nodes->size() - 1; i-- > 0;) {
        const PathFinderNode& node = (*nodes)[i];
        // Only the requested cell ends on the exact target point. After a replacement that cell is
        // not in the path, so the walk ends on the centre of the substitute.
        if (node.X == tx && node.Y == ty) {
            path.emplace_back(target.x, 0, target.z);
        } else {
            path.push_back(CellCentre(node.X, node.Y));
        }
    }
    return true;
}

// Resets just the cells that the previous search touched, which costs far less than clearing a
// large grid. Depth is carried over because FindReplacer stores its ring distance there. An index
// listed twice is simply reset twice.
void PathFinder::ClearCalcGrid()
{
    for (const std::int32_t index : changeGridList) {
        PathFinderNodeFast& node = CalcGrid[static_cast<std::size_t>(index)];
        const std::int32_t depth = node.Depth;
        node = PathFinderNodeFast{};
        node.Depth = depth;
    }
    changeGridList.clear();
}

void PathFinder::QueueCell(std::int32_t cell, std::int32_t f)
{
    CalcGrid[static_cast<std::size_t>(cell)].F = f;
    OpenList.Push(cell);
}

// A* over the four straight neighbours. Returns the cells from end to start inside CloseList, or
// null when the end cannot be reached or the limit is passed.
std::vector<PathFinder::PathFinderNode>* PathFinder::Search(std::int32_t startIndex, std::int32_t endIndex)
{
    Found = false;
    mCloseNodeCounter = 0;
    OpenNodeValue = 3;
    CloseNodeValue = 4;
    OpenList.Clear();
    CloseList.clear();
    ClearCalcGrid();

    const std::int32_t endX = endIndex % mGridX;
    const std::int32_t endY = endIndex / mGridX;
    PathFinderNodeFast& startNode = CalcGrid[static_cast<std::size_t>(startIndex)];
    startNode.G = 0;
    // The start is its own parent, which is the mark that stops the walk back at the end of this
    // method.
    startNode.PX = static_cast<std::uint16_t>(startIndex % mGridX);
    startNode.PY = static_cast<std::uint16_t>(startIndex / mGridX);
    startNode.Status = OpenNodeValue;
    QueueCell(startIndex, Hestimate);
    changeGridList.push_back(startIndex);

    while (!OpenList.Empty()) {
        const std::int32_t location = OpenList.Pop();
        PathFinderNodeFast& current = CalcGrid[static_cast<std::size_t>(location)];
        // A cell is queued again whenever a cheaper way to it is found, so an entry may surface
        // after its cell was already expanded.
        if (current.Status == CloseNodeValue) {
            continue;
        }
        const auto locationX = static_cast<std::uint16_t>(location % mGridX);
        const auto locationY = static_cast<std::uint16_t>(location / mGridX);
        if (location == endIndex) {
            current.Status = CloseNodeValue;
            Found = true;
            break;
        }
        // Counts expanded cells and is tested after the goal, so a goal popped at that moment
        // still succeeds.
        if (mCloseNodeCounter > SearchLimit) {
            Debug::LogError("寻路超过检查上限，返回寻路失败！");
            return nullptr;
        }
        for (std::size_t d = 0; d < StraightDirections; ++d) {
            // Unsigned 16-bit, so that a step left of column 0 wraps past the grid's edge and is skipped.
            const auto nx = static_cast<std::uint16_t>(locationX + Direction[d][0]);
            const auto ny = static_cast<std::uint16_t>(locationY + Direction[d][1]);
            if (nx >= mGridX || ny >= mGridY || !CanMoveCell(nx, ny)) {
                continue;
            }
            const std::int32_t newLocation = nx + ny * mGridX;
            PathFinderNodeFast& neighbour = CalcGrid[static_cast<std::size_t>(newLocation)];
            // Entering a cell costs its own value. When _ignoreBuildingBlock lets the search
            // through buildings, the layers on a cell therefore make it dearer than the same cell
            // without them.
            const std::int32_t newG = current.G + Cell(nx, ny);
            // A closed cell is not final: a lower cost gives it a new parent and opens it again.
            // An equal cost keeps the way found first.
            if ((neighbour.Status == OpenNodeValue || neighbour.Status == CloseNodeValue) && neighbour.G <= newG) {
                continue;
            }
            neighbour.PX = locationX;
            neighbour.PY = locationY;
            neighbour.G = newG;
            // Steps left without diagonals: from (2,3) to (5,1) that is 3 + 2 = 5, times
            // Hestimate.
            const std::int32_t h = Hestimate * (std::abs(nx - endX) + std::abs(ny - endY));
            QueueCell(newLocation, newG + h);
            neighbour.Status = OpenNodeValue;
            // Each cell written to must be listed, or its status and cost would leak into the next
            // search.
            changeGridList.push_back(newLocation);
        }
        ++mCloseNodeCounter;
        current.Status = CloseNodeValue;
    }
    if (!Found) {
        return nullptr;
    }

    // Follows the parents back from the end, so the end becomes index 0, the order on which
    // FindPath and both smoothing steps depend.
    std::int32_t x = endX;
    std::int32_t y = endY;
    for (;;) {
        const PathFinderNodeFast& node =
            CalcGrid[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(mGridX)];
        CloseList.push_back({node.F, node.G, 0, x, y, node.PX, node.PY, 1});
        if (node.PX == x && node.PY == y) {
            break;
        }
        x = node.PX;
        y = node.PY;
    }
    return &CloseList;
}

// Grows a square round the cell and returns the first radius at which it holds an open cell, or
// DEPTH_UNLIMITED if none does within `limit`. For a blocked (5,5) whose nearest open cell is
// (7,6), radius 1 finds nothing and radius 2 is returned. The square is cut off at the grid's
// edges.
std::int32_t PathFinder::CalcNodeDepth(std::int32_t index, std::int32_t limit) const
{
    const std::int32_t ex = index % mGridX;
    const std::int32_t ey = index / mGridX;
    for (std::int32_t r = 1; r <= limit; ++r) {
        const std::int32_t top = std::max(0, ey - r);
        const std::int32_t bottom = std::min(GridYMaxIndex, ey + r);
        const std::int32_t left = std::max(0, ex - r);
        const std::int32_t right = std::min(GridXMaxIndex, ex + r);
        for (std::int32_t y = top; y <= bottom; ++y) {
            for (std::int32_t x = left; x <= right; ++x) {
                if ((x != ex || y != ey) && CanMoveCell(x, y)) {
                    return r;
                }
            }
        }
    }
    return DEPTH_UNLIMITED;
}

// Replaces a blocked end with the open cell, on the ring at the stored depth round it, that lies
// nearest the start in a straight line. Returns 0 on success and -1 on failure, which leaves
// endIndex unchanged.
std::int32_t PathFinder::FindReplacer(std::int32_t startIndex, std::int32_t& endIndex)
{
    PathFinderNodeFast& endNode = CalcGrid[static_cast<std::size_t>(endIndex)];
    std::int32_t depth = endNode.Depth;
    if (depth == 0) {
        return 0;
    }
    if (depth == DEPTH_UNLIMITED) {
        return -1;
    }
    // Computed on the first request for this cell and then kept, including the answer that nothing
    // was in reach.
    if (depth == DEPTH_INIT) {
        depth = CalcNodeDepth(endIndex, ReplacerRadiusLimit);
        endNode.Depth = depth;
        if (depth == DEPTH_UNLIMITED) {
            return -1;
        }
    }
    const std::int32_t ex = endIndex % mGridX;
    const std::int32_t ey = endIndex / mGridX;
    const std::int32_t sx = startIndex % mGridX;
    const std::int32_t sy = startIndex / mGridX;
    const std::int32_t top = std::max(0, ey - depth);
    const std::int32_t bottom = std::min(GridYMaxIndex, ey + depth);
    const std::int32_t left = std::max(0, ex - depth);
    const std::int32_t right = std::min(GridXMaxIndex, ex + depth);

    std::int32_t best = -1;
    VFactor bestDistance;
    const auto consider = [&](std::int32_t x, std::int32_t y) {
        if (!CanMoveCell(x, y)) {
            return;
        }
        const std::int64_t dx = x - sx;
        // Multiplying by 100 under the root keeps one decimal: offsets 1 and 2 give the root of
        // 500, 22, and so 2.2 instead of 2.
        const std::int64_t dy = y - sy;
        const VFactor distance(IntMath::Sqrt(100 * (dx * dx + dy * dy)), 10);
        // Equal distances go to the candidate seen last.
        if (best < 0 || distance <= bestDistance) {
            best = x + y * mGridX;
            bestDistance = distance;
        }
    };
    for (std::int32_t x = left; x <= right; ++x) {
        consider(x, top);
        consider(x, bottom);
    }
    // The corners were already considered with the top and bottom rows.
    for (std::int32_t y = top + 1; y <= bottom - 1; ++y) {
        consider(left, y);
        consider(right, y);
    }
    if (best < 0) {
        return -1;
    }
    endIndex = best;
    return 0;
}

// Drops the middle nodes of straight runs by comparing each step with the one before it: (0,0),
// (1,0), (2,0), (2,1) becomes (0,0), (2,0), (2,1). Comparing steps exactly works because Search
// moves one cell at a time, so this has to run before BarrierSmooth makes steps of uneven length.
void PathFinder::FloydSmooth(std::vector<PathFinderNode>& path) const
{
    const std::size_t n = path.size();
    if (n <= 2) {
        return;
    }
    std::int32_t stepX = path[n - 1].X - path[n - 2].X;
    std::int32_t stepY = path[n - 1].Y - path[n - 2].Y;
    for (std::size_t i = n - 2; i-- > 0;) {
        const std::int32_t sX = path[i + 1].X - path[i].X;
        const std::int32_t sY = path[i + 1].Y - path[i].Y;
        if (sX == stepX && sY == stepY) {
            // The loop runs towards index 0, so erasing behind it leaves the indices still to come
            // unchanged.
            path.erase(path.begin() + static_cast<std::ptrdiff_t>(i + 1));
        } else {
            stepX = sX;
            stepY = sY;
        }
    }
}

// Cuts corners: from each anchor, beginning at the start, it links straight to the node nearest
// the end that has a clear line. The first pass takes only pairs with a node between them; the
// second goes over the shortened list again and also accepts neighbours.
void PathFinder::BarrierSmooth(std::vector<PathFinderNode>& path)
{
    for (const std::int32_t reach : {2, 1}) {
        std::int32_t anchor = static_cast<std::int32_t>(path.size()) - 1;
        while (anchor >= 0) {
            for (std::int32_t j = 0; j <= anchor - reach; ++j) {
                const PathFinderNode& from = path[static_cast<std::size_t>(anchor)];
                const PathFinderNode& to = path[static_cast<std::size_t>(j)];
                if (!HasBarrier(from.X, from.Y, to.X, to.Y)) {
                    // Both linked nodes stay and those between them go; for neighbours the range
                    // is empty. If anchor 5 sees node 2, nodes 3 and 4 are erased and the next
                    // anchor is 1. `from` and `to` point into the vector and must not be used
                    // after this.
                    path.erase(path.begin() + j + 1, path.begin() + anchor);
                    anchor = j;
                    break;
                }
            }
            --anchor;
        }
    }
}

// Checks the line between two cell centres where it crosses grid lines, along the axis on which it
// is longer, so no crossed row or column is missed. With a GridSize of 1, (0,0) to (2,1) has slope
// 0.5 and is sampled at (1, 0.75) and (2, 1.25).
bool PathFinder::HasBarrier(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    // The sampling over x counts upwards, so the left end has to come first.
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const float g = static_cast<float>(GridSize);
    const float half = 0.5f * g;
    const float cx1 = static_cast<float>(x1) + half;
    const float cy1 = static_cast<float>(y1) + half;
    const float cx2 = static_cast<float>(x2) + half;
    const float cy2 = static_cast<float>(y2) + half;
    // A vertical segment divides by zero on purpose: the slope is infinite and the sampled x stays on cx1.
    const float k = (cy2 - cy1) / (cx2 - cx1);

    const auto blocked = [this](float px, float py) {
        const NearCells& cells = NearNode(px, py);
        for (std::size_t i = 0; i < cells.count; ++i) {
            if (!CanMoveCell(cells.x[i], cells.y[i])) {
                return true;
            }
        }
        return false;
    };
    if (std::fabs(k) >= 1.0f) {
        const float lo = std::min(cy1, cy2);
        const float hi = std::max(cy1, cy2);
        // Centres lie half a cell from the grid lines, so adding half puts the first sample on a
        // line and each further step on the next one.
        for (float y = lo + half; y <= hi; y += g) {
            if (blocked(cx1 + (y - cy1) / k, y)) {
                return true;
            }
        }
    } else {
        for (float x = cx1 + half; x <= cx2; x += g) {
            if (blocked(x, cy1 + k * (x - cx1))) {
                return true;
            }
        }
    }
    return false;
}

// Lists the cells that touch a point on a grid line: two on an edge, four on a corner, none inside
// a cell. The list is a member reused by each call, so the reference must be read before the next
// one.
const PathFinder::NearCells& PathFinder::NearNode(float x, float y)
{
    nearNodeTempList.count = 0;
    const float g = static_cast<float>(GridSize);
    const float a = x / g;
    const float b = y / g;
    const bool onColumnLine = a == std::trunc(a);
    const bool onRowLine = b == std::trunc(b);
    const auto add = [this](std::int32_t cx, std::int32_t cy) {
        nearNodeTempList.x[nearNodeTempList.count] = cx;
        nearNodeTempList.y[nearNodeTempList.count] = cy;
        ++nearNodeTempList.count;
    };
    const auto ia = static_cast<std::int32_t>(a);
    const auto ib = static_cast<std::int32_t>(b);
    // At corner (1,1) these are (1,1), (0,1), (0,0) and (1,0). HasBarrier wants all of them open,
    // so a path cannot slip diagonally between two blocked cells.
    if (onColumnLine && onRowLine) {
        add(ia, ib);
        add(ia - 1, ib);
        add(ia - 1, ib - 1);
        add(ia, ib - 1);
    } else if (onColumnLine) {
        add(ia - 1, ib);
        add(ia, ib);
    } else if (onRowLine) {
        add(ia, ib);
        add(ia, ib - 1);
    }
    return nearNodeTempList;
}
