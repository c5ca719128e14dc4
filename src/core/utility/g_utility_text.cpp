/*
 * Turns numbers into display text and takes names and paths apart. The Chinese numerals build on
 * NumberToChineseWithinTen, which supplies each digit, and GetPrefix and GetSuffix share
 * LastSeparator so that both cut at the same place. The views those two return point into the
 * caller's text and are valid no longer than it is.
 */
#include "core/utility/g_utility.h"
#include "engine/base/format.h"
#include "engine/base/number_text.h"
#include "engine/base/utf8.h"

#include <cmath>
#include <filesystem>

namespace {

constexpr std::array<std::string_view, 11> ChineseDigits{"零", "一", "二", "三", "四", "五",
                                                         "六", "七", "八", "九", "十"};
constexpr std::string_view ChineseTen = "十";
constexpr std::int64_t Kibi = 1024;

// Where `separator` last occurs, when that lies past the start of the text.
std::optional<std::size_t> LastSeparator(std::string_view text, std::string_view separator)
{
    // rfind finds an empty separator at the very end of the text, which would make the suffix
    // empty, so it counts as not found.
    if (separator.empty()) {
        return std::nullopt;
    }
    const std::size_t at = text.rfind(separator);
    // A separator at the very start does not count either: ".cfg" cut at "." stays whole as prefix
    // and as suffix.
    if (at == std::string_view::npos || at == 0) {
        return std::nullopt;
    }
    return at;
}

} // namespace

std::string GUtility::NumberToChineseWithinTen(std::int32_t number, bool isTranslateZero)
{
    if (number == 0) {
        return isTranslateZero ? std::string(ChineseDigits[0]) : std::string();
    }
    if (number < 0 || number > 10) {
        Debug::LogError("没有对应翻译，请检查！");
        return {};
    }
    return std::string(ChineseDigits[static_cast<std::size_t>(number)]);
}

std::string GUtility::NumberToChinese(std::int32_t number)
{
    if (number < 11) {
        return NumberToChineseWithinTen(number, true);
    }
    if (number < 20) {
        return std::string(ChineseTen) + NumberToChineseWithinTen(number % 10, false);
    }
    if (number < 100) {
        // Passing false drops a zero unit: 35 gives 三十五, while 20 gives 二十 and not 二十零.
        return NumberToChineseWithinTen(number / 10, false) + std::string(ChineseTen) +
               NumberToChineseWithinTen(number % 10, false);
    }
    Debug::LogError("错误，无法实现，请检查代码！输入的数字是：{}", number);
    return {};
}

bool GUtility::isNext(std::int64_t value)
{
    return static_cast<float>(value) / static_cast<float>(Kibi) > 1.0f;
}

std::string GUtility::LongToMKB(std::int64_t value)
{
    std::size_t divisions = 0;
    // The comparison is strict and each division drops the remainder: 1024 is not divided, and
    // 1536 becomes 1 with the second suffix. The second condition keeps the index inside
    // DataSuffixes.
    while (value > Kibi && divisions + 1 < DataSuffixes.size()) {
        value /= Kibi;
        ++divisions;
    }
    return std::to_string(value) + std::string(DataSuffixes[divisions]);
}

std::optional<std::string> GUtility::GetPercentStr(float ratio)
{
    if (ratio == 0.0f) {
        return std::nullopt;
    }
    const float percent = ratio * 100.0f;
    // The sign is taken off here and written from `ratio` instead, so -0.5 gives "-50%".
    const std::int32_t whole = Engine::SaturatingCast<std::int32_t>(std::fabs(percent));
    return std::string(ratio > 0.0f ? "+" : "-") + std::to_string(whole) + "%";
}

bool GUtility::isNullText(std::string_view text)
{
    return Engine::Utf8::IsBlank(text);
}

bool GUtility::IsCotainChinese(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const Engine::Utf8::CodePoint character = Engine::Utf8::DecodeAt(text, at);
        if (character.valid && character.value >= 0x4E00 && character.value <= 0x9FBB) {
            return true;
        }
        // Stepping by the decoded length keeps the next read at the start of a character, not in
        // the middle of its bytes.
        at += character.length;
    }
    return false;
}

std::string_view GUtility::GetPrefix(std::string_view filename, std::string_view separator)
{
    const std::optional<std::size_t> at = LastSeparator(filename, separator);
    return at ? filename.substr(0, *at) : filename;
}

std::string_view GUtility::GetSuffix(std::string_view filename, std::string_view separator)
{
    const std::optional<std::size_t> at = LastSeparator(filename, separator);
    // The suffix keeps its separator: "a.b.txt" cut at "." gives the prefix "a.b" and the suffix
    // ".txt".
    return at ? filename.substr(*at) : filename;
}

std::int32_t GUtility::GetFileID(std::string_view name)
{
    const std::size_t underscore = name.find('_');
    // The id follows the first underscore, so "ui_12" gives 12. Without one, or with one at the
    // start, the whole name has to parse.
    const std::string_view number =
        (underscore != std::string_view::npos && underscore > 0) ? name.substr(underscore + 1) : name;
    if (const std::optional<std::int32_t> id = Engine::ParseInteger<std::int32_t>(number)) {
        return *id;
    }
    throw Engine::FormatError("Not a file id: \"" + std::string(name) + "\"");
}

std::string GUtility::PathCombine(std::string_view first, std::string_view second)
{
    // Appending an empty path would add a trailing separator to `first`.
    if (second.empty()) {
        return std::string(first);
    }
    return (std::filesystem::path(first) / std::filesystem::path(second)).string();
}
