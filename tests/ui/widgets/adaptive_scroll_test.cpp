#include "engine/canvas/mask.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "ui/widgets/adaptive_scroll.h"
#include "widget_frames.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Engine::Node;

/// A 200 x 50 view (x from -100 to 100) with a rectangular mask, and content of the given size at `x`.
struct View {
    View(glm::vec2 contentSize, float x)
    {
        node = Node::Create("View");
        node->AddComponent<Engine::RectTransform>()->SetSizeDelta({200.0f, 50.0f});
        mask = node->AddComponent<Engine::RectMask>();
        auto contentNode = Node::Create("Content", node);
        content = contentNode->AddComponent<Engine::RectTransform>();
        content->SetSizeDelta(contentSize);
        content->SetAnchoredPosition({x, 0.0f});
        scroll = node->AddComponent<UI::AdaptiveScroll>();
        scroll->SetContent(content);
    }

    float X() const { return content->AnchoredPosition().x; }

    Testing::WidgetWorld world;
    Handle<Node> node;
    Handle<Engine::RectMask> mask;
    Handle<Engine::RectTransform> content;
    Handle<UI::AdaptiveScroll> scroll;
};

constexpr double kFrame = 0.125;

TEST(AdaptiveScroll, ContentThatFitsStaysStillAndIsPulledBackInside)
{
    View view({150.0f, 50.0f}, 100.0f);
    Testing::WidgetWorld::Frame(kFrame);
    // Widened to the view's 200 around its centre, the box spans 0 to 200: it moves back by 100.
    EXPECT_EQ(view.X(), 0.0f);
    EXPECT_FALSE(view.mask->Enabled());
    Testing::WidgetWorld::Frame(kFrame);
    EXPECT_EQ(view.X(), 0.0f);
}

TEST(AdaptiveScroll, WiderContentTurnsAtOnceRestsAndRunsToTheOtherEnd)
{
    // 300 wide with its left edge on the view's: it spans -100 to 200.
    View view({300.0f, 50.0f}, 50.0f);
    Testing::WidgetWorld::Frame(kFrame);
    EXPECT_EQ(view.X(), 50.0f) << "the first step would uncover the left edge";
    EXPECT_FALSE(view.scroll->m_IsPlayForward);
    EXPECT_EQ(view.scroll->m_WaitingTime, 0.5f);
    for (int i = 0; i < 4; ++i) {
        Testing::WidgetWorld::Frame(kFrame);
    }
    EXPECT_EQ(view.X(), 50.0f) << "0.5 s of rest";
    EXPECT_TRUE(view.mask->Enabled()) << "from the frame after the bounds were first taken";
    Testing::WidgetWorld::Frame(kFrame);
    // From rest: speed 20 x 0.125 = 2.5, a step of 0.3125 to the left.
    EXPECT_EQ(view.X(), 49.6875f);
    // 10 units while speeding up over 1 s, then 90 at 20 a second: the right edges meet 5.5 s after leaving.
    int frames = 1;
    while (!view.scroll->m_IsPlayForward && frames < 100) {
        Testing::WidgetWorld::Frame(kFrame);
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 5.5, kFrame);
    EXPECT_EQ(view.X(), -50.0f);
    EXPECT_EQ(view.scroll->m_Velocity, 0.0f);
    EXPECT_EQ(view.scroll->m_WaitingTime, 0.5f);
}

TEST(AdaptiveScroll, AFrameLongerThanTheRestMovesByTheRemainderOnly)
{
    View view({300.0f, 50.0f}, 50.0f);
    view.scroll->m_WaitForBound = 0.25f;
    Testing::WidgetWorld::Frame(kFrame);
    ASSERT_EQ(view.scroll->m_WaitingTime, 0.25f);
    Testing::WidgetWorld::Frame(0.3125);
    // 0.0625 s left over: speed 1.25, a step of 0.078125.
    EXPECT_EQ(view.X(), 50.0f - 0.078125f);
    EXPECT_EQ(view.scroll->m_WaitingTime, 0.0f);
}

TEST(AdaptiveScroll, TheMaskFollowsItsRule)
{
    // Content that overflows only vertically in a horizontal view.
    View view({150.0f, 80.0f}, 0.0f);

    const struct {
        UI::AdaptiveScroll::ENeedMask rule;
        bool enabled;
    } cases[] = {
        {UI::AdaptiveScroll::ENeedMask::AutoByDirection, false},
        {UI::AdaptiveScroll::ENeedMask::AutoByContent, true},
        {UI::AdaptiveScroll::ENeedMask::Always, true},
        {UI::AdaptiveScroll::ENeedMask::NotRequired, false},
    };

    Testing::WidgetWorld::Frame(kFrame);
    for (const auto& c : cases) {
        view.scroll->SetNeedMask(c.rule);
        EXPECT_EQ(view.mask->Enabled(), c.enabled) << static_cast<int>(c.rule);
        Testing::WidgetWorld::Frame(kFrame);
        EXPECT_EQ(view.X(), 0.0f) << "it does not move along x";
    }
    view.scroll->SetNeedMask(UI::AdaptiveScroll::ENeedMask::AutoByDirection);
    EXPECT_FALSE(view.mask->Enabled());
    view.scroll->SetDirection(UI::AdaptiveScroll::EDirection::Vertical);
    EXPECT_TRUE(view.mask->Enabled()) << "a new direction updates the mask at once";
}

TEST(AdaptiveScroll, DisablingStopsTheMotionButKeepsThePlace)
{
    View view({300.0f, 50.0f}, 50.0f);
    for (int i = 0; i < 8; ++i) {
        Testing::WidgetWorld::Frame(kFrame);
    }
    const float x = view.X();
    ASSERT_GT(view.scroll->m_Velocity, 0.0f);
    view.scroll->SetEnabled(false);
    EXPECT_EQ(view.scroll->m_Velocity, 0.0f);
    EXPECT_EQ(view.scroll->m_WaitingTime, 0.0f);
    EXPECT_FALSE(view.scroll->m_HasRebuiltLayout);
    Testing::WidgetWorld::Frame(kFrame);
    EXPECT_EQ(view.X(), x);
    EXPECT_FALSE(view.scroll->m_IsPlayForward);
}

} // namespace
