/*
 * Drives the debug console component through log lines, filters, window size, frame rate and
 * captions. Some tests hand lines straight to LogHandler, while others write to the engine's log
 * and need a frame to pass before the console holds them. The fixture gives each of its tests a
 * new node and console on a driven clock and a fixed screen size, then resets the world. The
 * caption and clock-text cases need no fixture, since they call static or free functions.
 */
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/debug_ui/debug_gui.h"
#include "engine/platform/window.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "screens/debug/test_debugger.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using TestDebugger::Debugger;
using TestDebugger::LogType;

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kYellow{1.0f, 0.92f, 0.016f, 1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

class DebuggerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Each frame counts as a sixtieth of a second, which the frame-rate test relies on: 60
        // frames make one second.
        Engine::Clock::Main().SetDriven(1.0 / 60.0);
        // The expanded window is measured against this size, so the expected width and height in
        // the window test follow from it.
        Engine::Screen::SetSize(1334, 750);
        node = Engine::Node::Create("Main");
        debugger = node->AddComponent<Debugger>();
    }

    void TearDown() override { Engine::World::Reset(); }

    static void Frame() { Engine::World::Instance().RunFrame(); }

    Engine::Handle<Engine::Node> node;
    Engine::Handle<Debugger> debugger;
};

// The colour only climbs in severity until Clear: a warning after an exception leaves the button
// red. An assert does not raise it, so an assert alone stays white, and an assert followed by a
// warning gives yellow.
TEST_F(DebuggerTest, TheButtonTakesTheColourOfTheWorstKindSinceClear)
{
    const struct {
        std::vector<LogType> kinds;
        glm::vec4 colour;
    } cases[] = {
        {{}, kWhite},
        {{LogType::Log}, kWhite},
        {{LogType::Warning}, kYellow},
        {{LogType::Warning, LogType::Error}, kRed},
        {{LogType::Exception, LogType::Warning}, kRed},
        {{LogType::Assert}, kWhite},
        {{LogType::Assert, LogType::Warning, LogType::Log}, kYellow},
    };

    for (const auto& c : cases) {
        // Without this the colour and the lines of the previous case would carry over into the
        // next one.
        debugger->Clear();
        for (const LogType kind : c.kinds) {
            debugger->LogHandler("line", "", kind);
        }
        EXPECT_EQ(debugger->FpsColor(), c.colour) << c.kinds.size() << " lines";
        EXPECT_EQ(debugger->LogInformations().size(), c.kinds.size());
    }

    debugger->LogHandler("careful", "", LogType::Warning);
    debugger->LogHandler("broken", "at Main", LogType::Error);
    // An entry is selected on purpose, so that the index of -1 after Clear shows a reset and not
    // merely the starting value.
    debugger->SelectLog(1);
    debugger->Clear();
    EXPECT_EQ(debugger->FpsColor(), kWhite);
    EXPECT_TRUE(debugger->LogInformations().empty());
    EXPECT_EQ(debugger->CurrentLogIndex(), -1);
    EXPECT_EQ(debugger->InfoLogCount() + debugger->WarningLogCount() + debugger->ErrorLogCount() +
                  debugger->FatalLogCount(),
              0);
    EXPECT_TRUE(debugger->VisibleLogs().empty());
}

// Five kinds map onto four names and four counters: Error and Exception share both, which is why
// the error count is 2.
TEST_F(DebuggerTest, EachKindIsNamedAndCountedOnItsOwn)
{
    debugger->LogHandler("a", "", LogType::Log);
    debugger->LogHandler("b", "", LogType::Warning);
    debugger->LogHandler("c", "", LogType::Error);
    debugger->LogHandler("d", "", LogType::Exception);
    debugger->LogHandler("e", "", LogType::Assert);
    std::vector<std::string> types;
    for (const auto& entry : debugger->LogInformations()) {
        types.push_back(entry.type);
    }
    EXPECT_EQ(types, (std::vector<std::string>{"Info", "Warning", "Error", "Error", "Fatal"}));
    EXPECT_EQ(debugger->InfoLogCount(), 1);
    EXPECT_EQ(debugger->WarningLogCount(), 1);
    EXPECT_EQ(debugger->ErrorLogCount(), 2);
    EXPECT_EQ(debugger->FatalLogCount(), 1);
}

// Lines from any thread reach the console in the order they were written, taken in on the main thread's frame.
TEST_F(DebuggerTest, TheLogReachesTheConsoleFromEveryThread)
{
    Frame();
    // The error line is announced to the watch before it is written by the other thread.
    Testing::LogWatch::Current().Expect("the second line");
    Engine::Log::Warning("the first line");
    // Joining at once fixes the order: the second line is fully written before the main thread
    // goes on, and after the first one.
    std::thread([] { Engine::Log::Error("the second line"); }).join();
    EXPECT_TRUE(debugger->LogInformations().empty()) << "nothing is taken in off the main loop";
    Frame();
    ASSERT_EQ(debugger->LogInformations().size(), 2u);
    EXPECT_EQ(debugger->LogInformations()[0].message, "the first line");
    EXPECT_EQ(debugger->LogInformations()[0].type, "Warning");
    EXPECT_EQ(debugger->LogInformations()[1].message, "the second line");
    EXPECT_EQ(debugger->LogInformations()[1].type, "Error");
    // Eight characters is the length of a time written as HH:MM:SS; the value itself depends on
    // when the test runs.
    EXPECT_EQ(debugger->LogInformations()[1].time.size(), 8u) << debugger->LogInformations()[1].time;
    EXPECT_EQ(debugger->FpsColor(), kRed);

    // With the component gone, a further log line must find no console to write to, and the debug
    // GUI must count no holder.
    Engine::DestroyNow(node);
    Engine::Log::Warning("after the end");
    EXPECT_EQ(Engine::DebugGui::Holders(), 0);
}

// Filters change only which indices VisibleLogs returns. The entries, their numbering and the
// selection stay, so entry 2 keeps its detail even while errors are hidden.
TEST_F(DebuggerTest, FiltersHideRowsButNotTheSelectedEntry)
{
    debugger->LogHandler("started", "", LogType::Log);
    debugger->LogHandler("slow", "", LogType::Warning);
    debugger->LogHandler("failed", "in Load", LogType::Error);
    debugger->LogHandler("assumed", "", LogType::Assert);
    debugger->SelectLog(2);

    const struct {
        bool info, warning, error, fatal;
        std::vector<int> rows;
    } cases[] = {
        {true, true, true, true, {0, 1, 2, 3}},
        {false, true, true, false, {1, 2}},
        {true, false, false, true, {0, 3}},
        {false, false, false, false, {}},
    };

    for (const auto& c : cases) {
        debugger->SetFilters(c.info, c.warning, c.error, c.fatal);
        EXPECT_EQ(debugger->VisibleLogs(), c.rows) << c.info << c.warning << c.error << c.fatal;
        // The detail is the message, a blank line and the stack text, joined with carriage return
        // and line feed pairs.
        EXPECT_EQ(debugger->SelectedDetail(), "failed\r\n\r\nin Load");
    }
    // Rows that arrive later join the filtered list.
    debugger->SetFilters(false, true, false, false);
    debugger->LogHandler("slower", "", LogType::Warning);
    debugger->LogHandler("noted", "", LogType::Log);
    // Rows are positions in the full list: "slower" is the fifth line and so index 4, while
    // "noted" at index 5 is an info line and stays hidden.
    EXPECT_EQ(debugger->VisibleLogs(), (std::vector<int>{1, 4}));

    debugger->SelectLog(-1);
    EXPECT_EQ(debugger->SelectedDetail(), "");
    // An index past the end selects nothing, just as -1 does; the list holds six entries here.
    debugger->SelectLog(99);
    EXPECT_EQ(debugger->CurrentLogIndex(), -1);
}

TEST_F(DebuggerTest, SwitchedOffItRecordsNothing)
{
    // The fixture's console is already running, so it is replaced by one on an inactive node. That
    // lets AllowDebugging be cleared before the node is activated.
    Engine::DestroyNow(node);
    node = Engine::Node::Create("Quiet");
    node->SetActive(false);
    debugger = node->AddComponent<Debugger>();
    debugger->AllowDebugging = false;
    node->SetActive(true);
    Engine::Log::Warning("unseen");
    // The direct call is refused too, so the switch guards the handler itself and not just the
    // route from the engine's log.
    debugger->LogHandler("unseen", "", LogType::Error);
    Frame();
    EXPECT_TRUE(debugger->LogInformations().empty());
    EXPECT_EQ(debugger->FpsColor(), kWhite);
}

TEST_F(DebuggerTest, TheButtonOpensTheWindowOverTheScreenAndShrinksItBack)
{
    EXPECT_FALSE(debugger->Expansion());
    EXPECT_FLOAT_EQ(debugger->WindowRect().width, 100.0f);
    EXPECT_FLOAT_EQ(debugger->WindowRect().height, 60.0f);
    debugger->SetExpansion(true);
    EXPECT_FLOAT_EQ(debugger->WindowRect().width, 1334.0f);
    // Three quarters of the 750 high screen: 750 * 0.75 = 562.5.
    EXPECT_FLOAT_EQ(debugger->WindowRect().height, 562.5f);
    debugger->SetExpansion(false);
    EXPECT_FLOAT_EQ(debugger->WindowRect().width, 100.0f);
    EXPECT_FLOAT_EQ(debugger->WindowRect().height, 60.0f);
}

TEST_F(DebuggerTest, TheFullScreenButtonSwitchesTheGamesWindowBackAndForth)
{
    // The test has opened no window yet, and the call has to get through that without failing.
    Debugger::SwitchFullScreen();
    auto window = Engine::Window::Open({.headless = true});
    Debugger::SwitchFullScreen();
    EXPECT_TRUE(window->Fullscreen());
    Debugger::SwitchFullScreen();
    EXPECT_FALSE(window->Fullscreen());
}

// Frames over whole seconds of real time, truncated; the first measurement counts from time zero.
TEST_F(DebuggerTest, TheFrameRateIsMeasuredOverASecond)
{
    // 180 frames of 1/60 s cover three seconds, enough for more than one measurement. The result
    // is truncated, so a span slightly over a second turns 60 frames into 59, and both values
    // pass.
    for (int i = 0; i < 3 * 60; ++i) {
        Frame();
    }
    EXPECT_GE(debugger->Fps(), 59);
    EXPECT_LE(debugger->Fps(), 60);
}

// Level 0 carries the lowest mark and level count - 1 the highest. With a single level both would
// apply, and the lowest mark wins.
TEST(DebuggerCaptions, TheQualityLevelIsMarkedAtBothEnds)
{
    const struct {
        int level, count;
        const char* caption;
    } cases[] = {
        {0, 1, "Low [最低]"}, {0, 3, "Low [最低]"}, {1, 3, "Low"}, {2, 3, "Low [最高]"}, {3, 6, "Low"},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(Debugger::QualityCaption("Low", c.level, c.count), c.caption) << c.level << " of " << c.count;
    }
}

// Whole days and fractions of a second are dropped. In the last case 700 days vanish and 86399 s,
// one second short of a day, reads 23:59:59; in the second the extra half second does not round 09
// up to 10.
TEST(DebuggerCaptions, TheTimeOfDayReadsAsHoursMinutesSeconds)
{
    constexpr std::int64_t second = Engine::Clock::TicksPerSecond;
    constexpr std::int64_t day = 24 * 60 * 60 * second;

    const struct {
        std::int64_t ticks;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},
        {(13 * 3600 + 5 * 60 + 9) * second + second / 2, "13:05:09"},
        {700 * day + 86399 * second, "23:59:59"},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(TestDebugger::ClockText(c.ticks), c.text) << c.ticks;
    }
}

} // namespace
