#pragma once

#include "engine/base/type_registry.h"
#include "engine/base/value.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

/// Leaves a field out of `Util::DeepCopy`. Attach it with `Util::AttachAttribute`.
struct NonCloneAttribute {};

/// A description attached to an enumeration value.
struct EnumDescriptionAttribute {
    EnumDescriptionAttribute(std::string description, bool isIgnore)
        : Description(std::move(description)), IsIgnore(isIgnore)
    {}

    std::string Description;
    bool IsIgnore;
};

namespace ObjectCopyDetail {

/// The copy of a value as a description that the type registry builds new objects from: objects become maps of
/// their cloned fields with "$type", lists and maps are copied element by element. Throws `std::invalid_argument`
/// for an object of a type the registry does not know and for nodes and callbacks.
Engine::Value CloneDescription(const Engine::Value& value);
/// The description of a shallow copy: the object's scalar and text fields without a `NonCloneAttribute`.
Engine::Value ScalarDescription(const Engine::Value& value);

void AttachAttribute(std::type_index owner, std::string_view field, std::type_index marker,
                     std::shared_ptr<const void> value);
std::shared_ptr<const void> FindAttribute(const Engine::TypeInfo& type, std::string_view field, std::type_index marker,
                                          bool inherited);
void LogCopyFailure(const std::string& reason);

template <typename T>
std::shared_ptr<T> Build(const Engine::Value& description)
{
    std::shared_ptr<T> copy;
    std::string error;
    if (!Engine::ValueCodec<std::shared_ptr<T>>::FromValue(description, copy, &error)) {
        throw std::invalid_argument(error);
    }
    return copy;
}

} // namespace ObjectCopyDetail

namespace GUtility {

/// A deep copy of a registered object: a new instance of its own class whose fields hold copies of the source's
/// (objects and lists copied again, texts and numbers as they are). The graph must be free of cycles; a shared
/// sub-object is copied once per reference. None for none. Throws `std::invalid_argument` with "The object is
/// unknown type" for a class the type registry does not describe.
template <typename T>
std::shared_ptr<T> CloneProcedure(const std::shared_ptr<T>& object)
{
    if (object == nullptr) {
        return nullptr;
    }
    return ObjectCopyDetail::Build<T>(ObjectCopyDetail::CloneDescription(Engine::Value::FromObject(object)));
}

/// Each element cloned by `CloneProcedure`, in a new array of the same length.
template <typename T>
std::vector<std::shared_ptr<T>> CloneProcedure(const std::vector<std::shared_ptr<T>>& objects)
{
    std::vector<std::shared_ptr<T>> copies;
    copies.reserve(objects.size());
    for (const auto& object : objects) {
        copies.push_back(CloneProcedure(object));
    }
    return copies;
}

/// `CloneProcedure`, but a missing object throws `std::invalid_argument` with "Object is null".
template <typename T>
std::shared_ptr<T> DeepClone(const std::shared_ptr<T>& object)
{
    if (object == nullptr) {
        throw std::invalid_argument("Object is null");
    }
    return CloneProcedure(object);
}

} // namespace GUtility

namespace Util {

/// A new instance of the object's class with only its number, enumeration, text and small record fields copied,
/// leaving out fields marked `NonCloneAttribute`; lists and objects keep the new instance's defaults. None for none,
/// and none after an error in the log when the copy fails.
template <typename T>
std::shared_ptr<T> DeepCopy(const std::shared_ptr<T>& object)
{
    if (object == nullptr) {
        return nullptr;
    }
    try {
        return ObjectCopyDetail::Build<T>(ObjectCopyDetail::ScalarDescription(Engine::Value::FromObject(object)));
    } catch (const std::exception& error) {
        ObjectCopyDetail::LogCopyFailure(error.what());
        return nullptr;
    }
}

/// Attaches a marker to the field `field` of the registered type `Owner`, or to the type itself for an empty name.
template <typename Owner, typename Marker>
void AttachAttribute(std::string_view field, Marker marker)
{
    ObjectCopyDetail::AttachAttribute(typeid(Owner), field, typeid(Marker),
                                      std::make_shared<const Marker>(std::move(marker)));
}

/// The marker of type `Marker` on the type's field (the type itself for an empty name), or none. With `inherited`
/// the bases are searched too.
template <typename Marker>
std::shared_ptr<const Marker> RTGetAttribute(const Engine::TypeInfo& type, std::string_view field, bool inherited)
{
    return std::static_pointer_cast<const Marker>(
        ObjectCopyDetail::FindAttribute(type, field, typeid(Marker), inherited));
}

} // namespace Util
