#include "dialogue/dialog_group_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/rect_transform.h"
#include "journeys/journey.h"
#include "timeline/timeline_manager.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Testing::Journey;
using Pause = TimeLineManager::PauseTypeEnum;

constexpr int kGreeting = 900101;
constexpr int kTrial = 900102;
/// The trial's first line ends before this time, and its battle clip starts after it.
constexpr double kAfterFirstLine = 2.7;

constexpr std::string_view kGreetingLine = "旅人，你终于来了。先去和守门人谈谈吧。";
constexpr std::string_view kTrialLine = "守门人说你想证明自己。打败那只史莱姆吧！";
/// The speaker's name of the head icon table, which is shown as the table holds it.
constexpr std::string_view kElder = "长者";

/// The bottom and top, in screen pixels, of each portrait the conversation log shows, from the top down.
std::vector<std::pair<float, float>> LoggedPortraits()
{
    std::vector<std::pair<float, float>> spans;
    for (Engine::Scene* scene : Testing::ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& image : root->GetComponentsInChildren<Engine::Image>()) {
                const auto rect = image->GetNode().GetComponent<Engine::RectTransform>();
                if (image->GetNode().Name() == "HeadIcon" && image->GetNode().ActiveInHierarchy() && rect) {
                    const auto corners = rect->WorldCorners();
                    spans.emplace_back(corners[0].y, corners[2].y);
                }
            }
        }
    }
    std::sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return spans;
}

TimeLineManager& CutScene()
{
    return TimeLineManager::Instance();
}

/// The story stage's menu buttons on a cut-scene's line: whatever the player taps there, the line that waits for a
/// tap is never left without a screen to take it, and the cut-scene goes on.
class StoryMenuTaps : public Journey {
protected:
    /// From the town to the trial's first line, waiting at its end: the greeting is tapped on, the gatekeeper's talk
    /// is skipped through.
    void ReachTheTrialLine()
    {
        ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_LOGIN));
        ASSERT_TRUE(Tap("Start"));
        ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
        ASSERT_TRUE(Tap("Battle"));
        ASSERT_TRUE(Tap("The Elder's Trial"));
        ASSERT_TRUE(Tap("Enter"));
        ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_STAGE, 60.0f));
        ASSERT_TRUE(WaitFor(
            [] { return CutScene().CurrentTimelineID() == kGreeting && CutScene().IsPauseSet(Pause::DialogPause); },
            "the pause at the end of the greeting"));
        ASSERT_TRUE(Tap(kGreetingLine));
        ASSERT_TRUE(WaitFor([] { return !CutScene().IsPlay(); }, "the end of the greeting"));
        ASSERT_TRUE(Tap("Talk"));
        ASSERT_TRUE(WaitFor([] { return GDialog::DialogGroupManager::Instance().DialogHandler() != nullptr; },
                            "the gatekeeper's talk"));
        ASSERT_TRUE(Tap("Skip"));
        ASSERT_TRUE(Tap("这就去。"));
        ASSERT_TRUE(
            WaitFor([] { return FindText("篝火就在前面，不会错过的。").has_value(); }, "the line after the choice"));
        ASSERT_TRUE(Tap("Skip"));
        ASSERT_TRUE(WaitFor(
            [] { return CutScene().CurrentTimelineID() == kTrial && CutScene().IsPauseSet(Pause::DialogPause); },
            "the pause at the end of the elder's order", 10.0f));
        ASSERT_TRUE(FindText(kTrialLine).has_value()) << "the order waits on the screen";
    }

    /// The trial leaves its first line for the battle that follows it.
    void ExpectTheTrialGoesOn(const std::string& taps)
    {
        EXPECT_TRUE(WaitFor(
            [] { return CutScene().CurrentTimelineID() == kTrial && CutScene().CurrentTime() >= kAfterFirstLine; },
            "the trial past its first line after " + taps, 10.0f))
            << "pause bits " << CutScene().PauseBits() << ", line shown " << FindText(kTrialLine).has_value();
    }
};

// On a cut-scene's line the menu acts on the cut-scene: Auto plays it on by itself, Log shows the lines said so far
// with their speakers, Skip goes on from the line's pause. None of them needs a tap on the line afterwards.
TEST_F(StoryMenuTaps, AutoOnTheWaitingLine)
{
    ReachTheTrialLine();
    ASSERT_TRUE(Tap("Auto"));
    EXPECT_TRUE(FindText("Auto play on").has_value());
    ExpectTheTrialGoesOn("Auto");
    CutScene().SetIsAutoPlayPlot(false);
}

TEST_F(StoryMenuTaps, LogThenSkipOnTheWaitingLine)
{
    ReachTheTrialLine();
    EXPECT_TRUE(FindText(kElder).has_value()) << "the line names its speaker";
    EXPECT_FALSE(FindText("Hide").has_value()) << "the menu offers no button that changes nothing in sight";
    ASSERT_TRUE(Tap("Log"));
    ASSERT_TRUE(WaitFor([] { return FindText("Back").has_value(); }, "the conversation log"));
    EXPECT_TRUE(CutScene().IsPauseSet(Pause::DialogRecordPause));
    EXPECT_TRUE(FindText(kGreetingLine).has_value()) << "the greeting is in the log";
    int names = 0;
    for (const auto& text : Testing::ShownTexts()) {
        names += text->Content() == kElder ? 1 : 0;
    }
    EXPECT_GE(names, 2) << "both logged lines name the elder";
    const auto portraits = LoggedPortraits();
    ASSERT_GE(portraits.size(), 2u) << "each logged line shows the elder's portrait";
    for (std::size_t i = 1; i < portraits.size(); ++i) {
        EXPECT_LE(portraits[i].second, portraits[i - 1].first) << "portrait " << i << " overlaps the one above it";
    }
    ASSERT_TRUE(Tap("Back"));
    ASSERT_TRUE(WaitFor([] { return !FindText("Back").has_value(); }, "the log to close"));
    EXPECT_FALSE(CutScene().IsPauseSet(Pause::DialogRecordPause));
    ASSERT_TRUE(Tap("Skip"));
    ExpectTheTrialGoesOn("Log and Skip");
}

// The open log takes the taps meant for the menu under it: Auto does not switch the cut-scene's auto-play on, Log
// opens no second log, and after Back the line still waits for its tap.
TEST_F(StoryMenuTaps, TheLogKeepsTheMenuUnderItFromTaps)
{
    ReachTheTrialLine();
    const double held = CutScene().CurrentTime();
    ASSERT_TRUE(Tap("Log"));
    ASSERT_TRUE(WaitFor([] { return FindText("Back").has_value(); }, "the conversation log"));
    ASSERT_TRUE(Tap("Auto"));
    ASSERT_TRUE(Tap("Log"));
    for (int frame = 0; frame < 10; ++frame) {
        application.Frame();
    }
    EXPECT_FALSE(CutScene().IsAutoPlayPlot()) << "Auto under the log switched auto-play on";
    ASSERT_TRUE(Tap("Back"));
    EXPECT_TRUE(WaitFor([] { return !FindText("Back").has_value(); }, "the log to close", 2.0f))
        << "Log under the log opened a second one";
    EXPECT_TRUE(CutScene().IsPauseSet(Pause::DialogPause)) << "the line still waits for its tap";
    EXPECT_EQ(CutScene().CurrentTime(), held);
    CutScene().SetIsAutoPlayPlot(false);
}

} // namespace
