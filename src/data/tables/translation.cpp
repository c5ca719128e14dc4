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
    // The start-up installs the language table's lookup; until then the stored text stands.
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
