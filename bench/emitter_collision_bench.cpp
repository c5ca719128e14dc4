/*
 * Times box-against-box intersection for every pairing of bullet and actor, 2550 tests per
 * iteration, and reports allocations per iteration. Positions, headings and sweep lengths are
 * fixed before the loop, so iterations differ only in the manager's update count.
 */
#include "actor/base_actor.h"
#include "emitter/bullet.h"
#include "emitter/collision/collision_shape.h"
#include "emitter/fly_emitter_manager.h"
#include "support/allocation_count.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// One emitter update's collision work: 255 swept bullet boxes against the hurt boxes of 10 actors, each shape
// placed once. Half the bullets fly through the actors' row, so both the broad phase and the axis tests run.
void BulletBoxesAgainstActors(benchmark::State& state)
{
    std::vector<std::unique_ptr<DramaActor>> actors;
    // The boxes are given raw pointers. Heap-allocated actors keep their addresses as the vector
    // grows, and declaring the boxes later destroys them first.
    std::vector<std::unique_ptr<CollisionBox>> hurtBoxes;
    for (int i = 0; i < 10; ++i) {
        auto actor = std::make_unique<DramaActor>();
        actor->SetPosition({i * 1500, 0, 10000});
        hurtBoxes.push_back(std::make_unique<CollisionBox>(actor.get(), 1000, 2000, 1000, 0, 1000, 0));
        actors.push_back(std::move(actor));
    }
    std::vector<std::unique_ptr<Bullet>> bullets;
    std::vector<std::unique_ptr<CollisionBox>> bulletBoxes;
    for (int i = 0; i < 255; ++i) {
        auto bullet = std::make_unique<Bullet>();
        // Even bullets start at depth 8000 and odd ones at 10500, while the actors stand at 10000.
        bullet->SetPosition({(i % 30) * 500, 500, 8000 + (i % 2) * 2500});
        bullet->SetForward({(i % 7) * 100, 0, 1000});
        bullet->SetDeltaMove(250);
        bulletBoxes.push_back(std::make_unique<CollisionBox>(bullet.get(), 300, 300, 600, 0, 0, 0));
        bullets.push_back(std::move(bullet));
    }
    FlyEmitterManager& manager = FlyEmitterManager::Instance();
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    int hits = 0;
    for (auto _ : state) {
        // Marks a new update, so that shapes are placed again in each iteration instead of keeping
        // the placement from the last one.
        ++manager.updateCount;
        for (const auto& bulletBox : bulletBoxes) {
            for (const auto& hurtBox : hurtBoxes) {
                hits += bulletBox->Intersects(hurtBox.get()) ? 1 : 0;
            }
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["allocs/update"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
    FlyEmitterManager::DestroyInstance();
}

} // namespace

BENCHMARK(BulletBoxesAgainstActors)->Unit(benchmark::kMicrosecond);
