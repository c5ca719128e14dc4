/*
 * Checks two layout groups that shift their children sideways in proportion to their height, and
 * the effect that slides a selected child to the left. Layout creates a group with children of 100
 * x 50 in a fresh world; a test then sets the group's fields, calls Rebuild and compares anchored
 * positions. The selection tests rebuild first, because the slide starts from the laid-out
 * positions, and then advance time frame by frame.
 */
#include "engine/canvas/layout.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "ui/widgets/slanted_layout_group.h"
#include "widget_frames.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Handle;
using Engine::Node;

/// A 400 x 400 group at local height `y` with `count` children.
template <typename Group>
struct Layout {
    explicit Layout(int count, float y = 0.0f)
    {
        node = Node::Create("Group");
        rect = node->AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta({400.0f, 400.0f});
        rect->SetAnchoredPosition({0.0f, y});
        group = node->AddComponent<Group>();
        for (int i = 0; i < count; ++i) {
            auto child = Node::Create("Child" + std::to_string(i), node);
            child->AddComponent<Engine::RectTransform>()->SetSizeDelta({100.0f, 50.0f});
            children.push_back(child);
        }
    }

    void Rebuild() { Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect); }

    glm::vec2 At(int i) const
    {
        return children[static_cast<std::size_t>(i)]->GetComponent<Engine::RectTransform>()->AnchoredPosition();
    }

    // Declared before the handles, so the world exists when the constructor makes nodes and is
    // destroyed after the handles.
    Testing::WidgetWorld world;
    Handle<Node> node;
    Handle<Engine::RectTransform> rect;
    Handle<Group> group;
    std::vector<Handle<Node>> children;
};

TEST(NFGridLayoutGroup, ShiftsEachCellByItsHeightAroundTheOrigin)
{
    // Cells of 100 x 100 in two columns from the top left; a child at inset (x, y) sits at (x + 50, -(y + 50)).
    const struct {
        float slant, groupY, origin;
        std::vector<glm::vec2> positions;
    } cases[] = {
        {0.0f, 0.0f, 0.0f, {{50, -50}, {150, -50}, {50, -150}}},
        {1.0f, 0.0f, 0.0f, {{50, -50}, {150, -50}, {150, -150}}},
        // x = column x + (y - (30 - 10)): rows at y 0 and 100 shift by -20 and 80.
        {1.0f, 30.0f, 10.0f, {{30, -50}, {130, -50}, {130, -150}}},
        {0.5f, 0.0f, 0.0f, {{50, -50}, {150, -50}, {100, -150}}},
    };

    // The third child starts the second row at inset 100, so with slant 0.5 it moves right by 50,
    // from x = 50 to 100.
    for (const auto& c : cases) {
        Layout<NFGridLayoutGroup> layout(3, c.groupY);
        layout.group->m_slantRatio = c.slant;
        layout.group->m_originPosY = c.origin;
        // Just the kind of constraint is set; the two columns and the 100 x 100 cells are the
        // group's defaults.
        layout.group->SetConstraint(SlantedLayoutGroup::Constraint::FixedColumnCount);
        layout.Rebuild();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(layout.At(i), c.positions[static_cast<std::size_t>(i)]) << "slant " << c.slant << " child " << i;
        }
    }
}

TEST(NFGridLayoutGroup, CellsOfNoWidthShareOneRowAndTheCountStaysPositive)
{
    Layout<NFGridLayoutGroup> layout(3);
    layout.group->m_slantRatio = 0.0f;
    // A width of 0 cannot be used to work out how many cells fit in a row, so this must not divide
    // by it or wrap. All three end up at the same place, half a cell height below the top.
    layout.group->SetCellSize({0.0f, 100.0f});
    layout.Rebuild();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layout.At(i), glm::vec2(0.0f, -50.0f)) << i;
    }
    // Counts below 1 are raised to 1, so a grid has at least one column or row to divide by.
    layout.group->SetConstraintCount(0);
    EXPECT_EQ(layout.group->constraintCount(), 1);
    layout.group->SetConstraintCount(-4);
    EXPECT_EQ(layout.group->constraintCount(), 1);
}

TEST(NFGridLayoutGroup, AnEmptyGridPlacesNothing)
{
    Layout<NFGridLayoutGroup> layout(0);
    layout.Rebuild();
    // With no children there are no rows, and the height must come out as 0 rather than as a
    // leftover of spacing.
    EXPECT_EQ(layout.group->PreferredHeight(), 0.0f);
}

TEST(NFVerticleLayoutGroup, StacksChildrenAtTheirOwnSizesOnASlant)
{
    Layout<NFVerticleLayoutGroup> layout(3);
    layout.group->SetSpacing({0.0f, 10.0f});
    layout.Rebuild();
    // Heights 50 with spacing 10: insets 0, 60, 120; x = y with slant 1; widths stay 100.
    const glm::vec2 expected[] = {{50, -25}, {110, -85}, {170, -145}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layout.At(i), expected[i]) << i;
    }
    // Three heights and two gaps: 3 x 50 + 2 x 10 = 170, with no gap after the last child.
    EXPECT_EQ(layout.group->PreferredHeight(), 170.0f);
    EXPECT_EQ(layout.group->PreferredWidth(), 600.0f);
}

TEST(NFVerticleLayoutGroup, TheSelectedChildSlidesLeftOverTheDuration)
{
    Layout<NFVerticleLayoutGroup> layout(3);
    // Without slant the x position changes through the selection effect alone.
    layout.group->m_slantRatio = 0.0f;
    layout.Rebuild();
    ASSERT_EQ(layout.group->m_effectSpeed, 62.5f);
    int called = 0;
    layout.group->SetSelectGO(layout.children[1], [&] { ++called; });
    Testing::WidgetWorld::Frame(0.2);
    // One frame of 0.2 s at 62.5 units per second moves the child by 12.5. The full 50 therefore
    // takes 0.8 s, or four such frames.
    EXPECT_FLOAT_EQ(layout.At(1).x, 50.0f - 12.5f);
    EXPECT_TRUE(layout.group->m_isSelectEffectPlaying);
    for (int i = 0; i < 3; ++i) {
        Testing::WidgetWorld::Frame(0.2);
    }
    EXPECT_FALSE(layout.group->m_isSelectEffectPlaying) << "0.8 s of scaled time";
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(layout.At(1).x, 0.0f) << "settled 50 to the left";

    // Selecting the selected child calls back at once and moves nothing; selecting none calls nothing.
    layout.group->SetSelectGO(layout.children[1], [&] { ++called; });
    // The child is already selected, so no slide starts and the callback runs inside the call,
    // raising the count from 1 to 2.
    EXPECT_EQ(called, 2);
    EXPECT_FALSE(layout.group->m_isSelectEffectPlaying);
    layout.group->SetSelectGO({}, [&] { ++called; });
    EXPECT_EQ(called, 2);
    EXPECT_FALSE(layout.group->m_currentSelectGO);
}

TEST(NFGridLayoutGroup, ThePreviousSelectionSlidesBackWhileTheNewOneLeaves)
{
    Layout<NFGridLayoutGroup> layout(2);
    layout.group->m_slantRatio = 0.0f;
    layout.Rebuild();
    layout.group->SetSelectGO(layout.children[0]);
    // Five frames make 1.0 s, more than the 0.8 s the slide takes, so the first selection has
    // settled before the second begins.
    for (int i = 0; i < 5; ++i) {
        Testing::WidgetWorld::Frame(0.2);
    }
    ASSERT_FALSE(layout.group->m_isSelectEffectPlaying);
    layout.group->SetSelectGO(layout.children[1]);
    Testing::WidgetWorld::Frame(0.2);
    // The old one starts 50 to the left and comes back by 12.5; the new one leaves by 12.5.
    EXPECT_FLOAT_EQ(layout.At(0).x, 50.0f - 50.0f + 12.5f);
    // The second column is centred at 150. Both slides advance in the same frame, so this child is
    // at 137.5 while the first is back at 12.5.
    EXPECT_FLOAT_EQ(layout.At(1).x, 150.0f - 12.5f);
}

} // namespace
