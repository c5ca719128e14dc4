#include "assets/font_assets.h"

#include "engine/canvas/text.h"
#include "engine/text/font.h"

namespace Hearth::AssetManager {

std::shared_ptr<Engine::Font> FontAsset::Font() const
{
    if (!mMade) {
        mMade = true;
        mFont = Engine::Font::FromMemory(Bytes(), Name());
    }
    return mFont;
}

bool FontAsset::PartsInUse() const
{
    return mFont.use_count() > 1;
}

std::shared_ptr<const Engine::PictureFont> PictureFontAsset::Font() const
{
    if (!mMade) {
        mMade = true;
        mFont = LoadPictureFont(mLayout, Name());
    }
    return mFont;
}

bool PictureFontAsset::PartsInUse() const
{
    return mFont.use_count() > 1;
}

std::shared_ptr<PictureFontAsset> MakePictureFontAsset(std::string name, std::string bytes, std::string_view source)
{
    std::optional<PictureFontLayout> layout = ReadPictureFontLayout(bytes, source);
    if (!layout) {
        return nullptr;
    }
    return std::make_shared<PictureFontAsset>(std::move(name), std::move(bytes), std::move(*layout));
}

} // namespace Hearth::AssetManager
