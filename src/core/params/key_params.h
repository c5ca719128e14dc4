#pragma once

#include "core/debug.h"
#include "engine/base/value.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace KeyParamsDetail {

/// The registered name of a type or enumeration, else the compiler's name of it.
std::string RegisteredName(std::type_index type);

/// The name a failed typed read reports for its type.
template <typename T>
std::string TypeName()
{
    if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return "int";
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return "long";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        return "Color";
    } else if constexpr (Engine::IsSharedPointer<T>::value) {
        return RegisteredName(typeid(std::remove_const_t<typename T::element_type>));
    } else {
        return RegisteredName(typeid(T));
    }
}

void LogMissing(std::string_view key, const std::string& typeName);
void LogWrongType(std::string_view key, const std::string& typeName);

} // namespace KeyParamsDetail

/// A bag of named values that a caller fills and an operation reads by name: screen, fade and transition
/// arguments. Keys are exact and case-sensitive. Bags are recycled through one process-wide pool (`Get`/`Release`).
/// Main thread only.
class KeyParams {
public:
    KeyParams() = default;

    /// An empty bag from the pool: the most recently released one, else a new one.
    static std::shared_ptr<KeyParams> Get();

    /// Empties the bag and returns it to the pool. Releasing the bag already on top of the pool is logged and
    /// ignored; the bag must not be used after its release.
    static void Release(std::shared_ptr<KeyParams> keyParams);

    /// Bags waiting in the pool (for tests).
    static std::int32_t PooledCount();

    /// The stored value, or none when the key is absent (silently).
    Engine::Value operator[](std::string_view key) const;

    /// Stores or replaces the value.
    void Set(std::string key, Engine::Value value) { mColection.Set(std::move(key), std::move(value)); }

    /// Colours are held as shared objects, since `Value` has no colour of its own.
    void Set(std::string key, const glm::vec4& colour)
    {
        Set(std::move(key), Engine::Value::FromObject(std::make_shared<const glm::vec4>(colour)));
    }

    bool IsContainsKey(std::string_view key) const { return mColection.Contains(key); }

    /// Removes every entry.
    void Dispose() { mColection.Clear(); }

    const Engine::ValueMap& Entries() const { return mColection; }

    /// The value when the key holds exactly a `T`; otherwise an error naming the key and `T`, and `T`'s default
    /// (for a colour, all four components 0; for a shared object, none).
    template <typename T>
    T GetValue(std::string_view key) const
    {
        const Engine::Value* value = mColection.Find(key);
        if (value == nullptr) {
            KeyParamsDetail::LogMissing(key, KeyParamsDetail::TypeName<T>());
            return T{};
        }
        if constexpr (std::is_same_v<T, glm::vec4>) {
            if (auto colour = value->TryGet<std::shared_ptr<glm::vec4>>(); colour && *colour != nullptr) {
                return **colour;
            }
        } else {
            if (auto held = value->TryGet<T>()) {
                return *std::move(held);
            }
        }
        KeyParamsDetail::LogWrongType(key, KeyParamsDetail::TypeName<T>());
        return T{};
    }

private:
    Engine::ValueMap mColection;
};
