/*
 * Plugs table and file readers into the hot-fix, translation, language and quality code, which
 * call them later, when they need a record. Each reader turns a row or a file into a plain value
 * and reports a missing one as `nullopt` or false, so the callers never see a table type.
 * `ConnectGameData` installs the readers and `DisconnectGameData` clears the ones held outside a
 * manager instance.
 */
#include "app/data_connections.h"

#include "assets/asset.h"
#include "assets/asset_path_define.h"
#include "assets/encrypt_tool.h"
#include "assets/file_path.h"
#include "assets/hotfix/hotfix_mgr.h"
#include "assets/resource_manager.h"
#include "core/language/language_manager.h"
#include "core/preferences/quality_setting_data.h"
#include "core/settings/setting_manager.h"
#include "core/utility/g_utility.h"
#include "data/tables/csv_manager.h"
#include "data/tables/csv_table.h"
#include "data/tables/rows/setting_tables.h"
#include "data/tables/rows/system_tables.h"
#include "data/tables/translation.h"
#include "engine/base/safe_join.h"

namespace Skyvault {
namespace {

// Columns of a translation table: id, the source table's name, the source text and its translation.
constexpr int kTranslationTable = 1;
constexpr int kTranslationSource = 2;
constexpr int kTranslationText = 3;

// False means the table itself is missing. A table without rows returns true and never calls
// `add`.
bool ReadTranslationTable(std::string_view tableName, const std::function<void(TranslationRow)>& add)
{
    // Through the table registry, as every table: by its file name, which an update copy also bears.
    const std::shared_ptr<CSVTable> table = CSVManager::Instance().GetCSVTable(tableName);
    if (!table) {
        return false;
    }
    for (const auto& [key, row] : table->GetAllCSVBytesData()) {
        // The id comes from column 0 of the row, not from the key the table stores it under.
        add({row->ReadInt(0), row->ReadString(kTranslationTable), row->ReadString(kTranslationSource),
             row->ReadString(kTranslationText)});
    }
    return true;
}

std::optional<std::string> ReadText(std::int32_t id)
{
    const auto row = CSVText::GetText(id);
    if (row == nullptr) {
        return std::nullopt;
    }
    // A row with an empty text still gives a value, so the caller can tell it from an id that has
    // no row.
    return row->Text();
}

std::optional<QualitySettingData> ReadQuality(std::int32_t levelId)
{
    const auto row = CSVQualitySetting::GetQualitySetting(levelId);
    if (row == nullptr) {
        return std::nullopt;
    }
    QualitySettingData data;
    data.TextureQualitySetting = row->MappingPrecision();
    data.ResolutionSetting = row->Resolution();
    data.FrameRateSetting = row->Frame();
    data.SetHDRSetting(row->Hdr());
    data.SetRealTimeRelectionSetting(row->Reflections());
    data.SetAntialiasingSetting(row->AntiAlias());
    data.SetTwistSetting(row->DistortingEffect());
    data.SetDynamicPhyics(row->Physics());
    return data;
}

constexpr std::string_view kDataPrefix = "Data/";

/// A module file of the update folder, deciphered when the data files are; never a bundle.
std::optional<std::string> ReadUpdatedModuleFile(std::string_view name)
{
    if (!name.starts_with(kDataPrefix)) {
        return std::nullopt;
    }
    // The prefix is cut before joining: "Data/a/b" is looked up as "a/b" under the external data
    // folder. A name that `SafeJoin` refuses counts as not found.
    const auto file = Engine::SafeJoin(Hearth::AssetPathDefine::externalDataPath(), name.substr(kDataPrefix.size()));
    if (!file) {
        return std::nullopt;
    }
    std::optional<std::string> bytes = Hearth::AssetManager::FilePath::Read(*file);
    // `bytes` is tested first because a failed read has nothing to decipher; it falls through and
    // is returned empty.
    if (bytes && Hearth::GameSetting::encrypt) {
        return Hearth::EncryptTool::Decrypt(*bytes, "");
    }
    return bytes;
}

/// A module file of the packaged resources (found by its path without the suffix).
std::optional<std::string> ReadPackagedModuleFile(std::string_view name)
{
    // The cast gives null both when nothing was loaded and when the asset is not a text asset, so
    // both end as not found.
    const auto asset = std::dynamic_pointer_cast<Hearth::AssetManager::TextAsset>(
        Hearth::AssetManager::ResourceManager::Instance().LoadAsset(GUtility::GetPrefix(name, ".")));
    if (asset == nullptr) {
        return std::nullopt;
    }
    return std::string(asset->Text());
}

} // namespace

void ConnectGameData()
{
    HotfixMgr::SetModuleSource({ReadUpdatedModuleFile, ReadPackagedModuleFile});
    // The manager is looked up on each call rather than captured, so the translator holds no
    // reference to an instance that has since been destroyed.
    TableTranslation::SetTranslator([](std::string_view text, std::string_view tableName) {
        return LanguageManager::Instance().GetLanguageValue(text, tableName);
    });
    LanguageManager::Instance().SetTranslationSource(ReadTranslationTable);
    LanguageManager::Instance().SetTextSource(ReadText);
    LanguageManager::Instance().SetTextTableLoader([] { CSVText::Load(); });
    QualitySettingData::SetTableSource(ReadQuality);
}

void DisconnectGameData()
{
    // These three are set through static calls and would outlast the managers. The language
    // manager's sources were set on its instance, and `StopGame` destroys the managers before it
    // comes here.
    HotfixMgr::SetModuleSource({});
    TableTranslation::SetTranslator({});
    QualitySettingData::SetTableSource({});
}

} // namespace Skyvault
