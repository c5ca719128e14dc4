/*
 * Gives asset tests a small world on disk and in memory: catalogue rows, bundle archives and the
 * tables that describe them, for the packaged and the update folder alike. A test writes its
 * content first, then asks Assets() or Bundles() and steps frames to let loading go on. The
 * helpers that write use ASSERT, which on failure leaves the helper but not the test.
 */
#pragma once

#include "assets/asset_bundle_manager.h"
#include "assets/asset_info.h"
#include "assets/asset_manager.h"
#include "assets/asset_path_define.h"
#include "assets/file_path.h"
#include "assets/packing/bundle_writer.h"
#include "assets/pool_manager.h"
#include "assets/resource_manager.h"
#include "core/settings/setting_manager.h"
#include "data/tables/rows/presentation_tables.h"
#include "data/tables/table_fixture.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/platform/folders.h"
#include "engine/scene/world.h"
#include "support/asset_reset.h"
#include "support/temp_folder.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Testing {

/// A content folder and a writable folder of the test's own, an `Assets` table served from memory, and every asset
/// singleton as at process start. The clock is driven at 60 frames a second.
class AssetFixture : public TableFixture {
protected:
    using Entries = std::map<std::string, std::string>;

    // The four columns of the `Assets` table that the tests fill; "_" in `dir` stands for "/".
    struct AssetRow {
        int id;
        std::string dir;
        std::string name;
        std::string suffix;
    };

    void SetUp() override
    {
        TableFixture::SetUp();
        EnsureTypesRegistered();
        Engine::Clock::Main().SetDriven(Engine::Clock::FixedFrameSeconds);
        Engine::Folders::Configure(content.Path(), writable.Path());
    }

    void TearDown() override
    {
        // Comes before the base class's part and before the two folders are destroyed, so the
        // engine no longer points at them by then.
        Engine::Folders::Configure(std::nullopt, std::nullopt);
        TableFixture::TearDown();
    }

    // Puts rows into the table only. A catalogue that is already filled keeps its old entries
    // until CSVAssets::UnLoad and a forced AssetInfo::Load.
    void PutAssets(const std::vector<AssetRow>& rows)
    {
        std::vector<std::vector<CellValue>> cells;
        for (const AssetRow& row : rows) {
            // Starts from an empty row of the table's full width, so columns not set here stay
            // empty.
            auto cell = EmptyRow(CSVAssets::kSpec);
            cell[static_cast<int>(ECSVAssets::Id)] = row.id;
            cell[static_cast<int>(ECSVAssets::Dir)] = row.dir;
            cell[static_cast<int>(ECSVAssets::Name)] = row.name;
            cell[static_cast<int>(ECSVAssets::Suffix)] = row.suffix;
            cells.push_back(std::move(cell));
        }
        PutRows(CSVAssets::kSpec, cells);
    }

    std::filesystem::path PackagedBundles() const { return content / "AssetBundles"; }

    // Downloaded bundles lie in the writable folder; a table here is taken before the packaged
    // one.
    std::filesystem::path UpdateBundles() const { return writable / "http_res" / "AssetBundles"; }

    static void Write(const std::filesystem::path& path, std::string_view bytes)
    {
        // Does nothing when the folder exists, so a test may write several files to one place.
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(Engine::Files::WriteAtomic(path, bytes)) << path;
    }

    static void WriteZip(const std::filesystem::path& path, const Entries& entries)
    {
        std::filesystem::create_directories(path.parent_path());
        std::string error;
        ASSERT_TRUE(Hearth::AssetManager::WriteBundle(path, entries, &error)) << error;
    }

    /// Writes the manifest bundle ("bundle": [all its dependencies]) and "BundleTable.json" rows (key, entry,
    /// bundle) into a bundle folder.
    static void WriteTables(const std::filesystem::path& folder,
                            const std::map<std::string, std::vector<std::string>>& manifest,
                            const std::vector<std::vector<std::string>>& rows)
    {
        Engine::ValueMap map;
        for (const auto& [bundle, dependencies] : manifest) {
            map.Set(bundle, Engine::Value(Engine::ValueList(dependencies.begin(), dependencies.end())));
        }
        // The manifest bundle has the same name as the folder it lies in and no extension. Its one
        // entry is JSON such as {"a.abpak": ["b.abpak"]}.
        WriteZip(folder / "AssetBundles", {{"AssetBundleManifest", Engine::ToJson(Engine::Value(std::move(map)))}});
        Engine::ValueList table;
        for (const auto& row : rows) {
            Engine::ValueMap element;
            // Each row needs all three texts, as they are indexed without a check. Ids are written
            // as text, even those that look like numbers.
            element.Set("id", row[0]);
            element.Set("path", row[1]);
            element.Set("abn", row[2]);
            table.emplace_back(std::move(element));
        }
        Write(folder / "BundleTable.json", Engine::ToJson(Engine::Value(std::move(table))));
    }

    // The qualified name is needed: a plain SilentWave would find this member and call itself for
    // ever.
    static std::string SilentWave(std::uint32_t samples) { return Testing::SilentWave(samples); }

    static void Frame() { Engine::World::Instance().RunFrame(); }

    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    static Hearth::AssetManager::AssetManager& Assets() { return Hearth::AssetManager::AssetManager::Instance(); }

    static Hearth::AssetManager::AssetBundleManager& Bundles()
    {
        return Hearth::AssetManager::AssetBundleManager::Instance();
    }

    // A missing asset reads as "(none)", so a failed comparison tells it from an asset with no
    // bytes.
    static std::string BytesOf(const Hearth::AssetManager::AssetPtr& asset)
    {
        return asset != nullptr ? asset->Bytes() : std::string("(none)");
    }

    TempFolder content;
    TempFolder writable;
};

} // namespace Testing
