/*
 * Times a batch of scale tweens stepped by hand on a simulated clock. The tweens are set up first,
 * the allocation counter is read, and then each benchmark iteration advances the clock by one
 * frame and steps every tween once. The world is reset at the end, after the counter has been
 * worked out.
 */
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/allocation_count.h"
#include "ui/tween/tween_transform.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// One step of N ping-ponging scale tweens of the game's own engine, eased; reports allocations per step (0 expected).
void GameTweenStep(benchmark::State& state)
{
    std::vector<Engine::Handle<TweenScale>> tweens;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        auto tween = Engine::Node::Create("Tweened")->AddComponent<TweenScale>();
        tween->from = glm::vec3(0.5f);
        tween->to = glm::vec3(1.5f);
        tween->duration = 0.75f;
        tween->style = Tweener::Style::PingPong;
        tween->method = EaseType::easeInOutBack;
        tweens.push_back(tween);
    }
    double now = 0.0;
    constexpr float Frame = 1.0f / 60.0f;
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        now += Frame;
        for (const Engine::Handle<TweenScale>& tween : tweens) {
            tween->Step(now, Frame);
        }
    }
    // Divides by iterations, not by Step calls: with the argument 1000 the figure covers 1000
    // calls.
    state.counters["allocs/step"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
    Engine::World::Reset();
}

} // namespace

BENCHMARK(GameTweenStep)->Name("GameTween")->Arg(1000)->Unit(benchmark::kMicrosecond);
