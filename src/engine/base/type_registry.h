#pragma once

#include "engine/base/handle.h"
#include "engine/base/value.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class TypeInfo;
template <typename T>
class TypeBuilder;
template <typename E>
class EnumBuilder;

/// Maps references inside a copied tree to their copies; references to objects outside it are kept.
using ObjectRemap = std::function<Handle<Object>(Handle<Object>)>;

/// The name table of a registered enumeration.
class EnumInfo {
public:
    EnumInfo(std::string name, std::type_index type) : mName(std::move(name)), mType(type) {}

    const std::string& Name() const { return mName; }

    std::type_index Type() const { return mType; }

    void Add(std::string name, std::int64_t value);
    const std::string* NameOf(std::int64_t value) const;
    std::optional<std::int64_t> ValueOf(std::string_view name) const;

    const std::vector<std::pair<std::string, std::int64_t>>& Entries() const { return mEntries; }

private:
    std::string mName;
    std::type_index mType;
    std::vector<std::pair<std::string, std::int64_t>> mEntries;
};

/// Reads, writes and copies one stored field of a registered type, as a `Value`.
class FieldInfo {
public:
    using Getter = std::function<Value(const void*)>;
    using Setter = std::function<bool(void*, const Value&, std::string*)>;
    using Copier = std::function<void(void*, const void*, const ObjectRemap&)>;

    FieldInfo(const TypeInfo* owner, std::string name, std::type_index type, Getter get, Setter set, Copier copy,
              bool reference)
        : mOwner(owner),
          mName(std::move(name)),
          mType(type),
          mGet(std::move(get)),
          mSet(std::move(set)),
          mCopy(std::move(copy)),
          mReference(reference)
    {}

    /// The type that declares the field. Object pointers passed in must point to that type: `TypeInfo::GetField`
    /// and its siblings convert a pointer to a derived type first.
    const TypeInfo* Owner() const { return mOwner; }

    const std::string& Name() const { return mName; }

    std::type_index Type() const { return mType; }

    Value Get(const void* object) const { return mGet(object); }

    /// Sets the field. Numbers convert between widths when they fit, texts name enumerators, lists fill vectors,
    /// maps fill nested records. On a value that does not fit it returns false and says why in `error`.
    bool Set(void* object, const Value& value, std::string* error = nullptr) const;

    /// Copies the field between two objects of the type; handles are passed through `remap`.
    void Copy(void* to, const void* from, const ObjectRemap& remap) const { mCopy(to, from, remap); }

    /// Whether the field holds handles to nodes or components (set after the rest of a tree is built).
    bool IsReference() const { return mReference; }

private:
    const TypeInfo* mOwner;
    std::string mName;
    std::type_index mType;
    Getter mGet;
    Setter mSet;
    Copier mCopy;
    bool mReference;
};

/// A method that scripts and tools may call by name. Static methods ignore `self`.
class MethodInfo {
public:
    using Invoker = std::function<Value(void* self, std::span<const Value> args)>;

    MethodInfo(const TypeInfo* owner, std::string name, int argCount, bool isStatic, Invoker invoke)
        : mOwner(owner), mName(std::move(name)), mArgCount(argCount), mStatic(isStatic), mInvoke(std::move(invoke))
    {}

    /// The declaring type; `self` must point to it (see `TypeInfo::InvokeMethod`).
    const TypeInfo* Owner() const { return mOwner; }

    const std::string& Name() const { return mName; }

    int ArgCount() const { return mArgCount; }

    bool IsStatic() const { return mStatic; }

    /// Calls with the arguments converted as `FieldInfo::Set` converts; a wrong count or kind throws
    /// `BadValueAccess`.
    Value Invoke(void* self, std::span<const Value> args) const { return mInvoke(self, args); }

private:
    const TypeInfo* mOwner;
    std::string mName;
    int mArgCount;
    bool mStatic;
    Invoker mInvoke;
};

/// The description of one class: name, base, stored fields, methods and how to create one.
class TypeInfo {
public:
    TypeInfo(std::string name, std::type_index type) : mName(std::move(name)), mType(type) {}

    const std::string& Name() const { return mName; }

    std::type_index Type() const { return mType; }

    const TypeInfo* Base() const { return mBase; }

    /// Whether this type is `other` or derives from it.
    bool IsA(const TypeInfo& other) const;

    /// The field of this type or a base, by name.
    const FieldInfo* FindField(std::string_view name) const;

    /// Every field, the base's first, in the order they were described.
    std::vector<const FieldInfo*> AllFields() const;

    /// A method of this type or a base by name; with `argCount` >= 0 only one taking that many arguments.
    const MethodInfo* FindMethod(std::string_view name, int argCount = -1) const;

    /// Whether the type derives from `Engine::Object` (a component, created by its node).
    bool IsObject() const { return mIsObject; }

    /// The name under which scripts reach the one instance of a manager whose calls are all static, or empty.
    const std::string& SingletonAccessor() const { return mSingletonAccessor; }

    bool CanCreate() const { return mCreateShared != nullptr || mCreateObject != nullptr; }

    /// A new default instance held by shared ownership, or null when the type cannot be made by name.
    std::shared_ptr<void> CreateShared() const { return mCreateShared ? mCreateShared() : nullptr; }

    /// A new scene object (a component) owned by the caller, or null.
    std::unique_ptr<Object> CreateObject() const { return mCreateObject ? mCreateObject() : nullptr; }

    /// Converts a pointer to this type into one to `target` (a base), or null when it is not one.
    void* UpcastTo(void* pointer, const TypeInfo& target) const;

    const void* UpcastTo(const void* pointer, const TypeInfo& target) const
    {
        return UpcastTo(const_cast<void*>(pointer), target);
    }

    /// Reads, writes and copies a field of an object of this type, declared here or in a base.
    Value GetField(const void* object, const FieldInfo& field) const;
    bool SetField(void* object, const FieldInfo& field, const Value& value, std::string* error = nullptr) const;
    void CopyField(void* to, const void* from, const FieldInfo& field, const ObjectRemap& remap) const;
    /// Calls a method declared here or in a base on an object of this type.
    Value InvokeMethod(void* object, const MethodInfo& method, std::span<const Value> args) const;

private:
    template <typename T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    std::string mName;
    std::type_index mType;
    const TypeInfo* mBase = nullptr;
    void* (*mToBase)(void*) = nullptr;
    bool mIsObject = false;
    std::string mSingletonAccessor;
    std::vector<FieldInfo> mFields;
    std::vector<MethodInfo> mMethods;
    std::function<std::shared_ptr<void>()> mCreateShared;
    std::function<std::unique_ptr<Object>()> mCreateObject;
};

/// Converts between C++ field types and values. Specialised for numbers, bools, texts, enumerations, glm vectors and
/// quaternions, handles, vectors of these, and registered records (as maps of their fields).
template <typename T, typename Enable = void>
struct ValueCodec;

/// Every described class. Each folder has a `RegisterTypes(TypeRegistry&)` that the application calls once.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    /// Describes `T`, derived from the registered `Base` (void for none). Returns the builder for its fields.
    template <typename T, typename Base = void>
    TypeBuilder<T> Add(std::string name);

    /// Describes an enumeration; logs, formats and files name its values.
    template <typename E>
    EnumBuilder<E> AddEnum(std::string name);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;

    /// Makes `alias` a second name of the registered type `name`, for callers that know the class by another name.
    void AddAlias(std::string alias, std::string_view name);

    template <typename T>
    const TypeInfo* Get() const
    {
        return Find(std::type_index(typeid(T)));
    }

    const EnumInfo* FindEnum(std::type_index type) const;
    const EnumInfo* FindEnum(std::string_view name) const;

    /// Converts an object pointer of type `from` to its registered base `to`, or null.
    void* Upcast(void* pointer, std::type_index from, std::type_index to) const;

    /// Creates a shared instance of the named type, or of a subtype of `base`; null with a reason in `error`.
    std::shared_ptr<void> CreateShared(std::string_view name, const TypeInfo* base, std::string* error) const;

    /// Finds an asset by name for a stored field that holds a shared `T` (a sprite, a texture, a sound), so that a
    /// file names the asset ("UI/Logo") where it cannot hold the object. The content layer installs these.
    using AssetResolver = std::function<Value(std::string_view name, std::string* error)>;
    void SetAssetResolver(std::type_index type, AssetResolver resolver);
    /// The resolver for shared `type` fields, or null.
    const AssetResolver* FindAssetResolver(std::type_index type) const;

private:
    TypeInfo& Insert(std::string name, std::type_index type);
    EnumInfo& InsertEnum(std::string name, std::type_index type);

    std::vector<std::unique_ptr<TypeInfo>> mTypes;
    std::unordered_map<std::string, TypeInfo*> mByName;
    std::unordered_map<std::type_index, TypeInfo*> mByType;
    std::vector<std::unique_ptr<EnumInfo>> mEnums;
    std::unordered_map<std::string, EnumInfo*> mEnumsByName;
    std::unordered_map<std::type_index, EnumInfo*> mEnumsByType;
    std::unordered_map<std::type_index, AssetResolver> mAssetResolvers;
};

} // namespace Engine

#include "engine/base/type_registry_impl.h"
