/*
 * Converts between JSON text and the engine's `Value`, with nlohmann's ordered document as the
 * step between. Reading goes through the size limit, then the scan for NUL bytes and depth, then
 * the parser, and last a recursive conversion; the scan has to come before the parser because the
 * later steps recurse as deep as the text nests. Writing builds a whole document from the value
 * and then dumps it, asking the type registry for the names of enumerations and the fields of
 * objects. Library exceptions from parsing and dumping are turned into an error text or a standard
 * exception here.
 */
#include "engine/base/json.h"

#include "engine/base/type_registry.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

std::string At(std::size_t line, std::size_t column, std::string_view reason)
{
    return "parse error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
           std::string(reason);
}

} // namespace

// The parser does not keep these bounds itself: it takes a NUL byte for the end of the text, and builds any depth,
// which the conversion below and every reader of its value then recurse through.
std::optional<std::string> JsonBoundsBroken(std::string_view text)
{
    // The scan tracks only strings and bracket depth. It does not check that brackets pair up or
    // that the text is valid JSON; that is left to the parser.
    std::size_t depth = 0;
    std::size_t line = 1;
    std::size_t column = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        ++column;
        if (c == '\n') {
            ++line;
            // The next character then counts as column 1 of the new line.
            column = 0;
        }
        if (c == '\0') {
            return At(line, column, "a NUL byte");
        }
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Level 512 passes and the bracket that would open level 513 is reported.
            if (++depth > kMaxJsonDepth) {
                return At(line, column, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

namespace {

Value FromJson(const Json& json)
{
    switch (json.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return Value();
    case Json::value_t::boolean:
        return json.get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: {
        // Integers above the int64 maximum, such as 9223372036854775808, become doubles and may
        // lose their last digits.
        if (json.is_number_unsigned() && json.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()) {
            return json.get<double>();
        }
        const auto number = json.get<std::int64_t>();
        // The kind depends on the number alone: 2147483647 gives an int32 and 2147483648 an int64,
        // so a reader of the value must expect either.
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(number);
        }
        return number;
    }
    case Json::value_t::number_float:
        return json.get<double>();
    case Json::value_t::string:
        return json.get<std::string>();
    case Json::value_t::array: {
        ValueList list;
        list.reserve(json.size());
        for (const Json& item : json) {
            list.push_back(FromJson(item));
        }
        return list;
    }
    case Json::value_t::object: {
        ValueMap map;
        for (const auto& [key, item] : json.items()) {
            map.Set(key, FromJson(item));
        }
        return map;
    }
    case Json::value_t::binary:
        return Value();
    }
    return Value();
}

Json ToJsonValue(const Value& value)
{
    switch (value.GetKind()) {
    case Value::Kind::None:
    case Value::Kind::Node:
    case Value::Kind::Function:
        // Nodes and functions have no JSON form and are written as null, so they do not survive a
        // round trip.
        return nullptr;
    case Value::Kind::Bool:
        return value.Get<bool>();
    case Value::Kind::Int:
        return value.Get<std::int32_t>();
    case Value::Kind::Int64:
        return value.Get<std::int64_t>();
    case Value::Kind::Float:
        // The document stores floating numbers as double, so 0.1f is written as
        // 0.10000000149011612. The library writes NaN and infinities as null.
        return value.Get<float>();
    case Value::Kind::Double:
        return value.Get<double>();
    case Value::Kind::Text:
        return value.Get<std::string>();
    case Value::Kind::Enum: {
        const EnumValue& held = *value.AsEnum();
        const EnumInfo* info = TypeRegistry::Instance().FindEnum(held.type);
        const std::string* name = info != nullptr ? info->NameOf(held.value) : nullptr;
        // An unregistered enumeration, or a number without a name, falls back to the plain number.
        return name != nullptr ? Json(*name) : Json(held.value);
    }
    case Value::Kind::Object: {
        const ObjectValue& held = *value.AsObject();
        const TypeInfo* type = TypeRegistry::Instance().Find(held.type);
        if (type == nullptr) {
            return nullptr;
        }
        Json object = Json::object();
        // The document keeps insertion order, so "$type" comes first in the text, before the
        // fields.
        object["$type"] = type->Name();
        for (const FieldInfo* field : type->AllFields()) {
            object[field->Name()] = ToJsonValue(type->GetField(held.pointer.get(), *field));
        }
        return object;
    }
    case Value::Kind::List: {
        Json array = Json::array();
        for (const Value& item : *value.List()) {
            array.push_back(ToJsonValue(item));
        }
        return array;
    }
    case Value::Kind::Map: {
        Json object = Json::object();
        for (const auto& [key, item] : *value.Map()) {
            object[key] = ToJsonValue(item);
        }
        return object;
    }
    }
    return nullptr;
}

} // namespace

std::optional<Value> ParseJson(std::string_view text, std::string* error)
{
    // Checked before the scan, so that an oversized text costs no pass over its bytes.
    if (text.size() > kMaxJsonBytes) {
        if (error != nullptr) {
            *error = "the text is " + std::to_string(text.size()) + " bytes long, more than " +
                     std::to_string(kMaxJsonBytes);
        }
        return std::nullopt;
    }
    if (std::optional<std::string> broken = JsonBoundsBroken(text)) {
        if (error != nullptr) {
            *error = std::move(*broken);
        }
        return std::nullopt;
    }
    try {
        return FromJson(Json::parse(text.begin(), text.end()));
    } catch (const Json::exception& failure) {
        // Not only syntax: a number beyond double range ("5e2049") fails the parse as out_of_range.
        if (error != nullptr) {
            *error = failure.what();
        }
        return std::nullopt;
    }
}

std::string ToJson(const Value& value, bool pretty)
{
    return ToJson(value, JsonLayout{.indent = pretty ? 4 : -1});
}

std::string ToJson(const Value& value, const JsonLayout& layout)
{
    const auto handler = layout.replaceInvalidUtf8 ? Json::error_handler_t::replace : Json::error_handler_t::strict;
    try {
        return ToJsonValue(value).dump(layout.indent, ' ', false, handler);
    } catch (const Json::type_error& failure) {
        // Under the strict handler `dump` throws this for invalid UTF-8. It is rethrown as a
        // standard exception so that callers need not know the JSON library.
        throw std::invalid_argument(failure.what());
    }
}

} // namespace Engine
