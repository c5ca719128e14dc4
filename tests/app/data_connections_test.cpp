#include "app/data_connections.h"
#include "assets/file_path.h"
#include "core/language/language_manager.h"
#include "core/settings/setting_manager.h"
#include "data/tables/packing/pack_tables.h"
#include "engine/base/files.h"
#include "engine/platform/folders.h"
#include "support/game_folders.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

/// The English translation table holding one row, as the packer writes it.
std::string TranslationTable(const std::string& row)
{
    const Testing::TempFolder scratch;
    Engine::Files::CreateFolders(scratch / "in");
    Engine::Files::WriteAtomic(scratch / "in" / "client_translation_English.csv",
                               "ID,Table,Source,Translation\n" + row + "\n");
    std::ostringstream errors;
    EXPECT_TRUE(PackTables(scratch / "in", scratch / "out", errors)) << errors.str();
    return Engine::Files::Read(scratch / "out" / "client_translation_English.bytes").value_or("");
}

// A hot update may bring a new translation table: it lies in the update folder under the table's file name, and
// wins over the packaged one once the data are read again.
TEST(DataConnections, AnUpdatedTranslationTableWinsOverThePackagedOne)
{
    Testing::GameFolders folders;
    Testing::LogWatch::Current().Expect("热更目录下没有这个文件：", Engine::LogChannel::Warning);
    Hearth::GameSetting::encrypt = false;
    folders.WriteResource("Data/Table/client_translation_English.bytes", TranslationTable("1,Text,开始游戏,Start"));
    SettingManager::Instance().SetLanguage(ELanguageType::English);
    LanguageManager& language = LanguageManager::Instance();
    language.Init();
    EXPECT_EQ(language.GetLanguageValue("开始游戏", "Text"), "Start");

    const auto updated = Engine::Folders::Writable() / "http_res" / "Data" / "Table";
    Engine::Files::CreateFolders(updated);
    Engine::Files::WriteAtomic(updated / "client_translation_English.bytes", TranslationTable("1,Text,开始游戏,Play"));
    Hearth::AssetManager::FilePath::Clear();
    CSVManager::Instance().UnLoadALl();
    language.Init();
    EXPECT_EQ(language.GetLanguageValue("开始游戏", "Text"), "Play");
}

} // namespace
