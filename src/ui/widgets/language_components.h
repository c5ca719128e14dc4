#pragma once

#include "engine/scene/component.h"

#include <memory>
#include <string>

namespace Engine {
struct Sprite;
}

namespace Hearth::AssetManager {
class ImageAsset;
}

/// Sets its element's text to the Text table's text `key` (1 or more) when created.
class UITextKey : public Engine::Component {
public:
    int key = 0;

protected:
    void Awake() override;
};

/// The same as `UITextKey`, for keys above 0.
class UITextLanguageTool : public Engine::Component {
public:
    int key = 0;

protected:
    void Awake() override;
};

/// Gives its element's text the current language's font when created.
class UIFontLanguageTool : public Engine::Component {
protected:
    void Awake() override;
};

/// Gives its element's text the number font of the current language before the first frame: the picture font asset
/// "UI/Font/Number/" + the text's picture font's name + "_" + language name; a missing one leaves the authored font.
class UIImageFontLanguageTool : public Engine::Component {
public:
    /// The asset path of the localised number font for a font name, or empty for the authored language.
    static std::string LocalisedFontPath(const std::string& fontName);

protected:
    void Start() override;
};

/// Gives its element's image the current language's picture when created: the sprite of the same name in the
/// texture named after the authored one + "_" + language name; a missing one leaves the authored picture.
class UIImageLanguageTool : public Engine::Component {
public:
    /// The asset path of the localised texture for a texture name, or empty for the authored language.
    static std::string LocalisedTexturePath(const std::string& textureName);

    /// The picture of an image asset, for an image on a screen.
    static std::shared_ptr<const Engine::Sprite> SpriteFromAsset(const Hearth::AssetManager::ImageAsset& asset,
                                                                 const std::string& name);

protected:
    void Awake() override;
};
