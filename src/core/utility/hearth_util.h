/*
 * Offers parts of GUtility under the class names DataUtil, StringUtil and TimeUtil. The inline
 * methods hold no state and pass their arguments straight on, so limits, defaults and failures are
 * those of the GUtility functions behind them. The byte-order-mark reader is the exception: it
 * goes to Engine::Utf8 instead.
 */
#pragma once

#include "core/utility/g_utility.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Hearth {

/// The framework's names for part of `GUtility`: the 32-bit bit flags, integer bounds and number parsing.
class DataUtil {
public:
    static bool IsBit(std::int32_t state, std::int32_t flag) { return GUtility::IsBit(state, flag); }

    static void SetBit(std::int32_t& state, std::int32_t flag) { GUtility::SetBit(state, flag); }

    static void SetBit(std::int32_t& state, std::int32_t flag, bool value) { GUtility::SetBit(state, flag, value); }

    static void ClearBit(std::int32_t& state, std::int32_t flag) { GUtility::ClearBit(state, flag); }

    // Catches calls whose types are not both int32. Two int32 arguments prefer the plain overload,
    // but a 64-bit state would otherwise be narrowed silently, and here it fails to compile.
    template <typename State, typename Flag>
    static bool IsBit(State, Flag) = delete;

    // The Max overloads need both arguments of one type: an int32 with a float is ambiguous and
    // does not compile.
    static std::int32_t Max(std::int32_t a, std::int32_t b) { return GUtility::Max(a, b); }

    static std::int64_t Max(std::int64_t a, std::int64_t b) { return GUtility::Max(a, b); }

    static float Max(float a, float b) { return GUtility::Max(a, b); }

    static std::int32_t Max(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
    {
        return GUtility::Max(a, b, c, d);
    }

    static std::int32_t Min(std::int32_t a, std::int32_t b) { return GUtility::Min(a, b); }

    static std::int32_t Bound(std::int32_t value, std::int32_t min, std::int32_t max)
    {
        return GUtility::Bound(value, min, max);
    }

    // Bounds in the wrong order are logged and give `min`.
    static std::int32_t Random(std::int32_t min, std::int32_t max) { return GUtility::Random(min, max); }

    static float StrToFloat(std::string_view text, float defaultValue)
    {
        return GUtility::StrToFloat(text, defaultValue);
    }

    static std::int32_t StrToInt(std::string_view text, std::int32_t defaultValue)
    {
        return GUtility::StrToInt(text, defaultValue);
    }

    static glm::vec3 StrToVector3(std::string_view text) { return GUtility::StrToVector3(text); }
};

/// The framework's names for the file-name helpers of `GUtility`.
class StringUtil {
public:
    // The result is a view into `filename`, so a temporary string must not be passed when the
    // result is kept.
    static std::string_view GetPrefix(std::string_view filename, std::string_view separator)
    {
        return GUtility::GetPrefix(filename, separator);
    }

    static std::string_view GetSuffix(std::string_view filename, std::string_view separator)
    {
        return GUtility::GetSuffix(filename, separator);
    }

    // Throws Engine::FormatError when no integer can be read from the name.
    static std::int32_t GetFileID(std::string_view name) { return GUtility::GetFileID(name); }

    /// The UTF-8 text of the bytes without a leading byte-order mark (kept when the array is only the mark).
    static std::string GetStringWithoutBOM(std::span<const std::uint8_t> bytes);

    static std::string GetStringWithoutBOM(std::string_view bytes)
    {
        // Reading chars as unsigned bytes is allowed by the aliasing rules, and the span copies
        // nothing.
        return GetStringWithoutBOM(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }
};

/// The framework's names for the millisecond clocks of `GUtility`.
class TimeUtil {
public:
    static std::int64_t CurrentTimeMillis() { return GUtility::CurrentTimeMillis(); }

    static std::int64_t CurrentRealTimeMillis() { return GUtility::CurrentRealTimeMillis(); }
};

} // namespace Hearth
