/*
 * Splits a UTF-8 string into characters and a parallel list of styles, taking out the tags that
 * set those styles. ParseRichText walks the decoded text once and asks ReadTag what stands at each
 * '<'. Open colours and sizes go on two stacks, and each kept character takes the top of both.
 */
#include "engine/text/rich_text.h"

#include "engine/base/html_colour.h"
#include "engine/base/utf8.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Engine {
namespace {

/// The longest tag we look for, so that an unclosed '<' in a long text costs a bounded look-ahead.
constexpr std::size_t MaxTagLength = 32;

enum class TagKind { None, OpenColor, CloseColor, OpenSize, CloseSize };

struct Tag {
    TagKind kind = TagKind::None;
    std::size_t length = 0;
    glm::u8vec4 color{0};
    float size = 0.0f;
};

// Only the kind tells the caller whether a tag was found: an unknown body such as "b" returns None
// with a non-zero length. Matching is case-sensitive.
Tag ReadTag(std::u32string_view text, std::size_t at)
{
    const std::size_t limit = std::min(text.size(), at + MaxTagLength);
    std::size_t close = at + 1;
    // A second '<' ends the search, so in "a < <size=20>" the first bracket is plain text and the
    // second still gets its own look.
    while (close < limit && text[close] != U'>' && text[close] != U'<') {
        ++close;
    }
    if (close >= limit || text[close] != U'>') {
        return {};
    }
    std::string body;
    for (std::size_t i = at + 1; i < close; ++i) {
        // The cast below would narrow a wider character into an unrelated char, so such a body is
        // refused first.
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
        // The whole value must be a positive int: "12px" stops early, "-4" fails the range test
        // and an overflow reports an error.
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
    const std::optional<glm::vec4> colour = ParseHtmlColour(text);
    if (!colour) {
        return std::nullopt;
    }
    // Rounds instead of truncating: 0.5 gives 127.5 and then 128, not 127.
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(std::lround(channel * 255.0f)); };
    return glm::u8vec4(byte(colour->x), byte(colour->y), byte(colour->z), byte(colour->w));
}

StyledText ParseRichText(std::string_view utf8, bool richText)
{
    StyledText styled;
    const std::u32string decoded = Utf8::Decode(utf8);
    styled.characters.reserve(decoded.size());
    styled.styles.reserve(decoded.size());
    // Separate stacks keep the kinds independent: in "<color=red><size=20></color>" the close
    // drops the colour although the size was opened later.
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
                // The loop's own ++i adds the last step: "<size=20>" at 0 has length 9, so i
                // becomes 8 and then 9.
                i += tag.length - 1;
                continue;
            }
        }
        // A refused tag also gets here, but only its '<' is stored now; the rest follows on later
        // passes.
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
