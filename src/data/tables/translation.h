#pragma once

#include <functional>
#include <string>
#include <string_view>

/// The hook through which translated columns reach the language table. Until a language is set up, a text is
/// its own translation.
class TableTranslation {
public:
    using Translator = std::function<std::string(std::string_view text, std::string_view tableName)>;

    /// The language table's text for `text` stored in `tableName`; an empty text stays empty.
    static std::string Translate(std::string_view text, std::string_view tableName);

    /// Installs the language lookup; an empty function restores the identity.
    static void SetTranslator(Translator translator);
};
