#include "core/language/register_types.h"

#include "core/language/language_manager.h"
#include "engine/base/type_registry.h"

#include <vector>

namespace {

struct LanguageScript {};

/// `LanguageManager.GetText(id, {arguments})` for scripts: the arguments come as a list of plain values.
std::string ScriptGetText(std::int32_t id, const Engine::ValueList& args)
{
    std::vector<Engine::FormatArg> formatted;
    formatted.reserve(args.size());
    for (const Engine::Value& arg : args) {
        switch (arg.GetKind()) {
        case Engine::Value::Kind::Bool:
            formatted.emplace_back(arg.Get<bool>());
            break;
        case Engine::Value::Kind::Int:
            formatted.emplace_back(arg.Get<std::int32_t>());
            break;
        case Engine::Value::Kind::Int64:
            formatted.emplace_back(arg.Get<std::int64_t>());
            break;
        case Engine::Value::Kind::Float:
        case Engine::Value::Kind::Double:
            formatted.emplace_back(arg.Number().value_or(0.0));
            break;
        default:
            formatted.emplace_back(arg.ToString());
            break;
        }
    }
    return LanguageManager::Instance().GetText(id, formatted);
}

} // namespace

void RegisterLanguageTypes(Engine::TypeRegistry& types)
{
    types.Add<LanguageScript>("LanguageManager").StaticMethod("GetText", &ScriptGetText);
}
