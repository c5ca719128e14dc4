#include "engine/canvas/image.h"
#include "journeys/journey.h"
#include "journeys/online_journey.h"
#include "support/log_watch.h"

#include <vector>

namespace {

using Testing::Journey;
using Testing::OnlineWorld;

/// The guide's toast when the player touches the mask instead of the button it points at.
constexpr std::string_view kFollowTheGuide = "请按照指引操作";
/// The question of the box that the fifth wrong touch offers.
constexpr std::string_view kSkipQuestion = "是否跳过当前指引？";
/// A point of the mask well away from the town's buttons, in pixels from the bottom left.
constexpr glm::vec2 kAwayFromTheButtons{667.0f, 600.0f};

/// Whether the guide's pointer shows: the arrow of the pointer effect, on an active node.
bool PointerShown()
{
    for (Engine::Scene* scene : Testing::ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& image : root->GetComponentsInChildren<Engine::Image>()) {
                const Engine::Handle<Engine::Node> parent = image->GetNode().Parent();
                if (image->GetNode().Name() == "Arrow" && parent && parent->Name().starts_with("Pointer") &&
                    image->Enabled() && image->GetNode().ActiveInHierarchy()) {
                    return true;
                }
            }
        }
    }
    return false;
}

// A new player's first visit to the town runs the first guide: the mask dims the town and a copy of the stage-list
// button is lifted above it with its tip. Touches beside it are answered with a toast, the fifth with the offer to
// skip, which the player declines; the tap on the button opens the stage list and ends the guide, which the game
// server records once. Logged in again, the player is not guided a second time.
TEST_F(Journey, Tutorial)
{
    OnlineWorld online;
    online.server.SetGuideMask(0);
    ASSERT_TRUE(StartOn(online.Content(), OnlineWorld::kFramePause));
    ASSERT_TRUE(LogIn(OnlineWorld::kAccount, OnlineWorld::kPassword));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    ASSERT_TRUE(WaitFor([] { return FindText("Tap here").has_value(); }, "the guide's tip"));
    EXPECT_TRUE(PointerShown()) << "the guide points at the button";

    for (int touch = 1; touch <= 4; ++touch) {
        ASSERT_TRUE(TapAt(kAwayFromTheButtons));
        EXPECT_TRUE(WaitFor([] { return FindText(kFollowTheGuide).has_value(); }, "the toast", 2.0f))
            << "touch " << touch;
        EXPECT_FALSE(FindText(kSkipQuestion).has_value()) << "touch " << touch;
    }
    ASSERT_TRUE(TapAt(kAwayFromTheButtons));
    ASSERT_TRUE(WaitFor([] { return FindText(kSkipQuestion).has_value(); }, "the offer to skip", 2.0f));
    // The box's buttons are not translated.
    ASSERT_TRUE(Tap("取消"));
    ASSERT_TRUE(WaitFor([] { return !FindText(kSkipQuestion).has_value(); }, "the box to close", 2.0f));
    EXPECT_TRUE(FindText("Tap here").has_value()) << "declining the skip keeps the guide";
    EXPECT_TRUE(online.server.FinishedGuides().empty());

    ASSERT_TRUE(Tap("Battle"));
    ASSERT_TRUE(WaitFor([] { return FindText("Ruin Gate").has_value(); }, "the stage list"));
    ASSERT_TRUE(WaitFor([] { return !FindText("Tap here").has_value(); }, "the guide to end", 5.0f));
    EXPECT_FALSE(PointerShown());
    EXPECT_TRUE(
        WaitForServer([&online] { return !online.server.FinishedGuides().empty(); }, "the guide's record", 5.0f));
    EXPECT_EQ(online.server.FinishedGuides(), std::vector<std::int32_t>{1});
    EXPECT_EQ(online.server.GuideMask(), 2);

    // The next login brings the record back from the server: the town opens without the guide.
    ASSERT_TRUE(StartOn(online.Content(), OnlineWorld::kFramePause));
    ASSERT_TRUE(LogIn(OnlineWorld::kAccount, OnlineWorld::kPassword, "Start", Notice::SeenToday));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    ASSERT_TRUE(WaitFor([] { return FindText("Town").has_value(); }, "the town's title"));
    for (int frame = 0; frame < 180; ++frame) {
        ASSERT_TRUE(application.Frame());
    }
    EXPECT_FALSE(FindText("Tap here").has_value());
    EXPECT_EQ(online.server.Count(20308), 1);
    application.Stop();
}

} // namespace
