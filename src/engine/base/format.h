#pragma once

#include "engine/base/enum_names.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

/// A text that does not follow the format it must: a composite format that cannot be read or that names an argument
/// it was not given, or a number text that a caller must be told about.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One argument of a composite format. Converts implicitly from the values that table texts and logs pass: integers
/// of each width, float, double, bool, text, one character and enumerations (printed by their registered name).
/// A default-constructed argument is "nothing" and prints as the empty text.
class FormatArg {
public:
    enum class Kind : std::uint8_t { Nothing, Bool, Signed, Unsigned, Float, Double, Text, Enum };

    FormatArg() = default;

    FormatArg(bool value) : mKind(Kind::Bool), mSigned(value ? 1 : 0) {}

    FormatArg(char value) : mKind(Kind::Text), mText(1, value) {}

    template <typename T>
        requires std::signed_integral<T> && (!std::same_as<T, char>)
    FormatArg(T value) : mKind(Kind::Signed), mBits(sizeof(T) * 8), mSigned(value)
    {}

    template <typename T>
        requires std::unsigned_integral<T> && (!std::same_as<T, bool>) && (!std::same_as<T, char>)
    FormatArg(T value) : mKind(Kind::Unsigned), mBits(sizeof(T) * 8), mUnsigned(value)
    {}

    FormatArg(float value) : mKind(Kind::Float), mDouble(value) {}

    FormatArg(double value) : mKind(Kind::Double), mDouble(value) {}

    FormatArg(std::string_view value) : mKind(Kind::Text), mText(value) {}

    FormatArg(const std::string& value) : mKind(Kind::Text), mText(value) {}

    FormatArg(const char* value) : mKind(Kind::Text), mText(value != nullptr ? value : "") {}

    /// Other pointers would turn into bools.
    template <typename T>
    FormatArg(const T*) = delete;

    template <typename E>
        requires std::is_enum_v<E>
    FormatArg(E value)
        : mKind(Kind::Enum),
          mBits(sizeof(E) * 8),
          mSigned(static_cast<std::int64_t>(value)),
          mEnumName(&EnumNames::FindNumber<E>)
    {}

    Kind GetKind() const { return mKind; }

    /// The argument's text under a format string (the part after ":" of a placeholder; empty for none).
    std::string ToText(std::string_view format) const;

private:
    Kind mKind = Kind::Nothing;
    std::uint8_t mBits = 0;
    std::int64_t mSigned = 0;
    std::uint64_t mUnsigned = 0;
    double mDouble = 0.0;
    std::string mText;
    std::optional<std::string_view> (*mEnumName)(std::int64_t) = nullptr;
};

/// Composite formatting as table texts use it: "{index[,alignment][:format]}" placeholders, "{{" and "}}" for braces.
/// Numbers take standard formats (D, X, F, N, E, G, P, R, with an optional precision) and custom ones ("00", "0.00",
/// "#,##0", "0%", "0.0E+00", sections split by ";"), rounding halves away from zero; floats print in their shortest
/// form by default; bools print "True" and "False"; enumerations their name. Throws `FormatError` on a malformed format
/// or a missing argument.
std::string FormatComposite(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args)
{
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatComposite(format, list);
}

} // namespace Engine
