/*
 * Turns text into positioned glyphs and glyphs into pixels. Each pixel size has its own FreeType
 * face and HarfBuzz font, made by FaceFor on first use over one copy of the font's bytes. Shape
 * gives glyph indexes and advances; Glyph renders an index at a size, has Place find room in the
 * atlas, and keeps the result. When the atlas doubles its height, texture coordinates taken
 * earlier no longer fit, which the raised atlas generation shows.
 */
#include "engine/text/font.h"

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/canvas/ui_texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr int AtlasWidth = 1024;
constexpr int StartHeight = 512;
constexpr int MaxHeight = 4096;
constexpr int GlyphPadding = 1;
/// Pixel sizes are kept in a sane range so that a huge `<size>` cannot ask for a gigantic bitmap.
constexpr int MaxPixelSize = 256;

FT_Library Library()
{
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            Log::Error("FreeType could not start");
        }
        return made;
    }();
    return library;
}

std::string& DefaultPath()
{
    static std::string path = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    return path;
}

int ClampSize(int pixelSize)
{
    return std::clamp(pixelSize, 1, MaxPixelSize);
}

} // namespace

struct Font::Face {
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = nullptr;

    // The HarfBuzz font holds a reference of its own to the FreeType face, so both references must
    // be given up for the face to go.
    ~Face()
    {
        if (buffer != nullptr) {
            hb_buffer_destroy(buffer);
        }
        if (shaper != nullptr) {
            hb_font_destroy(shaper);
        }
        if (face != nullptr) {
            FT_Done_Face(face);
        }
    }
};

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex)
{
    std::optional<std::string> bytes = Files::Read(path);
    if (!bytes || bytes->empty()) {
        Log::Error("No font at {}", path);
        return nullptr;
    }
    return FromMemory(*bytes, path, faceIndex);
}

std::shared_ptr<Font> Font::FromMemory(std::string_view bytes, const std::string& source, int faceIndex)
{
    std::shared_ptr<Font> font(new Font());
    // FT_New_Memory_Face does not copy, so the font keeps its own bytes, which must neither move
    // nor change while a face is open.
    font->mBytes.assign(bytes.begin(), bytes.end());
    font->mFaceIndex = faceIndex;
    FT_Face probe = nullptr;
    if (font->mBytes.empty() || Library() == nullptr ||
        FT_New_Memory_Face(Library(), font->mBytes.data(), static_cast<FT_Long>(font->mBytes.size()), faceIndex,
                           &probe) != 0) {
        Log::Error("Not a font: {}", source);
        return nullptr;
    }
    font->mName = probe->family_name != nullptr ? probe->family_name : source;
    FT_Done_Face(probe);
    font->mAtlas =
        std::make_shared<UiTexture>(font->mName + " atlas", AtlasWidth, StartHeight, UiTexture::Format::Alpha8);
    font->mShelves.clear();
    return font;
}

std::shared_ptr<Font> Font::Default()
{
    static std::shared_ptr<Font> font;
    static std::optional<std::string> triedPath;
    // A missing font is reported once, not at every text that asks.
    if (triedPath != DefaultPath()) {
        // Noted before loading, so a failed path is not tried again until the default path
        // changes; meanwhile the result is null.
        triedPath = DefaultPath();
        font = Load(*triedPath);
    }
    return font;
}

Font::~Font() = default;

Font::Face& Font::FaceFor(int pixelSize)
{
    const int size = ClampSize(pixelSize);
    auto& slot = mFaces[size];
    if (!slot) {
        slot = std::make_unique<Face>();
        FT_New_Memory_Face(Library(), mBytes.data(), static_cast<FT_Long>(mBytes.size()), mFaceIndex, &slot->face);
        FT_Set_Pixel_Sizes(slot->face, 0, static_cast<FT_UInt>(size));
        // Created after the size is set, because HarfBuzz takes its scale from the face at this
        // moment.
        slot->shaper = hb_ft_font_create_referenced(slot->face);
        slot->buffer = hb_buffer_create();
    }
    return *slot;
}

FontMetrics Font::Metrics(int pixelSize)
{
    const FT_Face face = FaceFor(pixelSize).face;
    const FT_Size_Metrics& metrics = face->size->metrics;
    // FreeType gives these in 1/64 pixel: an ascender of 896 is 14 pixels.
    return {static_cast<float>(metrics.ascender) / 64.0f, static_cast<float>(metrics.descender) / 64.0f,
            static_cast<float>(metrics.height) / 64.0f};
}

void Font::Shape(std::u32string_view text, std::size_t start, std::size_t length, int pixelSize,
                 std::vector<ShapedGlyph>& out)
{
    out.clear();
    if (length == 0) {
        return;
    }
    Face& face = FaceFor(pixelSize);
    hb_buffer_t* buffer = face.buffer;
    hb_buffer_reset(buffer);
    // The whole text goes in with a range, so HarfBuzz sees the characters around it. Clusters are
    // indexes into the whole text: with start 5, the first character's cluster is 5.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(start), static_cast<int>(length));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face.shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    out.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        out.push_back(
            {infos[i].codepoint,
             infos[i].cluster,
             static_cast<float>(positions[i].x_advance) / 64.0f,
             {static_cast<float>(positions[i].x_offset) / 64.0f, static_cast<float>(positions[i].y_offset) / 64.0f}});
    }
}

bool Font::HasCharacter(char32_t character)
{
    // Index 0 is the missing glyph. The character map does not depend on the size, so 16 serves as
    // well as another.
    return FT_Get_Char_Index(FaceFor(16).face, character) != 0;
}

// Fills shelves, rows of fixed height, from left to right. An 11 by 21 box opens a shelf at y 0; a
// 9 by 15 box then goes to (11, 0) and moves x to 20; a box 30 high opens the next shelf at y 21.
bool Font::Place(int width, int height, glm::ivec2& at)
{
    for (Shelf& shelf : mShelves) {
        if (height <= shelf.height && shelf.x + width <= mAtlas->Width()) {
            at = {shelf.x, shelf.y};
            shelf.x += width;
            return true;
        }
    }
    const int top = mShelves.empty() ? 0 : mShelves.back().y + mShelves.back().height;
    if (width > mAtlas->Width()) {
        return false;
    }
    while (top + height > mAtlas->Height()) {
        if (mAtlas->Height() >= MaxHeight) {
            return false;
        }
        Grow();
    }
    mShelves.push_back({top, height, width});
    at = {0, top};
    return true;
}

void Font::Grow()
{
    // Rows keep their pixels; uvs in v change, so every glyph's v is rescaled and meshes rebuild.
    const int oldHeight = mAtlas->Height();
    auto grown = std::make_shared<UiTexture>(mAtlas->Name(), mAtlas->Width(), oldHeight * 2, UiTexture::Format::Alpha8);
    std::copy(mAtlas->Pixels().begin(), mAtlas->Pixels().end(), grown->MutablePixels().begin());
    // A glyph edge at v 0.5 of 512 rows lies at row 256, which is v 0.25 of 1024.
    const float shrink = static_cast<float>(oldHeight) / static_cast<float>(oldHeight * 2);
    for (auto& [key, glyph] : mGlyphs) {
        glyph.uvMin.y *= shrink;
        glyph.uvMax.y *= shrink;
    }
    mAtlas = std::move(grown);
    ++mAtlasGeneration;
}

const AtlasGlyph& Font::Glyph(std::uint32_t glyph, int pixelSize)
{
    const int size = ClampSize(pixelSize);
    // The clamped size is the upper half of the key and the glyph index the lower, so sizes 256
    // and 300 share an entry.
    const std::uint64_t key = (static_cast<std::uint64_t>(size) << 32) | glyph;
    if (const auto it = mGlyphs.find(key); it != mGlyphs.end()) {
        return it->second;
    }
    // Stored before rendering, so a glyph that fails to render or finds no room keeps this entry
    // and is not tried again.
    AtlasGlyph& placed = mGlyphs[key];
    const FT_Face face = FaceFor(size).face;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return placed;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    placed.bearing = {static_cast<float>(face->glyph->bitmap_left), static_cast<float>(face->glyph->bitmap_top)};
    placed.size = {static_cast<float>(width), static_cast<float>(height)};
    if (width == 0 || height == 0) {
        return placed;
    }
    glm::ivec2 at{0};
    if (!Place(width + GlyphPadding, height + GlyphPadding, at)) {
        if (!mAtlasFullReported) {
            mAtlasFullReported = true;
            Log::Warning("The atlas of {} is full; further glyphs are not drawn", mName);
        }
        return placed;
    }
    // Fetched after Place, which may have replaced the atlas; the same holds for the size that the
    // coordinates below are divided by.
    auto& pixels = mAtlas->MutablePixels();
    // FreeType's rows run top down; the atlas's run bottom up like the texture coordinates.
    for (int row = 0; row < height; ++row) {
        // Rows are pitch bytes apart, which may be more than the width. With height 10 and at.y
        // 21, row 0 goes to atlas row 30 and row 9 to row 21.
        const std::uint8_t* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        const int targetRow = at.y + (height - 1 - row);
        std::copy(source, source + width,
                  pixels.begin() + static_cast<std::ptrdiff_t>(targetRow) * mAtlas->Width() + at.x);
    }
    mAtlas->Touch();
    const glm::vec2 atlasSize = mAtlas->Size();
    // The padding counts in Place but not here, so the coordinates frame just the glyph's own
    // pixels.
    placed.uvMin = glm::vec2(at) / atlasSize;
    placed.uvMax = glm::vec2(at + glm::ivec2(width, height)) / atlasSize;
    placed.drawn = true;
    return placed;
}

} // namespace Engine
