/*
 * Checks how real time, scaled game time, fixed steps and calendar time follow from one clock.
 * Most cases take a driven clock, which moves by Advance or by a set amount per frame, so exact
 * values can be expected; cases with a measured clock check bounds or tolerances. Game time
 * changes in StartFrame, so a case sets scale and advance first, starts the frame and then reads.
 */
#include "engine/base/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

TEST(Clock, DrivenClockMovesOnlyWhenToldAndScalesGameTime)
{
    Engine::Clock clock = Engine::Clock::Driven();

    // Times add up over the rows, deltas belong to one row. In the third, 0.25 s at scale 2 adds
    // 0.5 to game time (0.5 to 1.0) but 0.25 to unscaled time (0.5 to 0.75).
    const struct {
        float scale;
        double advance;
        double time, unscaledTime;
        float delta, unscaledDelta;
    } frames[] = {
        {1.0f, 0.0, 0.0, 0.0, 0.0f, 0.0f},    // stands still untold
        {1.0f, 0.5, 0.5, 0.5, 0.5f, 0.5f},    //
        {2.0f, 0.25, 1.0, 0.75, 0.5f, 0.25f}, //
        {0.0f, 0.25, 1.0, 1.0, 0.0f, 0.25f},  // paused: game time holds, unscaled moves
        {1.0f, 0.125, 1.125, 1.125, 0.125f, 0.125f},
    };

    std::uint64_t frame = 0;
    for (const auto& f : frames) {
        clock.SetTimeScale(f.scale);
        clock.Advance(f.advance);
        clock.StartFrame();
        ++frame;
        EXPECT_EQ(clock.FrameCount(), frame);
        EXPECT_DOUBLE_EQ(clock.Time(), f.time) << "frame " << frame;
        EXPECT_DOUBLE_EQ(clock.UnscaledTime(), f.unscaledTime) << "frame " << frame;
        EXPECT_FLOAT_EQ(clock.DeltaTime(), f.delta) << "frame " << frame;
        EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), f.unscaledDelta) << "frame " << frame;
        EXPECT_DOUBLE_EQ(clock.RealTimeSinceStartup(), f.unscaledTime) << "frame " << frame;
    }
}

TEST(Clock, AdvanceMovesRealTimeAtOnceButGameTimeAtTheNextFrame)
{
    Engine::Clock clock = Engine::Clock::Driven();
    clock.StartFrame();
    clock.Advance(2.0);
    EXPECT_DOUBLE_EQ(clock.RealTimeSinceStartup(), 2.0);
    EXPECT_DOUBLE_EQ(clock.Time(), 0.0);
    clock.StartFrame();
    EXPECT_DOUBLE_EQ(clock.Time(), 2.0);
    // A negative advance is ignored: real time stays at 2.0 instead of falling to 1.0.
    clock.Advance(-1.0);
    EXPECT_DOUBLE_EQ(clock.RealTimeSinceStartup(), 2.0);
}

TEST(Clock, FixedFramesStandStillWhileSomethingIsAwaited)
{
    // The argument makes each StartFrame move time by 0.25 s on its own, unless a hold exists.
    Engine::Clock clock = Engine::Clock::Driven(0.25);
    clock.StartFrame();
    EXPECT_DOUBLE_EQ(clock.Time(), 0.25);
    {
        Engine::Clock::Hold reply(clock);
        // Moving passes the one hold on. The clock stays held, and leaving the scope frees it
        // once, although two Hold objects are destroyed.
        Engine::Clock::Hold download = std::move(reply);
        EXPECT_TRUE(clock.IsHeld());
        clock.StartFrame();
        EXPECT_DOUBLE_EQ(clock.Time(), 0.25);
        EXPECT_DOUBLE_EQ(clock.RealTimeSinceStartup(), 0.25);
        // The test may still move a held clock.
        clock.Advance(1.0);
        // The held frame adds the advanced second alone: 0.25 + 1.0 = 1.25, without the usual
        // quarter.
        clock.StartFrame();
        EXPECT_DOUBLE_EQ(clock.Time(), 1.25);
    }
    EXPECT_FALSE(clock.IsHeld());
    clock.StartFrame();
    EXPECT_DOUBLE_EQ(clock.Time(), 1.5);
    // Held frames count as frames too.
    EXPECT_EQ(clock.FrameCount(), 4u);
}

TEST(Clock, InjectedFrameTimeReplacesTheMeasuredOne)
{
    Engine::Clock clock;
    clock.SetInjectedFrameTime(0.1);
    clock.SetTimeScale(0.5f);
    for (int i = 0; i < 4; ++i) {
        clock.StartFrame();
    }
    EXPECT_NEAR(clock.UnscaledTime(), 0.4, 1e-6);
    EXPECT_NEAR(clock.Time(), 0.2, 1e-6);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.1f);
    // Without an injected value the frame is measured, so its length is unknown here and just the
    // cap can be checked.
    clock.SetInjectedFrameTime(std::nullopt);
    clock.StartFrame();
    EXPECT_LE(clock.UnscaledDeltaTime(), clock.MaximumDeltaTime());
}

TEST(Clock, FixedStepsFollowScaledTimeAndCarryTheRest)
{
    Engine::Clock clock = Engine::Clock::Driven();
    clock.SetFixedDeltaTime(0.25f);

    // The rest carries over: 0.625 s gives two steps of 0.25 and leaves 0.125, which the next
    // 0.125 completes to a third. At scale 0 a whole second gives none.
    const struct {
        float scale;
        double advance;
        int steps;
    } frames[] = {{1.0f, 0.625, 2}, {1.0f, 0.125, 1}, {0.0f, 1.0, 0}, {2.0f, 0.125, 1}, {1.0f, 0.0, 0}};

    for (const auto& f : frames) {
        clock.SetTimeScale(f.scale);
        clock.Advance(f.advance);
        clock.StartFrame();
        int steps = 0;
        // Each true result uses up one step, so the loop must drain them or the next row would
        // count the leftovers.
        while (clock.TakeFixedStep()) {
            ++steps;
        }
        EXPECT_EQ(steps, f.steps) << "scale " << f.scale << " advance " << f.advance;
    }
}

TEST(Clock, CalendarTimeCountsTicksFromYearOne)
{
    constexpr Engine::CalendarTicks Dec28Of2026 = 639'340'128'000'000'000;
    constexpr Engine::CalendarTicks EightHours = 8LL * 3600 * Engine::Clock::TicksPerSecond;

    Engine::Clock driven = Engine::Clock::Driven();
    driven.SetUtcNow(Dec28Of2026);
    driven.SetLocalOffset(EightHours);
    driven.Advance(1.5);
    EXPECT_EQ(driven.UtcNow(), Dec28Of2026 + 15'000'000);
    EXPECT_EQ(driven.LocalNow(), Dec28Of2026 + 15'000'000 + EightHours);

    Engine::Clock real;
    const Engine::CalendarTicks unixNow =
        Engine::Clock::UnixEpochTicks + static_cast<Engine::CalendarTicks>(std::time(nullptr)) * 10'000'000;
    // std::time gives whole seconds and is read at another moment than UtcNow, hence the tolerance
    // of two seconds.
    EXPECT_NEAR(static_cast<double>(real.UtcNow() - unixNow), 0.0, 2.0 * Engine::Clock::TicksPerSecond);

    // The zone's rules come from the C library: a fixed zone eight hours east gives +8 h, also before 1970.
    const char* saved = std::getenv("TZ");
    // Copied because setenv may invalidate the text that getenv points to.
    const std::string savedZone = saved != nullptr ? saved : "";
    // POSIX zone strings count westward, so -8 means eight hours east. tzset makes the C library
    // read the variable again.
    setenv("TZ", "XST-8", 1);
    tzset();
    EXPECT_EQ(real.LocalOffset(Dec28Of2026), EightHours);
    EXPECT_EQ(real.LocalOffset(Engine::Clock::UnixEpochTicks - EightHours), EightHours);
    if (saved != nullptr) {
        setenv("TZ", savedZone.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(Clock, FramePacingWaitsOnlyForARealClockWithATarget)
{
    Engine::Clock driven = Engine::Clock::Driven(Engine::Clock::FixedFrameSeconds);
    driven.SetTargetFrameRate(30);
    driven.StartFrame();
    EXPECT_EQ(driven.SecondsUntilNextFrame(), 0.0);

    Engine::Clock real;
    real.StartFrame();
    EXPECT_EQ(real.SecondsUntilNextFrame(), 0.0);
    real.SetTargetFrameRate(10);
    // At 10 frames per second a frame lasts 0.1 s, and the time already spent since StartFrame
    // shortens the wait.
    EXPECT_GT(real.SecondsUntilNextFrame(), 0.0);
    EXPECT_LE(real.SecondsUntilNextFrame(), 0.1);
}

} // namespace
