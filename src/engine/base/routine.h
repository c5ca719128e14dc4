#pragma once

#include "engine/base/clock.h"

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class RoutineScheduler;

namespace RoutineDetail {
struct Task;
}

/// Work that spans frames: a coroutine that `RoutineScheduler` steps. Calling a routine function only makes its
/// frame; `RoutineScheduler::Start` runs it to its first wait. Inside, `co_await` one of the waits below, or another
/// routine, which starts at once and runs to its end before the caller goes on (its exception reaches the caller).
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;

    Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}

    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(mHandle); }

    struct promise_type {
        RoutineDetail::Task* task = nullptr;
        Handle parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }

        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }

            std::coroutine_handle<> await_suspend(Handle finished) noexcept;

            void await_resume() noexcept {}
        };

        FinalAwaiter final_suspend() noexcept { return {}; }

        void return_void() {}

        void unhandled_exception() { error = std::current_exception(); }
    };

    /// Awaiting a routine runs it as a child of the awaiting one.
    struct ChildAwaiter {
        Handle child;

        bool await_ready() const noexcept { return !child || child.done(); }

        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{mHandle}; }

private:
    friend class RoutineScheduler;

    explicit Routine(Handle handle) : mHandle(handle) {}

    Handle Release() { return std::exchange(mHandle, {}); }

    Handle mHandle;
};

/// Done flag and progress of work that finishes later (a load, a download, a worker job), shared between the side
/// that does it and the routines that wait. The producer may finish it from another thread.
class AsyncOperation {
public:
    /// A new, unfinished operation.
    AsyncOperation();

    bool IsDone() const { return mState->done.load(std::memory_order_acquire); }

    /// From 0 to 1; 1 once done.
    float Progress() const { return mState->progress.load(std::memory_order_relaxed); }

    /// False when it finished with a failure (or has not finished).
    bool Succeeded() const { return IsDone() && mState->succeeded; }

    void SetProgress(float progress) { mState->progress.store(progress, std::memory_order_relaxed); }

    /// Marks it done; the waiting routines go on at the next frame step.
    void Finish(bool succeeded = true);

    /// Waits until done, then gives `Succeeded()`.
    auto operator co_await() const noexcept;

protected:
    struct State {
        virtual ~State() = default;
        std::atomic<bool> done{false};
        std::atomic<float> progress{0.0f};
        bool succeeded = false;
    };

    explicit AsyncOperation(std::shared_ptr<State> state) : mState(std::move(state)) {}

    static bool IsDoneState(const void* state)
    {
        return static_cast<const State*>(state)->done.load(std::memory_order_acquire);
    }

    std::shared_ptr<State> mState;

    friend struct AsyncAwaiterAccess;
};

/// An asynchronous operation with a result, which `co_await` returns.
template <typename T>
class Async : public AsyncOperation {
public:
    Async() : AsyncOperation(std::make_shared<TypedState>()) {}

    /// Sets the result and marks the operation done and succeeded.
    void Complete(T result)
    {
        Typed().result = std::move(result);
        Finish(true);
    }

    /// The result; the default value until `Complete`.
    const T& Result() const { return Typed().result; }

    auto operator co_await() const noexcept;

private:
    friend struct AsyncAwaiterAccess;

    struct TypedState : State {
        T result{};
    };

    TypedState& Typed() const { return static_cast<TypedState&>(*mState); }
};

/// Waits until the next frame's routine step.
struct NextFrame {};

/// Waits until the end of this frame, after drawing (the next frame's end when already there).
struct EndOfFrame {};

/// Waits this many seconds of scaled game time; at time scale 0 it never elapses. At least one frame.
struct WaitSeconds {
    double seconds;
};

/// Waits this many seconds of real time, whatever the time scale. At least one frame.
struct WaitRealSeconds {
    double seconds;
};

/// Waits until the predicate holds, testing it now and then at each frame step.
template <typename Predicate>
struct WaitUntil {
    Predicate predicate;
};

template <typename Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

namespace RoutineDetail {

enum class WaitKind : std::uint8_t { None, NextFrame, EndOfFrame, GameTime, RealTime, Condition };

struct Wait {
    WaitKind kind = WaitKind::None;
    std::uint64_t sinceFrame = 0;
    std::uint64_t sincePass = 0;
    double until = 0.0;
    bool (*test)(const void*) = nullptr;
    const void* context = nullptr;
};

/// Records the wait on the routine's task; fills in the frame and time it began.
void Suspend(Routine::Handle waiting, WaitKind kind, double seconds = 0.0, bool (*test)(const void*) = nullptr,
             const void* context = nullptr);
/// Whether the routine was asked to stop: it then suspends at any wait and is never resumed.
bool IsStopping(Routine::Handle waiting);

template <WaitKind Kind>
struct SimpleAwaiter {
    double seconds = 0.0;

    bool await_ready() const noexcept { return false; }

    void await_suspend(Routine::Handle waiting) const { Suspend(waiting, Kind, seconds); }

    void await_resume() const noexcept {}
};

template <typename Predicate>
struct ConditionAwaiter {
    Predicate predicate;

    bool await_ready() const noexcept { return false; }

    bool await_suspend(Routine::Handle waiting)
    {
        if (IsStopping(waiting)) {
            return true;
        }
        if (predicate()) {
            return false;
        }
        Suspend(waiting, WaitKind::Condition, 0.0, &Test, this);
        return true;
    }

    void await_resume() const noexcept {}

    static bool Test(const void* self)
    {
        return const_cast<ConditionAwaiter*>(static_cast<const ConditionAwaiter*>(self))->predicate();
    }
};

} // namespace RoutineDetail

inline auto operator co_await(NextFrame) noexcept
{
    return RoutineDetail::SimpleAwaiter<RoutineDetail::WaitKind::NextFrame>{};
}

inline auto operator co_await(EndOfFrame) noexcept
{
    return RoutineDetail::SimpleAwaiter<RoutineDetail::WaitKind::EndOfFrame>{};
}

inline auto operator co_await(WaitSeconds wait) noexcept
{
    return RoutineDetail::SimpleAwaiter<RoutineDetail::WaitKind::GameTime>{wait.seconds};
}

inline auto operator co_await(WaitRealSeconds wait) noexcept
{
    return RoutineDetail::SimpleAwaiter<RoutineDetail::WaitKind::RealTime>{wait.seconds};
}

template <typename Predicate>
auto operator co_await(WaitUntil<Predicate> wait)
{
    return RoutineDetail::ConditionAwaiter<Predicate>{std::move(wait.predicate)};
}

/// How `co_await` reaches into an asynchronous operation; not for other use.
struct AsyncAwaiterAccess {
    template <typename Result>
    struct Awaiter {
        std::shared_ptr<AsyncOperation::State> state;
        Result (*read)(const AsyncOperation::State&);

        bool await_ready() const noexcept { return false; }

        bool await_suspend(Routine::Handle waiting) const
        {
            if (RoutineDetail::IsStopping(waiting)) {
                return true;
            }
            if (state->done.load(std::memory_order_acquire)) {
                return false;
            }
            RoutineDetail::Suspend(waiting, RoutineDetail::WaitKind::Condition, 0.0, &AsyncOperation::IsDoneState,
                                   state.get());
            return true;
        }

        Result await_resume() const { return read(*state); }
    };

    static bool Succeeded(const AsyncOperation::State& state) { return state.done.load() && state.succeeded; }

    template <typename T>
    static T Result(const AsyncOperation::State& state)
    {
        return static_cast<const typename Async<T>::TypedState&>(state).result;
    }

    static const std::shared_ptr<AsyncOperation::State>& StateOf(const AsyncOperation& operation)
    {
        return operation.mState;
    }
};

inline auto AsyncOperation::operator co_await() const noexcept
{
    return AsyncAwaiterAccess::Awaiter<bool>{mState, &AsyncAwaiterAccess::Succeeded};
}

template <typename T>
auto Async<T>::operator co_await() const noexcept
{
    return AsyncAwaiterAccess::Awaiter<T>{mState, &AsyncAwaiterAccess::Result<T>};
}

/// Identifies a started routine; 0 is none.
using RoutineId = std::uint64_t;

/// Steps routines once a frame (also at time scale 0) and once at the frame's end. A routine belongs to an owner, an
/// instance id (0 for none); one whose owner is gone or inactive ends silently, never resumed. A routine may stop
/// itself or others while it runs: a running one stops at its next wait. An exception that escapes a routine is
/// logged and ends that routine alone. A steady frame allocates nothing. Main thread only.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Clock& clock = Clock::Main());
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Tells the scheduler whether an owner is alive and active; set once by the scene.
    void SetOwnerQuery(std::function<bool(std::int64_t)> isAlive) { mOwnerQuery = std::move(isAlive); }

    /// Runs the routine to its first wait and returns its id; 0 when it was empty, or (with a warning) when its
    /// owner is gone or inactive. A routine that ends in this call has an id that is no longer running.
    RoutineId Start(Routine routine, std::int64_t owner = 0, std::string_view name = {});

    void Stop(RoutineId id);
    /// Stops every routine of the owner started under that name.
    void Stop(std::int64_t owner, std::string_view name);
    void StopAll(std::int64_t owner);
    void StopAll();

    bool IsRunning(RoutineId id) const;
    /// Routines not yet ended.
    std::size_t Count() const;

    /// Resumes the routines waiting for a frame, seconds or a condition. Call once a frame, after the updates.
    void StepFrame();
    /// Resumes the routines waiting for the frame's end.
    void StepEndOfFrame();

    const Clock& GetClock() const { return mClock; }

private:
    friend void RoutineDetail::Suspend(Routine::Handle, RoutineDetail::WaitKind, double, bool (*)(const void*),
                                       const void*);

    using Task = RoutineDetail::Task;

    Task* Find(RoutineId id) const;
    bool OwnerCanRun(std::int64_t owner) const;
    bool IsDue(const Task& task, bool endOfFrame) const;
    void Resume(Task& task);
    void End(Task& task);
    void StopTask(Task& task);
    void RunPass(bool endOfFrame);
    void Compact();

    Clock& mClock;
    std::function<bool(std::int64_t)> mOwnerQuery;
    std::vector<std::unique_ptr<Task>> mSlots;
    std::vector<std::uint32_t> mFreeSlots;
    std::vector<RoutineId> mOrder;
    std::uint64_t mNextSerial = 1;
    std::uint64_t mEndOfFramePass = 0;
    int mStepDepth = 0;
};

} // namespace Engine
