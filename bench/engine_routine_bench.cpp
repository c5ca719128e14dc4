#include "engine/base/routine.h"
#include "support/allocation_count.h"

#include <benchmark/benchmark.h>

namespace {

Engine::Routine EveryFrame()
{
    for (;;) {
        co_await Engine::NextFrame{};
    }
}

Engine::Routine EveryHalfSecond()
{
    for (;;) {
        co_await Engine::WaitSeconds{0.5};
    }
}

Engine::Routine UntilEven(const std::uint64_t* frame)
{
    for (;;) {
        co_await Engine::WaitUntil{[frame] { return *frame % 2 == 0; }};
        co_await Engine::EndOfFrame{};
    }
}

// One frame's routine work with a mix of waits, owned by live objects; reports allocations per frame (0 expected).
void RoutineFrame(benchmark::State& state)
{
    Engine::Clock clock = Engine::Clock::Driven(Engine::Clock::FixedFrameSeconds);
    Engine::RoutineScheduler scheduler{clock};
    scheduler.SetOwnerQuery([](std::int64_t owner) { return owner > 0; });
    std::uint64_t frame = 0;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        switch (i % 3) {
        case 0:
            scheduler.Start(EveryFrame(), i + 1, "every frame");
            break;
        case 1:
            scheduler.Start(EveryHalfSecond(), i + 1, "half second");
            break;
        default:
            scheduler.Start(UntilEven(&frame), i + 1, "until even");
            break;
        }
    }
    const auto step = [&] {
        ++frame;
        clock.StartFrame();
        scheduler.StepFrame();
        scheduler.StepEndOfFrame();
    };
    step();
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        step();
    }
    // Starting the routines made their frames, so a zero count before the loop means nothing is being counted.
    Bench::ReportAllocations(state, before, "allocs/frame");
    state.counters["routines"] = static_cast<double>(scheduler.Count());
}

BENCHMARK(RoutineFrame)->Arg(100)->Arg(1000);

} // namespace
