/*
 * Reads, prints and compares dynamic values, and keeps the ordered entries of ValueMap. A value's
 * kind is the index of its variant alternative, so Kind, the Data alternatives and the name table
 * must stay in the same order. Lists and maps are shared between copies: the const accessors
 * return the shared one, while the others detach a private copy first. Enum names, object type
 * names and base conversions come from the TypeRegistry singleton.
 */
#include "engine/base/value.h"

#include "engine/base/type_registry.h"

#include <charconv>

namespace Engine {

Value::Value(ValueList list) : mData(std::make_shared<ValueList>(std::move(list))) {}

Value::Value(ValueMap map) : mData(std::make_shared<ValueMap>(std::move(map))) {}

std::optional<double> Value::Number() const
{
    switch (GetKind()) {
    case Kind::Int:
        return std::get<std::int32_t>(mData);
    case Kind::Int64:
        // Beyond 2^53 a double cannot hold every integer, so large values may be rounded.
        return static_cast<double>(std::get<std::int64_t>(mData));
    case Kind::Float:
        return std::get<float>(mData);
    case Kind::Double:
        return std::get<double>(mData);
    case Kind::Enum:
        return static_cast<double>(std::get<EnumValue>(mData).value);
    default:
        return std::nullopt;
    }
}

const ValueList* Value::List() const
{
    const auto* held = std::get_if<std::shared_ptr<ValueList>>(&mData);
    return held != nullptr ? held->get() : nullptr;
}

// Copies the list first when another Value shares it, so writes stay private; this happens on a
// non-const Value even if the caller only reads. Take the pointer again after copying the Value,
// since writes through an older one would show in both.
ValueList* Value::List()
{
    auto* held = std::get_if<std::shared_ptr<ValueList>>(&mData);
    if (held == nullptr) {
        return nullptr;
    }
    if (held->use_count() > 1) {
        *held = std::make_shared<ValueList>(**held);
    }
    return held->get();
}

const ValueMap* Value::Map() const
{
    const auto* held = std::get_if<std::shared_ptr<ValueMap>>(&mData);
    return held != nullptr ? held->get() : nullptr;
}

// Detaches like the list accessor. The copy is one level deep: nested lists and maps stay shared
// until they are reached through their own non-const accessor.
ValueMap* Value::Map()
{
    auto* held = std::get_if<std::shared_ptr<ValueMap>>(&mData);
    if (held == nullptr) {
        return nullptr;
    }
    if (held->use_count() > 1) {
        *held = std::make_shared<ValueMap>(**held);
    }
    return held->get();
}

namespace {

template <typename T>
std::string Shortest(T number)
{
    char buffer[64];
    // Gives the fewest digits that read back as the same T, so 0.1f prints as 0.1, where widening
    // it to double would print 0.10000000149011612. Even a double needs at most 24 characters, so
    // the buffer cannot run out.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), number);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string Value::ToString() const
{
    switch (GetKind()) {
    case Kind::None:
        return "";
    case Kind::Bool:
        return std::get<bool>(mData) ? "True" : "False";
    case Kind::Int:
        return std::to_string(std::get<std::int32_t>(mData));
    case Kind::Int64:
        return std::to_string(std::get<std::int64_t>(mData));
    case Kind::Float:
        return Shortest(std::get<float>(mData));
    case Kind::Double:
        return Shortest(std::get<double>(mData));
    case Kind::Text:
        return std::get<std::string>(mData);
    case Kind::Enum: {
        const EnumValue& value = std::get<EnumValue>(mData);
        // An unregistered enumeration, or a value without a name, falls through to its number.
        if (const EnumInfo* info = TypeRegistry::Instance().FindEnum(value.type)) {
            if (const std::string* name = info->NameOf(value.value)) {
                return *name;
            }
        }
        return std::to_string(value.value);
    }
    case Kind::Object: {
        const ObjectValue& object = std::get<ObjectValue>(mData);
        const TypeInfo* info = TypeRegistry::Instance().Find(object.type);
        return info != nullptr ? info->Name() : "object";
    }
    case Kind::Node: {
        const Handle<Object>& handle = std::get<Handle<Object>>(mData);
        return handle ? "object " + std::to_string(handle.InstanceId()) : "null";
    }
    case Kind::List: {
        std::string text = "[";
        // ToString is const, so this picks the const accessor and printing never detaches a shared
        // list. Nested text is not quoted: a list holding the one text "a, b" prints as [a, b].
        const ValueList& list = *List();
        for (std::size_t i = 0; i < list.size(); ++i) {
            text += (i == 0 ? "" : ", ") + list[i].ToString();
        }
        return text + "]";
    }
    case Kind::Map: {
        std::string text = "{";
        bool first = true;
        for (const auto& [key, value] : *Map()) {
            text += (first ? "" : ", ") + key + ": " + value.ToString();
            first = false;
        }
        return text + "}";
    }
    case Kind::Function:
        return "function";
    }
    return "";
}

const char* Value::KindName(Kind kind)
{
    static constexpr const char* names[] = {"none", "bool",   "int32", "int64", "float", "double",  "text",
                                            "enum", "object", "node",  "list",  "map",   "function"};
    return names[static_cast<std::size_t>(kind)];
}

bool operator==(const Value& a, const Value& b)
{
    // Numbers of different kinds are unequal, so an int32 1 differs from an int64 1. The check
    // also makes the dereferences of b's list and map below valid.
    if (a.GetKind() != b.GetKind()) {
        return false;
    }
    // The variant's own comparison would compare the shared pointers by address; two lists built
    // separately must be equal when their elements are.
    if (const ValueList* list = a.List()) {
        return *list == *b.List();
    }
    if (const ValueMap* map = a.Map()) {
        return *map == *b.Map();
    }
    return a.mData == b.mData;
}

// This and UpcastObject let the templates in value.h reach the registry without that header
// including it.
bool Value::IsRegistered(std::type_index type)
{
    return TypeRegistry::Instance().Find(type) != nullptr;
}

void* Value::UpcastObject(void* pointer, std::type_index from, std::type_index to)
{
    return TypeRegistry::Instance().Upcast(pointer, from, to);
}

const Value* ValueMap::Find(std::string_view key) const
{
    // A linear search, meant for small maps. The pointer returned lasts until a new key is set or
    // an entry is erased, as either may move the entries.
    for (const Entry& entry : mEntries) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

Value* ValueMap::Find(std::string_view key)
{
    for (Entry& entry : mEntries) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

void ValueMap::Set(std::string key, Value value)
{
    if (Value* existing = Find(key)) {
        *existing = std::move(value);
        return;
    }
    // New keys go last, and equality compares entries in order, so two maps with the same pairs
    // set in a different order are unequal.
    mEntries.emplace_back(std::move(key), std::move(value));
}

bool ValueMap::Erase(std::string_view key)
{
    return std::erase_if(mEntries, [key](const Entry& entry) { return entry.first == key; }) > 0;
}

} // namespace Engine
