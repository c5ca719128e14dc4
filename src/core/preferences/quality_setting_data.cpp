/*
 * Builds graphics quality records by laying the player's stored custom values over a row of the
 * quality table. Rows come from a function that the application installs; until then every lookup
 * logs an error and yields nothing. The loads read the stored levels with the row's own values as
 * defaults, and one path takes the stored feature mask as well. Saving uses the same four keys
 * that the loads read.
 */
#include "core/preferences/quality_setting_data.h"

#include "core/debug.h"
#include "engine/platform/preferences.h"

namespace {

constexpr std::string_view TextureKey = "Custom_TextureQualitySetting";
constexpr std::string_view ResolutionKey = "Custom_ResolutionSetting";
constexpr std::string_view FrameRateKey = "Custom_FrameRateSetting";
constexpr std::string_view MaskKey = "Custom_QualitySetting";

// Built on first use, so a source that is set during another file's static initialisation still
// finds it constructed.
QualitySettingData::TableSource& Source()
{
    static QualitySettingData::TableSource source;
    return source;
}

std::optional<QualitySettingData> TableRow(std::int32_t levelId)
{
    // The application hands over the quality table: the tables stand above this layer.
    std::optional<QualitySettingData> row = Source() ? Source()(levelId) : std::nullopt;
    if (!row) {
        Debug::LogError("获取品质失败，不存在品质等级为 {}", levelId);
    }
    return row;
}

} // namespace

void QualitySettingData::SetTableSource(TableSource source)
{
    Source() = std::move(source);
}

void QualitySettingData::SetSettingValue(std::int32_t bit, bool on, bool save)
{
    // The other bits keep their state: clearing 4 in a mask of 20 gives 20 & ~4 = 16, and setting
    // it again gives 20.
    qualitySetting = on ? (qualitySetting | bit) : (qualitySetting & ~bit);
    if (save) {
        Engine::PreferenceStore::Shared().Save();
    }
}

void QualitySettingData::UpdateData(const QualitySettingData& row)
{
    const Engine::PreferenceStore& store = Engine::PreferenceStore::Shared();
    TextureQualitySetting = store.Int(TextureKey, row.TextureQualitySetting);
    ResolutionSetting = store.Int(ResolutionKey, row.ResolutionSetting);
    FrameRateSetting = store.Int(FrameRateKey, row.FrameRateSetting);
    qualitySetting = row.qualitySetting;
}

void QualitySettingData::UpadateData(std::int32_t level)
{
    if (const std::optional<QualitySettingData> row = TableRow(level)) {
        UpdateData(*row);
    }
}

void QualitySettingData::ReloadData(std::int32_t level)
{
    if (const std::optional<QualitySettingData> row = TableRow(level)) {
        UpdateData(*row);
        // Must follow `UpdateData`, which has just put the row's own mask here.
        qualitySetting = Engine::PreferenceStore::Shared().Int(MaskKey, row->qualitySetting);
    }
}

std::optional<QualitySettingData> QualitySettingData::LoadDataFromTable(std::int32_t levelId)
{
    const std::optional<QualitySettingData> row = TableRow(levelId);
    if (!row) {
        return std::nullopt;
    }
    QualitySettingData data;
    data.UpdateData(*row);
    return data;
}

QualitySettingData QualitySettingData::LoadData(std::int32_t defaultLevel)
{
    QualitySettingData data;
    data.ReloadData(defaultLevel);
    return data;
}

void QualitySettingData::SaveData() const
{
    Engine::PreferenceStore& store = Engine::PreferenceStore::Shared();
    store.SetInt(TextureKey, TextureQualitySetting);
    store.SetInt(ResolutionKey, ResolutionSetting);
    store.SetInt(FrameRateKey, FrameRateSetting);
    store.SetInt(MaskKey, qualitySetting);
}
