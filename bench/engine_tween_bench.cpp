/*
 * Times one step of a tweener that is moving many nodes at once, and reports what a step
 * allocates. The tweens are all created before the timed loop, which only advances them.
 */
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tweener.h"
#include "support/allocation_count.h"

#include <benchmark/benchmark.h>

namespace {

// One step of N position tweens on root nodes; reports allocations per step (0 expected).
void TweenStep(benchmark::State& state)
{
    Engine::Tweener tweener;
    std::vector<Engine::Handle<Engine::Node>> nodes;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        auto node = Engine::Node::Create("Tweened");
        nodes.push_back(node);
        tweener.Move(node, glm::vec3(static_cast<float>(i), 1.0f, 2.0f), 1000.0f).SetLoops(-1, Engine::LoopType::Yoyo);
    }
    // A step of zero time lets the tweens do any first-step work before the allocation count is
    // read.
    tweener.Step(0.0f, 0.0f);
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        tweener.Step(1.0f / 60.0f, 1.0f / 60.0f);
    }
    state.counters["allocs/step"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
    tweener.KillAll();
    Engine::World::Reset();
}

} // namespace

// The given name replaces the function's, so a benchmark filter has to match Tween/10000.
BENCHMARK(TweenStep)->Name("Tween")->Arg(10000)->Unit(benchmark::kMillisecond);
