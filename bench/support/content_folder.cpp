/*
 * Writes a small content tree to disk, points the process-wide folders, table reader and asset
 * manager at it, and lets go of it again on destruction. Files come first, then the caches are
 * dropped and the lookups redirected, and the asset manager's Init comes last. That state is
 * shared by the whole process, so two content folders must not be alive at once: destroying one
 * resets the lookups of both.
 */
#include "content_folder.h"

#include "assets/asset_manager.h"
#include "assets/packing/bundle_writer.h"
#include "data/tables/csv_helper.h"
#include "data/tables/packing/table_writer.h"
#include "data/tables/rows/presentation_tables.h"
#include "engine/base/files.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/platform/folders.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "forget_assets.h"
#include "ui/ui_manager.h"

#include <unistd.h>

#include <memory>
#include <optional>

namespace Bench {

// The process id in the path keeps two runs of the same benchmark out of each other's files.
ContentFolder::ContentFolder(std::string_view name, const std::vector<PackagedResource>& resources)
    : mFolder(std::filesystem::temp_directory_path() /
              ("skyvault-bench-" + std::string(name) + "-" + std::to_string(::getpid())))
{
    std::filesystem::create_directories(mFolder / "AssetBundles");
    Engine::Files::WriteAtomic(mFolder / "AssetBundles" / "BundleTable.json", "[]");
    Hearth::AssetManager::WriteBundle(mFolder / "AssetBundles" / "AssetBundles", {{"AssetBundleManifest", "{}"}});

    TableWriter writer(CSVAssets::kSpec);
    for (const PackagedResource& resource : resources) {
        std::filesystem::create_directories(mFolder / "Resources" / resource.folder);
        Engine::Files::WriteAtomic(mFolder / "Resources" / resource.folder / (resource.name + resource.extension),
                                   resource.text);
        const std::vector<CellValue> row{resource.id,     resource.folder, resource.name, resource.extension,
                                         std::int32_t{0}, std::string(),   std::string()};
        writer.AddRow(row);
    }
    auto table = std::make_shared<std::vector<std::uint8_t>>(writer.Finish());

    ForgetAssets();
    // The table name is ignored, so any table read through this source yields the catalogue's
    // bytes. The shared pointer keeps them alive after the constructor returns.
    CSVHelper::SetByteSource([table](std::string_view) -> std::optional<std::vector<std::uint8_t>> { return *table; });
    Engine::Folders::Configure(mFolder, mFolder / "writable");
    Hearth::AssetManager::AssetManager::Instance().Init();
}

ContentFolder::~ContentFolder()
{
    ForgetAssets();
    CSVHelper::SetByteSource(nullptr);
    Engine::Folders::Configure(std::nullopt, std::nullopt);
    // With the error code a failed removal is dropped, not thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
}

void MakeUIRoot()
{
    auto camera = Engine::Node::Create("UICamera");
    camera->SetTag(std::string(UIManager::kUICameraTag));
    camera->AddComponent<Engine::Camera>();
    auto canvas = Engine::Node::Create("UIRoot", camera);
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>()->PlaceOnScreen();
    Engine::Node::Create("EventSystem", camera)->AddComponent<Engine::EventSystem>();
    UIManager::Instance().Init();
}

} // namespace Bench
