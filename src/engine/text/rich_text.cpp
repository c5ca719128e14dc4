#include "engine/text/rich_text.h"

#include "engine/base/utf8.h"

#include <array>
#include <charconv>

namespace Engine {
namespace {

struct NamedColor {
    std::string_view name;
    glm::u8vec4 color;
};

constexpr std::array<NamedColor, 12> Names{{
    {"black", {0, 0, 0, 255}},
    {"blue", {0, 0, 255, 255}},
    {"cyan", {0, 255, 255, 255}},
    {"green", {0, 128, 0, 255}},
    {"grey", {128, 128, 128, 255}},
    {"lime", {0, 255, 0, 255}},
    {"magenta", {255, 0, 255, 255}},
    {"orange", {255, 165, 0, 255}},
    {"purple", {128, 0, 128, 255}},
    {"red", {255, 0, 0, 255}},
    {"white", {255, 255, 255, 255}},
    {"yellow", {255, 255, 0, 255}},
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

/// The longest tag we look for, so that an unclosed '<' in a long text costs a bounded look-ahead.
constexpr std::size_t MaxTagLength = 32;

enum class TagKind { None, OpenColor, CloseColor, OpenSize, CloseSize };

struct Tag {
    TagKind kind = TagKind::None;
    std::size_t length = 0;
    glm::u8vec4 color{0};
    float size = 0.0f;
};

Tag ReadTag(std::u32string_view text, std::size_t at)
{
    const std::size_t limit = std::min(text.size(), at + MaxTagLength);
    std::size_t close = at + 1;
    while (close < limit && text[close] != U'>' && text[close] != U'<') {
        ++close;
    }
    if (close >= limit || text[close] != U'>') {
        return {};
    }
    std::string body;
    for (std::size_t i = at + 1; i < close; ++i) {
        if (text[i] > 0x7F) {
            return {};
        }
        body.push_back(static_cast<char>(text[i]));
    }
    Tag tag;
    tag.length = close - at + 1;
    if (body == "/color") {
        tag.kind = TagKind::CloseColor;
    } else if (body == "/size") {
        tag.kind = TagKind::CloseSize;
    } else if (body.starts_with("color=")) {
        const std::optional<glm::u8vec4> color = ParseHtmlColor(std::string_view(body).substr(6));
        if (!color) {
            return {};
        }
        tag.kind = TagKind::OpenColor;
        tag.color = *color;
    } else if (body.starts_with("size=")) {
        const std::string_view number = std::string_view(body).substr(5);
        int size = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), size);
        if (error != std::errc() || end != number.data() + number.size() || size <= 0) {
            return {};
        }
        tag.kind = TagKind::OpenSize;
        tag.size = static_cast<float>(size);
    }
    return tag;
}

} // namespace

std::optional<glm::u8vec4> ParseHtmlColor(std::string_view text)
{
    if (text.starts_with('#')) {
        const std::string_view digits = text.substr(1);
        std::array<int, 8> values{};
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i >= values.size() || (values[i] = HexDigit(digits[i])) < 0) {
                return std::nullopt;
            }
        }
        const auto pair = [&](std::size_t i) { return static_cast<std::uint8_t>(values[i] * 16 + values[i + 1]); };
        const auto single = [&](std::size_t i) { return static_cast<std::uint8_t>(values[i] * 17); };
        switch (digits.size()) {
        case 3:
            return glm::u8vec4(single(0), single(1), single(2), 255);
        case 4:
            return glm::u8vec4(single(0), single(1), single(2), single(3));
        case 6:
            return glm::u8vec4(pair(0), pair(2), pair(4), 255);
        case 8:
            return glm::u8vec4(pair(0), pair(2), pair(4), pair(6));
        default:
            return std::nullopt;
        }
    }
    for (const NamedColor& named : Names) {
        if (named.name == text) {
            return named.color;
        }
    }
    return std::nullopt;
}

StyledText ParseRichText(std::string_view utf8, bool richText)
{
    StyledText styled;
    const std::u32string decoded = Utf8::Decode(utf8);
    styled.characters.reserve(decoded.size());
    styled.styles.reserve(decoded.size());
    std::vector<glm::u8vec4> colors;
    std::vector<float> sizes;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        if (richText && decoded[i] == U'<') {
            const Tag tag = ReadTag(decoded, i);
            bool taken = true;
            switch (tag.kind) {
            case TagKind::OpenColor:
                colors.push_back(tag.color);
                break;
            case TagKind::OpenSize:
                sizes.push_back(tag.size);
                break;
            case TagKind::CloseColor:
                taken = !colors.empty();
                if (taken) {
                    colors.pop_back();
                }
                break;
            case TagKind::CloseSize:
                taken = !sizes.empty();
                if (taken) {
                    sizes.pop_back();
                }
                break;
            case TagKind::None:
                taken = false;
                break;
            }
            if (taken) {
                i += tag.length - 1;
                continue;
            }
        }
        CharacterStyle style;
        if (!colors.empty()) {
            style.color = colors.back();
        }
        if (!sizes.empty()) {
            style.size = sizes.back();
        }
        styled.characters.push_back(decoded[i]);
        styled.styles.push_back(style);
    }
    return styled;
}

} // namespace Engine
