/*
 * Runs coroutines in steps, resuming each task once the wait it last recorded is over. Start gives
 * a routine a task slot and runs it at once to its first wait; after that StepFrame and
 * StepEndOfFrame go through the tasks in start order and resume those that are due. Awaited
 * children share their root's task, which tracks the innermost one as the point to resume. Ending
 * a task destroys the root frame and frees its slot for reuse.
 */
#include "engine/base/routine.h"

#include "engine/base/log.h"

#include <algorithm>

namespace Engine {

namespace RoutineDetail {

// One running routine with its chain of children. Promises keep a pointer to it, so it is
// allocated on its own and stays put when the scheduler's slots grow. An id of 0 marks a free
// slot.
struct Task {
    RoutineScheduler* scheduler = nullptr;
    RoutineId id = 0;
    std::uint32_t slot = 0;
    Routine::Handle root;
    // The innermost routine of the chain of awaited children: the one the next step resumes.
    Routine::Handle current;
    std::int64_t owner = 0;
    std::string name;
    Wait wait;
    // Set while the routine's own code is on the call stack. Its frame must not be destroyed then,
    // so a stop only sets `stopping`, and the task ends when control is back in the scheduler.
    bool running = false;
    bool stopping = false;
};

bool IsStopping(Routine::Handle waiting)
{
    return waiting.promise().task->stopping;
}

// Records what the routine waits for, and the frame and pass in which the wait began, for IsDue to
// compare later. `context` must stay valid for as long as the condition can be tested. A timed
// wait stores its deadline: 2.5 seconds from time 10 is due at 12.5.
void Suspend(Routine::Handle waiting, WaitKind kind, double seconds, bool (*test)(const void*), const void* context)
{
    Task& task = *waiting.promise().task;
    const Clock& clock = task.scheduler->mClock;
    Wait& wait = task.wait;
    wait.kind = kind;
    wait.sinceFrame = clock.FrameCount();
    wait.sincePass = task.scheduler->mEndOfFramePass;
    wait.test = test;
    wait.context = context;
    if (kind == WaitKind::GameTime) {
        wait.until = clock.Time() + seconds;
    } else if (kind == WaitKind::RealTime) {
        wait.until = clock.RealTimeSinceStartup() + seconds;
    }
}

} // namespace RoutineDetail

namespace {

constexpr RoutineId SlotMask = 0xffff'ffffULL;

std::string DescribeException(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

void LogRoutineException(const std::string& name, const std::exception_ptr& error)
{
    Log::Write(LogChannel::Exception,
               fmt::format("Routine '{}' ended by an exception: {}", name, DescribeException(error)));
}

} // namespace

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (mHandle) {
            mHandle.destroy();
        }
        mHandle = std::exchange(other.mHandle, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (mHandle) {
        mHandle.destroy();
    }
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle finished) noexcept
{
    promise_type& promise = finished.promise();
    // A root has no parent, so control goes back to the `resume` call in the scheduler. A finished
    // child hands control straight to its parent, within the same step.
    if (!promise.parent) {
        return std::noop_coroutine();
    }
    promise.task->current = promise.parent;
    return promise.parent;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept
{
    RoutineDetail::Task* task = parent.promise().task;
    // A routine stopped during this step does not enter the child; control returns to Resume,
    // which ends the task.
    if (task->stopping) {
        return std::noop_coroutine();
    }
    child.promise().task = task;
    child.promise().parent = parent;
    task->current = child;
    return child;
}

void Routine::ChildAwaiter::await_resume() const
{
    // An exception that ended the child surfaces in the parent at its await, where the parent can
    // catch it.
    if (child && child.promise().error) {
        std::rethrow_exception(child.promise().error);
    }
}

AsyncOperation::AsyncOperation() : mState(std::make_shared<State>()) {}

void AsyncOperation::Finish(bool succeeded)
{
    mState->succeeded = succeeded;
    mState->progress.store(1.0f, std::memory_order_relaxed);
    // Stored last and with release order, so a thread that sees `done` through an acquire load
    // also sees the result written above.
    mState->done.store(true, std::memory_order_release);
}

RoutineScheduler::RoutineScheduler(Clock& clock) : mClock(clock) {}

RoutineScheduler::~RoutineScheduler()
{
    // By index: a destructor in an ending frame may still start a routine, which grows the slots.
    for (std::size_t i = 0; i < mSlots.size(); ++i) {
        if (mSlots[i]->id != 0) {
            End(*mSlots[i]);
        }
    }
}

RoutineScheduler::Task* RoutineScheduler::Find(RoutineId id) const
{
    const auto slot = static_cast<std::size_t>(id & SlotMask);
    if (id == 0 || slot >= mSlots.size()) {
        return nullptr;
    }
    Task* task = mSlots[slot].get();
    return task->id == id ? task : nullptr;
}

bool RoutineScheduler::OwnerCanRun(std::int64_t owner) const
{
    return owner == 0 || !mOwnerQuery || mOwnerQuery(owner);
}

RoutineId RoutineScheduler::Start(Routine routine, std::int64_t owner, std::string_view name)
{
    if (!routine.IsValid()) {
        return 0;
    }
    if (!OwnerCanRun(owner)) {
        Log::Warning("Routine '{}' not started: its owner {} is gone or inactive", name, owner);
        return 0;
    }
    std::uint32_t slot = 0;
    if (mFreeSlots.empty()) {
        slot = static_cast<std::uint32_t>(mSlots.size());
        mSlots.push_back(std::make_unique<Task>());
    } else {
        slot = mFreeSlots.back();
        mFreeSlots.pop_back();
    }
    Task& task = *mSlots[slot];
    task.scheduler = this;
    // The low half is the slot and the high half a serial number: serial 3 in slot 2 gives
    // 12884901890. Find compares the whole id, so an old id does not match a later routine in the
    // same slot.
    task.id = (mNextSerial++ << 32) | slot;
    task.slot = slot;
    task.root = routine.Release();
    task.current = task.root;
    task.root.promise().task = &task;
    task.owner = owner;
    task.name.assign(name);
    task.wait = {};
    task.running = false;
    task.stopping = false;
    mOrder.push_back(task.id);

    // Copied before the first step, because the routine may finish within it and End then sets the
    // task's id to 0.
    const RoutineId id = task.id;
    Resume(task);
    return id;
}

void RoutineScheduler::Resume(Task& task)
{
    task.running = true;
    // Cleared before resuming, since Suspend fills it in again during the step.
    task.wait = {};
    task.current.resume();
    task.running = false;
    if (task.root.done()) {
        if (task.root.promise().error) {
            LogRoutineException(task.name, task.root.promise().error);
        }
        End(task);
    } else if (task.stopping) {
        End(task);
    }
}

void RoutineScheduler::End(Task& task)
{
    // The slot is free before the frame goes: destructors in it may start or stop routines.
    Routine::Handle root = std::exchange(task.root, {});
    task.current = {};
    task.id = 0;
    task.wait = {};
    mFreeSlots.push_back(task.slot);
    root.destroy();
}

void RoutineScheduler::StopTask(Task& task)
{
    if (task.running) {
        task.stopping = true;
    } else {
        End(task);
    }
}

void RoutineScheduler::Stop(RoutineId id)
{
    if (Task* task = Find(id)) {
        StopTask(*task);
    }
}

void RoutineScheduler::Stop(std::int64_t owner, std::string_view name)
{
    // Ending a routine runs destructors that may start others and grow `mOrder`, so the loop goes
    // by index and reads the size anew each time.
    for (std::size_t i = 0; i < mOrder.size(); ++i) {
        Task* task = Find(mOrder[i]);
        if (task != nullptr && task->owner == owner && task->name == name) {
            StopTask(*task);
        }
    }
}

void RoutineScheduler::StopAll(std::int64_t owner)
{
    for (std::size_t i = 0; i < mOrder.size(); ++i) {
        Task* task = Find(mOrder[i]);
        if (task != nullptr && task->owner == owner) {
            StopTask(*task);
        }
    }
}

void RoutineScheduler::StopAll()
{
    for (std::size_t i = 0; i < mOrder.size(); ++i) {
        if (Task* task = Find(mOrder[i])) {
            StopTask(*task);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const
{
    const Task* task = Find(id);
    return task != nullptr && !task->stopping;
}

std::size_t RoutineScheduler::Count() const
{
    return mSlots.size() - mFreeSlots.size();
}

bool RoutineScheduler::IsDue(const Task& task, bool endOfFrame) const
{
    using RoutineDetail::WaitKind;
    const RoutineDetail::Wait& wait = task.wait;
    if (endOfFrame) {
        // RunPass raises the pass number before asking. A wait begun during pass 5 has 5 recorded,
        // so it is not due again in that pass but in pass 6.
        return wait.kind == WaitKind::EndOfFrame && wait.sincePass < mEndOfFramePass;
    }
    // Frame and time waits last at least until the next frame, even for 0 seconds. A condition has
    // no such limit and may be met in the frame it was set.
    const bool laterFrame = mClock.FrameCount() > wait.sinceFrame;
    switch (wait.kind) {
    case WaitKind::NextFrame:
        return laterFrame;
    case WaitKind::GameTime:
        return laterFrame && mClock.Time() >= wait.until;
    case WaitKind::RealTime:
        return laterFrame && mClock.RealTimeSinceStartup() >= wait.until;
    case WaitKind::Condition:
        return wait.test(wait.context);
    case WaitKind::None:
    case WaitKind::EndOfFrame:
        return false;
    }
    return false;
}

void RoutineScheduler::RunPass(bool endOfFrame)
{
    if (mStepDepth > 0) {
        Log::Error("Routines were stepped from inside a routine; that step is skipped");
        return;
    }
    ++mStepDepth;
    if (endOfFrame) {
        ++mEndOfFramePass;
    }
    // Routines started during the pass have run to their first wait already and wait for the next pass.
    const std::size_t count = mOrder.size();
    for (std::size_t i = 0; i < count; ++i) {
        Task* task = Find(mOrder[i]);
        if (task == nullptr) {
            continue;
        }
        if (!OwnerCanRun(task->owner)) {
            // The owner is checked before the wait, so no condition is tested on behalf of an
            // owner that can no longer run.
            End(*task);
            continue;
        }
        bool due = false;
        // A condition is the routine's own code: it may throw or stop the routine, so it runs as part of a step.
        task->running = true;
        try {
            due = IsDue(*task, endOfFrame);
        } catch (...) {
            task->running = false;
            LogRoutineException(task->name, std::current_exception());
            End(*task);
            continue;
        }
        task->running = false;
        // Comes before the due check: a condition that stops its own routine ends it even when it
        // gave true.
        if (task->stopping) {
            End(*task);
        } else if (due) {
            Resume(*task);
        }
    }
    --mStepDepth;
    // Ended ids are removed only now, so that the indexes in the loop above stay valid; until then
    // Find gives null for them and they are skipped.
    Compact();
}

void RoutineScheduler::StepFrame()
{
    RunPass(false);
}

void RoutineScheduler::StepEndOfFrame()
{
    RunPass(true);
}

void RoutineScheduler::Compact()
{
    std::erase_if(mOrder, [this](RoutineId id) { return Find(id) == nullptr; });
}

} // namespace Engine
