// The scene layer's costs: instantiating a prefab tree and destroying it, an idle frame, tearing a world down, taking
// a parent's children away, and an announcement on the event bus.

#include "core/event/event_manager.h"
#include "engine/base/json.h"
#include "engine/base/type_registry.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/register_types.h"
#include "engine/scene/world.h"
#include "support/allocation_count.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void EnsureTypes()
{
    static const bool registered = [] {
        Engine::RegisterSceneTypes(Engine::TypeRegistry::Instance());
        return true;
    }();
    (void)registered;
}

/// A tree of `count` nodes where every node has up to four children, breadth first, each with a rectangle when
/// `withRects`.
Engine::Value TreeOf(int count, bool withRects)
{
    std::vector<Engine::ValueMap> nodes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        nodes[i].Set("name", "node" + std::to_string(i));
        nodes[i].Set("position", Engine::ValueList{1.0f, 2.0f, 3.0f});
        if (!withRects) {
            continue;
        }
        Engine::ValueMap rect;
        rect.Set("type", "RectTransform");
        rect.Set("sizeDelta", Engine::ValueList{10.0f, 20.0f});
        nodes[i].Set("components", Engine::ValueList{Engine::Value(std::move(rect))});
    }
    // Children before parents, so that each parent takes finished subtrees.
    for (int i = count - 1; i > 0; --i) {
        const int parent = (i - 1) / 4;
        Engine::Value* children = nodes[parent].Find("children");
        if (children == nullptr) {
            nodes[parent].Set("children", Engine::ValueList{});
            children = nodes[parent].Find("children");
        }
        children->List()->insert(children->List()->begin(), Engine::Value(nodes[i]));
    }
    return Engine::Value(nodes[0]);
}

void InstantiateTree(benchmark::State& state, bool withRects)
{
    EnsureTypes();
    const auto prefab =
        Engine::Prefab::FromValue(TreeOf(static_cast<int>(state.range(0)), withRects), "bench", {}, nullptr);
    for (auto _ : state) {
        const Engine::Handle<Engine::Node> root = prefab->Instantiate();
        Engine::DestroyNow(root);
        Engine::World::Instance().RunFrame();
    }
    state.counters["nodes"] = static_cast<double>(prefab->NodeCount());
    Engine::World::Reset();
}

void Instantiate(benchmark::State& state)
{
    InstantiateTree(state, false);
}

BENCHMARK(Instantiate)->Arg(100)->Unit(benchmark::kMicrosecond);

void InstantiateWithRects(benchmark::State& state)
{
    InstantiateTree(state, true);
}

BENCHMARK(InstantiateWithRects)->Arg(100)->Unit(benchmark::kMicrosecond);

void IdleFrame(benchmark::State& state)
{
    EnsureTypes();
    const auto prefab = Engine::Prefab::FromValue(TreeOf(100, true), "bench", {}, nullptr);
    prefab->Instantiate();
    auto& world = Engine::World::Instance();
    world.RunFrame();
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        world.RunFrame();
    }
    state.counters["allocations/frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    Engine::World::Reset();
}

BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);

// Tearing down a world of `count` root nodes, each with a rectangle and a child: what leaving the game or a test
// costs. It should grow with the count, not with its square.
void WorldReset(benchmark::State& state)
{
    EnsureTypes();
    const auto prefab = Engine::Prefab::FromValue(TreeOf(2, true), "bench", {}, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            prefab->Instantiate();
        }
        Engine::World::Instance().RunFrame();
        state.ResumeTiming();
        Engine::World::Reset();
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(WorldReset)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

// Taking every child of one parent away, one after another: moved under another parent first to last
// (`lastFirst:0`) or last to first (`lastFirst:1`), and a parent destroyed with its children (which end first to
// last). Each should grow with the count of children, not with its square.
void MoveChildren(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const bool lastFirst = state.range(1) != 0;
    std::vector<Engine::Handle<Engine::Node>> children(count);
    for (auto _ : state) {
        state.PauseTiming();
        const Engine::Handle<Engine::Node> from = Engine::Node::Create("from");
        const Engine::Handle<Engine::Node> to = Engine::Node::Create("to");
        for (std::size_t i = 0; i < count; ++i) {
            children[i] = Engine::Node::Create("child", from);
        }
        state.ResumeTiming();
        for (std::size_t i = 0; i < count; ++i) {
            children[lastFirst ? count - 1 - i : i]->SetParent(to, false);
        }
        state.PauseTiming();
        if (from->ChildCount() != 0 || to->ChildCount() != count) {
            state.SkipWithError("the children did not all move");
        }
        Engine::World::Reset();
        state.ResumeTiming();
    }
}

BENCHMARK(MoveChildren)
    ->ArgsProduct({{1000, 4000, 16000}, {0, 1}})
    ->ArgNames({"children", "lastFirst"})
    ->Unit(benchmark::kMillisecond);

void DestroyParentOfChildren(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const Engine::Handle<Engine::Node> parent = Engine::Node::Create("parent");
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            Engine::Node::Create("child", parent);
        }
        state.ResumeTiming();
        Engine::DestroyNow(parent);
        state.PauseTiming();
        Engine::World::Reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(DestroyParentOfChildren)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

struct Listener {
    int heard = 0;

    void Hear(const EventManager::EventArgs*) { ++heard; }
};

void NotifyEvent(benchmark::State& state)
{
    auto& bus = EventManager::Instance();
    std::vector<std::shared_ptr<Listener>> listeners;
    for (int i = 0; i < 10; ++i) {
        listeners.push_back(std::make_shared<Listener>());
        bus.AddEventListener(1, EventManager::EventDelegate::Bind(listeners.back(), &Listener::Hear));
    }
    const EventManager::EventArgs args{Engine::Value(7)};
    bus.NotifyEvent(1, args);
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        bus.NotifyEvent(1, args);
    }
    state.counters["allocations"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    bus.CleanData();
}

BENCHMARK(NotifyEvent)->Unit(benchmark::kNanosecond);

} // namespace
