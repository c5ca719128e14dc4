#pragma once

#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/layout_group.h"
#include "engine/text/text_generator.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {

class Font;
struct Sprite;

/// Sprites that stand for characters (numbers drawn from art): each character draws its sprite at the font size's
/// height, keeping its aspect.
class PictureFont {
public:
    /// What the font is called (its asset's name), so that a variant of it can be looked up by name.
    const std::string& Name() const { return mName; }

    void SetName(std::string name) { mName = std::move(name); }

    void Add(char32_t character, std::shared_ptr<const Sprite> sprite);
    std::shared_ptr<const Sprite> Find(char32_t character) const;
    /// The texture of the sprites (they share one).
    std::shared_ptr<const UiTexture> Texture() const;

private:
    std::string mName;
    std::map<char32_t, std::shared_ptr<const Sprite>> mSprites;
};

/// A UTF-8 text over its rectangle: rich-text tags, wrapping, alignment and line spacing, one quad per character
/// of the visible lines. Glyphs are rasterised at the size they show at on the screen (the canvas's scale factor),
/// so that a text is sharp at any window size. Its preferred size is what the text needs unwrapped (width) and
/// wrapped at its width (height).
class Text : public Graphic, public LayoutSource {
public:
    const std::string& Content() const { return mContent; }

    void SetContent(std::string content);

    std::shared_ptr<Font> GetFont() const;
    void SetFont(std::shared_ptr<Font> font);

    /// Characters drawn from sprites instead of the font; null for none.
    void SetPictureFont(std::shared_ptr<const PictureFont> font);

    const std::shared_ptr<const PictureFont>& GetPictureFont() const { return mPictureFont; }

    float FontSize() const { return mFontSize; }

    void SetFontSize(float size);

    float LineSpacing() const { return mLineSpacing; }

    void SetLineSpacing(float spacing);

    bool RichText() const { return mRichText; }

    void SetRichText(bool rich);

    TextAnchor Alignment() const { return mAlignment; }

    void SetAlignment(TextAnchor alignment);

    /// Wrap at the rectangle's width (true) or let lines overflow.
    bool Wrap() const { return mWrap; }

    void SetWrap(bool wrap);

    /// Drop lines below the rectangle (true) or let them overflow.
    bool Truncate() const { return mTruncate; }

    void SetTruncate(bool truncate);

    /// The layout of the last mesh build: its quads, lines, characters and visible count.
    const TextGenerator& Generator() const { return mGenerator; }

    std::shared_ptr<const UiTexture> MainTexture() const override;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

    /// The settings the text lays out with, for its rectangle.
    TextSettings Settings() const;

protected:
    void FillMesh(MeshBuilder& mesh) override;
    void Update() override;

    void OnRectChanged() override;

private:
    void Changed(bool sizeChanged);
    void PopulatePictures(MeshBuilder& mesh, const TextSettings& settings);

    std::string mContent;
    std::shared_ptr<Font> mFont;
    std::shared_ptr<const PictureFont> mPictureFont;
    float mFontSize = 14.0f;
    float mLineSpacing = 1.0f;
    bool mRichText = true;
    TextAnchor mAlignment = TextAnchor::UpperLeft;
    bool mWrap = true;
    bool mTruncate = false;
    TextGenerator mGenerator;
    std::uint64_t mBuiltAtlasGeneration = 0;
    float mBuiltScale = 0.0f;
    mutable float mPreferredWidth = -1.0f;
    mutable float mPreferredHeight = -1.0f;
    mutable float mPreferredHeightFor = -1.0f;
};

/// Draws the graphic's mesh again behind itself, shifted by `effectDistance` in the four diagonal directions, in
/// `effectColor` (its alpha times the vertex's).
class Outline : public MeshModifier {
public:
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};

    void ModifyMesh(MeshBuilder& mesh) override;
};

} // namespace Engine
