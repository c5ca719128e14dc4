#pragma once

#include "core/debug.h"
#include "core/math/vint3.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The game's shared helpers: bit flags, small integer arithmetic, parsing of data texts and text formatting.
/// Other topics (geometry, scene objects) add to the namespace in their own headers.
namespace GUtility {

namespace Detail {

inline std::uint64_t Bit64(std::int32_t bit)
{
    return std::uint64_t(1) << (static_cast<std::uint32_t>(bit) & 63u);
}

} // namespace Detail

// Bit flags. The 32-bit forms take a mask (possibly of several bits); the 64-bit forms take a bit number, of
// which only the low six bits count. Other integer types do not convert silently into either form.

/// True when any bit of `flag` is set in `state`.
inline bool IsBit(std::int32_t state, std::int32_t flag)
{
    return (state & flag) != 0;
}

inline void SetBit(std::int32_t& state, std::int32_t flag)
{
    state |= flag;
}

inline void SetBit(std::int32_t& state, std::int32_t flag, bool value)
{
    state = value ? (state | flag) : (state & ~flag);
}

inline void ClearBit(std::int32_t& state, std::int32_t flag)
{
    state &= ~flag;
}

/// True when bit number `bit` (AND 63) of `state` is set.
inline bool IsBit(std::int64_t state, std::int32_t bit)
{
    return (static_cast<std::uint64_t>(state) & Detail::Bit64(bit)) != 0;
}

inline void SetBit(std::int64_t& state, std::int32_t bit, bool value)
{
    const std::uint64_t word = static_cast<std::uint64_t>(state);
    state = static_cast<std::int64_t>(value ? (word | Detail::Bit64(bit)) : (word & ~Detail::Bit64(bit)));
}

template <typename State, typename Flag>
bool IsBit(State, Flag) = delete;

// Integer arithmetic.

inline std::int32_t Max(std::int32_t a, std::int32_t b)
{
    return a > b ? a : b;
}

inline std::int64_t Max(std::int64_t a, std::int64_t b)
{
    return a > b ? a : b;
}

inline float Max(float a, float b)
{
    return a > b ? a : b;
}

inline std::int32_t Max(std::int32_t a, std::int32_t b, std::int32_t c)
{
    return Max(Max(a, b), c);
}

inline std::int32_t Max(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
{
    return Max(Max(a, b), Max(c, d));
}

inline std::int32_t Min(std::int32_t a, std::int32_t b)
{
    return a < b ? a : b;
}

/// `value` raised to `min`, then lowered to `max`: with `min` > `max` the result is `max`.
inline std::int32_t Bound(std::int32_t value, std::int32_t min, std::int32_t max)
{
    return Min(Max(value, min), max);
}

// Random draws, all from `Engine::Random::Main()`.

/// An int of [min, max), `min` when they are equal; `max` < `min` logs an empty error and gives `min`.
std::int32_t Random(std::int32_t min, std::int32_t max);
/// A float of [0, 1] plus `rate`, truncated toward zero: for a rate of [0, 1), 1 with a chance of about `rate`.
std::int32_t RandomInt(float rate);
/// `count` distinct ints of [min, max] in random order; none when `max` < `min` or the range holds fewer.
std::optional<std::vector<std::int32_t>> GetNumberArrayFromRange(std::int32_t min, std::int32_t max,
                                                                 std::int32_t count);

/// The value in thousandths, truncated toward zero (saturating).
std::int32_t FloatToInt(float value);
/// The value times 0.001, in single precision.
float IntToFloat(std::int32_t value);
/// False for NaN and the infinities.
bool IsFloatValid(float value);
bool IsVector3Valid(const glm::vec3& value);

// Parsing of data texts.

/// The float of the text (point, exponent and "," group separators allowed), or `defaultValue`.
float StrToFloat(std::string_view text, float defaultValue);
/// The 32-bit integer of the text, or `defaultValue`.
std::int32_t StrToInt(std::string_view text, std::int32_t defaultValue);

/// "x,y": the parts are cut from the left, the last one running to the end of the text, and each is a float or 0.
/// A text without the commas it needs gives the zero vector.
glm::vec2 StrToVector2(std::string_view text);
/// "x,y,z" like `StrToVector2`, so "1,2,3,4" reads its last part as "3,4", which is 34.
glm::vec3 StrToVector3(std::string_view text);
/// "x,y,z,w" taken as they stand (not normalised); the identity without the commas it needs.
glm::quat StrToQuaternion(std::string_view text);

/// "x,y" as (x, y, 0) or "x,y,z"; the zero vector for an empty text. Throws `Engine::FormatError` for fewer than
/// two parts or a part that is not a number.
glm::vec3 ParseVector3(std::string_view text);

/// The zero vector for an empty text. "a,b" or "a,b,c" of integers are hundredths of a unit, so each is multiplied
/// by 10 (wrapping); otherwise the warning "Auto Fix float Data" and the text read by `ParseVector3` in world units.
/// Throws `Engine::FormatError` when neither form reads.
VInt3 ParseVInt3(std::string_view text);
/// "" for the zero vector, else each component divided by 10 (truncating), joined by ",".
std::string ToStringVInt3(const VInt3& value);

/// "" for the zero vector, else the three shortest float texts joined by ",".
std::string ToStringVector3(const glm::vec3& value);

/// The 32-bit integers among the ","-separated parts, skipping the others; none for an empty text.
std::optional<std::vector<std::int32_t>> ParseStringToListInt(std::string_view text);
/// The numbers joined by "," ("" for none).
std::string ParseListIntToStr(std::span<const std::int32_t> values);
/// "(" + the numbers joined by "," + ")".
std::string GetIntListStr(std::span<const std::int32_t> values);

/// The 32-bit integers among the parts of `source` split at any of `separators`, in order. Logs and gives none for
/// an empty source or no separators; none also when the split leaves no part that is not empty.
std::optional<std::vector<std::int32_t>> SplitStringAndToInt(std::string_view source, std::string_view separators);

/// One int per `mark`-separated part; none for an empty text. At the first part that is not an integer it logs
/// two errors and returns the array filled so far (the remaining slots 0).
std::optional<std::vector<std::int32_t>> GetArrayString(std::string_view text, char mark);
/// The parts of the text split at any character of `marks`.
std::vector<std::string> GetArrayString(std::string_view text, std::string_view marks);

// Texts.

/// Unit suffixes of `LongToMKB`, by the number of divisions by 1024.
inline constexpr std::array<std::string_view, 5> DataSuffixes{"B", "K", "M", "G", "T"};
/// Switch of `DebugError`; nothing turns it on but a developer.
inline bool IsShowDebugInfo = false;

/// The Chinese numeral of 1 to 10, of 0 when `isTranslateZero` (else ""); other values log and give "".
std::string NumberToChineseWithinTen(std::int32_t number, bool isTranslateZero);
/// The Chinese numeral of 0 to 99; other values log and give "".
std::string NumberToChinese(std::int32_t number);

/// A byte count (negative counts as 0) divided by 1024 while the single-precision quotient exceeds 1, with the
/// unit of that power.
std::string GetUnitStr(std::int64_t bytes);
/// The value in the unit format of power `exp` of 1024: the translated byte, kibibyte, mebibyte and gigabyte texts,
/// then "{0}T" to "{0}Y", and "{0}B" for any other power.
std::string GetUnitStr(std::int64_t value, std::int32_t exp);

/// True when the value divided by 1024 in single precision exceeds 1.
bool isNext(std::int64_t value);
/// The value divided by 1024 (dropping remainders) while above 1024, at most four times, with its suffix.
std::string LongToMKB(std::int64_t value);
/// None for exactly 0; otherwise the sign, the whole percent (truncated) and "%": 0.125 gives "+12%".
std::optional<std::string> GetPercentStr(float ratio);
/// True for an empty text or one made only of Unicode white space.
bool isNullText(std::string_view text);
/// True when any character lies in U+4E00 to U+9FBB.
bool IsCotainChinese(std::string_view text);

/// The part before the last `separator`; the whole text when it is absent or only at the start.
std::string_view GetPrefix(std::string_view filename, std::string_view separator);
/// The part from the last `separator` on, separator included; the whole text when it is absent or only at the
/// start.
std::string_view GetSuffix(std::string_view filename, std::string_view separator);
/// The 32-bit integer after the first "_" (when that lies past the start), else of the whole name. Throws
/// `Engine::FormatError` when that is not a number.
std::int32_t GetFileID(std::string_view name);
/// The platform's path join: `second` after a separator, or `second` alone when it is rooted. Names from outside
/// must go through `Engine::SafeJoin` instead.
std::string PathCombine(std::string_view first, std::string_view second);

/// The engine's scaled game time since start in milliseconds (seconds times 1000 in single precision, truncated).
std::int64_t CurrentTimeMillis();
/// The engine's real time since start-up in milliseconds, likewise.
std::int64_t CurrentRealTimeMillis();
/// Writes the local time of day and `content` straight to the engine log at error level.
void DebugShowCurrenTime(std::string_view content);

/// Logs the composite-formatted text as an error while `IsShowDebugInfo` is on.
template <typename... Args>
inline void DebugError(std::string_view format, const Args&... args)
{
    if (IsShowDebugInfo) {
        Debug::LogErrorFormat(format, args...);
    }
}

/// Runs the callback when there is one.
void DoAction(const std::function<void()>& callback);

} // namespace GUtility

/// A set of bits of any length, kept as 32-bit words: bit n lives in word n / 32 under mask 1 << (n % 32).
class MultiStatus {
public:
    /// True when the bit is set; a word that does not exist reads as zeros. A negative bit is never set.
    bool IsBit(std::int32_t bit) const;
    /// Appends zero words until the bit's word exists, then sets or clears it. A negative bit is refused with a log.
    void SetBit(std::int32_t bit, bool value);

    const std::vector<std::int32_t>& StatusList() const { return mStatusList; }

    /// Copies the words of `list`; no list changes nothing.
    void SetStatusList(const std::vector<std::int32_t>* list);

private:
    std::vector<std::int32_t> mStatusList;
};
