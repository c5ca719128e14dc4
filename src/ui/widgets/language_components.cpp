/*
 * Replaces an element's text, font or picture by that of the current language. Each component does
 * its work once, in Awake or Start, so a later change of language does not reach elements already
 * set up. Text and font come from LanguageManager, while number fonts and pictures are loaded from
 * a path built by Localised. Where a component or an asset is missing, the authored content stays.
 */
#include "ui/widgets/language_components.h"

#include "assets/asset.h"
#include "assets/asset_manager.h"
#include "assets/font_assets.h"
#include "core/language/language_manager.h"
#include "core/settings/setting_manager.h"
#include "core/settings/setting_types.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_texture.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace {

// Templates are authored in this language; their fonts and pictures need no replacement.
constexpr ELanguageType kAuthoredLanguage = ELanguageType::ZH_Hans;
constexpr std::string_view NumberFontSuffix = ".fontsettings";

void SetTextFromTable(Engine::Node& node, int key)
{
    if (const auto text = node.GetComponent<Engine::Text>()) {
        text->SetContent(LanguageManager::Instance().GetText(key));
    }
}

// An empty result means the authored language, and callers take it as nothing to load. Otherwise a
// prefix "UI/Font/Number/" and a name "Score" give "UI/Font/Number/Score_" followed by the
// language's type name.
std::string Localised(const std::string& prefix, const std::string& name)
{
    const ELanguageType language = SettingManager::Instance().Language();
    if (language == kAuthoredLanguage) {
        return {};
    }
    return prefix + name + "_" + LanguageTypeName(language);
}

} // namespace

void UITextKey::Awake()
{
    if (key >= 1) {
        SetTextFromTable(GetNode(), key);
    }
}

void UITextLanguageTool::Awake()
{
    if (key > 0) {
        SetTextFromTable(GetNode(), key);
    }
}

void UIFontLanguageTool::Awake()
{
    if (const auto text = GetNode().GetComponent<Engine::Text>()) {
        LanguageManager::Instance().SetTextFont(*text);
    }
}

std::string UIImageFontLanguageTool::LocalisedFontPath(const std::string& fontName)
{
    return Localised("UI/Font/Number/", fontName);
}

void UIImageFontLanguageTool::Start()
{
    // A number font is the text's picture font.
    const auto text = GetNode().GetComponent<Engine::Text>();
    const std::shared_ptr<const Engine::PictureFont> authored = text ? text->GetPictureFont() : nullptr;
    if (authored == nullptr) {
        return;
    }
    // The path derives from the font the text holds at this moment, so a picture font set before
    // Start decides which asset is looked up.
    const std::string path = LocalisedFontPath(authored->Name());
    if (path.empty()) {
        return;
    }
    const auto asset = Hearth::AssetManager::AssetManager::Instance().LoadAsset<Hearth::AssetManager::PictureFontAsset>(
        path, NumberFontSuffix);
    // An asset can load and still hold no font; both failures leave the authored one in place.
    if (auto font = asset != nullptr ? asset->Font() : nullptr) {
        text->SetPictureFont(std::move(font));
    }
}

std::string UIImageLanguageTool::LocalisedTexturePath(const std::string& textureName)
{
    return Localised("", textureName);
}

std::shared_ptr<const Engine::Sprite>
UIImageLanguageTool::SpriteFromAsset(const Hearth::AssetManager::ImageAsset& asset, const std::string& name)
{
    const std::shared_ptr<const Engine::Sprite> picture = asset.UiSprite();
    if (!picture) {
        return nullptr;
    }
    // The asset's sprite is const and shared, so the name goes on a copy. The image's sprite thus
    // carries the authored name in each language.
    auto sprite = std::make_shared<Engine::Sprite>(*picture);
    sprite->name = name;
    return sprite;
}

void UIImageLanguageTool::Awake()
{
    const auto image = GetNode().GetComponent<Engine::Image>();
    const std::shared_ptr<const Engine::Sprite> authored = image ? image->SpriteImage() : nullptr;
    if (!authored || !authored->texture) {
        return;
    }
    // Only the texture's name gets the language suffix. A sprite "title" in a texture "login" is
    // looked up under its unchanged name "title" in "login_" plus the language name.
    const std::string path = LocalisedTexturePath(authored->texture->Name());
    if (path.empty()) {
        return;
    }
    // Screens pass "UI/Texture" as the suffix.
    const auto asset = Hearth::AssetManager::AssetManager::Instance().LoadSprite(path, authored->name, "UI/Texture");
    if (!asset) {
        return;
    }
    if (auto sprite = SpriteFromAsset(*asset, authored->name)) {
        image->SetSprite(std::move(sprite));
    }
}
