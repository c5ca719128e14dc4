#pragma once

#include "engine/base/routine.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

/// Runs an action once on a thread of its own, from construction. The action must not touch engine objects or
/// main-thread state without its own locking. An action that throws is logged and counts as done. While it runs, a
/// driven main clock holds still, so that a test waits for the work rather than racing it. Destroying the object
/// waits for the action to end.
class ThreadedAction {
public:
    /// `action` may be empty: the work is then done at once.
    explicit ThreadedAction(std::function<void()> action);
    ~ThreadedAction();

    ThreadedAction(const ThreadedAction&) = delete;
    ThreadedAction& operator=(const ThreadedAction&) = delete;

    /// True once the action has returned or failed; it never goes back.
    bool IsDone() const { return mDone->load(std::memory_order_acquire); }

    /// A routine that waits one frame at a time until the action is done.
    Engine::Routine WaitForComplete() const;

private:
    std::shared_ptr<std::atomic<bool>> mDone = std::make_shared<std::atomic<bool>>(false);
    std::thread mThread;
};
