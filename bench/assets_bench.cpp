#include "assets/asset_manager.h"
#include "assets/packing/bundle_writer.h"
#include "data/tables/csv_helper.h"
#include "data/tables/packing/table_writer.h"
#include "data/tables/rows/presentation_tables.h"
#include "engine/base/files.h"
#include "engine/platform/folders.h"
#include "support/forget_assets.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

namespace {

/// A content folder with an empty bundle table and one packaged resource, and the `Assets` row that names it.
std::filesystem::path MakeContent()
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("skyvault-bench-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "AssetBundles");
    std::filesystem::create_directories(folder / "Resources" / "Bench");
    Engine::Files::WriteAtomic(folder / "AssetBundles" / "BundleTable.json", "[]");
    Hearth::AssetManager::WriteBundle(folder / "AssetBundles" / "AssetBundles", {{"AssetBundleManifest", "{}"}});
    Engine::Files::WriteAtomic(folder / "Resources" / "Bench" / "Note.txt", "note");

    TableWriter writer(CSVAssets::kSpec);
    const std::vector<CellValue> row{std::int32_t{7}, std::string("Bench"), std::string("Note"), std::string(".txt"),
                                     std::int32_t{0}, std::string(),        std::string()};
    writer.AddRow(row);
    auto table = std::make_shared<std::vector<std::uint8_t>>(writer.Finish());
    CSVHelper::SetByteSource([table](std::string_view) -> std::optional<std::vector<std::uint8_t>> { return *table; });
    return folder;
}

void CachedLoadById(benchmark::State& state)
{
    Bench::ForgetAssets();
    const auto folder = MakeContent();
    Engine::Folders::Configure(folder, folder / "writable");
    auto& assets = Hearth::AssetManager::AssetManager::Instance();
    assets.Init();
    if (assets.LoadAsset(7) == nullptr) {
        state.SkipWithError("the asset did not load");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(assets.LoadAsset(7));
    }
    Bench::ForgetAssets();
    CSVHelper::SetByteSource(nullptr);
    Engine::Folders::Configure(std::nullopt, std::nullopt);
    std::filesystem::remove_all(folder);
}

BENCHMARK(CachedLoadById);

} // namespace
