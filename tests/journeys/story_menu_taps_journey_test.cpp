#include "dialogue/dialog_group_manager.h"
#include "journeys/journey.h"
#include "timeline/timeline_manager.h"

#include <string>
#include <string_view>

namespace {

using Testing::Journey;
using Pause = TimeLineManager::PauseTypeEnum;

constexpr int kGreeting = 900101;
constexpr int kTrial = 900102;
/// The trial's first line ends before this time, and its battle clip starts after it.
constexpr double kAfterFirstLine = 2.7;

constexpr std::string_view kGreetingLine = "旅人，你终于来了。先去和守门人谈谈吧。";
constexpr std::string_view kTrialLine = "守门人说你想证明自己。打败那只史莱姆吧！";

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

// The menu's taps, each followed by the tap on the line where that is still there to take it.
TEST_F(StoryMenuTaps, AutoOnTheWaitingLine)
{
    ReachTheTrialLine();
    ASSERT_TRUE(Tap("Auto"));
    for (int frame = 0; frame < 5; ++frame) {
        application.Frame();
    }
    if (const auto line = FindText(kTrialLine)) {
        TapAt(*line);
    }
    ExpectTheTrialGoesOn("Auto");
}

TEST_F(StoryMenuTaps, SkipLogAndHideOnTheWaitingLine)
{
    ReachTheTrialLine();
    for (const std::string_view label : {"Skip", "Hide", "Log"}) {
        ASSERT_TRUE(Tap(label)) << label;
        for (int frame = 0; frame < 5; ++frame) {
            application.Frame();
        }
    }
    if (FindText("Back").has_value()) {
        ASSERT_TRUE(Tap("Back"));
    }
    for (int tap = 0; tap < 2; ++tap) {
        if (const auto line = FindText(kTrialLine)) {
            TapAt(*line);
        }
    }
    ExpectTheTrialGoesOn("Skip, Hide and Log");
}

} // namespace
