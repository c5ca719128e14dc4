/*
 * Reads one member of a parsed JSON node in a wanted type, by a shared lookup followed by a
 * conversion. Two fallbacks differ: a missing member gives the caller's default, while a numeric
 * member that cannot be parsed gives 0. The numeric reads can parse the member's text, so a number
 * written as a JSON string is accepted too. The boolean read has no text step and uses the default
 * in both cases.
 */
#include "core/files/json_util.h"

#include "engine/base/number_text.h"

namespace {

// Null stands both for a node that is no map and for an absent key, so callers fall back the same
// way.
const Engine::Value* Member(const Engine::Value& node, std::string_view key)
{
    const Engine::ValueMap* map = node.Map();
    return map != nullptr ? map->Find(key) : nullptr;
}

std::string TextOf(const Engine::Value& member)
{
    if (const auto text = member.TryGet<std::string>()) {
        return *text;
    }
    return member.ToString();
}

} // namespace

Engine::Value GUtility::FixJsonData(const Engine::Value& node, std::string_view key, const Engine::Value& defaultValue)
{
    const Engine::Value* member = Member(node, key);
    return member != nullptr ? *member : defaultValue;
}

std::string GUtility::FixJsonDataToString(const Engine::Value& node, std::string_view key,
                                          std::string_view defaultValue)
{
    const Engine::Value* member = Member(node, key);
    return member != nullptr ? TextOf(*member) : std::string(defaultValue);
}

std::int32_t GUtility::FixJsonDataToInt(const Engine::Value& node, std::string_view key, std::int32_t defaultValue)
{
    const Engine::Value* member = Member(node, key);
    if (member == nullptr) {
        return defaultValue;
    }
    if (const auto integer = member->TryGet<std::int32_t>()) {
        return *integer;
    }
    // With a default of 5, a missing member gives 5 but the text "abc" gives 0.
    return Engine::ParseInteger<std::int32_t>(TextOf(*member)).value_or(0);
}

double GUtility::FixJsonDataToDouble(const Engine::Value& node, std::string_view key, double defaultValue)
{
    const Engine::Value* member = Member(node, key);
    return member != nullptr ? Engine::ParseDouble(TextOf(*member)).value_or(0.0) : defaultValue;
}

float GUtility::FixJsonDataToFloat(const Engine::Value& node, std::string_view key, float defaultValue)
{
    const Engine::Value* member = Member(node, key);
    return member != nullptr ? Engine::ParseFloat(TextOf(*member)).value_or(0.0f) : defaultValue;
}

std::uint8_t GUtility::FixJsonDataToByte(const Engine::Value& node, std::string_view key, std::uint8_t defaultValue)
{
    const Engine::Value* member = Member(node, key);
    return member != nullptr ? Engine::ParseInteger<std::uint8_t>(TextOf(*member)).value_or(0) : defaultValue;
}

bool GUtility::FixJsonDataToBool(const Engine::Value& node, std::string_view key, bool defaultValue)
{
    const Engine::Value* member = Member(node, key);
    if (member == nullptr) {
        return defaultValue;
    }
    return member->TryGet<bool>().value_or(defaultValue);
}
