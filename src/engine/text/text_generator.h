#pragma once

#include "engine/base/geometry.h"
#include "engine/text/rich_text.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class Font;

enum class TextHorizontalAlign : std::uint8_t { Left, Center, Right };
enum class TextVerticalAlign : std::uint8_t { Top, Middle, Bottom };

/// How a text is laid out in its rectangle.
struct TextSettings {
    std::shared_ptr<Font> font;
    /// Points; one point is one canvas unit.
    float fontSize = 14.0f;
    float lineSpacing = 1.0f;
    bool richText = true;
    /// Wrap at the rectangle's width, or let lines run past it.
    bool wrap = true;
    /// Drop the lines that do not fit in the rectangle's height, or let them run past it.
    bool truncate = false;
    TextHorizontalAlign horizontal = TextHorizontalAlign::Left;
    TextVerticalAlign vertical = TextVerticalAlign::Top;
    glm::u8vec4 color{255, 255, 255, 255};
    /// Canvas units to pixels: glyphs are rasterised at the size they show at, and placed back in units.
    float scaleFactor = 1.0f;
    /// The rectangle to lay out in, in canvas units.
    Engine::Rect rect;
};

/// One character's quad: lower-left and upper-right corners, their texture coordinates and the colour. Characters
/// with no ink (spaces, breaks) have an empty quad at the pen.
struct GlyphQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    glm::u8vec4 color{255};
};

struct TextLine {
    /// The index of the line's first character in the laid-out characters.
    int startCharIdx = 0;
    float height = 0.0f;
    /// The line's top edge.
    float topY = 0.0f;
    float width = 0.0f;
};

/// Where a character sits: its pen position on the baseline and its advance.
struct TextCharacter {
    glm::vec2 cursorPos{0.0f};
    float advance = 0.0f;
};

/// Lays out a UTF-8 text: rich-text tags, shaping, line breaking by the Unicode rules (Latin breaks between words,
/// CJK between characters), alignment. Its output has one quad per character of the visible lines, tags removed,
/// the lines with their first characters, and each character's position.
class TextGenerator {
public:
    /// Lays out the text; false when there is no font.
    bool Populate(std::string_view text, const TextSettings& settings);

    const std::vector<GlyphQuad>& Quads() const { return mQuads; }

    const std::vector<TextLine>& Lines() const { return mLines; }

    const std::vector<TextCharacter>& Characters() const { return mCharacters; }

    /// The characters of the lines that show (breaks excluded).
    int VisibleCount() const { return mVisibleCount; }

    /// Four vertices a quad.
    int VertexCount() const { return static_cast<int>(mQuads.size()) * 4; }

    /// The widest line and the height of all lines, as laid out.
    glm::vec2 ContentSize() const { return mContentSize; }

    /// The width the text needs unwrapped, and the height it needs wrapped at `settings.rect.width`.
    static float PreferredWidth(std::string_view text, const TextSettings& settings);
    static float PreferredHeight(std::string_view text, const TextSettings& settings);

private:
    std::vector<GlyphQuad> mQuads;
    std::vector<TextLine> mLines;
    std::vector<TextCharacter> mCharacters;
    int mVisibleCount = 0;
    glm::vec2 mContentSize{0.0f};
};

} // namespace Engine
