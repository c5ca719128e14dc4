/*
 * Turns a script's values into format arguments in list order, so that `{0}` meets the first
 * value; the kind of a value picks the C++ type it is passed as.
 */
#include "core/language/script_format_args.h"

std::vector<Engine::FormatArg> ScriptFormatArgs(const Engine::ValueList& args)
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
            // Both widths go in as what `Number` yields, with 0.0 when it yields nothing.
            formatted.emplace_back(arg.Number().value_or(0.0));
            break;
        default:
            formatted.emplace_back(arg.ToString());
            break;
        }
    }
    return formatted;
}
