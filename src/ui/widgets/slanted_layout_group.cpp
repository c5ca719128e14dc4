/*
 * Arranges child rectangles in a grid or a single column whose horizontal position depends on
 * their vertical one, and animates the change of selection. The horizontal input pass gathers the
 * children, and the later passes measure and place that list, so it has to run first. SetSelectGO
 * only records state; Update then advances two offsets and places the children again through
 * PlaceForEffect until the effect ends. Both arrangements pass the computed x through
 * SelectionOffset, so a normal layout pass during the effect agrees with the animation.
 */
#include "ui/widgets/slanted_layout_group.h"

#include "engine/base/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

/// floor() as an int, held inside the int range (cells of no width fit without end).
int FloorToInt(float value)
{
    // The negated test also sends NaN, as from 0/0, to INT_MAX. INT_MAX as a float rounds up to
    // 2^31, so a value below it fits an int and the cast further down is defined.
    if (!(value < static_cast<float>(INT_MAX))) {
        return INT_MAX;
    }
    return value <= static_cast<float>(INT_MIN) ? INT_MIN : static_cast<int>(std::floor(value));
}

int CeilToInt(float value)
{
    // Rounds up by flooring the negated value: 2.5 becomes -2.5, floors to -3 and returns 3.
    return -FloorToInt(-value);
}

} // namespace

void SlantedLayoutGroup::SetSelectGO(Engine::Handle<Engine::Node> target, std::function<void()> callback)
{
    if (!target) {
        m_currentSelectGO = {};
        return;
    }
    // Selecting the current child again leaves a running effect and its stored callback as they
    // are; only the callback passed here runs.
    if (target == m_currentSelectGO) {
        if (callback) {
            callback();
        }
        return;
    }
    // A new selection during an effect restarts it: the child that was sliding out becomes the one
    // sliding back, and the pending callback is replaced without being called.
    m_lastSelectGO = m_currentSelectGO;
    m_currentSelectGO = target;
    m_isSelectEffectPlaying = true;
    // The previous child starts fully slid out and returns to 0, while the new one starts at 0 and
    // slides out. With an offset of 50 they run from -50 to 0 and from 0 to 50.
    m_lastDeltaPosX = -m_selectOffsetX;
    m_selectDeltaPosX = 0.0f;
    m_selectEffectCallback = std::move(callback);
    mPlayedTime = 0.0f;
}

void SlantedLayoutGroup::CalculateEffectSpeed()
{
    // Units per second: 50 over 0.8 s gives 62.5.
    m_effectSpeed = m_selectOffsetX / SelectDuration();
}

void SlantedLayoutGroup::SetStartCorner(Corner corner)
{
    if (corner != m_StartCorner) {
        m_StartCorner = corner;
        SetDirty();
    }
}

void SlantedLayoutGroup::SetSpacing(glm::vec2 value)
{
    if (value != m_Spacing) {
        m_Spacing = value;
        SetDirty();
    }
}

void SlantedLayoutGroup::Update()
{
    if (!m_isSelectEffectPlaying) {
        return;
    }
    const float dt = Engine::Clock::Main().DeltaTime();
    mPlayedTime += dt;
    m_lastDeltaPosX += dt * m_effectSpeed;
    m_selectDeltaPosX += dt * m_effectSpeed;
    // Places with the new offsets before the end test, so the step that finishes the effect is
    // drawn too.
    PlaceForEffect();
    // Both offsets grow by the same step and so reach their limits together, give or take
    // rounding. The time test also stops groups that opt in when the speed no longer matches the
    // duration.
    if (m_lastDeltaPosX >= 0.0f || m_selectDeltaPosX >= m_selectOffsetX ||
        (EndsByTime() && mPlayedTime >= SelectDuration())) {
        m_lastDeltaPosX = m_selectOffsetX;
        m_selectDeltaPosX = m_selectOffsetX;
        // Has to be cleared before EffectEnded: the column places its children again there, and
        // SelectionOffset then gives the selected child the exact full offset and the previous one
        // none.
        m_isSelectEffectPlaying = false;
        EffectEnded();
        // The callback may select again; it is taken out first so that a new one is kept.
        const std::function<void()> callback = std::move(m_selectEffectCallback);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        m_selectEffectCallback = {};
        if (callback) {
            callback();
        }
    }
}

void SlantedLayoutGroup::PlaceForEffect()
{
    // The class-qualified call bypasses the overrides, so the children are gathered without
    // computing this group's size input. The placement that follows is virtual and picks the grid
    // or the column.
    Engine::LayoutGroup::CalculateLayoutInputHorizontal();
    SetLayoutVertical();
}

// Halfway through an effect of 50 the offsets are 25 and -25, so the selected child stands 25 left
// of its place and the previous one 25 left as well. At rest only the selected child is moved.
float SlantedLayoutGroup::SelectionOffset(const Engine::RectTransform& child, float x) const
{
    const Engine::Node& node = child.GetNode();
    const bool selected = m_currentSelectGO.Get() == &node;
    if (m_isSelectEffectPlaying) {
        if (selected) {
            x -= m_selectDeltaPosX;
        }
        if (m_lastSelectGO.Get() == &node) {
            x += m_lastDeltaPosX;
        }
    } else if (selected) {
        x -= m_selectOffsetX;
    }
    return x;
}

void NFGridLayoutGroup::SetStartAxis(Axis axis)
{
    if (axis != m_StartAxis) {
        m_StartAxis = axis;
        SetDirty();
    }
}

void NFGridLayoutGroup::SetCellSize(glm::vec2 size)
{
    if (size != m_CellSize) {
        m_CellSize = size;
        SetDirty();
    }
}

void NFGridLayoutGroup::SetConstraint(Constraint value)
{
    if (value != m_Constraint) {
        m_Constraint = value;
        SetDirty();
    }
}

void NFGridLayoutGroup::SetConstraintCount(int count)
{
    // The count divides the number of children in the layout passes, so it must not reach 0.
    count = std::max(1, count);
    if (count != m_ConstraintCount) {
        m_ConstraintCount = count;
        SetDirty();
    }
}

void NFGridLayoutGroup::CalculateLayoutInputHorizontal()
{
    Engine::LayoutGroup::CalculateLayoutInputHorizontal();
    const auto n = static_cast<float>(RectChildren().size());
    int minColumns = 1;
    int preferredColumns = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_ConstraintCount;
    } else if (m_Constraint == Constraint::FixedRowCount) {
        // The small subtraction keeps rounding error from adding a column: 6 children in 2 rows
        // give 2.999 and so 3 columns, while 7 give 3.499 and so 4.
        minColumns = preferredColumns = CeilToInt(n / static_cast<float>(m_ConstraintCount) - 0.001f);
    } else {
        // Prefers a roughly square grid, so 10 children ask for 4 columns, while the minimum stays
        // at one.
        preferredColumns = CeilToInt(std::sqrt(n));
    }
    const float horizontal = padding.left + padding.right;
    // Counts a gap per column and takes the last one off: 3 columns of 100 with spacing 10 need 3
    // * 110 - 10 = 320, plus padding.
    SetLayoutInputForAxis(
        horizontal + static_cast<float>(minColumns) * (m_CellSize.x + m_Spacing.x) - m_Spacing.x,
        horizontal + static_cast<float>(preferredColumns) * (m_CellSize.x + m_Spacing.x) - m_Spacing.x, -1.0f, 0);
}

void NFGridLayoutGroup::CalculateLayoutInputVertical()
{
    const auto n = static_cast<float>(RectChildren().size());
    int rows = 0;
    if (m_Constraint == Constraint::FixedRowCount) {
        rows = m_ConstraintCount;
    } else if (m_Constraint == Constraint::FixedColumnCount) {
        rows = CeilToInt(n / static_cast<float>(m_ConstraintCount) - 0.001f);
    } else {
        // The flexible row count depends on the width the group has now, so the width must be
        // settled before this pass.
        const float width = OwnSize().x;
        // Adding one spacing makes up for the last column having no gap after it: 320 wide with
        // cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001 keeps an exact fit
        // from being floored to 2.
        const int columns = std::max(1, FloorToInt((width - padding.left - padding.right + m_Spacing.x + 0.001f) /
                                                   (m_CellSize.x + m_Spacing.x)));
        rows = CeilToInt(n / static_cast<float>(columns));
    }
    const float height =
        padding.top + padding.bottom + static_cast<float>(rows) * (m_CellSize.y + m_Spacing.y) - m_Spacing.y;
    SetLayoutInputForAxis(height, height, -1.0f, 1);
}

void NFGridLayoutGroup::SetLayoutHorizontal()
{
    // Only anchors and sizes are set here. The slant makes x depend on y, so SetLayoutVertical
    // places both axes.
    for (Engine::RectTransform* child : RectChildren()) {
        child->SetAnchorMin({0.0f, 1.0f});
        child->SetAnchorMax({0.0f, 1.0f});
        child->SetSizeDelta(m_CellSize);
    }
}

void NFGridLayoutGroup::SetLayoutVertical()
{
    const int n = static_cast<int>(RectChildren().size());
    // An empty grid places nothing, and the clamps below need at least one child.
    if (n == 0) {
        return;
    }
    const glm::vec2 size = OwnSize();
    int cellsX = 1;
    int cellsY = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        cellsX = m_ConstraintCount;
        cellsY = CeilToInt(static_cast<float>(n) / static_cast<float>(cellsX) - 0.001f);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        cellsY = m_ConstraintCount;
        cellsX = CeilToInt(static_cast<float>(n) / static_cast<float>(cellsY) - 0.001f);
    } else {
        // A cell step of 0 or less would never fill the width, so the count is unbounded here and
        // limited by the number of children below.
        cellsX = m_CellSize.x + m_Spacing.x <= 0.0f
                     ? INT_MAX
                     : std::max(1, FloorToInt((size.x - padding.left - padding.right + m_Spacing.x + 0.001f) /
                                              (m_CellSize.x + m_Spacing.x)));
        cellsY = m_CellSize.y + m_Spacing.y <= 0.0f
                     ? INT_MAX
                     : std::max(1, FloorToInt((size.y - padding.top - padding.bottom + m_Spacing.y + 0.001f) /
                                              (m_CellSize.y + m_Spacing.y)));
    }
    // The corner's low bit selects right and its high bit selects lower: LowerRight, 3, gives 1
    // and 1, and LowerLeft, 2, gives 0 and 1.
    const int cornerX = static_cast<int>(m_StartCorner) % 2;
    const int cornerY = static_cast<int>(m_StartCorner) / 2;
    const auto lines = [n](int perLine) { return CeilToInt(static_cast<float>(n) / static_cast<float>(perLine)); };
    int perLine = 0;
    int actualX = 0;
    int actualY = 0;
    if (m_StartAxis == Axis::Horizontal) {
        // perLine stays unclamped for the index arithmetic, while the actual counts measure the
        // occupied block. With 7 children, 3 columns and room for 5 rows, the block is 3 by 3.
        perLine = cellsX;
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, std::max(1, lines(perLine)));
    } else {
        perLine = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, std::max(1, lines(perLine)));
    }
    const glm::vec2 required{static_cast<float>(actualX) * m_CellSize.x + static_cast<float>(actualX - 1) * m_Spacing.x,
                             static_cast<float>(actualY) * m_CellSize.y +
                                 static_cast<float>(actualY - 1) * m_Spacing.y};
    // Aligns the occupied block as a whole, not the full capacity of the group.
    const glm::vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        Engine::RectTransform& child = *RectChildren()[static_cast<std::size_t>(i)];
        // With 3 per line along the horizontal axis, child 3 lands in column 0, row 1; a
        // right-hand start corner mirrors it to column 2.
        int column = m_StartAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int row = m_StartAxis == Axis::Horizontal ? i / perLine : i % perLine;
        if (cornerX == 1) {
            column = actualX - 1 - column;
        }
        if (cornerY == 1) {
            row = actualY - 1 - row;
        }
        const float ly = GetNode().LocalPosition().y;
        const float y = start.y + static_cast<float>(row) * (m_CellSize.y + m_Spacing.y);
        // The slant is zero where y equals ly - m_originPosY. With ratio 1, y 110 and a group 40
        // above its origin, the child moves 70 to the right. The shift depends on the group's own
        // position, so moving the group calls for a new layout.
        float x = start.x + static_cast<float>(column) * (m_CellSize.x + m_Spacing.x) +
                  m_slantRatio * (y - (ly - m_originPosY));
        x = SelectionOffset(child, x);
        SetChildAlongAxis(child, 1, y, m_CellSize.y);
        SetChildAlongAxis(child, 0, x, m_CellSize.x);
    }
}

void NFVerticleLayoutGroup::CalculateLayoutInputHorizontal()
{
    Engine::LayoutGroup::CalculateLayoutInputHorizontal();
    // Reports a fixed width whatever the children measure; the base call above is still needed to
    // gather them.
    SetLayoutInputForAxis(600.0f, 600.0f, -1.0f, 0);
}

void NFVerticleLayoutGroup::CalculateLayoutInputVertical()
{
    float total = 0.0f;
    for (const Engine::RectTransform* child : RectChildren()) {
        if (child->GetNode().ActiveInHierarchy()) {
            total += child->SizeDelta().y;
        }
    }
    const auto n = static_cast<float>(RectChildren().size());
    total += m_Spacing.y * (n - 1.0f);
    SetLayoutInputForAxis(total, total, -1.0f, 1);
}

// Runs in both layout passes because x is derived from y. The block is aligned by the sum of size
// deltas but stepped by rectangle heights, so the two must agree for the alignment to hold.
void NFVerticleLayoutGroup::Place()
{
    float sum = 0.0f;
    for (const Engine::RectTransform* child : RectChildren()) {
        if (child->GetNode().ActiveInHierarchy()) {
            sum += child->SizeDelta().y;
        }
    }
    const auto n = static_cast<float>(RectChildren().size());
    const float start = StartOffset(1, sum + m_Spacing.y * (n - 1.0f));
    float t = 0.0f;
    for (Engine::RectTransform* child : RectChildren()) {
        const float y = start + t;
        const float ly = GetNode().LocalPosition().y;
        // Unlike the grid, this ignores m_originPosY: with ratio 0.5, y 200 and the group at 120,
        // the child moves 40 to the right.
        const float x = SelectionOffset(*child, (y - ly) * m_slantRatio);
        SetChildAlongAxis(*child, 1, y);
        SetChildAlongAxis(*child, 0, x);
        t += child->GetRect().height + m_Spacing.y;
    }
}
