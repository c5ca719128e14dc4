/*
 * Reads hero ids from loosely typed values, giving no result where a value does not fit.
 */
#include "screens/player/hero_ids.h"

#include "engine/base/number_text.h"

#include <limits>
#include <string>

std::optional<std::int32_t> ReadHeroId(const Engine::Value& value, bool acceptText)
{
    if (const auto id = value.TryGet<std::int32_t>()) {
        return id;
    }
    if (const auto id = value.TryGet<std::int64_t>()) {
        // Checked before narrowing, so 2147483648 is refused and not wrapped to a negative id.
        if (*id < std::numeric_limits<std::int32_t>::min() || *id > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(*id);
    }
    if (const auto text = value.TryGet<std::string>(); text && acceptText) {
        return Engine::ParseInteger<std::int32_t>(*text);
    }
    return std::nullopt;
}

std::optional<std::vector<std::int32_t>> ReadHeroIds(const Engine::Value& value, bool acceptText)
{
    const Engine::ValueList* list = value.List();
    if (list == nullptr) {
        // No list gives no result, while an empty list gives an empty vector.
        return std::nullopt;
    }
    std::vector<std::int32_t> ids;
    ids.reserve(list->size());
    for (const Engine::Value& entry : *list) {
        const auto id = ReadHeroId(entry, acceptText);
        if (!id) {
            // One unreadable entry rejects the whole list, so positions in the result match those
            // in the input.
            return std::nullopt;
        }
        ids.push_back(*id);
    }
    return ids;
}
