#pragma once

#include "engine/base/delegate.h"
#include "engine/base/handle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

class Value;
using ValueList = std::vector<Value>;
class ValueMap;

/// A callback carried by a value (event arguments and script callbacks).
using ValueFunction = Delegate<Value(const ValueList&)>;

/// An enumeration value with its type, so that reads stay exact and logs can print its name.
struct EnumValue {
    std::type_index type;
    std::int64_t value;

    friend bool operator==(const EnumValue&, const EnumValue&) = default;
};

/// Any object held by shared ownership (a table row, a message, an actor), with its exact type.
struct ObjectValue {
    std::shared_ptr<void> pointer;
    std::type_index type;

    friend bool operator==(const ObjectValue& a, const ObjectValue& b) { return a.pointer == b.pointer; }
};

template <typename T>
struct IsSharedPointer : std::false_type {};

template <typename T>
struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};

/// Thrown by `Value::Get` when the value holds another kind.
class BadValueAccess : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The one dynamic value: event arguments, parameter bags, screen data and script values. Reads are exact by type:
/// an int32 is not an int64, a float or an enumeration. `Number()` is the one lenient read, for script numbers.
class Value {
public:
    enum class Kind : std::uint8_t {
        None,
        Bool,
        Int,
        Int64,
        Float,
        Double,
        Text,
        Enum,
        Object,
        Node,
        List,
        Map,
        Function
    };

    Value() = default;

    Value(std::nullptr_t) {}

    Value(bool value) : mData(value) {}

    Value(std::int32_t value) : mData(value) {}

    Value(std::int64_t value) : mData(value) {}

    Value(float value) : mData(value) {}

    Value(double value) : mData(value) {}

    Value(std::string value) : mData(std::move(value)) {}

    Value(std::string_view value) : mData(std::string(value)) {}

    Value(const char* value) : mData(std::string(value)) {}

    Value(ValueList list);
    Value(ValueMap map);

    Value(ValueFunction function) : mData(std::move(function)) {}

    template <typename E>
        requires std::is_enum_v<E>
    Value(E value) : mData(EnumValue{typeid(E), static_cast<std::int64_t>(value)})
    {}

    /// A node or component, held weakly by handle.
    template <typename T>
    Value(Handle<T> handle) : mData(Handle<Object>(handle))
    {}

    /// Any shared object.
    template <typename T>
    static Value FromObject(std::shared_ptr<T> object)
    {
        using U = std::remove_const_t<T>;
        Value value;
        if (object == nullptr) {
            return value;
        }
        auto mutableObject = std::const_pointer_cast<U>(std::move(object));
        if constexpr (std::is_polymorphic_v<U>) {
            // Kept as its most derived registered type, so that reads as any registered base work.
            const std::type_index dynamicType = typeid(*mutableObject);
            if (dynamicType != typeid(U) && IsRegistered(dynamicType)) {
                void* mostDerived = dynamic_cast<void*>(mutableObject.get());
                value.mData = ObjectValue{std::shared_ptr<void>(mutableObject, mostDerived), dynamicType};
                return value;
            }
        }
        value.mData = ObjectValue{std::move(mutableObject), typeid(U)};
        return value;
    }

    Kind GetKind() const { return static_cast<Kind>(mData.index()); }

    bool IsNone() const { return GetKind() == Kind::None; }

    /// Whether the value holds exactly a `T` (for enumerations: of that enumeration).
    template <typename T>
    bool Is() const
    {
        return TryGet<T>().has_value();
    }

    /// The value as exactly a `T`, or nothing. Objects read as `std::shared_ptr<U>` for their own type or a
    /// registered base; nodes and components as `Handle<U>` when the live object is a `U`.
    template <typename T>
    std::optional<T> TryGet() const;

    /// Like `TryGet`, but throws `BadValueAccess` naming both kinds.
    template <typename T>
    T Get() const
    {
        if (auto value = TryGet<T>()) {
            return *std::move(value);
        }
        throw BadValueAccess(std::string("value holds ") + KindName(GetKind()) + ", not the type asked for");
    }

    /// Any number (bool excluded) as a double; script numbers arrive as integers or floats.
    std::optional<double> Number() const;

    /// The list, when this is one.
    const ValueList* List() const;
    ValueList* List();
    const ValueMap* Map() const;
    ValueMap* Map();

    /// The shared object with its exact type, when this is one.
    const ObjectValue* AsObject() const { return std::get_if<ObjectValue>(&mData); }

    /// The enumeration value with its type, when this is one.
    const EnumValue* AsEnum() const { return std::get_if<EnumValue>(&mData); }

    /// A readable form for logs: text as is, numbers shortest, bools "True"/"False", enums by name.
    std::string ToString() const;

    static const char* KindName(Kind kind);

    friend bool operator==(const Value& a, const Value& b);

private:
    // Lists and maps are shared, so that copying a bag of arguments stays cheap; writes copy on demand.
    using Data =
        std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, EnumValue,
                     ObjectValue, Handle<Object>, std::shared_ptr<ValueList>, std::shared_ptr<ValueMap>, ValueFunction>;

    /// Converts an object pointer of `from` to the registered base `to`, or null.
    static void* UpcastObject(void* pointer, std::type_index from, std::type_index to);
    static bool IsRegistered(std::type_index type);

    Data mData;
};

/// A small string-keyed map of values in insertion order.
class ValueMap {
public:
    using Entry = std::pair<std::string, Value>;

    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    /// Sets the key, keeping its place when it exists.
    void Set(std::string key, Value value);
    bool Erase(std::string_view key);

    void Clear() { mEntries.clear(); }

    std::size_t Size() const { return mEntries.size(); }

    bool Empty() const { return mEntries.empty(); }

    auto begin() const { return mEntries.begin(); }

    auto end() const { return mEntries.end(); }

    friend bool operator==(const ValueMap&, const ValueMap&) = default;

private:
    std::vector<Entry> mEntries;
};

template <typename T>
std::optional<T> Value::TryGet() const
{
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                  std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, ValueFunction>) {
        if (const T* held = std::get_if<T>(&mData)) {
            return *held;
        }
        return std::nullopt;
    } else if constexpr (std::is_enum_v<T>) {
        if (const EnumValue* held = std::get_if<EnumValue>(&mData); held != nullptr && held->type == typeid(T)) {
            return static_cast<T>(held->value);
        }
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, ValueList>) {
        if (const ValueList* list = List()) {
            return *list;
        }
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, ValueMap>) {
        if (const ValueMap* map = Map()) {
            return *map;
        }
        return std::nullopt;
    } else if constexpr (IsSharedPointer<T>::value) {
        using U = std::remove_const_t<typename T::element_type>;
        const ObjectValue* held = std::get_if<ObjectValue>(&mData);
        if (held == nullptr) {
            return std::nullopt;
        }
        if (held->type == typeid(U)) {
            return std::static_pointer_cast<U>(held->pointer);
        }
        if (void* base = UpcastObject(held->pointer.get(), held->type, typeid(U))) {
            return std::shared_ptr<U>(held->pointer, static_cast<U*>(base));
        }
        return std::nullopt;
    } else if constexpr (requires { T().template As<Object>(); }) {
        const Handle<Object>* held = std::get_if<Handle<Object>>(&mData);
        if (held == nullptr) {
            return std::nullopt;
        }
        if constexpr (std::is_same_v<T, Handle<Object>>) {
            return *held;
        } else {
            using U = std::remove_pointer_t<decltype(T().Get())>;
            Handle<U> cast = held->template As<U>();
            if (!cast && held->IsAlive()) {
                return std::nullopt;
            }
            return cast;
        }
    } else {
        static_assert(sizeof(T) == 0, "Value cannot hold this type");
    }
}

} // namespace Engine
