/*
 * Builds fonts whose characters are pictures cut from one atlas image. A load by asset id parses
 * the asset's bytes into a layout, loads the image the layout names, then cuts one sprite for each
 * glyph, all of them sharing the atlas texture. A failed stage ends the load with nothing and
 * stores no font, so the next call tries again from the start. A finished font is kept in a table
 * by asset id, beside a weak reference to the asset it was made from.
 */
#include "assets/picture_font.h"

#include "assets/asset_manager.h"
#include "core/debug.h"
#include "engine/base/json.h"
#include "engine/base/utf8.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"

#include <array>
#include <unordered_map>

namespace Hearth::AssetManager {

namespace {

// The table does not keep the asset alive, but it does own the font: the font stays until the same
// id is made again from a newly loaded asset.
struct MadeFont {
    std::weak_ptr<const Asset> asset;
    std::shared_ptr<const Engine::PictureFont> font;
};

std::unordered_map<int, MadeFont>& MadeFonts()
{
    static std::unordered_map<int, MadeFont> fonts;
    return fonts;
}

std::optional<Engine::Rect> ReadRect(const Engine::Value& value)
{
    const Engine::ValueList* list = value.List();
    if (list == nullptr || list->size() != 4) {
        return std::nullopt;
    }
    std::array<float, 4> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::optional<double> number = (*list)[i].Number();
        if (!number) {
            return std::nullopt;
        }
        numbers[i] = static_cast<float>(*number);
    }
    // The sizes are tested after narrowing to float, so a width of 1e-60, which becomes 0, is
    // refused. A corner at 0 is allowed.
    if (numbers[0] < 0.0f || numbers[1] < 0.0f || !(numbers[2] > 0.0f) || !(numbers[3] > 0.0f)) {
        return std::nullopt;
    }
    return Engine::Rect{numbers[0], numbers[1], numbers[2], numbers[3]};
}

} // namespace

std::optional<PictureFontLayout> ReadPictureFontLayout(std::string_view text, std::string_view source)
{
    std::string error;
    const std::optional<Engine::Value> json = Engine::ParseJson(text, &error);
    if (!json) {
        Debug::LogError("Picture font {} does not read: {}", source, error);
        return std::nullopt;
    }
    const Engine::ValueMap* root = json->Map();
    const Engine::Value* image = root != nullptr ? root->Find("image") : nullptr;
    const Engine::Value* glyphs = root != nullptr ? root->Find("glyphs") : nullptr;
    if (image == nullptr || !image->Is<std::string>() || glyphs == nullptr || glyphs->Map() == nullptr) {
        Debug::LogError("Picture font {} names no image and glyphs", source);
        return std::nullopt;
    }
    PictureFontLayout layout;
    layout.image = image->Get<std::string>();
    for (const auto& [key, value] : *glyphs->Map()) {
        const std::u32string characters = Engine::Utf8::Decode(key);
        const std::optional<Engine::Rect> rect = ReadRect(value);
        // The key is counted in code points, not bytes, so a character of three UTF-8 bytes is
        // still one. An empty key, a longer one or a bad rectangle refuses the whole layout, not
        // just that glyph.
        if (characters.size() != 1 || !rect) {
            Debug::LogError("Picture font {} has a bad glyph \"{}\"", source, key);
            return std::nullopt;
        }
        layout.glyphs.emplace_back(characters.front(), *rect);
    }
    return layout;
}

std::shared_ptr<const Engine::PictureFont> MakePictureFont(const PictureFontLayout& layout, const Engine::Sprite& atlas,
                                                           std::string_view source, std::string_view name)
{
    auto font = std::make_shared<Engine::PictureFont>();
    font->SetName(std::string(name));
    for (const auto& [character, cell] : layout.glyphs) {
        // A cell may touch the edge: on an atlas 100 wide, x 90 with width 10 ends at 100 and
        // passes, while width 11 is refused. The partly filled font is then dropped.
        if (cell.x + cell.width > atlas.rect.width || cell.y + cell.height > atlas.rect.height) {
            Debug::LogError("Picture font {}: glyph {} reaches outside its image", source,
                            Engine::Utf8::Encode(std::u32string(1, character)));
            return nullptr;
        }
        // With an atlas 64 high starting at y 0, a cell at y 8 with height 16 gets y = 0 + 64 - 8
        // - 16 = 40. Adding the atlas's own corner keeps this right when the atlas is itself a
        // part of a larger texture.
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->name = Engine::Utf8::Encode(std::u32string(1, character));
        sprite->texture = atlas.texture;
        sprite->pixelsPerUnit = atlas.pixelsPerUnit;
        // Sprite rectangles count up from the bottom row of the texture.
        sprite->rect = Engine::Rect{atlas.rect.x + cell.x, atlas.rect.y + atlas.rect.height - cell.y - cell.height,
                                    cell.width, cell.height};
        font->Add(character, std::move(sprite));
    }
    return font;
}

std::shared_ptr<const Engine::PictureFont> LoadPictureFont(const PictureFontLayout& layout, std::string_view name)
{
    const auto image = AssetManager::Instance().LoadAsset<ImageAsset>(layout.image, ".png");
    const auto atlas = image != nullptr ? image->UiSprite() : nullptr;
    if (atlas == nullptr) {
        Debug::LogError("Picture font {} has no image {}", name, layout.image);
        return nullptr;
    }
    return MakePictureFont(layout, *atlas, name, name);
}

std::shared_ptr<const Engine::PictureFont> LoadPictureFont(int assetId)
{
    const AssetPtr asset = AssetManager::Instance().LoadAsset(assetId);
    if (asset == nullptr) {
        return nullptr;
    }
    // This reference stays valid while the font is made below, because an unordered_map does not
    // move its elements when others are added.
    MadeFont& made = MadeFonts()[assetId];
    // If the asset was released and loaded again, the weak reference gives null or another object,
    // so the comparison fails and the font is made anew from the current bytes.
    if (made.font != nullptr && made.asset.lock() == asset) {
        return made.font;
    }
    const std::string source = std::to_string(assetId);
    const std::optional<PictureFontLayout> layout = ReadPictureFontLayout(asset->Bytes(), source);
    if (!layout) {
        return nullptr;
    }
    auto font = LoadPictureFont(*layout, asset->Name());
    if (font != nullptr) {
        made = {asset, font};
    }
    return font;
}

} // namespace Hearth::AssetManager
