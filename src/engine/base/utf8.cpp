/*
 * Walks UTF-8 text one character at a time, with DecodeAt as the shared step: the loops add the
 * length it returns to a byte offset, so counting, cutting, trimming and splitting agree on where
 * characters begin. That length is at least 1 even for a bad byte, which is what lets every such
 * loop end. Functions that return views point into the caller's text, which must outlive them.
 */
#include "engine/base/utf8.h"

#include <utf8.h>

#include <iterator>

namespace Engine::Utf8 {
namespace {

constexpr bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Length 1 makes the caller resume at the very next byte, so a broken sequence swallows no good
// character after it: E2 41 gives U+FFFD, then 'A'.
constexpr CodePoint Invalid{ReplacementCharacter, 1, false};

} // namespace

CodePoint DecodeAt(std::string_view text, std::size_t at)
{
    // Where char is signed, bytes from 0x80 up would be negative without this cast and pass the
    // ASCII test below.
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The smallest value that needs this many bytes; C0 80 decodes to 0, under its minimum of
    // 0x80, and is rejected as overlong.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        // A continuation byte with no lead before it, or a byte from F8 to FF.
        return Invalid;
    }
    // A sequence cut off by the end of the text; this also keeps the reads below in range.
    if (at + length > text.size()) {
        return Invalid;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) {
            return Invalid;
        }
        // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values beyond the code space are not characters.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return Invalid;
    }
    return {value, length, true};
}

bool IsValid(std::string_view text)
{
    return utf8::is_valid(text.begin(), text.end());
}

std::string ReplaceInvalid(std::string_view text)
{
    if (IsValid(text)) {
        return std::string(text);
    }
    std::string result;
    // Only a starting size: each replaced byte grows to the three bytes of U+FFFD.
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint character = DecodeAt(text, at);
        if (character.valid) {
            result.append(text.substr(at, character.length));
        } else {
            Append(result, ReplacementCharacter);
        }
        at += character.length;
    }
    return result;
}

std::string FromBytes(std::span<const std::uint8_t> bytes)
{
    constexpr std::size_t markLength = 3;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (bytes.size() > markLength && utf8::starts_with_bom(text.begin(), text.end())) {
        text.remove_prefix(markLength);
    }
    return ReplaceInvalid(text);
}

std::u32string Decode(std::string_view text)
{
    std::u32string result;
    // A character takes at least one byte, so this is enough for any text.
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint character = DecodeAt(text, at);
        result += character.value;
        at += character.length;
    }
    return result;
}

void Append(std::string& text, char32_t codePoint)
{
    // The unchecked append below does not validate, so values that UTF-8 cannot encode must be
    // replaced first.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        codePoint = ReplacementCharacter;
    }
    utf8::unchecked::append(static_cast<std::uint32_t>(codePoint), std::back_inserter(text));
}

std::string Encode(std::u32string_view codePoints)
{
    std::string result;
    result.reserve(codePoints.size());
    for (const char32_t codePoint : codePoints) {
        Append(result, codePoint);
    }
    return result;
}

std::size_t CodePointCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += DecodeAt(text, at).length) {
        ++count;
    }
    return count;
}

std::string_view Substring(std::string_view text, std::size_t start, std::size_t count)
{
    std::size_t at = 0;
    // Stops at the end of the text, so a start past it leaves `at` equal to the size, where substr
    // gives an empty view instead of throwing.
    for (std::size_t skipped = 0; skipped < start && at < text.size(); ++skipped) {
        at += DecodeAt(text, at).length;
    }
    std::size_t end = at;
    for (std::size_t taken = 0; taken < count && end < text.size(); ++taken) {
        end += DecodeAt(text, end).length;
    }
    return text.substr(at, end - at);
}

std::string_view CutToBytes(std::string_view text, std::size_t maxBytes)
{
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + DecodeAt(text, end).length;
        // Tested before `end` moves, so a three-byte character with a limit of 2 is left out
        // whole.
        if (next > maxBytes) {
            break;
        }
        end = next;
    }
    return text.substr(0, end);
}

bool IsWhiteSpace(char32_t c)
{
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view TrimStart(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const CodePoint character = DecodeAt(text, at);
        if (!character.valid || !IsWhiteSpace(character.value)) {
            break;
        }
        at += character.length;
    }
    return text.substr(at);
}

std::string_view TrimEnd(std::string_view text)
{
    // Walks forward, since a character's start cannot be found from its end in text that may be invalid.
    std::size_t keep = 0;
    // `keep` is the end of the last character that must stay: for "a b " it becomes 1, then 3, and
    // the final blank is dropped.
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint character = DecodeAt(text, at);
        at += character.length;
        if (!character.valid || !IsWhiteSpace(character.value)) {
            keep = at;
        }
    }
    return text.substr(0, keep);
}

std::string_view Trim(std::string_view text)
{
    return TrimEnd(TrimStart(text));
}

bool IsBlank(std::string_view text)
{
    return TrimStart(text).empty();
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separators)
{
    const std::u32string separatorSet = Decode(separators);
    std::vector<std::string_view> parts;
    std::size_t partStart = 0;
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint character = DecodeAt(text, at);
        // The valid test keeps a broken byte, which decodes to U+FFFD, from matching a U+FFFD
        // among the separators.
        if (character.valid && separatorSet.find(character.value) != std::u32string::npos) {
            parts.push_back(text.substr(partStart, at - partStart));
            partStart = at + character.length;
        }
        at += character.length;
    }
    // Added even when empty, so the result has at least one part: "a," gives "a" and "", and an
    // empty text gives one empty part.
    parts.push_back(text.substr(partStart));
    return parts;
}

} // namespace Engine::Utf8
