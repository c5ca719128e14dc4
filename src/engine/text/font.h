#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class UiTexture;

/// A glyph as placed in the atlas: its bitmap's size and offset from the pen (pixels, y up), where it sits in the
/// atlas texture, and whether it has a bitmap at all (a space has none).
struct AtlasGlyph {
    glm::vec2 size{0.0f};
    glm::vec2 bearing{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    bool drawn = false;
};

/// One glyph of shaped text: which glyph, the character it belongs to (an index into the shaped text), how far
/// it moves the pen and how far it is shifted, all in pixels.
struct ShapedGlyph {
    std::uint32_t glyph = 0;
    std::uint32_t cluster = 0;
    float advance = 0.0f;
    glm::vec2 offset{0.0f};
};

/// Vertical metrics at one pixel size, in pixels.
struct FontMetrics {
    float ascender = 0.0f;
    float descender = 0.0f;
    float lineHeight = 0.0f;
};

/// A font file loaded with FreeType, shaped with HarfBuzz and rasterised on demand, at the pixel size it is drawn at,
/// into one alpha atlas that all its sizes share. Faces are kept per pixel size.
class Font {
public:
    /// The font at `path` (a collection's first face unless `faceIndex` says otherwise), or null with an error log.
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
    /// The font in `bytes` (a font file as stored), or null with an error log naming `source`.
    static std::shared_ptr<Font> FromMemory(std::string_view bytes, const std::string& source, int faceIndex = 0);
    /// The game's font, loaded once from the default path.
    static std::shared_ptr<Font> Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return mName; }

    FontMetrics Metrics(int pixelSize);
    /// Shapes `length` characters of `text` from `start` (the rest is context) at a pixel size. Clusters index
    /// `text`.
    void Shape(std::u32string_view text, std::size_t start, std::size_t length, int pixelSize,
               std::vector<ShapedGlyph>& out);
    /// Whether the font has a glyph for the character.
    bool HasCharacter(char32_t character);
    /// The glyph rasterised at the pixel size, added to the atlas when first asked for.
    const AtlasGlyph& Glyph(std::uint32_t glyph, int pixelSize);

    /// The atlas of every glyph rasterised so far (alpha only).
    const std::shared_ptr<UiTexture>& Atlas() const { return mAtlas; }

    /// Goes up each time the atlas is emptied or grown: texts built before must rebuild their meshes.
    std::uint64_t AtlasGeneration() const { return mAtlasGeneration; }

private:
    struct Face;

    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };

    Font() = default;
    Face& FaceFor(int pixelSize);
    bool Place(int width, int height, glm::ivec2& at);
    void Grow();

    std::string mName;
    std::vector<std::uint8_t> mBytes;
    int mFaceIndex = 0;
    std::map<int, std::unique_ptr<Face>> mFaces;
    std::map<std::uint64_t, AtlasGlyph> mGlyphs;
    std::shared_ptr<UiTexture> mAtlas;
    std::vector<Shelf> mShelves;
    std::uint64_t mAtlasGeneration = 0;
    bool mAtlasFullReported = false;
};

} // namespace Engine
