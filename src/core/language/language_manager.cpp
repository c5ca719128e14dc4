#include "core/language/language_manager.h"

#include "assets/asset_manager.h"
#include "assets/font_assets.h"
#include "core/debug.h"
#include "core/settings/setting_manager.h"
#include "engine/base/utf8.h"
#include "engine/canvas/text.h"

#include <memory>

namespace {

constexpr std::string_view LanguageFontSuffix = ".ttf";

// Table texts write line breaks as a backslash and "n".
std::string WithLineBreaks(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result.push_back('\n');
            ++i;
        } else {
            result.push_back(text[i]);
        }
    }
    return result;
}

std::string Clean(std::string_view text)
{
    return WithLineBreaks(Engine::Utf8::Trim(text));
}

} // namespace

void LanguageManager::Init()
{
    ReloadLanguageCSV();
    SetLanguageFont();
    if (mLoadTextTable) {
        mLoadTextTable();
    }
}

void LanguageManager::ReloadLanguageCSV()
{
    language_dict = {};
    const ELanguageType language = SettingManager::Instance().Language();
    if (language == ELanguageType::ZH_Hans) {
        return;
    }
    LoadLanguageBytes(std::string("client_translation_") + LanguageTypeName(language));
}

void LanguageManager::LoadLanguageBytes(const std::string& tableName)
{
    // The application installs the table reader (the tables sit above this layer).
    if (!mTranslations) {
        return;
    }
    try {
        mTranslations(tableName, [this](const TranslationRow& row) {
            std::string lookup = Clean(row.tableName) + Clean(row.source);
            // The first row of a key wins.
            language_dict.try_emplace(std::move(lookup), Clean(row.translation));
        });
    } catch (const std::exception& error) {
        Debug::LogErrorFormat("翻译表 {0} 解析失败", tableName);
        Debug::LogError(error.what());
    }
}

std::string LanguageManager::GetLanguageValue(std::optional<std::string_view> source, std::string_view tableName) const
{
    if (!source) {
        return {};
    }
    const std::string_view trimmed = Engine::Utf8::Trim(*source);
    if (trimmed.empty()) {
        return {};
    }
    // The current language, not the one the translations were read for: between a change and the reload after
    // CHECK, a lookup already answers for the new language.
    if (SettingManager::Instance().Language() == ELanguageType::ZH_Hans) {
        return WithLineBreaks(trimmed);
    }
    // The translation rows are keyed with their line breaks already made, so the source is looked up the same way:
    // keyed as written, a text of several lines would never find its translation.
    const std::string sourceText = WithLineBreaks(trimmed);
    const auto found = language_dict.find(std::string(tableName) + sourceText);
    if (found == language_dict.end()) {
        return "#" + sourceText;
    }
    if (found->second.empty()) {
        return "※" + sourceText;
    }
    return found->second;
}

std::string LanguageManager::GetLanguageKey(std::string_view source, std::string_view tableName)
{
    return std::string(tableName) + std::string(Engine::Utf8::Trim(source));
}

std::string LanguageManager::GetText(std::int32_t id, std::span<const Engine::FormatArg> args) const
{
    // The application installs the Text table lookup.
    std::optional<std::string> text = mTexts ? mTexts(id) : std::nullopt;
    if (!text) {
        Debug::LogErrorFormat("获取文字错误。请检查Text表。id:{0} args len:{1}", id, args.size());
        return {};
    }
    if (args.empty()) {
        return *std::move(text);
    }
    try {
        return Engine::FormatComposite(*text, args);
    } catch (const Engine::FormatError& error) {
        Debug::LogError(error.what());
        return {};
    }
}

void LanguageManager::SetLanguageFont()
{
    font = nullptr;
    if (SettingManager::Instance().Language() == ELanguageType::ZH_Hans || mFontPath.empty()) {
        return;
    }
    const auto asset = Hearth::AssetManager::AssetManager::Instance().LoadAsset<Hearth::AssetManager::FontAsset>(
        mFontPath, LanguageFontSuffix);
    if (asset != nullptr) {
        font = asset->Font();
    }
}

void LanguageManager::SetTextFont(Engine::Text& text) const
{
    if (SettingManager::Instance().Language() == ELanguageType::Japanese && font != nullptr) {
        text.SetFont(font);
    }
}
