#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

/// The names of enumeration values, one table per type, for logs, formatted texts and files that spell values by name.
/// Tables are filled once per type while the program starts (the type registry does it), before other threads read.
class EnumNames {
public:
    /// Sets the table of `E`, replacing an earlier one. Of two names for one value, the first is the one printed.
    template <typename E>
        requires std::is_enum_v<E>
    static void Register(std::initializer_list<std::pair<E, std::string_view>> names)
    {
        auto& table = Table<E>();
        table.clear();
        for (const auto& [value, name] : names) {
            table.push_back({static_cast<std::int64_t>(value), std::string(name)});
        }
    }

    /// The registered name of the value, or none.
    template <typename E>
        requires std::is_enum_v<E>
    static std::optional<std::string_view> Find(E value)
    {
        return FindNumber<E>(static_cast<std::int64_t>(value));
    }

    /// The name of the value, or its number when it has none (as enumerations print).
    template <typename E>
        requires std::is_enum_v<E>
    static std::string Name(E value)
    {
        if (const auto name = Find(value)) {
            return std::string(*name);
        }
        if constexpr (std::is_signed_v<std::underlying_type_t<E>>) {
            return std::to_string(static_cast<std::int64_t>(value));
        } else {
            return std::to_string(static_cast<std::uint64_t>(value));
        }
    }

    /// The value with exactly this name, or none.
    template <typename E>
        requires std::is_enum_v<E>
    static std::optional<E> Value(std::string_view name)
    {
        for (const auto& entry : Table<E>()) {
            if (entry.name == name) {
                return static_cast<E>(entry.value);
            }
        }
        return std::nullopt;
    }

    /// `Find` by the value's number, for code that holds an enumeration without its type.
    template <typename E>
        requires std::is_enum_v<E>
    static std::optional<std::string_view> FindNumber(std::int64_t value)
    {
        for (const auto& entry : Table<E>()) {
            if (entry.value == value) {
                return std::string_view(entry.name);
            }
        }
        return std::nullopt;
    }

private:
    struct Entry {
        std::int64_t value;
        std::string name;
    };

    template <typename E>
    static std::vector<Entry>& Table()
    {
        static std::vector<Entry> table;
        return table;
    }
};

} // namespace Engine
