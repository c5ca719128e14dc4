/*
 * Keeps run-time descriptions of registered types and enumerations, and uses them to read, write,
 * copy, call and create objects by name. Registration fills an owning list and two indexes, by
 * name and by C++ type, and throws on a duplicate. Member lookups climb from a type through its
 * bases, so a member found may belong to a base; the object pointer is therefore converted with
 * `UpcastTo` before the member touches it. The record helpers at the end apply these steps to
 * whole objects.
 */
#include "engine/base/type_registry.h"

namespace Engine {

void EnumInfo::Add(std::string name, std::int64_t value)
{
    mEntries.emplace_back(std::move(name), value);
}

// Scans in the order of adding. `Add` accepts several names for one value, and the first one added
// is the one returned here.
const std::string* EnumInfo::NameOf(std::int64_t value) const
{
    for (const auto& [name, number] : mEntries) {
        if (number == value) {
            return &name;
        }
    }
    return nullptr;
}

std::optional<std::int64_t> EnumInfo::ValueOf(std::string_view name) const
{
    for (const auto& [entryName, number] : mEntries) {
        if (entryName == name) {
            return number;
        }
    }
    return std::nullopt;
}

bool FieldInfo::Set(void* object, const Value& value, std::string* error) const
{
    // The setter gets a local string, so it has somewhere to write even when the caller passes no
    // error pointer. The caller's string changes only on failure.
    std::string reason;
    if (mSet(object, value, &reason)) {
        return true;
    }
    if (error != nullptr) {
        *error = "field \"" + mName + "\": " + reason;
    }
    return false;
}

// Compares addresses, not names, which relies on there being a single description per type. A type
// counts as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const
{
    for (const TypeInfo* type = this; type != nullptr; type = type->mBase) {
        if (type == &other) {
            return true;
        }
    }
    return false;
}

// The search starts at the most derived type, so a field there hides a base field of the same
// name.
const FieldInfo* TypeInfo::FindField(std::string_view name) const
{
    for (const TypeInfo* type = this; type != nullptr; type = type->mBase) {
        for (const FieldInfo& field : type->mFields) {
            if (field.Name() == name) {
                return &field;
            }
        }
    }
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const
{
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* type = this; type != nullptr; type = type->mBase) {
        chain.push_back(type);
    }
    std::vector<const FieldInfo*> fields;
    // The chain was collected from derived to base, so walking it backwards puts base fields
    // first. If C derives from B and B from A, the order is A, B, C, each in its own stored order.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const FieldInfo& field : (*it)->mFields) {
            fields.push_back(&field);
        }
    }
    return fields;
}

// A negative `argCount` accepts any number of arguments. Otherwise a derived method with the right
// name but another count does not end the search: asking for two arguments can pass over a
// one-argument method and find a match in a base.
const MethodInfo* TypeInfo::FindMethod(std::string_view name, int argCount) const
{
    for (const TypeInfo* type = this; type != nullptr; type = type->mBase) {
        for (const MethodInfo& method : type->mMethods) {
            if (method.Name() == name && (argCount < 0 || method.ArgCount() == argCount)) {
                return &method;
            }
        }
    }
    return nullptr;
}

// Converts one level at a time, because a base part may lie at a different address from the whole
// object. Gives null for a null pointer, for a target that is not in the chain, or when a level
// has no conversion to its base.
void* TypeInfo::UpcastTo(void* pointer, const TypeInfo& target) const
{
    for (const TypeInfo* type = this; type != nullptr && pointer != nullptr; type = type->mBase) {
        if (type == &target) {
            return pointer;
        }
        if (type->mToBase == nullptr) {
            return nullptr;
        }
        pointer = type->mToBase(pointer);
    }
    return nullptr;
}

// The field must come from this type or one of its bases; only then does the conversion yield the
// address of the part that declares it.
Value TypeInfo::GetField(const void* object, const FieldInfo& field) const
{
    return field.Get(UpcastTo(object, *field.Owner()));
}

bool TypeInfo::SetField(void* object, const FieldInfo& field, const Value& value, std::string* error) const
{
    return field.Set(UpcastTo(object, *field.Owner()), value, error);
}

void TypeInfo::CopyField(void* to, const void* from, const FieldInfo& field, const ObjectRemap& remap) const
{
    field.Copy(UpcastTo(to, *field.Owner()), UpcastTo(from, *field.Owner()), remap);
}

Value TypeInfo::InvokeMethod(void* object, const MethodInfo& method, std::span<const Value> args) const
{
    // A static method needs no object, so whatever was passed is ignored.
    return method.Invoke(method.IsStatic() ? nullptr : UpcastTo(object, *method.Owner()), args);
}

TypeRegistry& TypeRegistry::Instance()
{
    // Created on the first call, so code that registers during static initialization can use it
    // whatever the order of the source files.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::SetAssetResolver(std::type_index type, AssetResolver resolver)
{
    if (resolver) {
        mAssetResolvers[type] = std::move(resolver);
    } else {
        // An empty resolver removes the entry, so a lookup never hands out one that cannot be
        // called.
        mAssetResolvers.erase(type);
    }
}

const TypeRegistry::AssetResolver* TypeRegistry::FindAssetResolver(std::type_index type) const
{
    const auto found = mAssetResolvers.find(type);
    return found == mAssetResolvers.end() ? nullptr : &found->second;
}

TypeInfo& TypeRegistry::Insert(std::string name, std::type_index type)
{
    // Both indexes are checked before anything is stored, so a refused registration leaves the
    // registry as it was.
    if (mByName.contains(name) || mByType.contains(type)) {
        throw std::logic_error("type registered twice: " + name);
    }
    // Each description has its own allocation, so the raw pointers in the indexes and the returned
    // reference stay valid when the list grows. The name is copied here because it is still needed
    // as the key below.
    auto& info = mTypes.emplace_back(std::make_unique<TypeInfo>(name, type));
    mByName.emplace(std::move(name), info.get());
    mByType.emplace(type, info.get());
    return *info;
}

EnumInfo& TypeRegistry::InsertEnum(std::string name, std::type_index type)
{
    if (mEnumsByName.contains(name) || mEnumsByType.contains(type)) {
        throw std::logic_error("enumeration registered twice: " + name);
    }
    auto& info = mEnums.emplace_back(std::make_unique<EnumInfo>(name, type));
    mEnumsByName.emplace(std::move(name), info.get());
    mEnumsByType.emplace(type, info.get());
    return *info;
}

void TypeRegistry::AddAlias(std::string alias, std::string_view name)
{
    const auto found = mByName.find(std::string(name));
    // An alias may not repeat any name already in the index, be it a type's own name or another
    // alias.
    if (found == mByName.end() || mByName.contains(alias)) {
        throw std::logic_error("cannot name " + std::string(name) + " " + alias);
    }
    TypeInfo* const type = found->second;
    // Only the name index gains an entry; the type's own name does not change.
    mByName.emplace(std::move(alias), type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const
{
    const auto found = mByName.find(std::string(name));
    return found == mByName.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const
{
    const auto found = mByType.find(type);
    return found == mByType.end() ? nullptr : found->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const
{
    const auto found = mEnumsByType.find(type);
    return found == mEnumsByType.end() ? nullptr : found->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view name) const
{
    const auto found = mEnumsByName.find(std::string(name));
    return found == mEnumsByName.end() ? nullptr : found->second;
}

// An unregistered type on either side gives null, just like two types that are not related.
void* TypeRegistry::Upcast(void* pointer, std::type_index from, std::type_index to) const
{
    const TypeInfo* source = Find(from);
    const TypeInfo* target = Find(to);
    if (source == nullptr || target == nullptr) {
        return nullptr;
    }
    return source->UpcastTo(pointer, *target);
}

std::shared_ptr<void> TypeRegistry::CreateShared(std::string_view name, const TypeInfo* base, std::string* error) const
{
    const TypeInfo* type = Find(name);
    if (type == nullptr) {
        Detail::Fail(error, "unknown type \"" + std::string(name) + "\"");
        return nullptr;
    }
    // Checked before creation, so no object is constructed for a type the caller cannot accept.
    if (base != nullptr && !type->IsA(*base)) {
        Detail::Fail(error, "type \"" + type->Name() + "\" is not a " + base->Name());
        return nullptr;
    }
    std::shared_ptr<void> created = type->CreateShared();
    if (created == nullptr) {
        Detail::Fail(error, "type \"" + type->Name() + "\" cannot be created by name");
        return nullptr;
    }
    if (base != nullptr) {
        // This pointer shares ownership with `created` but points at the base part, so the last
        // release still destroys the complete object.
        return std::shared_ptr<void>(created, type->UpcastTo(created.get(), *base));
    }
    return created;
}

namespace Detail {

// Fields that the map does not mention keep their values. The first unknown key or refused value
// ends the loop, and fields set before it stay changed.
bool RecordFromMap(const TypeInfo& type, void* object, const ValueMap& map, std::string* error)
{
    for (const auto& [key, value] : map) {
        // Not looked up as a field, so a map carrying this key is not refused for it.
        if (key == "$type") {
            continue;
        }
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr) {
            return Fail(error, type.Name() + " has no field \"" + key + "\"");
        }
        if (!type.SetField(object, *field, value, error)) {
            return false;
        }
    }
    return true;
}

// Base fields are set first. No "$type" entry is added here.
Value RecordToMap(const TypeInfo& type, const void* object)
{
    ValueMap map;
    for (const FieldInfo* field : type.AllFields()) {
        map.Set(field->Name(), type.GetField(object, *field));
    }
    return map;
}

// Both pointers must refer to objects of `type`, since the same conversion is applied to each.
void RecordCopy(const TypeInfo& type, void* to, const void* from, const ObjectRemap& remap)
{
    for (const FieldInfo* field : type.AllFields()) {
        type.CopyField(to, from, *field, remap);
    }
}

// For callers that cannot go on without a description: it throws where `Find` would give null.
// `cppName` serves only the message.
const TypeInfo& RequireType(std::type_index type, const char* cppName)
{
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    if (info == nullptr) {
        throw std::logic_error(std::string("type not registered: ") + cppName);
    }
    return *info;
}

} // namespace Detail
} // namespace Engine
