/*
 * Drives coroutines through a scheduler by hand and checks when each one resumes, ends and is
 * destroyed. A routine runs nothing until it is started or awaited; then it goes to its first wait
 * at once, and later steps carry it on. The tests move the clock themselves and must open a new
 * frame on it before StepFrame for a NextFrame wait to end. Routines report through an event list
 * that is compared in order, and a sentry object shows when a coroutine frame is destroyed.
 */
#include "engine/base/routine.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// Members are destroyed in reverse order, so the scheduler and the coroutine frames it still holds
// go before the clock and before the event list those frames point to.
class RoutineTest : public ::testing::Test {
protected:
    Events events;
    Engine::Clock clock = Engine::Clock::Driven();
    Engine::RoutineScheduler scheduler{clock};

    // Plays one whole frame: time moves, the clock opens the frame, then both steps run in order.
    // With the default of 0 seconds a new frame still counts, which is enough for waits measured
    // in frames.
    void Frame(double seconds = 0.0)
    {
        clock.Advance(seconds);
        clock.StartFrame();
        scheduler.StepFrame();
        scheduler.StepEndOfFrame();
    }
};

// The tag is taken by value, so the coroutine frame owns a copy; events is a bare pointer and must
// outlive the routine. With frames = 2 it writes tag0 inside Start, then tag1 and tag2 in the next
// two frames, and ends in the step that writes tag2.
Engine::Routine Frames(Events* events, std::string tag, int frames)
{
    events->push_back(tag + "0");
    for (int i = 1; i <= frames; ++i) {
        co_await Engine::NextFrame{};
        events->push_back(tag + std::to_string(i));
    }
}

TEST_F(RoutineTest, RunsToFirstWaitInsideStartThenOnceAFrame)
{
    const Engine::RoutineId id = scheduler.Start(Frames(&events, "a", 2));
    EXPECT_EQ(events, (Events{"a0"}));
    // Stepping again within the frame of the start does not count as the next frame.
    scheduler.StepFrame();
    EXPECT_EQ(events, (Events{"a0"}));
    Frame();
    EXPECT_EQ(events, (Events{"a0", "a1"}));
    EXPECT_TRUE(scheduler.IsRunning(id));
    Frame();
    EXPECT_EQ(events, (Events{"a0", "a1", "a2"}));
    EXPECT_FALSE(scheduler.IsRunning(id));
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, RoutinesStepInStartOrderAndOneStartedInAStepWaitsForTheNextFrame)
{
    struct Starter {
        // A static function has its arguments copied into the coroutine frame. The captures of a
        // coroutine lambda stay in the lambda object and would dangle if that were gone when the
        // routine resumed.
        static Engine::Routine Run(Engine::RoutineScheduler* scheduler, Events* events)
        {
            co_await Engine::NextFrame{};
            scheduler->Start(Frames(events, "late", 1));
        }
    };

    scheduler.Start(Frames(&events, "a", 2));
    scheduler.Start(Starter::Run(&scheduler, &events));
    scheduler.Start(Frames(&events, "b", 2));
    Frame();
    // The starter resumes between a and b. Its call to Start runs the new routine to its first
    // wait there and then, so late0 comes before b1, but late1 is left for the next frame.
    EXPECT_EQ(events, (Events{"a0", "b0", "a1", "late0", "b1"}));
    Frame();
    // The late routine was started last, so it steps last.
    EXPECT_EQ(events, (Events{"a0", "b0", "a1", "late0", "b1", "a2", "b2", "late1"}));
}

Engine::Routine EndsOfFrames(Events* events)
{
    events->push_back("start");
    co_await Engine::EndOfFrame{};
    events->push_back("end 1");
    co_await Engine::EndOfFrame{};
    events->push_back("end 2");
}

// StepFrame passes over an end-of-frame wait; only StepEndOfFrame resumes it. The second wait
// begins inside such a step and is not ended by that same step, so "end 2" needs another frame.
TEST_F(RoutineTest, EndOfFrameResumesAtThisFramesEndThenTheNext)
{
    scheduler.Start(EndsOfFrames(&events));
    clock.StartFrame();
    scheduler.StepFrame();
    EXPECT_EQ(events, (Events{"start"}));
    scheduler.StepEndOfFrame();
    EXPECT_EQ(events, (Events{"start", "end 1"}));
    clock.StartFrame();
    scheduler.StepFrame();
    EXPECT_EQ(events.size(), 2u);
    scheduler.StepEndOfFrame();
    EXPECT_EQ(events, (Events{"start", "end 1", "end 2"}));
}

Engine::Routine AfterSeconds(Events* events, double seconds, bool real)
{
    if (real) {
        co_await Engine::WaitRealSeconds{seconds};
    } else {
        co_await Engine::WaitSeconds{seconds};
    }
    events->push_back("done");
}

// Each frame adds 0.25 s of real time and 0.25 s times the scale of game time: a game wait of 1 s
// ends after 4 frames at scale 1, after 2 at scale 2 and never at scale 0. A real wait takes 4 at
// either scale tried. 0.25 is exact in binary, so four of them make exactly 1.
TEST_F(RoutineTest, SecondsFollowTheTimeScaleAndRealSecondsDoNot)
{
    const struct {
        float scale;
        bool real;
        int framesUntilDone; // frames of 0.25 s for a wait of 1 s; 0 for never
    } cases[] = {{1.0f, false, 4}, {2.0f, false, 2}, {0.0f, false, 0}, {0.0f, true, 4}, {0.5f, true, 4}};

    for (const auto& c : cases) {
        Events caseEvents;
        // Each case gets its own clock and scheduler, so that no time scale or waiting routine
        // carries over from the case before.
        Engine::Clock caseClock = Engine::Clock::Driven();
        Engine::RoutineScheduler caseScheduler{caseClock};
        caseClock.SetTimeScale(c.scale);
        const Engine::RoutineId waiting = caseScheduler.Start(AfterSeconds(&caseEvents, 1.0, c.real));
        const Engine::RoutineId ticking = caseScheduler.Start(Frames(&caseEvents, "tick", 100));
        int frames = 0;
        // The cap of 10 frames ends the loop for the wait that never finishes. The ticking routine
        // has 100 frames to go and so outlasts it.
        while (caseScheduler.IsRunning(waiting) && frames < 10) {
            caseClock.Advance(0.25);
            caseClock.StartFrame();
            caseScheduler.StepFrame();
            ++frames;
        }
        const int expected = c.framesUntilDone == 0 ? 10 : c.framesUntilDone;
        EXPECT_EQ(frames, expected) << "scale " << c.scale << (c.real ? " real" : " game");
        EXPECT_EQ(caseScheduler.IsRunning(waiting), c.framesUntilDone == 0) << "scale " << c.scale;
        // The frame step itself goes on at every scale.
        EXPECT_TRUE(caseScheduler.IsRunning(ticking));
        EXPECT_EQ(std::count(caseEvents.begin(), caseEvents.end(), "tick" + std::to_string(frames)), 1);
    }
}

// There is no time to wait for, yet Start returns with the routine still pending. A loop around
// such a wait therefore gives way once a frame.
TEST_F(RoutineTest, ZeroSecondsStillWaitsAFrame)
{
    const Engine::RoutineId id = scheduler.Start(AfterSeconds(&events, 0.0, false));
    EXPECT_TRUE(events.empty());
    Frame();
    EXPECT_EQ(events, (Events{"done"}));
    EXPECT_FALSE(scheduler.IsRunning(id));
}

Engine::Routine UntilFlag(Events* events, const bool* flag)
{
    co_await Engine::WaitUntil{[flag] { return *flag; }};
    events->push_back("flag");
}

TEST_F(RoutineTest, ConditionIsTestedAtOnceThenEachFrameStep)
{
    bool flag = true;
    // The condition already holds, so the routine does not suspend and is through before Start
    // returns.
    scheduler.Start(UntilFlag(&events, &flag));
    EXPECT_EQ(events, (Events{"flag"}));

    events.clear();
    flag = false;
    scheduler.Start(UntilFlag(&events, &flag));
    Frame();
    Frame();
    EXPECT_TRUE(events.empty());
    flag = true;
    // No new clock frame is opened here: a condition is tested again on a further step in the same
    // frame, whereas NextFrame waits for the frame to change.
    scheduler.StepFrame();
    EXPECT_EQ(events, (Events{"flag"}));
}

Engine::Routine Child(Events* events, int frames)
{
    events->push_back("child start");
    for (int i = 0; i < frames; ++i) {
        co_await Engine::NextFrame{};
    }
    events->push_back("child end");
}

Engine::Routine Parent(Events* events, int childFrames)
{
    events->push_back("parent start");
    co_await Child(events, childFrames);
    events->push_back("parent end");
}

// With no frames to wait, the whole chain runs inside Start. With two, the child ends in the
// second frame and the parent goes on within that same step, with no extra frame in between.
TEST_F(RoutineTest, AwaitedChildStartsAtOnceAndTheParentGoesOnWhenItEnds)
{
    scheduler.Start(Parent(&events, 0));
    EXPECT_EQ(events, (Events{"parent start", "child start", "child end", "parent end"}));

    events.clear();
    const Engine::RoutineId id = scheduler.Start(Parent(&events, 2));
    EXPECT_EQ(events, (Events{"parent start", "child start"}));
    Frame();
    EXPECT_EQ(events.size(), 2u);
    Frame();
    EXPECT_EQ(events, (Events{"parent start", "child start", "child end", "parent end"}));
    EXPECT_FALSE(scheduler.IsRunning(id));
}

Engine::Routine Throws(Events* events)
{
    events->push_back("before");
    co_await Engine::NextFrame{};
    throw std::runtime_error("broken content");
}

Engine::Routine CatchesChild(Events* events)
{
    // The child throws a frame after it was awaited. The exception comes out of the co_await
    // expression, and the try block is still in force because it lies across the suspension.
    try {
        co_await Throws(events);
    } catch (const std::runtime_error& error) {
        events->push_back(std::string("caught ") + error.what());
    }
}

TEST_F(RoutineTest, ChildExceptionReachesTheParent)
{
    scheduler.Start(CatchesChild(&events));
    Frame();
    EXPECT_EQ(events, (Events{"before", "caught broken content"}));
}

Engine::Routine ThrowsAtOnce()
{
    throw std::runtime_error("broken at start");
    // Never reached, but its presence makes the function a coroutine. Without it the function
    // would throw while being called, before the scheduler had a routine to start.
    co_return;
}

TEST_F(RoutineTest, EscapingExceptionIsLoggedAndEndsOnlyThatRoutine)
{
    auto& watch = Testing::LogWatch::Current();
    watch.Expect("broken at start", Engine::LogChannel::Exception);
    const Engine::RoutineId atOnce = scheduler.Start(ThrowsAtOnce(), 0, "intro");
    // The routine is over before Start returns, yet it has a nonzero id; 0 is what a refused start
    // gives, as in the owner test below.
    EXPECT_NE(atOnce, 0u);
    EXPECT_FALSE(scheduler.IsRunning(atOnce));
    EXPECT_EQ(watch.Count("Routine 'intro' ended by an exception: broken at start", Engine::LogChannel::Exception), 1);

    watch.Expect("broken content", Engine::LogChannel::Exception);
    const Engine::RoutineId throwing = scheduler.Start(Throws(&events));
    const Engine::RoutineId other = scheduler.Start(Frames(&events, "other", 3));
    // The throwing routine is stepped first, so the other one takes its turn only if the step
    // survives the exception.
    Frame();
    EXPECT_FALSE(scheduler.IsRunning(throwing));
    EXPECT_TRUE(scheduler.IsRunning(other));
    EXPECT_EQ(watch.Count("Routine '' ended by an exception: broken content", Engine::LogChannel::Exception), 1);

    // Start tests the predicate at once, so the flag stays false until the routine is waiting. The
    // throw then comes from the test made in the next frame.
    bool throwNow = false;
    watch.Expect("bad predicate", Engine::LogChannel::Exception);

    struct Predicate {
        static Engine::Routine Run(const bool* throwNow)
        {
            co_await Engine::WaitUntil{[throwNow] {
                if (*throwNow) {
                    throw std::runtime_error("bad predicate");
                }
                return false;
            }};
        }
    };

    const Engine::RoutineId waiting = scheduler.Start(Predicate::Run(&throwNow), 0, "predicate");
    throwNow = true;
    Frame();
    EXPECT_FALSE(scheduler.IsRunning(waiting));
    EXPECT_TRUE(scheduler.IsRunning(other));
}

// The operation is a handle passed by value: completing the caller's copy wakes the routine
// waiting on its own, so the copies share one state.
Engine::Routine WaitsFor(Events* events, Engine::Async<int> operation)
{
    const int value = co_await operation;
    events->push_back("value " + std::to_string(value));
}

Engine::Routine Loads(Events* events, Engine::AsyncOperation operation)
{
    // Awaiting gives whether the operation succeeded, so a failure arrives as a plain result and
    // not as an exception.
    if (!co_await operation) {
        events->push_back("failed");
        co_return;
    }
    events->push_back("loaded");
}

TEST_F(RoutineTest, AsyncOperationsResumeWhenDoneAndGiveTheirResult)
{
    Engine::Async<int> pending;
    scheduler.Start(WaitsFor(&events, pending));
    Frame();
    EXPECT_TRUE(events.empty());
    pending.SetProgress(0.5f);
    EXPECT_FLOAT_EQ(pending.Progress(), 0.5f);
    pending.Complete(7);
    EXPECT_FLOAT_EQ(pending.Progress(), 1.0f);
    scheduler.StepFrame();
    EXPECT_EQ(events, (Events{"value 7"}));

    events.clear();
    Engine::AsyncOperation failed;
    // Finished before any routine waits on it; the result is kept for a later co_await. Finish()
    // without an argument counts as success.
    failed.Finish(false);
    scheduler.Start(Loads(&events, failed));
    Engine::AsyncOperation succeeded;
    scheduler.Start(Loads(&events, succeeded));
    succeeded.Finish();
    Frame();
    EXPECT_EQ(events, (Events{"failed", "loaded"}));
}

TEST_F(RoutineTest, AsyncOperationMayFinishOnAWorkerThread)
{
    Engine::Async<int> job;
    scheduler.Start(WaitsFor(&events, job));
    std::thread worker([job]() mutable {
        job.SetProgress(0.5f);
        job.Complete(42);
    });
    // The frames run while the worker finishes: the result must arrive whole, whenever the flag is seen. The
    // worker may start late on a busy machine, so the frames go on for as long as it may take.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (events.empty() && std::chrono::steady_clock::now() < deadline) {
        Frame();
    }
    // Joined before the check, whether the result came or the deadline passed: destroying a thread
    // that is still joinable terminates the program.
    worker.join();
    EXPECT_EQ(events, (Events{"value 42"}));
}

// Sets its flag when destroyed. As a local of a coroutine it lives in the coroutine frame, so the
// flag tells when that frame is gone. The flag must outlive the frame.
struct Sentry {
    bool* destroyed;

    ~Sentry() { *destroyed = true; }
};

// The loop has no way out of its own. The routine ends only when its suspended frame is destroyed,
// which still runs the sentry's destructor.
Engine::Routine Guarded(Events* events, bool* destroyed)
{
    Sentry sentry{destroyed};
    for (;;) {
        co_await Engine::NextFrame{};
        events->push_back("step");
    }
}

// Owner 7 has a "fade" and a "move"; owner 8 and the unowned 0 have one "fade" each. A stop by
// name asks for the owner as well, so Stop(7, "fade") ends the first alone, StopAll(7) the first
// two and StopAll() all four.
TEST_F(RoutineTest, StopByIdNameOwnerOrAllEndsTheRoutineAndItsFrame)
{
    enum class How { Id, Name, Owner, All };
    for (const How how : {How::Id, How::Name, How::Owner, How::All}) {
        bool destroyed[4] = {};
        Events ignored;
        // Declared last, so that the frames it still holds go before the flags they write.
        Engine::RoutineScheduler stops{clock};
        const Engine::RoutineId target = stops.Start(Guarded(&ignored, &destroyed[0]), 7, "fade");
        const Engine::RoutineId sameOwner = stops.Start(Guarded(&ignored, &destroyed[1]), 7, "move");
        const Engine::RoutineId sameName = stops.Start(Guarded(&ignored, &destroyed[2]), 8, "fade");
        const Engine::RoutineId unowned = stops.Start(Guarded(&ignored, &destroyed[3]), 0, "fade");
        switch (how) {
        case How::Id:
            stops.Stop(target);
            break;
        case How::Name:
            stops.Stop(7, "fade");
            break;
        case How::Owner:
            stops.StopAll(7);
            break;
        case How::All:
            stops.StopAll();
            break;
        }
        const bool expectStopped[4] = {true, how == How::Owner || how == How::All, how == How::All, how == How::All};
        const Engine::RoutineId ids[4] = {target, sameOwner, sameName, unowned};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(stops.IsRunning(ids[i]), !expectStopped[i]) << static_cast<int>(how) << " routine " << i;
            // No step has run since the stop, so the coroutine frame must have been destroyed
            // inside the call itself.
            EXPECT_EQ(destroyed[i], expectStopped[i]) << static_cast<int>(how) << " routine " << i;
        }
    }
}

TEST_F(RoutineTest, SchedulerThatGoesAwayEndsItsRoutines)
{
    bool destroyed = false;
    {
        Engine::RoutineScheduler shortLived{clock};
        shortLived.Start(Guarded(&events, &destroyed), 4, "idle");
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
}

// Takes a pointer to its id because the id is known only once Start returns. It is read after the
// first wait, when the caller has stored it.
Engine::Routine StopsItself(Events* events, Engine::RoutineScheduler* scheduler, const Engine::RoutineId* self,
                            bool* destroyed)
{
    Sentry sentry{destroyed};
    co_await Engine::NextFrame{};
    scheduler->Stop(*self);
    events->push_back("stopped myself");
    co_await Engine::NextFrame{};
    events->push_back("never");
}

// A coroutine frame may be destroyed only while suspended, so a routine that stops itself runs on
// to its next co_await. The event after Stop is recorded, the one after the wait is not, and the
// frame is gone before Frame() returns.
TEST_F(RoutineTest, RoutineThatStopsItselfRunsOnToItsNextWaitAndEndsThere)
{
    Engine::RoutineId self = 0;
    bool destroyed = false;
    self = scheduler.Start(StopsItself(&events, &scheduler, &self, &destroyed));
    Frame();
    EXPECT_EQ(events, (Events{"stopped myself"}));
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(scheduler.IsRunning(self));
    Frame();
    EXPECT_EQ(events, (Events{"stopped myself"}));
    EXPECT_EQ(scheduler.Count(), 0u);
}

Engine::Routine StopsAllFromInside(Events* events, Engine::RoutineScheduler* scheduler)
{
    co_await Engine::NextFrame{};
    scheduler->StopAll();
    events->push_back("stopped all");
    co_await Child(events, 1);
    events->push_back("never");
}

// The later routine is ended before its turn in this step, so no "step" appears. The caller,
// already stopped, still reaches the co_await, but the child's body does not begin, so "child
// start" is missing too.
TEST_F(RoutineTest, StopAllFromInsideARoutineStopsTheRestAndStartsNoChild)
{
    bool destroyed = false;
    scheduler.Start(StopsAllFromInside(&events, &scheduler));
    const Engine::RoutineId later = scheduler.Start(Guarded(&events, &destroyed));
    Frame();
    EXPECT_EQ(events, (Events{"stopped all"}));
    EXPECT_FALSE(scheduler.IsRunning(later));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, RoutineOfAGoneOrInactiveOwnerEndsSilently)
{
    std::set<std::int64_t> alive = {1, 2};
    // The query tells by owner id whether a routine may go on. Owner 0 is not in the set and its
    // routine still runs, so 0 means no owner.
    scheduler.SetOwnerQuery([&alive](std::int64_t owner) { return alive.contains(owner); });
    bool destroyed = false;
    Events ownerless;
    const Engine::RoutineId owned = scheduler.Start(Guarded(&events, &destroyed), 1, "idle");
    const Engine::RoutineId other = scheduler.Start(Frames(&ownerless, "free", 5), 0);
    Frame();
    EXPECT_EQ(events, (Events{"step"}));
    alive.erase(1);
    // The owner is checked before the routine is resumed, so no second "step" is recorded.
    Frame();
    EXPECT_EQ(events, (Events{"step"}));
    EXPECT_FALSE(scheduler.IsRunning(owned));
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(scheduler.IsRunning(other));

    Testing::LogWatch::Current().Expect("not started", Engine::LogChannel::Warning);
    // Owner 3 is not alive: the start is refused with id 0 and none of the body runs, not even the
    // part before the first wait. The one routine counted below is the free one.
    EXPECT_EQ(scheduler.Start(Frames(&events, "late", 1), 3, "late"), 0u);
    EXPECT_EQ(events, (Events{"step"}));
    EXPECT_EQ(scheduler.Count(), 1u);
}

} // namespace
