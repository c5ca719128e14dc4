#include "data/tables/translation.h"

namespace {

TableTranslation::Translator& Current()
{
    static TableTranslation::Translator translator;
    return translator;
}

} // namespace

std::string TableTranslation::Translate(std::string_view text, std::string_view tableName)
{
    if (text.empty()) {
        return {};
    }
    // TODO(LanguageManager.GetText): the language manager installs its lookup here when it is set up.
    const Translator& translator = Current();
    if (!translator) {
        return std::string(text);
    }
    return translator(text, tableName);
}

void TableTranslation::SetTranslator(Translator translator)
{
    Current() = std::move(translator);
}
