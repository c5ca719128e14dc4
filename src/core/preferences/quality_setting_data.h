#pragma once

#include <cstdint>
#include <functional>
#include <optional>

/// Texture quality levels.
enum class e_type_TextureQualitySetting : std::int32_t { Low = 1, Mid = 2, Hight = 3 };
/// Render resolution levels.
enum class e_type_ResolutionSetting : std::int32_t { Low = 1, Mid = 2, Hight = 3 };
/// Frame-rate levels.
enum class e_type_FrameRateSetting : std::int32_t { Low = 1, Hight = 2, Unlimit = 3 };

/// One graphics quality setting: three levels and a mask of feature bits.
struct QualitySettingData {
    static constexpr std::int32_t Status_Hdr = 4;
    static constexpr std::int32_t Status_Reflect = 8;
    static constexpr std::int32_t Status_Antialiasing = 16;
    static constexpr std::int32_t Status_Twist = 32;
    static constexpr std::int32_t Status_MontionBlur = 64;
    static constexpr std::int32_t Status_DynamicPhysic = 128;
    static constexpr std::int32_t Status_HighVFXEffect = 256;

    /// A row of the quality table by level id; none when the table has no such level.
    using TableSource = std::function<std::optional<QualitySettingData>(std::int32_t levelId)>;

    std::int32_t TextureQualitySetting = 0;
    std::int32_t ResolutionSetting = 0;
    std::int32_t FrameRateSetting = 0;
    std::int32_t qualitySetting = 0;

    bool HDRSetting() const { return Has(Status_Hdr); }

    void SetHDRSetting(bool on) { SetSettingValue(Status_Hdr, on, false); }

    bool RealTimeRelectionSetting() const { return Has(Status_Reflect); }

    void SetRealTimeRelectionSetting(bool on) { SetSettingValue(Status_Reflect, on, false); }

    bool AntialiasingSetting() const { return Has(Status_Antialiasing); }

    void SetAntialiasingSetting(bool on) { SetSettingValue(Status_Antialiasing, on, false); }

    bool TwistSetting() const { return Has(Status_Twist); }

    void SetTwistSetting(bool on) { SetSettingValue(Status_Twist, on, false); }

    bool MotionBlurSetting() const { return Has(Status_MontionBlur); }

    void SetMotionBlurSetting(bool on) { SetSettingValue(Status_MontionBlur, on, false); }

    bool DynamicPhyics() const { return Has(Status_DynamicPhysic); }

    void SetDynamicPhyics(bool on) { SetSettingValue(Status_DynamicPhysic, on, false); }

    bool HighVFXEffect() const { return Has(Status_HighVFXEffect); }

    void SetHighVFXEffect(bool on) { SetSettingValue(Status_HighVFXEffect, on, false); }

    /// Sets or clears `bit`; with `save` the preference store is also written to disk.
    void SetSettingValue(std::int32_t bit, bool on, bool save);

    /// Fills the record from the level's row under all four stored custom values; without the row it logs and
    /// changes nothing.
    void ReloadData(std::int32_t level);
    /// Fills the record from `row` under the three stored custom levels; the row's feature bits stand.
    void UpdateData(const QualitySettingData& row);
    /// `UpdateData` with the level's row; without the row it logs and changes nothing.
    void UpadateData(std::int32_t level);

    /// The table's level with the stored custom levels in place of its three ints; none, after an error, when the
    /// level does not exist.
    static std::optional<QualitySettingData> LoadDataFromTable(std::int32_t levelId);
    /// The level with all four stored custom values in place of the table's; zeros, after an error, without it.
    static QualitySettingData LoadData(std::int32_t defaultLevel);
    /// Stores the four custom values (the store is not written to disk here).
    void SaveData() const;

    /// Where the quality table's rows come from.
    static void SetTableSource(TableSource source);

private:
    bool Has(std::int32_t bit) const { return (qualitySetting & bit) != 0; }
};
