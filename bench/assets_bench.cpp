/*
 * Times repeated LoadAsset calls for one id, whose first load happens before the timing starts.
 */
#include "assets/asset_manager.h"
#include "support/content_folder.h"

#include <benchmark/benchmark.h>

namespace {

void CachedLoadById(benchmark::State& state)
{
    const Bench::ContentFolder content(
        "assets", {{.id = 7, .folder = "Bench", .name = "Note", .extension = ".txt", .text = "note"}});
    auto& assets = Hearth::AssetManager::AssetManager::Instance();
    // Keeps the first load out of the timed loop and stops the benchmark if it gives null.
    if (assets.LoadAsset(7) == nullptr) {
        state.SkipWithError("the asset did not load");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(assets.LoadAsset(7));
    }
}

BENCHMARK(CachedLoadById);

} // namespace
