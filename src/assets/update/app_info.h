#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace Engine {
class Value;
}

namespace Hearth {

/// The versions the application was built with, and the version record "record.txt" of the writable folder: which
/// application version's packaged data was last unpacked, which resource version the update folder holds, and which
/// all-remove-res counter was last applied. Main thread.
class AppInfo {
public:
    static constexpr std::string_view AllRemoveRes = "all_remove_res";
    static constexpr std::string_view AppVersion = "app_version";
    static constexpr std::string_view ResVersion = "res_version";

    /// The build's values, from the settings.
    static void Setup(std::int32_t gameVersion, std::int32_t resVersion, std::int32_t allRemoveRes,
                      std::int32_t gameChannel);

    /// Reads the record file. A missing, empty or unreadable file, or one that is not a JSON object, keeps the
    /// current values.
    static void Init();

    /// Sets the recorded values and writes the record file; a failed write is logged and the values stay set.
    static void SaveAll(std::int32_t appVersion, std::int32_t resVersion, std::int32_t allRemoveRes);

    /// The member's integer, given as a JSON number or a decimal text; 0 when `data` is not an object, lacks the
    /// member, or the member is no 32-bit decimal integer ("7a" is 0).
    static std::int32_t GetIntDataByJson(std::string_view member, const Engine::Value* data);

    /// The record's text for the three values: members in the order above, values as decimal strings, no blanks.
    static std::string RecordText(std::int32_t appVersion, std::int32_t resVersion, std::int32_t allRemoveRes);

    static std::filesystem::path RecordFilePath();

    static std::int32_t appVersion() { return sAppVersion; }

    static std::int32_t resVersion() { return sResVersion; }

    static std::int32_t allRemoveRes() { return sAllRemoveRes; }

    static std::int32_t game_version() { return sGameVersion; }

    static std::int32_t res_version() { return sBuildResVersion; }

    static std::int32_t all_remove_res() { return sBuildAllRemoveRes; }

    static std::int32_t channel() { return sChannel; }

    /// Forgets every value, as a new process finds them: the next record read that finds no file then keeps none
    /// of the last run's versions.
    static void Reset();

private:
    static inline std::int32_t sAppVersion = 0;
    static inline std::int32_t sResVersion = 0;
    static inline std::int32_t sAllRemoveRes = 0;
    static inline std::int32_t sGameVersion = 0;
    static inline std::int32_t sBuildResVersion = 0;
    static inline std::int32_t sBuildAllRemoveRes = 0;
    static inline std::int32_t sChannel = 0;
};

} // namespace Hearth
