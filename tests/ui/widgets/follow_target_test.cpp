/*
 * Checks where a tip is placed next to its target, and that a safe area offset can be applied and
 * taken back. Follow() builds a target and a tip, lets one frame run and returns the follower,
 * whose position the tests compare with worked-out numbers. The screen's root canvas must be
 * registered with the UIManager for a tip to move, which the fixture does before every test.
 */
#include "engine/canvas/canvas_fixture.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_follow_ui_target.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Engine::Node;

/// A 200 x 100 tip that follows a 100 x 40 target on a 1334 x 750 canvas (x to +-667, y to +-375).
class FollowTest : public Testing::CanvasTest {
protected:
    // The base class goes first, since it makes the canvas that is registered here; TearDown()
    // runs in the opposite order.
    void SetUp() override
    {
        CanvasTest::SetUp();
        UIManager::Instance().SetRootCanvas(canvas);
    }

    void TearDown() override
    {
        UIManager::DestroyInstance();
        CanvasTest::TearDown();
    }

    // The tip stays inactive until its target and options are set, so the component wakes with
    // everything in place and the first frame already gives the final position. Being a plain
    // function pointer, `setUp` accepts lambdas that capture nothing.
    Handle<UIFollowUITarget> Follow(glm::vec2 targetAt, void (*setUp)(UIFollowUITarget&) = nullptr)
    {
        auto target = Box("Target", root, targetAt, {100, 40});
        auto tip = Box("Tip", root, {0, 0}, {200, 100});
        tip->SetActive(false);
        auto follow = tip->AddComponent<UIFollowUITarget>();
        follow->TargetGameObect = target;
        if (setUp != nullptr) {
            setUp(*follow);
        }
        tip->SetActive(true);
        Engine::World::Instance().RunFrame();
        return follow;
    }

    // Target and tip share the root as parent, so the local position can be compared directly with
    // the target's coordinates.
    static glm::vec2 Placed(const Handle<UIFollowUITarget>& follow)
    {
        return glm::vec2(follow->GetNode().LocalPosition());
    }
};

TEST_F(FollowTest, PlacesAboveBelowOrBesideAndKeepsInsideTheScreen)
{
    const struct {
        const char* name;
        glm::vec2 target;
        void (*setUp)(UIFollowUITarget&);
        glm::vec2 placed;
        bool up;
    } cases[] = {
        // 340 + 20 + 100 passes 375: below, at ceil(340 - 20 - ceil(100.5) / 2) = 270.
        {"near the top", {0, 340}, nullptr, {0, 270}, false},
        {"near the top, always up", {0, 340}, [](UIFollowUITarget& f) { f.IsAlwaysUp = true; }, {0, 411}, true},
        // Above at ceil(20 + 50.5) = 71; x clamped to 667 - 100, and OffsetY added.
        {"near the right", {600, 0}, [](UIFollowUITarget& f) { f.OffsetY = 5; }, {567, 76}, true},
        {"near the left", {-640, 0}, nullptr, {-567, 71}, true},
        // Beside, to the right: x = ceil(50 + ceil(200.5) / 2 - 10) = 141.
        {"beside",
         {0, 0},
         [](UIFollowUITarget& f) {
             // This option puts the tip beside the target, trying the right side first. `Offset`
             // is subtracted there, drawing the tip closer: 50 + 100.5 - 10 = 140.5, rounded up to
             // 141.
             f.IsAlwaysLeft = true;
             f.Offset = 10;
             f.OffsetY = 3;
         },
         {141, 3},
         true},
        // No room on the right: to the left at ceil(500 - 50 - 100.5) = 350; the top clamp gives 3 + 375 - 50.
        {"beside, near the top right",
         {500, 360},
         [](UIFollowUITarget& f) {
             // On the right the centre would be at 500 + 50 + 100.5 = 650.5 and the tip would
             // reach past 667, so it changes sides. `OffsetY` comes after the clamp: 325 + 3 =
             // 328.
             f.IsAlwaysLeft = true;
             f.OffsetY = 3;
         },
         {350, 328},
         true},
    };

    for (const auto& c : cases) {
        const auto follow = Follow(c.target, c.setUp);
        EXPECT_EQ(Placed(follow), c.placed) << c.name;
        EXPECT_EQ(follow->GetUPOrDowm(), c.up) << c.name;
        // Both nodes go before the next case, because Follow() makes new ones with the same names
        // and Find() looks them up by name.
        Engine::DestroyNow(follow->Owner());
        Engine::DestroyNow(root->Find("Target"));
    }
}

TEST_F(FollowTest, PlacesOnceUnlessAskedToFollowAlways)
{
    auto follow = Follow({0, 0});
    const glm::vec2 first = Placed(follow);
    auto target = root->Find("Target");
    target->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({100, 0});
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(Placed(follow), first);
    follow->isAlways = true;
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(Placed(follow).x, 100.0f);
}

/// A 300 high inactive part under the 100 high tip.
void AddTallInactivePart(UIFollowUITarget& follow)
{
    // Added while the tip is still inactive, so the part is there when the tip is first measured.
    auto part = Engine::Node::Create("tall part", follow.Owner());
    part->AddComponent<Engine::RectTransform>()->SetSizeDelta({200, 300});
    part->SetActive(false);
}

TEST_F(FollowTest, InactivePartsCountUnlessHidden)
{
    // Counted, the tip is 300 high and goes above at ceil(20 + ceil(300.5) / 2) = 171; hidden, it is 100 high.
    auto counted = Follow({0, 0}, AddTallInactivePart);
    EXPECT_EQ(Placed(counted), glm::vec2(0, 171));
    Engine::DestroyNow(counted->Owner());
    Engine::DestroyNow(root->Find("Target"));

    auto hidden = Follow({0, 0}, [](UIFollowUITarget& f) {
        f.hideInactive = true;
        AddTallInactivePart(f);
    });
    EXPECT_EQ(Placed(hidden), glm::vec2(0, 71));
}

TEST_F(FollowTest, WithoutTheScreensRootCanvasNothingMoves)
{
    UIManager::DestroyInstance();
    // With a root canvas this target would send the tip to (0, 270), as in the first case above;
    // here it stays where Box() put it.
    const auto follow = Follow({0, 340});
    EXPECT_EQ(Placed(follow), glm::vec2(0, 0));
    EXPECT_FALSE(follow->uiRootObject);
}

TEST_F(FollowTest, TheSafeAreaOffsetShiftsOnceFromTheRecordedOrigin)
{
    auto node = Box("Bar", root, {30, 40}, {10, 10});
    auto adjuster = node->AddComponent<SafeAreaAdjusterOffset>();
    adjuster->mOffsetX = 44;
    // Applied twice to show that the offset starts from the recorded origin and does not add up:
    // 30 + 44 = 74, not 118.
    adjuster->ApplyAdjuster(0);
    adjuster->ApplyAdjuster(0);
    const auto rect = node->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(74, 40));
    adjuster->ResetAdjuster();
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(30, 40));
}

} // namespace
