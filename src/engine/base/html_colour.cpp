/*
 * Turns colour text into channel values by first packing it into one 32-bit word, red in the top
 * byte and alpha in the lowest. Text that starts with "#" is read digit by digit, other text is
 * looked up in a constant table, and both routes end in `FromRgba`, which splits the word. Blanks
 * around the text are not trimmed, so they make it fail.
 */
#include "engine/base/html_colour.h"

#include <array>
#include <cstdint>

namespace Engine {

namespace {

struct NamedColour {
    std::string_view name;
    std::uint32_t rgba;
};

constexpr std::array<NamedColour, 22> Names{{
    {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},    {"blue", 0x0000FFFF},   {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF},  {"yellow", 0xFFFF00FF}, {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},   {"silver", 0xC0C0C0FF}, {"grey", 0x808080FF},
    {"gray", 0x808080FF},      {"black", 0x000000FF},   {"orange", 0xFFA500FF}, {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF},    {"green", 0x008000FF},   {"olive", 0x808000FF},  {"navy", 0x000080FF},
    {"teal", 0x008080FF},      {"magenta", 0xFF00FFFF},
}};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

glm::vec4 FromRgba(std::uint32_t rgba)
{
    return glm::vec4(static_cast<float>((rgba >> 24) & 0xFF), static_cast<float>((rgba >> 16) & 0xFF),
                     static_cast<float>((rgba >> 8) & 0xFF), static_cast<float>(rgba & 0xFF)) /
           255.0f;
}

// Only `a` is lowered, so `b` must already be lowercase, as the names in the table are. Letters
// outside ASCII must match byte for byte.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char lower = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (lower != b[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<glm::vec4> ParseHtmlColour(std::string_view text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    if (text[0] != '#') {
        for (const auto& named : Names) {
            if (EqualsIgnoringCase(text, named.name)) {
                return FromRgba(named.rgba);
            }
        }
        return std::nullopt;
    }
    const std::string_view digits = text.substr(1);
    const bool shortForm = digits.size() == 3 || digits.size() == 4;
    if (!shortForm && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    std::uint32_t rgba = 0;
    for (char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        const auto value = static_cast<std::uint32_t>(digit);
        // A short digit fills both halves of its byte: "8" becomes 0x88. So "#F80" grows through
        // 0xFF and 0xFF88 to 0xFF8800.
        rgba = shortForm ? (rgba << 8) | (value << 4) | value : (rgba << 4) | value;
    }
    // Without alpha digits the colour sits one byte too low; the shift makes room for an opaque
    // alpha, so 0xFF8800 becomes 0xFF8800FF.
    if (digits.size() == 3 || digits.size() == 6) {
        rgba = (rgba << 8) | 0xFF;
    }
    return FromRgba(rgba);
}

} // namespace Engine
