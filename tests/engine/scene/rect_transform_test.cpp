#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "support/types.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Engine::Node;
using Engine::RectTransform;

class RectTransformTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        Engine::Screen::SetSize(1334, 750);
    }

    void TearDown() override { Engine::World::Reset(); }

    static Handle<RectTransform> Rect(Handle<Node> parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                                      glm::vec2 position, glm::vec2 size)
    {
        auto node = Node::Create("rect", parent);
        auto rect = node->AddComponent<RectTransform>();
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
        rect->SetPivot(pivot);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }
};

void ExpectCornersNear(const std::array<glm::vec3, 4>& actual, const std::array<glm::vec3, 4>& expected)
{
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << "corner " << i;
    }
}

TEST_F(RectTransformTest, AMoveThatKeepsTheWorldPlacementLeavesTheElementWhereItWasOnScreen)
{
    const struct {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot;
        /// Where it is anchored under the canvas, which puts its pivot at (100, 50) from the screen's centre.
        glm::vec2 anchoredInCanvas;
        float degrees, scale;
        glm::vec2 expectedAnchored;
    } cases[] = {
        // The new parent is 400 x 200 and centred at (-200, 0): its centre anchor lies at (-200, 0) on the screen,
        // its lower-left one at (-400, -100).
        {"centre anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100.0f, 50.0f}, 0.0f, 1.0f, {300.0f, 50.0f}},
        {"lower-left anchors", {0, 0}, {0, 0}, {0.5f, 0.5f}, {767.0f, 425.0f}, 0.0f, 1.0f, {500.0f, 150.0f}},
        {"lower-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100.0f, 50.0f}, 0.0f, 1.0f, {300.0f, 50.0f}},
        // A parent twice as large in scale halves the local offsets.
        {"scaled parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100.0f, 50.0f}, 0.0f, 2.0f, {150.0f, 25.0f}},
        // A parent turned 90 degrees: the offset (300, 50) on the screen is (50, -300) in the parent.
        {"turned parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100.0f, 50.0f}, 90.0f, 1.0f, {50.0f, -300.0f}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto canvas = Node::Create("canvas");
        canvas->AddComponent<RectTransform>()->SetSizeDelta({1334.0f, 750.0f});
        auto element = Rect(canvas, c.anchorMin, c.anchorMax, c.pivot, c.anchoredInCanvas, {60.0f, 40.0f});
        auto target = Rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200.0f, 0.0f}, {400.0f, 200.0f});
        target->GetNode().SetLocalRotation(glm::angleAxis(glm::radians(c.degrees), glm::vec3(0, 0, 1)));
        target->GetNode().SetLocalScale(glm::vec3(c.scale));
        ASSERT_NEAR(element->GetNode().Position().x, 100.0f, 1e-3f);
        ASSERT_NEAR(element->GetNode().Position().y, 50.0f, 1e-3f);
        const auto before = element->WorldCorners();

        element->GetNode().SetParent(target->GetNode().Self(), true);
        ExpectCornersNear(element->WorldCorners(), before);
        EXPECT_NEAR(element->AnchoredPosition().x, c.expectedAnchored.x, 1e-3f);
        EXPECT_NEAR(element->AnchoredPosition().y, c.expectedAnchored.y, 1e-3f);

        // Laid out again later (the parent resized and back), it stays: the anchored position is what holds it.
        target->SetSizeDelta({402.0f, 200.0f});
        target->SetSizeDelta({400.0f, 200.0f});
        ExpectCornersNear(element->WorldCorners(), before);
        Engine::World::Reset();
    }
}

TEST_F(RectTransformTest, AMoveThatKeepsTheLocalPlacementKeepsTheAnchoredPositionAndChildrenFollow)
{
    auto canvas = Node::Create("canvas");
    canvas->AddComponent<RectTransform>()->SetSizeDelta({1334.0f, 750.0f});
    auto element = Rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100.0f, 50.0f}, {60.0f, 40.0f});
    auto child = Rect(element->GetNode().Self(), {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {5.0f, 5.0f}, {10, 10});
    auto target = Rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-500.0f, -300.0f}, {400.0f, 200.0f});

    element->GetNode().SetParent(target->GetNode().Self(), false);
    // Anchored at (100, 50) from the centre of the new parent, which spans (-500, -300) to (-100, -100).
    EXPECT_EQ(element->AnchoredPosition(), glm::vec2(100.0f, 50.0f));
    EXPECT_NEAR(element->GetNode().Position().x, -200.0f, 1e-3f);
    EXPECT_NEAR(element->GetNode().Position().y, -150.0f, 1e-3f);
    // The child keeps its place inside the element: 5 from its lower-left corner (-230, -170).
    EXPECT_EQ(child->AnchoredPosition(), glm::vec2(5.0f, 5.0f));
    EXPECT_NEAR(child->WorldCorners()[0].x, -225.0f, 1e-3f);
    EXPECT_NEAR(child->WorldCorners()[0].y, -165.0f, 1e-3f);

    // Moved again keeping the world placement, the child keeps its anchored position too.
    element->GetNode().SetParent(canvas, true);
    EXPECT_NEAR(element->AnchoredPosition().x, -200.0f, 1e-3f);
    EXPECT_NEAR(element->AnchoredPosition().y, -150.0f, 1e-3f);
    EXPECT_EQ(child->AnchoredPosition(), glm::vec2(5.0f, 5.0f));
    EXPECT_NEAR(child->WorldCorners()[0].x, -225.0f, 1e-3f);
}

TEST_F(RectTransformTest, APositionWrittenToTheNodeIsWhereTheRectangleKeepsIt)
{
    auto canvas = Node::Create("canvas");
    auto canvasRect = canvas->AddComponent<RectTransform>();
    canvasRect->SetSizeDelta({1334.0f, 750.0f});
    auto centred = Rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100.0f, 50.0f}, {60.0f, 40.0f});
    auto cornered = Rect(canvas, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {10.0f, 10.0f}, {60.0f, 40.0f});
    Node& node = centred->GetNode();

    node.SetLocalPosition({130.0f, 20.0f, 7.0f});
    EXPECT_EQ(centred->AnchoredPosition(), glm::vec2(130.0f, 20.0f));
    node.SetPosition({-50.0f, 10.0f, 7.0f});
    EXPECT_EQ(centred->AnchoredPosition(), glm::vec2(-50.0f, 10.0f));
    node.SetLocalPlacement(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f));
    EXPECT_EQ(centred->AnchoredPosition(), glm::vec2(0.0f, 0.0f));
    // Measured from its own anchor: the canvas's lower-left corner lies at (-667, -375).
    cornered->GetNode().SetLocalPosition({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(cornered->AnchoredPosition(), glm::vec2(667.0f, 375.0f));

    // Laid out again (the canvas resized and back), both stay where they were put.
    node.SetLocalPosition({130.0f, 20.0f, 7.0f});
    canvasRect->SetSizeDelta({1000.0f, 600.0f});
    canvasRect->SetSizeDelta({1334.0f, 750.0f});
    EXPECT_EQ(node.LocalPosition(), glm::vec3(130.0f, 20.0f, 7.0f));
    EXPECT_EQ(cornered->GetNode().LocalPosition(), glm::vec3(0.0f));
}

} // namespace
