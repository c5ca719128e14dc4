#include "core/language/register_types.h"

#include "core/language/language_manager.h"
#include "core/language/script_format_args.h"
#include "engine/base/type_registry.h"

#include <vector>

namespace {

struct LanguageScript {};

/// `LanguageManager.GetText(id, {arguments})` for scripts: the arguments come as a list of plain values.
std::string ScriptGetText(std::int32_t id, const Engine::ValueList& args)
{
    return LanguageManager::Instance().GetText(id, ScriptFormatArgs(args));
}

/// A translated column's text in the display language (`table` names the source table).
std::string ScriptGetLanguageValue(const std::string& text, const std::string& table)
{
    return LanguageManager::Instance().GetLanguageValue(text, table);
}

} // namespace

void RegisterLanguageTypes(Engine::TypeRegistry& types)
{
    types.Add<LanguageScript>("LanguageManager")
        .SingletonAccessor("Instance")
        .StaticMethod("GetText", &ScriptGetText)
        .StaticMethod("GetLanguageValue", &ScriptGetLanguageValue);
}
