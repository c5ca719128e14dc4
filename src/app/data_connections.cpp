#include "app/data_connections.h"

#include "core/language/language_manager.h"
#include "core/preferences/quality_setting_data.h"
#include "data/tables/csv_helper.h"
#include "data/tables/csv_table.h"
#include "data/tables/rows/setting_tables.h"
#include "data/tables/rows/system_tables.h"
#include "data/tables/translation.h"

namespace Skyvault {
namespace {

// Columns of a translation table: id, the source table's name, the source text and its translation.
constexpr int kTranslationTable = 1;
constexpr int kTranslationSource = 2;
constexpr int kTranslationText = 3;

std::optional<std::vector<TranslationRow>> ReadTranslationTable(std::string_view tableName)
{
    auto bytes = CSVHelper::GetBytes(CSVHelper::Combine(tableName));
    if (!bytes) {
        return std::nullopt;
    }
    const auto table = CSVTable::Parse(tableName, std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)));
    std::vector<TranslationRow> rows;
    for (const auto& [key, row] : table->GetAllCSVBytesData()) {
        rows.push_back({row->ReadInt(0), row->ReadString(kTranslationTable), row->ReadString(kTranslationSource),
                        row->ReadString(kTranslationText)});
    }
    return rows;
}

std::optional<std::string> ReadText(std::int32_t id)
{
    const auto row = CSVText::GetText(id);
    if (row == nullptr) {
        return std::nullopt;
    }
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

} // namespace

void ConnectGameData()
{
    TableTranslation::SetTranslator([](std::string_view text, std::string_view tableName) {
        return LanguageManager::Instance().GetLanguageValue(text, tableName);
    });
    LanguageManager::Instance().SetTranslationSource(ReadTranslationTable);
    LanguageManager::Instance().SetTextSource(ReadText);
    QualitySettingData::SetTableSource(ReadQuality);
}

void DisconnectGameData()
{
    TableTranslation::SetTranslator({});
    QualitySettingData::SetTableSource({});
}

} // namespace Skyvault
