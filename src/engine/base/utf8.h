#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// UTF-8 text helpers. Every text in the program is UTF-8; these count, cut and trim by code points so that no
/// character is ever split. A byte that does not start a valid sequence counts as one character (U+FFFD when decoded).
namespace Engine::Utf8 {

inline constexpr char32_t ReplacementCharacter = U'\uFFFD';

/// One decoded character: its code point and how many bytes it took. An invalid byte gives U+FFFD and length 1.
struct CodePoint {
    char32_t value;
    std::size_t length;
    bool valid;
};

/// Decodes the character that starts at byte `at` (which must be inside the text).
CodePoint DecodeAt(std::string_view text, std::size_t at);

bool IsValid(std::string_view text);

/// The text with every invalid sequence replaced by U+FFFD.
std::string ReplaceInvalid(std::string_view text);

/// Text from raw file or message bytes: a leading byte-order mark is left out when the array is longer than the mark
/// itself (three bytes that are exactly the mark decode to U+FEFF); invalid sequences become U+FFFD.
std::string FromBytes(std::span<const std::uint8_t> bytes);

std::u32string Decode(std::string_view text);
void Append(std::string& text, char32_t codePoint);
std::string Encode(std::u32string_view codePoints);

std::size_t CodePointCount(std::string_view text);

/// `count` characters from character `start` on (fewer at the end of the text; empty when `start` is past it).
std::string_view Substring(std::string_view text, std::size_t start, std::size_t count = std::u32string_view::npos);

/// The longest start of the text that has at most `maxBytes` bytes and ends on a character boundary.
std::string_view CutToBytes(std::string_view text, std::size_t maxBytes);

/// The Unicode White_Space characters: ASCII blanks, U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F,
/// U+205F and the ideographic space U+3000.
bool IsWhiteSpace(char32_t codePoint);

std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
std::string_view Trim(std::string_view text);

/// True when the text is empty or made only of white space.
bool IsBlank(std::string_view text);

/// The parts between any of the separator characters, empty parts included ("a,,b" gives "a", "", "b"). The
/// separators may be any characters, also ones of several bytes.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators);

} // namespace Engine::Utf8
