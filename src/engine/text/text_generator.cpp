/*
 * Turns a UTF-8 string into positioned glyph quads, lines and character positions inside a
 * rectangle. Populate strips the tags, has Measure shape the characters, cuts them into lines by
 * width and height, and only then places quads from the top line down, because vertical alignment
 * needs the total height first. Shaping and rasterising work in pixels while layout works in
 * canvas units, so font values are divided by the scale factor on the way in. The arrays built
 * along the way share one index, the character's position in the text without tags.
 */
#include "engine/text/text_generator.h"

#include "engine/base/utf8.h"
#include "engine/text/font.h"

#include <linebreak.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>

namespace Engine {
namespace {

// Marks a character with no glyph of its own, such as a newline or a later character of a
// ligature.
constexpr std::uint32_t NoGlyph = std::numeric_limits<std::uint32_t>::max();
/// Long runs are shaped in pieces of this many characters, which bounds the shaper's buffers.
constexpr std::size_t ShapeChunk = 4096;

// The tables must exist before the first set_linebreaks_utf32 call; call_once also makes other
// threads wait until they do.
void EnsureLineBreakTables()
{
    static std::once_flag once;
    std::call_once(once, [] { init_linebreak(); });
}

/// Per character: its advance in units, its glyph and offset, and the pixel size it was shaped at.
struct Measured {
    std::vector<float> advance;
    std::vector<std::uint32_t> glyph;
    std::vector<glm::vec2> offset;
    std::vector<int> pixelSize;
};

// Size 14 at scale 1.5 gives 21 pixels. The floor of 1 keeps tiny sizes from rounding to zero.
int PixelSizeOf(const CharacterStyle& style, const TextSettings& settings)
{
    const float points = style.size.value_or(settings.fontSize);
    return std::max(1, static_cast<int>(std::lround(points * settings.scaleFactor)));
}

// Shapes runs of characters that share a pixel size and hold no newline, then folds the glyphs
// back onto characters through their clusters. A character that no glyph points to keeps a zero
// advance and NoGlyph.
Measured Measure(const StyledText& styled, const TextSettings& settings, Font& font)
{
    const std::u32string& chars = styled.characters;
    const std::size_t count = chars.size();
    Measured measured{std::vector<float>(count, 0.0f), std::vector<std::uint32_t>(count, NoGlyph),
                      std::vector<glm::vec2>(count, glm::vec2(0.0f)), std::vector<int>(count, 0)};
    for (std::size_t i = 0; i < count; ++i) {
        measured.pixelSize[i] = PixelSizeOf(styled.styles[i], settings);
    }
    std::vector<ShapedGlyph> shaped;
    std::size_t start = 0;
    while (start < count) {
        std::size_t end = start;
        while (end < count && end - start < ShapeChunk && chars[end] != U'\n' &&
               measured.pixelSize[end] == measured.pixelSize[start]) {
            ++end;
        }
        // The run is empty only when it starts at a newline; stepping over that one character
        // keeps the outer loop moving.
        if (end == start) {
            ++end;
        }
        const int pixelSize = measured.pixelSize[start];
        if (chars[start] != U'\n') {
            font.Shape(chars, start, end - start, pixelSize, shaped);
            for (const ShapedGlyph& glyph : shaped) {
                const std::size_t at = std::min<std::size_t>(glyph.cluster, count - 1);
                // Several glyphs can share a cluster. Their advances add up, so the pen still
                // moves the full distance, but only the first glyph is kept for drawing.
                measured.advance[at] += glyph.advance / settings.scaleFactor;
                if (measured.glyph[at] == NoGlyph) {
                    measured.glyph[at] = glyph.glyph;
                    measured.offset[at] = glyph.offset / settings.scaleFactor;
                }
            }
        }
        start = end;
    }
    return measured;
}

struct LaidLine {
    std::size_t start = 0;
    std::size_t end = 0;
    float width = 0.0f;
    float height = 0.0f;
    float ascender = 0.0f;
};

} // namespace

bool TextGenerator::Populate(std::string_view text, const TextSettings& settings)
{
    // Results are cleared before the checks, so a failed call leaves an empty layout and not the
    // previous one.
    mQuads.clear();
    mLines.clear();
    mCharacters.clear();
    mVisibleCount = 0;
    mContentSize = glm::vec2(0.0f);
    if (!settings.font || settings.scaleFactor <= 0.0f) {
        return false;
    }
    Font& font = *settings.font;
    EnsureLineBreakTables();
    const StyledText styled = ParseRichText(text, settings.richText);
    const std::u32string& chars = styled.characters;
    const std::size_t count = chars.size();
    const Measured measured = Measure(styled, settings, font);
    std::vector<char> breaks(count, LINEBREAK_NOBREAK);
    if (count > 0) {
        static_assert(sizeof(char32_t) == sizeof(utf32_t));
        set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(chars.data()), count, "", breaks.data());
    }

    std::map<int, FontMetrics> metrics;
    // Asks the font once per pixel size in each call. The returned references stay valid as sizes
    // are added, because std::map does not move its elements.
    const auto metricsOf = [&](int pixelSize) -> const FontMetrics& {
        auto it = metrics.find(pixelSize);
        if (it == metrics.end()) {
            it = metrics.emplace(pixelSize, font.Metrics(pixelSize)).first;
        }
        return it->second;
    };
    const int basePixels = PixelSizeOf({}, settings);
    const float maxWidth = settings.wrap ? settings.rect.width : std::numeric_limits<float>::infinity();
    const float maxHeight = settings.truncate ? settings.rect.height : std::numeric_limits<float>::infinity();

    std::vector<LaidLine> lines;
    float totalHeight = 0.0f;
    // Measures the characters from start up to end and appends them as a line, or returns false
    // and appends nothing when the height limit is passed. Trailing white space is left out of the
    // width, so it does not shift centred or right-aligned text, but it still counts for height
    // and ascender. The 0.001 absorbs float rounding when lines fill the rectangle exactly.
    const auto closeLine = [&](std::size_t start, std::size_t end) {
        LaidLine line{start, end, 0.0f, 0.0f, 0.0f};
        std::size_t inked = end;
        while (inked > start && (chars[inked - 1] == U'\n' || Utf8::IsWhiteSpace(chars[inked - 1]))) {
            --inked;
        }
        float rawHeight = 0.0f;
        for (std::size_t i = start; i < end; ++i) {
            if (i < inked) {
                line.width += measured.advance[i];
            }
            const FontMetrics& m = metricsOf(measured.pixelSize[i]);
            rawHeight = std::max(rawHeight, m.lineHeight / settings.scaleFactor);
            line.ascender = std::max(line.ascender, m.ascender / settings.scaleFactor);
        }
        if (start == end || rawHeight == 0.0f) {
            const FontMetrics& m = metricsOf(basePixels);
            rawHeight = m.lineHeight / settings.scaleFactor;
            line.ascender = m.ascender / settings.scaleFactor;
        }
        line.height = rawHeight * settings.lineSpacing;
        if (totalHeight + line.height > maxHeight + 0.001f) {
            return false;
        }
        totalHeight += line.height;
        lines.push_back(line);
        return true;
    };

    std::size_t lineStart = 0;
    std::size_t lastBreak = std::numeric_limits<std::size_t>::max();
    float width = 0.0f;
    bool fits = true;
    std::size_t i = 0;
    while (i < count && fits) {
        const char32_t c = chars[i];
        if (c == U'\n') {
            fits = closeLine(lineStart, i + 1);
            lineStart = i + 1;
            lastBreak = std::numeric_limits<std::size_t>::max();
            width = 0.0f;
            ++i;
            continue;
        }
        // Spaces may hang past the edge; anything else that does not fit starts a new line.
        if (width + measured.advance[i] > maxWidth && i > lineStart && !Utf8::IsWhiteSpace(c)) {
            // With a width of 50 and 10 per character, "ab cdefg" overflows at 'e' (index 5). The
            // last break is the space at 2, so the line ends at 3 and i goes back there to measure
            // "cdefg" afresh. Without a break the line is cut at i itself; the i > lineStart test
            // above guarantees such a line at least one character.
            const bool hasBreak = lastBreak != std::numeric_limits<std::size_t>::max() && lastBreak >= lineStart;
            const std::size_t end = hasBreak ? lastBreak + 1 : i;
            fits = closeLine(lineStart, end);
            lineStart = end;
            i = end;
            lastBreak = std::numeric_limits<std::size_t>::max();
            width = 0.0f;
            continue;
        }
        width += measured.advance[i];
        if (breaks[i] == LINEBREAK_ALLOWBREAK) {
            lastBreak = i;
        }
        ++i;
    }
    // Empty text still gets one line, as tall as the base font size, and "a\n" gets an empty
    // second line. Testing count first keeps back() off an empty string.
    if (fits && (lineStart < count || count == 0 || chars.back() == U'\n')) {
        closeLine(lineStart, count);
    }

    const Engine::Rect& rect = settings.rect;
    const float top = rect.y + rect.height;
    float y = top;
    // Y points up, so lines descend from y. With a height of 100 and 40 of text, Middle starts 30
    // below the top; text taller than the rectangle sticks out equally at both ends.
    if (settings.vertical == TextVerticalAlign::Middle) {
        y = top - (rect.height - totalHeight) * 0.5f;
    } else if (settings.vertical == TextVerticalAlign::Bottom) {
        y = rect.y + totalHeight;
    }
    const std::size_t shown = lines.empty() ? 0 : lines.back().end;
    mQuads.reserve(shown);
    mCharacters.reserve(shown);
    mLines.reserve(lines.size());
    for (const LaidLine& line : lines) {
        float x = rect.x;
        if (settings.horizontal == TextHorizontalAlign::Center) {
            x = rect.x + (rect.width - line.width) * 0.5f;
        } else if (settings.horizontal == TextHorizontalAlign::Right) {
            x = rect.x + rect.width - line.width;
        }
        const float rawHeight = line.height / std::max(settings.lineSpacing, 1e-6f);
        // Line spacing is split evenly above and below the text: a raw height of 20, ascender 15
        // and spacing 1.5 give a height of 30 and a baseline 15 + 5 = 20 below y.
        const float baseline = y - line.ascender - (line.height - rawHeight) * 0.5f;
        mLines.push_back({static_cast<int>(line.start), line.height, y, line.width});
        for (std::size_t c = line.start; c < line.end; ++c) {
            // Each character gets a quad, even an empty one, so that quads and character positions
            // keep matching indices.
            GlyphQuad quad;
            quad.color = styled.styles[c].color.value_or(settings.color);
            quad.min = quad.max = {x, baseline};
            if (measured.glyph[c] != NoGlyph && chars[c] != U'\n') {
                const AtlasGlyph& glyph = font.Glyph(measured.glyph[c], measured.pixelSize[c]);
                if (glyph.drawn) {
                    const glm::vec2 low{x + measured.offset[c].x + glyph.bearing.x / settings.scaleFactor,
                                        baseline + measured.offset[c].y +
                                            (glyph.bearing.y - glyph.size.y) / settings.scaleFactor};
                    quad.min = low;
                    quad.max = low + glyph.size / settings.scaleFactor;
                    quad.uvMin = glyph.uvMin;
                    quad.uvMax = glyph.uvMax;
                }
            }
            mQuads.push_back(quad);
            mCharacters.push_back({{x, baseline}, measured.advance[c]});
            if (chars[c] != U'\n') {
                ++mVisibleCount;
            }
            x += measured.advance[c];
        }
        mContentSize.x = std::max(mContentSize.x, line.width);
        y -= line.height;
    }
    mContentSize.y = totalHeight;
    return true;
}

// Lays the text out in a temporary generator, so only newlines end a line and the widest one is
// the answer. Without a font the result is 0.
float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& settings)
{
    TextSettings unwrapped = settings;
    unwrapped.wrap = false;
    unwrapped.truncate = false;
    TextGenerator generator;
    generator.Populate(text, unwrapped);
    return generator.ContentSize().x;
}

// Truncation is turned off because dropped lines would not count towards the height. Wrapping
// follows the caller's setting.
float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& settings)
{
    TextSettings wrapped = settings;
    wrapped.truncate = false;
    TextGenerator generator;
    generator.Populate(text, wrapped);
    return generator.ContentSize().y;
}

} // namespace Engine
