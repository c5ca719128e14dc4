#pragma once

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// What the tags around a character set: its colour (RGBA bytes) and its size in points.
struct CharacterStyle {
    std::optional<glm::u8vec4> color;
    std::optional<float> size;
};

/// A text split into its characters and their styles.
struct StyledText {
    std::u32string characters;
    std::vector<CharacterStyle> styles;
};

/// Decodes UTF-8 (invalid bytes become U+FFFD) and, with `richText`, takes out the tags `<color=#RRGGBB>`,
/// `<color=#RRGGBBAA>`, `<color=name>`, `</color>`, `<size=N>` and `</size>`, which nest. A tag left open runs to
/// the end; a closing tag with nothing open, or anything else in angle brackets, is shown as it is.
StyledText ParseRichText(std::string_view utf8, bool richText);

/// A colour from "#RGB", "#RRGGBB", "#RRGGBBAA" or a few names ("red", "white", ...); empty when it is none.
std::optional<glm::u8vec4> ParseHtmlColor(std::string_view text);

} // namespace Engine
