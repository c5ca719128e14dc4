#pragma once

#include "core/global/singleton.h"
#include "core/settings/setting_types.h"
#include "engine/base/format.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class Font;
class Text;
} // namespace Engine

/// One row of a translation table: the source table's name, the Chinese source text and its translation.
struct TranslationRow {
    std::int32_t id = 0;
    std::string tableName;
    std::string source;
    std::string translation;
};

/// Replaces the Chinese source texts of the data tables by the translation of the display language, and serves the
/// numbered interface texts of the Text table. Main thread only.
class LanguageManager : public Singleton<LanguageManager> {
public:
    /// Hands the rows of the named translation table to `add` in file order; false when there is no such table. May
    /// throw part-way when a row cannot be read; the rows handed over before that are kept.
    using TranslationSource =
        std::function<bool(std::string_view tableName, const std::function<void(TranslationRow)>& add)>;
    /// The stored text of a Text table id; none when the table has no such row.
    using TextSource = std::function<std::optional<std::string>(std::int32_t id)>;

    static constexpr std::string_view key = "Language";

    /// Rebuilds the translations for the current language and sets the language font. Runs at start and after
    /// every data reload, which is how a language change takes effect.
    void Init();

    /// Empties the translations and, unless the language is Simplified Chinese, reads "client_translation_" + the
    /// language's name.
    void ReloadLanguageCSV();

    /// The text to show for a table's source text: the trimmed source in Simplified Chinese; otherwise the
    /// translation, "※" + the source when the translation is empty, "#" + the source when there is none. The
    /// empty text for a missing or blank source.
    std::string GetLanguageValue(std::optional<std::string_view> source, std::string_view tableName) const;

    /// The table name followed by the trimmed source text.
    static std::string GetLanguageKey(std::string_view source, std::string_view tableName);

    /// The Text table's text with that id, formatted with `args` when there are any. A missing id or a format that
    /// does not fit the arguments logs and gives the empty text.
    std::string GetText(std::int32_t id, std::span<const Engine::FormatArg> args = {}) const;

    template <typename... Args>
        requires(sizeof...(Args) > 0 && (std::constructible_from<Engine::FormatArg, const Args&> && ...))
    std::string GetText(std::int32_t id, const Args&... args) const
    {
        const Engine::FormatArg list[] = {Engine::FormatArg(args)...};
        return GetText(id, std::span<const Engine::FormatArg>(list));
    }

    /// Loads the language font (the ".ttf" asset at the font path) for any language but Simplified Chinese. The
    /// build configures an empty path, and an empty path loads nothing.
    void SetLanguageFont();

    /// The resources path of the language font, read by the next `SetLanguageFont`.
    void SetLanguageFontPath(std::string path) { mFontPath = std::move(path); }

    bool HasLanguageFont() const { return font != nullptr; }

    /// In Japanese, once a language font is loaded, makes it the font of `text`; otherwise leaves `text` alone.
    void SetTextFont(Engine::Text& text) const;

    std::size_t TranslationCount() const { return language_dict.size(); }

    void SetTranslationSource(TranslationSource source) { mTranslations = std::move(source); }

    void SetTextSource(TextSource source) { mTexts = std::move(source); }

    /// Loads the Text table ahead of its first lookup; the application installs it.
    void SetTextTableLoader(std::function<void()> loader) { mLoadTextTable = std::move(loader); }

private:
    void LoadLanguageBytes(const std::string& tableName);

    std::unordered_map<std::string, std::string> language_dict;
    TranslationSource mTranslations;
    TextSource mTexts;
    std::function<void()> mLoadTextTable;
    std::string mFontPath;
    std::shared_ptr<Engine::Font> font;
};
