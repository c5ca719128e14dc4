#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "engine/platform/window.h"
#include "journeys/journey.h"
#include "support/log_watch.h"
#include "timeline/stage_drama.h"
#include "timeline/timeline_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_types.h"

#include <array>
#include <map>

namespace {

using Testing::Journey;

constexpr int kGreeting = 900101;

/// What other players wrote on the greeting, as the sample's offline server holds it: the moment in seconds and the
/// text.
struct Comment {
    double moment;
    std::string_view text;
};

constexpr std::array<Comment, 10> kComments = {{{0.2, "The camp again!"},
                                                {0.5, "This camera glide never gets old"},
                                                {0.8, "<b>first</b>"},
                                                {1.2, "长者又来了"},
                                                {1.6, "Skip? Never."},
                                                {2.1, "Here comes the speech"},
                                                {2.5, "Talk to the gatekeeper, got it"},
                                                {3.0, "He always points the same way"},
                                                {3.5, "The slime is the real boss"},
                                                {3.9, "Tap to go on!"}}};

bool GreetingPlays()
{
    return TimeLineManager::Instance().CurrentTimelineID() == kGreeting && TimeLineManager::Instance().IsPlay();
}

// The story stage's loading fetches the comments on its greeting from the offline server, and the sample's module
// opens the comment screen over the cut-scene: every comment crosses the screen from right to left once, near its
// moment, a comment with tags in it shown as it was written, and the stage's store of them is used up.
TEST_F(Journey, TheGreetingCarriesOtherPlayersComments)
{
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_LOGIN));
    ASSERT_TRUE(Tap("Start"));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    ASSERT_TRUE(EnterStage("The Elder's Trial"));
    ASSERT_TRUE(WaitFor([] { return GreetingPlays(); }, "the greeting cut-scene"));
    EXPECT_NE(UIManager::Instance().GetUI(eUIType::UI_Barrage), nullptr) << "the comment screen opened with the stage";

    // First sighting of each comment: (cut-scene time, x on screen), then whether it moved left afterwards.
    std::map<std::string_view, std::pair<double, float>> seen;
    std::map<std::string_view, bool> movedLeft;
    const bool all = WaitFor(
        [&] {
            for (const Comment& comment : kComments) {
                const std::optional<glm::vec2> at = FindText(comment.text);
                if (!at) {
                    continue;
                }
                const auto first = seen.find(comment.text);
                if (first == seen.end()) {
                    seen.emplace(comment.text, std::pair{TimeLineManager::Instance().CurrentTime(), at->x});
                } else if (at->x < first->second.second - 50.0f) {
                    movedLeft[comment.text] = true;
                }
            }
            return movedLeft.size() == kComments.size();
        },
        "every comment crossing the screen", 20.0f);
    EXPECT_TRUE(all) << seen.size() << " comments seen, " << movedLeft.size() << " moving";

    // Each shows near its moment: due a third of a second before it, and on its way within its start delay of a
    // second and a half-second wait for a track.
    for (const Comment& comment : kComments) {
        if (const auto first = seen.find(comment.text); first != seen.end()) {
            EXPECT_GE(first->second.first, comment.moment - 0.34) << comment.text;
            EXPECT_LE(first->second.first, comment.moment + 2.5) << comment.text;
        }
    }
    StageDrama* drama = Global::GlobalStageManager() ? Global::GlobalStageManager()->GetStageDrama() : nullptr;
    ASSERT_NE(drama, nullptr);
    const auto* stored = drama->GetRealTimeCommentDataList(kGreeting);
    EXPECT_TRUE(stored == nullptr || stored->empty()) << "a comment taken once is not shown again";
}

} // namespace

namespace {

/// The same road drawn on an offscreen window, for a picture of the comments over the cut-scene.
class DrawnBarrageJourney : public Testing::Journey {
protected:
    void SetUp() override
    {
        if (!StartDrawn()) {
            GTEST_SKIP() << "no GL context here: the picture is not taken";
        }
    }
};

TEST_F(DrawnBarrageJourney, TheCommentsAreDrawnOverTheGreeting)
{
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_LOGIN));
    ASSERT_TRUE(Tap("Start"));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    ASSERT_TRUE(EnterStage("The Elder's Trial"));
    ASSERT_TRUE(WaitFor([] { return GreetingPlays(); }, "the greeting cut-scene"));
    ASSERT_TRUE(WaitFor([] { return FindText(kComments[4].text).has_value(); }, "the fifth comment"));
    for (int frame = 0; frame < 60; ++frame) {
        application.Frame();
    }
    SavePicture("barrage.png");
}

} // namespace
