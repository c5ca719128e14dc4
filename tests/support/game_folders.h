#pragma once

#include "app/data_connections.h"
#include "assets/asset_path_define.h"
#include "assets/packing/bundle_writer.h"
#include "assets/resource_manager.h"
#include "core/settings/game_platform.h"
#include "data/tables/csv_manager.h"
#include "data/tables/packing/csv_import.h"
#include "data/tables/rows/presentation_tables.h"
#include "data/tables/rows/system_tables.h"
#include "engine/base/files.h"
#include "engine/platform/builtin_resources.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "engine/platform/secret_store.h"
#include "engine/platform/services.h"
#include "support/log_watch.h"
#include "support/setup_xml.h"
#include "support/temp_folder.h"

#include <optional>
#include <string>
#include <utility>

namespace Testing {

/// A packaged folder holding `setup.xml`, a fresh writable folder, and platform services that the test controls,
/// for as long as it lives.
class GameFolders {
public:
    explicit GameFolders(const std::string& setupXml = SetupXml())
    {
        Engine::Folders::Configure(mFolder / "content", mFolder / "user");
        Engine::Files::CreateFolders(mFolder / "content");
        Engine::Files::CreateFolders(mFolder / "user");
        Engine::Files::WriteAtomic(mFolder / "content" / "setup.xml", setupXml);
        Engine::PreferenceStore::ResetShared();
        ForgetAssetFolders();
        GamePlatform::SetSecrets(&secrets);
        GamePlatform::SetCrashReporter(&crashReporter);
        WriteEmptyBundles();
        WriteModule(R"lua(
local Main = Class("HotfixMain")
Main:Static("Start", 0, function() end)
-- The jump handler the game-server login and the town call: it keeps no jumps.
local Jump = Class("HFCodeJump")
Jump:Static("GetInstance", 0, function() return Jump:New() end)
Jump:Method("OpenPreJumpCodeData", 0, function(self) end)
Jump:Method("CleanData", 0, function(self) end)
)lua");
        // The screens that the front-end states open: blank ones.
        WriteTable(CSVAssets::kSpec, "Id,Dir,Name,Suffix,ResourceType,Remark,EditorShowPath\n"
                                     "1,Misc,Readme,.txt,0,,\n"
                                     "206,UI,ClickEffect,.prefab,0,,\n"
                                     "20001,UI,Update,.prefab,0,,\n"
                                     "20002,UI,Login,.prefab,0,,\n"
                                     "20014,UI,Main,.prefab,0,,\n"
                                     "10002,UI,GameConsole,.prefab,0,,\n"
                                     "10005,UI,TransitionFade,.prefab,0,,\n");
        for (const auto& [name, handler] :
             {std::pair{"ClickEffect", "UITempter"}, std::pair{"Update", "UITempter"}, std::pair{"Login", "UITempter"},
              std::pair{"Main", "UITempter"}, std::pair{"GameConsole", "UIGameConsole"}}) {
            WriteResource(std::string("UI/") + name + ".prefab",
                          std::string(R"({"name": ")") + name +
                              R"(", "components": [{"type": "RectTransform"}, {"type": "UIConfigBehaviour", )"
                              R"("handleName": ")" +
                              handler + R"("}]})");
        }
        // Transitions fade through this one.
        WriteResource("UI/TransitionFade.prefab",
                      R"({"name": "TransitionFade", "components": [{"type": "RectTransform"},)"
                      R"( {"type": "UIConfigBehaviour", "handleName": "UITransitionFade",)"
                      R"( "bindObjectList": [{"tag": "Image", "path": "Image"}]}],)"
                      R"( "children": [{"name": "Image", "components": [{"type": "RectTransform"},)"
                      R"( {"type": "RawImage"}]}]})");
        Connect();
        WriteTable(CSVQualitySetting::kSpec, "Id,Project,Resolution,Frame,Reflections,Physics,MappingPrecision,Hdr,"
                                             "AntiAlias,DistortingEffect\n"
                                             "3,middle,2,30,false,false,1,false,false,false\n"
                                             "4,high,1,60,true,true,0,true,true,true\n");
    }

    /// Connects the game's data readers, through which code that reloads the data without starting the game reads
    /// the tables and the module. A stop of the game disconnects them: a fixture that stops it in its set-up
    /// connects them again after.
    static void Connect() { Skyvault::ConnectGameData(); }

    /// Any packaged resource by its data-file name ("Data/AI/1.json").
    void WriteResource(std::string_view name, std::string_view bytes)
    {
        const auto file = mFolder / "content" / "Resources" / std::filesystem::path(name);
        Engine::Files::CreateFolders(file.parent_path());
        Engine::Files::WriteAtomic(file, bytes);
    }

    /// The packaged hot-fix module.
    void WriteModule(std::string_view lua)
    {
        const auto folder = mFolder / "content" / "Resources" / "Data" / "HotfixCode";
        Engine::Files::CreateFolders(folder);
        Engine::Files::WriteAtomic(folder / "Hotfix_dll.bytes", lua);
    }

    /// A packaged scene, read by name through the asset manager.
    void WriteScene(std::string_view name, std::string_view json)
    {
        const auto folder = mFolder / "content" / "Resources" / "Scenes";
        Engine::Files::CreateFolders(folder);
        Engine::Files::WriteAtomic(folder / (std::string(name) + ".scene"), json);
    }

    /// A packaged bundle folder with an empty manifest and an empty bundle table.
    void WriteEmptyBundles()
    {
        const auto folder = mFolder / "content" / "AssetBundles";
        Engine::Files::CreateFolders(folder);
        std::string error;
        if (!Hearth::AssetManager::WriteBundle(folder / "AssetBundles", {{"AssetBundleManifest", "{}"}}, &error)) {
            ADD_FAILURE() << error;
        }
        Engine::Files::WriteAtomic(folder / "BundleTable.json", "[]");
    }

    /// Writes a packaged table from its CSV source; the test fails when the source is refused.
    void WriteTable(const TableSpec& spec, std::string_view csv)
    {
        const TableImport table = ImportCsvTable(spec, csv, spec.name);
        for (const TableImportError& error : table.errors) {
            ADD_FAILURE() << error.ToString();
        }
        const auto folder = mFolder / "content" / "Resources" / "Data" / "Table";
        Engine::Files::CreateFolders(folder);
        Engine::Files::WriteAtomic(
            folder / (std::string(spec.name) + ".bytes"),
            std::string_view(reinterpret_cast<const char*>(table.bytes.data()), table.bytes.size()));
        // A table read before this write must read the new file on its next use.
        CSVManager::Instance().UnLoadData(spec.name);
    }

    ~GameFolders()
    {
        // The tables read from these folders go with them (a stopped game has none).
        if (CSVManager::HasInstance()) {
            CSVManager::Instance().UnLoadALl();
        }
        Skyvault::DisconnectGameData();
        ForgetAssetFolders();
        GamePlatform::SetSecrets(nullptr);
        GamePlatform::SetCrashReporter(nullptr);
        Engine::PreferenceStore::ResetShared();
        Engine::BuiltinResources::Clear();
        Engine::Folders::Configure(std::nullopt, std::nullopt);
    }

    GameFolders(const GameFolders&) = delete;
    GameFolders& operator=(const GameFolders&) = delete;

    Engine::MemorySecretStore secrets;
    Engine::FakeCrashReporter crashReporter;

private:
    /// The asset readers keep the folders they saw first; each fixture has new ones.
    static void ForgetAssetFolders()
    {
        Hearth::AssetPathDefine::Reset();
        Hearth::AssetManager::ResourceManager::DestroyInstance();
    }

    TempFolder mFolder;
};

} // namespace Testing
