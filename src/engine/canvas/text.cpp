/*
 * Lays out a string and emits it as coloured quads, from a font's atlas or from one sprite per
 * character, and can add an outline to a finished mesh. Setters store a value and go through
 * Changed, which drops the cached preferred sizes and requests a rebuild. Settings gathers the
 * fields, the rectangle and the canvas scale into one structure that both measuring and FillMesh
 * use. FillMesh records the scale and atlas generation it built with, and Update compares them
 * with the current ones to request another build.
 */
#include "engine/canvas/text.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_texture.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/font.h"

#include <array>
#include <limits>

namespace Engine {

void PictureFont::Add(char32_t character, std::shared_ptr<const Sprite> sprite)
{
    mSprites[character] = std::move(sprite);
}

std::shared_ptr<const Sprite> PictureFont::Find(char32_t character) const
{
    const auto it = mSprites.find(character);
    return it != mSprites.end() ? it->second : nullptr;
}

std::shared_ptr<const UiTexture> PictureFont::Texture() const
{
    // The first sprite in character order stands for all of them; an empty font has no texture.
    return mSprites.empty() ? nullptr : mSprites.begin()->second->texture;
}

// Marks both cached sizes as stale with -1, which the getters test for. Pass false when the change
// only moves or drops quads, as alignment and truncation do, so that the layout is not redone.
void Text::Changed(bool sizeChanged)
{
    mPreferredWidth = -1.0f;
    mPreferredHeight = -1.0f;
    SetVerticesDirty();
    if (sizeChanged) {
        SetLayoutDirty();
    }
}

void Text::SetContent(std::string content)
{
    if (content == mContent) {
        return;
    }
    mContent = std::move(content);
    Changed(true);
}

std::shared_ptr<Font> Text::GetFont() const
{
    return mFont ? mFont : Font::Default();
}

void Text::SetFont(std::shared_ptr<Font> font)
{
    mFont = std::move(font);
    // MainTexture depends on the font, so the material has to be refreshed along with the
    // vertices.
    SetMaterialDirty();
    Changed(true);
}

void Text::SetPictureFont(std::shared_ptr<const PictureFont> font)
{
    mPictureFont = std::move(font);
    SetMaterialDirty();
    Changed(true);
}

void Text::SetFontSize(float size)
{
    mFontSize = size;
    Changed(true);
}

void Text::SetLineSpacing(float spacing)
{
    mLineSpacing = spacing;
    Changed(true);
}

void Text::SetRichText(bool rich)
{
    mRichText = rich;
    Changed(true);
}

void Text::SetAlignment(TextAnchor alignment)
{
    mAlignment = alignment;
    Changed(false);
}

void Text::SetWrap(bool wrap)
{
    mWrap = wrap;
    Changed(true);
}

void Text::SetTruncate(bool truncate)
{
    mTruncate = truncate;
    Changed(false);
}

void Text::OnRectChanged()
{
    // Only the height depends on the rectangle's width through wrapping; the preferred width is
    // measured unwrapped and stays valid.
    mPreferredHeight = -1.0f;
    Graphic::OnRectChanged();
}

std::shared_ptr<const UiTexture> Text::MainTexture() const
{
    if (mPictureFont) {
        // A picture font without sprites has no texture and falls through to the font's atlas.
        if (std::shared_ptr<const UiTexture> texture = mPictureFont->Texture()) {
            return texture;
        }
    }
    const std::shared_ptr<Font> font = GetFont();
    return font ? std::shared_ptr<const UiTexture>(font->Atlas()) : Graphic::MainTexture();
}

TextSettings Text::Settings() const
{
    TextSettings settings;
    settings.font = GetFont();
    settings.fontSize = mFontSize;
    settings.lineSpacing = mLineSpacing;
    settings.richText = mRichText;
    settings.wrap = mWrap;
    settings.truncate = mTruncate;
    // The anchor values run in rows of three, so the remainder is the column and the quotient the
    // row: 5 gives column 2 and row 1. Reordering TextAnchor or either align enum would break
    // this.
    const int anchor = static_cast<int>(mAlignment);
    settings.horizontal = static_cast<TextHorizontalAlign>(anchor % 3);
    settings.vertical = static_cast<TextVerticalAlign>(anchor / 3);
    settings.color = ToColor32(Color());
    const Handle<Canvas> canvas = GetCanvas();
    // Without a canvas, glyphs are sized at a scale of 1.
    settings.scaleFactor = canvas ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
    settings.rect = Rect().GetRect();
    return settings;
}

float Text::PreferredWidth() const
{
    if (mPreferredWidth < 0.0f) {
        mPreferredWidth = TextGenerator::PreferredWidth(mContent, Settings());
    }
    return mPreferredWidth;
}

float Text::PreferredHeight() const
{
    const TextSettings settings = Settings();
    // The width the height was measured for is kept beside it, so a changed width forces a new
    // measurement even if the cache was not cleared.
    if (mPreferredHeight < 0.0f || mPreferredHeightFor != settings.rect.width) {
        mPreferredHeight = TextGenerator::PreferredHeight(mContent, settings);
        mPreferredHeightFor = settings.rect.width;
    }
    return mPreferredHeight;
}

void Text::Update()
{
    // A grown or emptied atlas moves every glyph; a changed canvas scale asks for sharper or smaller ones.
    const std::shared_ptr<Font> font = GetFont();
    const Handle<Canvas> canvas = GetCanvas();
    const float scale = canvas ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
    if ((font && font->AtlasGeneration() != mBuiltAtlasGeneration) || scale != mBuiltScale) {
        SetVerticesDirty();
    }
}

void Text::FillMesh(MeshBuilder& mesh)
{
    const TextSettings settings = Settings();
    // Set before the branch so that both ways of drawing record the scale Update compares with.
    mBuiltScale = settings.scaleFactor;
    if (mPictureFont) {
        PopulatePictures(mesh, settings);
        return;
    }
    mGenerator.Populate(mContent, settings);
    if (settings.font) {
        // Read after Populate so that a generation change during the layout is already included; a
        // value read earlier would make Update ask for another build.
        mBuiltAtlasGeneration = settings.font->AtlasGeneration();
    }
    for (const GlyphQuad& quad : mGenerator.Quads()) {
        // Corners run bottom left, top left, top right, bottom right, each with the matching
        // corner of the glyph's texture area.
        mesh.AddQuad({{quad.min.x, quad.min.y, 0.0f}, quad.color, quad.uvMin},
                     {{quad.min.x, quad.max.y, 0.0f}, quad.color, {quad.uvMin.x, quad.uvMax.y}},
                     {{quad.max.x, quad.max.y, 0.0f}, quad.color, quad.uvMax},
                     {{quad.max.x, quad.min.y, 0.0f}, quad.color, {quad.uvMax.x, quad.uvMin.y}});
    }
}

// Draws all characters on a single line; wrapping, truncation and line spacing play no part here.
// The first pass measures the line for alignment, the second emits the quads.
void Text::PopulatePictures(MeshBuilder& mesh, const TextSettings& settings)
{
    const std::u32string characters = ParseRichText(mContent, false).characters;
    float width = 0.0f;
    for (const char32_t character : characters) {
        // Characters without a sprite, or with one of no height, take no space. The second pass
        // skips the same ones, so the measured width matches what is drawn, and the division is
        // never by zero.
        if (const auto sprite = mPictureFont->Find(character); sprite && sprite->rect.height > 0.0f) {
            width += mFontSize * sprite->rect.width / sprite->rect.height;
        }
    }
    const Engine::Rect& rect = settings.rect;
    float x = rect.x;
    if (settings.horizontal == TextHorizontalAlign::Center) {
        // In a rectangle 100 wide, a line of 60 starts 20 from the left when centred and 40 when
        // right-aligned.
        x += (rect.width - width) * 0.5f;
    } else if (settings.horizontal == TextHorizontalAlign::Right) {
        x += rect.width - width;
    }
    // Y grows upwards and y is the bottom of the line: with height 50 and size 20 it lies 30 above
    // the rectangle's bottom for the top, 15 for the middle and 0 for the bottom.
    float y = rect.y + rect.height - mFontSize;
    if (settings.vertical == TextVerticalAlign::Middle) {
        y = rect.y + (rect.height - mFontSize) * 0.5f;
    } else if (settings.vertical == TextVerticalAlign::Bottom) {
        y = rect.y;
    }
    for (const char32_t character : characters) {
        const auto sprite = mPictureFont->Find(character);
        if (!sprite || sprite->rect.height <= 0.0f) {
            continue;
        }
        // At font size 20 a sprite of 30 by 40 is 15 wide.
        const float advance = mFontSize * sprite->rect.width / sprite->rect.height;
        const glm::vec4 uv = sprite->Uv();
        mesh.AddQuad({{x, y, 0.0f}, settings.color, {uv.x, uv.y}},
                     {{x, y + mFontSize, 0.0f}, settings.color, {uv.x, uv.w}},
                     {{x + advance, y + mFontSize, 0.0f}, settings.color, {uv.z, uv.w}},
                     {{x + advance, y, 0.0f}, settings.color, {uv.z, uv.y}});
        x += advance;
    }
}

void Outline::ModifyMesh(MeshBuilder& mesh)
{
    // The mesh is rebuilt from scratch, so its vertices and indices must be copied before Clear.
    // The result holds five times as many of each: a quad's 4 vertices become 20.
    const std::vector<UiVertex> original = mesh.Vertices();
    const std::vector<std::uint32_t> originalIndices = mesh.Indices();
    const Color32 color = ToColor32(effectColor);
    const std::array<glm::vec2, 4> shifts{
        glm::vec2(effectDistance.x, effectDistance.y), glm::vec2(effectDistance.x, -effectDistance.y),
        glm::vec2(-effectDistance.x, effectDistance.y), glm::vec2(-effectDistance.x, -effectDistance.y)};
    mesh.Clear();
    // The copies come first so that the original draws over them.
    for (const glm::vec2& shift : shifts) {
        const int first = mesh.VertexCount();
        for (UiVertex vertex : original) {
            vertex.position += glm::vec3(shift, 0.0f);
            // Scaling by the vertex's own alpha makes the outline fade with the graphic: 128 and
            // 128 give 64.
            const auto alpha = static_cast<std::uint8_t>(static_cast<int>(color.w) * vertex.color.w / 255);
            vertex.color = {color.x, color.y, color.z, alpha};
            mesh.AddVert(vertex);
        }
        for (const std::uint32_t index : originalIndices) {
            // Indices count from the start of the original mesh, so each copy shifts them by the
            // vertices already added. For a single quad, index 2 becomes 6 in the second copy.
            mesh.Indices().push_back(static_cast<std::uint32_t>(first) + index);
        }
    }
    const int first = mesh.VertexCount();
    for (const UiVertex& vertex : original) {
        mesh.AddVert(vertex);
    }
    for (const std::uint32_t index : originalIndices) {
        mesh.Indices().push_back(static_cast<std::uint32_t>(first) + index);
    }
}

} // namespace Engine
