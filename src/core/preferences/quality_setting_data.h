#pragma once

#include <cstdint>
#include <functional>
#include <optional>

/// One graphics quality setting: three levels and a mask of feature bits.
struct QualitySettingData {
    static constexpr std::int32_t HDRBit = 4;
    static constexpr std::int32_t RealTimeReflectionBit = 8;
    static constexpr std::int32_t AntialiasingBit = 16;
    static constexpr std::int32_t TwistBit = 32;
    static constexpr std::int32_t DynamicPhysicsBit = 128;

    /// A row of the quality table by level id; none when the table has no such level.
    using TableSource = std::function<std::optional<QualitySettingData>(std::int32_t levelId)>;

    std::int32_t TextureQualitySetting = 0;
    std::int32_t ResolutionSetting = 0;
    std::int32_t FrameRateSetting = 0;
    std::int32_t qualitySetting = 0;

    bool HDRSetting() const { return Has(HDRBit); }

    void SetHDRSetting(bool on) { Put(HDRBit, on); }

    bool RealTimeRelectionSetting() const { return Has(RealTimeReflectionBit); }

    void SetRealTimeRelectionSetting(bool on) { Put(RealTimeReflectionBit, on); }

    /// Shares its bit with the real-time reflection, as stored settings expect.
    bool HighVFXEffect() const { return Has(RealTimeReflectionBit); }

    void SetHighVFXEffect(bool on) { Put(RealTimeReflectionBit, on); }

    bool AntialiasingSetting() const { return Has(AntialiasingBit); }

    void SetAntialiasingSetting(bool on) { Put(AntialiasingBit, on); }

    bool TwistSetting() const { return Has(TwistBit); }

    void SetTwistSetting(bool on) { Put(TwistBit, on); }

    bool DynamicPhyics() const { return Has(DynamicPhysicsBit); }

    void SetDynamicPhyics(bool on) { Put(DynamicPhysicsBit, on); }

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

    void Put(std::int32_t bit, bool on) { qualitySetting = on ? (qualitySetting | bit) : (qualitySetting & ~bit); }
};
