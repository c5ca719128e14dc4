#pragma once

#include "engine/base/geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class PictureFont;
struct Sprite;
} // namespace Engine

namespace Hearth::AssetManager {

/// Where each character of a picture font lies on its atlas. Stored as JSON:
/// {"image": "UI/Font/Digits", "glyphs": {"0": [x, y, width, height], ...}}, the atlas named by its resources path
/// (a ".png"), the rectangles in its pixels with y counted down from its top row, as drawing programs count.
struct PictureFontLayout {
    std::string image;
    std::vector<std::pair<char32_t, Engine::Rect>> glyphs;
};

/// The layout of a description, or nothing after an error naming `source` when it is no such JSON, a key is not
/// one character or a rectangle is not four numbers of positive size.
std::optional<PictureFontLayout> ReadPictureFontLayout(std::string_view text, std::string_view source);

/// The font cutting the atlas sprite's texture by the layout, called `name`, or null after an error naming `source`
/// when a glyph reaches outside the texture.
std::shared_ptr<const Engine::PictureFont> MakePictureFont(const PictureFontLayout& layout, const Engine::Sprite& atlas,
                                                           std::string_view source, std::string_view name = {});

/// The font of a layout, its atlas loaded through the asset manager, called `name`; null after an error naming it
/// when the atlas is missing or too small.
std::shared_ptr<const Engine::PictureFont> LoadPictureFont(const PictureFontLayout& layout, std::string_view name);

/// The picture font of the asset (a layout description), made once for each loaded asset: while the asset manager
/// keeps the asset cached, every call shares one font and so one texture. The font bears the asset's name. Null
/// after an error when the asset or its atlas is missing or does not read.
std::shared_ptr<const Engine::PictureFont> LoadPictureFont(int assetId);

} // namespace Hearth::AssetManager
