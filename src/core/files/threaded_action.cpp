/*
 * Runs an action on its own thread and publishes its end through a shared atomic flag, which
 * routines poll once per frame and the destructor backs with a join.
 */
#include "core/files/threaded_action.h"

#include "core/debug.h"
#include "engine/base/clock.h"

namespace {

// Takes the flag by value, so the waiting routine keeps it alive even after the ThreadedAction is
// gone.
Engine::Routine WaitUntilDone(std::shared_ptr<std::atomic<bool>> done)
{
    while (!done->load(std::memory_order_acquire)) {
        co_await Engine::NextFrame{};
    }
}

} // namespace

ThreadedAction::ThreadedAction(std::function<void()> action)
{
    // Taken before the thread starts, so the clock cannot advance in between.
    Engine::Clock::Hold hold(Engine::Clock::Main());
    mThread = std::thread([done = mDone, action = std::move(action), hold = std::move(hold)]() mutable {
        try {
            if (action) {
                action();
            }
        } catch (const std::exception& error) {
            Debug::LogError("ThreadedAction failed: {}", error.what());
        } catch (...) {
            // An exception leaving the thread function would terminate the process.
            Debug::LogError("ThreadedAction failed with an unknown error");
        }
        // The hold ends before the flag is seen, so that a waiting frame loop moves on at once.
        {
            [[maybe_unused]] const Engine::Clock::Hold released = std::move(hold);
        }
        done->store(true, std::memory_order_release);
    });
}

ThreadedAction::~ThreadedAction()
{
    if (mThread.joinable()) {
        mThread.join();
    }
}

Engine::Routine ThreadedAction::WaitForComplete() const
{
    return WaitUntilDone(mDone);
}
