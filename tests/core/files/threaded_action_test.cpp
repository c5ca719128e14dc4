/*
 * Tests that a routine waiting for an action on another thread ends once that action is done. The
 * action runs in real time, but the scheduler moves only when a test steps a frame. The tests
 * therefore wait on IsDone first and step afterwards, so the outcome does not depend on thread
 * timing.
 */
#include "core/files/threaded_action.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

class ThreadedActionTest : public ::testing::Test {
protected:
    void Frame()
    {
        clock.StartFrame();
        scheduler.StepFrame();
        scheduler.StepEndOfFrame();
    }

    /// Waits for the action's thread, then steps one frame; whether the routine ended in it.
    bool EndsInTheFrameAfterTheAction(const ThreadedAction& action, Engine::RoutineId id)
    {
        while (!action.IsDone()) {
            std::this_thread::yield();
        }
        Frame();
        return !scheduler.IsRunning(id);
    }

    // Must stay declared before the scheduler, which is constructed from it.
    Engine::Clock clock = Engine::Clock::Driven(1.0 / 60.0);
    Engine::RoutineScheduler scheduler{clock};
};

TEST_F(ThreadedActionTest, AMissingActionCompletesAtOnce)
{
    // With nothing to run, the action counts as done and its routine ends in the first frame.
    const ThreadedAction action(nullptr);
    EXPECT_TRUE(EndsInTheFrameAfterTheAction(action, scheduler.Start(action.WaitForComplete())));
    EXPECT_TRUE(action.IsDone());
}

TEST_F(ThreadedActionTest, TheRoutineEndsOnlyAfterTheAction)
{
    // Both flags are declared before the action because its thread uses them by reference. Holding
    // release back guarantees that the three frames pass while the action is still running.
    std::atomic<bool> release{false};
    std::atomic<int> result{0};
    ThreadedAction action([&] {
        while (!release.load()) {
            std::this_thread::yield();
        }
        result = 42;
    });
    const Engine::RoutineId id = scheduler.Start(action.WaitForComplete());
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    // These checks must not abort the test: leaving before release is set would keep the action's
    // thread spinning.
    EXPECT_TRUE(scheduler.IsRunning(id));
    EXPECT_FALSE(action.IsDone());
    release = true;
    while (!action.IsDone()) {
        std::this_thread::yield();
    }
    Frame();
    EXPECT_FALSE(scheduler.IsRunning(id));
    EXPECT_EQ(result.load(), 42);
}

TEST_F(ThreadedActionTest, AFailingActionIsLoggedAndCountsAsDone)
{
    Testing::LogWatch::Current().Expect("ThreadedAction failed: disk full");
    // The exception must be caught on the action's own thread, since one that escapes a
    // std::thread ends the process.
    const ThreadedAction action([] { throw std::runtime_error("disk full"); });
    while (!action.IsDone()) {
        std::this_thread::yield();
    }
    // Read right after IsDone turns true, so the entry has to be logged before the action reports
    // itself done.
    EXPECT_EQ(Testing::LogWatch::Current().Count("disk full"), 1);
}

} // namespace
