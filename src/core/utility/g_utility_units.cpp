/*
 * Writes a byte count with its unit. The one-argument GetUnitStr scales the count and passes the
 * exponent on, and the other picks the format: localized text for 0 to 3, fixed text for 4 to 8,
 * plain bytes otherwise.
 */
#include "core/language/language_manager.h"
#include "core/utility/g_utility.h"
#include "engine/base/format.h"

#include <array>

namespace {

// Text ids of the unit formats in the Text table.
constexpr std::array<std::int32_t, 4> UnitTextIds{100033, 100034, 100035, 100036};
constexpr std::array<std::string_view, 5> LargeUnitFormats{"{0}T", "{0}P", "{0}E", "{0}Z", "{0}Y"};

} // namespace

std::string GUtility::GetUnitStr(std::int64_t bytes)
{
    std::int64_t count = bytes < 0 ? 0 : bytes;
    std::int32_t exp = 0;
    // The ratio must exceed 1: 1024 keeps exponent 0, and 1536 becomes 1 with exponent 1.
    while (static_cast<float>(count) / 1024.0f > 1.0f) {
        count = static_cast<std::int64_t>(static_cast<float>(count) / 1024.0f);
        ++exp;
    }
    return GetUnitStr(count, exp);
}

std::string GUtility::GetUnitStr(std::int64_t value, std::int32_t exp)
{
    std::string format;
    if (exp >= 0 && exp < static_cast<std::int32_t>(UnitTextIds.size())) {
        format = LanguageManager::Instance().GetText(UnitTextIds[static_cast<std::size_t>(exp)]);
    } else if (exp >= 4 && exp < 4 + static_cast<std::int32_t>(LargeUnitFormats.size())) {
        format = LargeUnitFormats[static_cast<std::size_t>(exp - 4)];
    } else {
        format = "{0}B";
    }
    // The format may be table text, so a malformed one is logged and gives empty text.
    try {
        return Engine::Format(format, value);
    } catch (const Engine::FormatError& error) {
        Debug::LogError(error.what());
        return {};
    }
}
