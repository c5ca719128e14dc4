#pragma once

#include "assets/asset.h"
#include "assets/picture_font.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Font;
class PictureFont;
} // namespace Engine

namespace Hearth::AssetManager {

/// A font file for text (".ttf", ".otf", ".ttc"; a collection gives its first face).
class FontAsset final : public Asset {
public:
    using Asset::Asset;

    /// The font (the same one on every call), or null after an error naming the asset when the bytes are no font.
    std::shared_ptr<Engine::Font> Font() const;

    bool PartsInUse() const override;

private:
    mutable std::shared_ptr<Engine::Font> mFont;
    mutable bool mMade = false;
};

/// A number font drawn from a picture (".fontsettings"): the layout that `ReadPictureFontLayout` reads, its atlas
/// an image named by resources path. The font bears the asset's name.
class PictureFontAsset final : public Asset {
public:
    PictureFontAsset(std::string name, std::string bytes, PictureFontLayout layout)
        : Asset(std::move(name), std::move(bytes)), mLayout(std::move(layout))
    {}

    /// The font (the same one on every call), or null after an error when its atlas is missing or too small.
    std::shared_ptr<const Engine::PictureFont> Font() const;

    bool PartsInUse() const override;

private:
    PictureFontLayout mLayout;
    mutable std::shared_ptr<const Engine::PictureFont> mFont;
    mutable bool mMade = false;
};

/// The picture font asset of a stored ".fontsettings" file, or null after an error naming `source`.
std::shared_ptr<PictureFontAsset> MakePictureFontAsset(std::string name, std::string bytes, std::string_view source);

} // namespace Hearth::AssetManager
