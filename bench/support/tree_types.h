#pragma once

#include "allocation_count.h"
#include "behaviour_tree/register_types.h"
#include "engine/base/type_registry.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace Bench {

/// Registers the behaviour-tree node types once, unless the program has registered them already.
inline void EnsureTreeTypes()
{
    static const bool registered = [] {
        auto& types = Engine::TypeRegistry::Instance();
        if (types.Find("QuillBehaviorTree.BaseNode") == nullptr) {
            RegisterBehaviourTreeTypes(types);
        }
        return true;
    }();
    (void)registered;
}

/// Shows a run of ticks that each visit `nodesPerTick` nodes: the time a node and the allocations a tick.
inline void ReportTreeTicks(benchmark::State& state, std::uint64_t allocationsBefore, int nodesPerTick)
{
    state.SetItemsProcessed(state.iterations() * nodesPerTick);
    state.counters["ns/node"] = benchmark::Counter(static_cast<double>(state.iterations() * nodesPerTick),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ReportAllocations(state, allocationsBefore, "allocs/tick");
}

} // namespace Bench
