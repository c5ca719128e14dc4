#pragma once

#include "engine/base/json.h"
#include "engine/base/value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Hearth {

/// JSON texts of values and registered objects.
class JsonUtil {
public:
    /// The value as indented JSON; registered objects as maps of their fields.
    static std::string ToPrettyJson(const Engine::Value& value) { return Engine::ToJson(value, true); }

    template <typename T>
    static std::string ToPrettyJson(std::shared_ptr<T> object)
    {
        return ToPrettyJson(Engine::Value::FromObject(std::move(object)));
    }
};

} // namespace Hearth

/// Typed reads of members of a parsed JSON tree (`Engine::ParseJson`). A missing member, or a node that is no
/// object, gives the default; a member that does not read as the type gives 0.
namespace GUtility {

Engine::Value FixJsonData(const Engine::Value& node, std::string_view key, const Engine::Value& defaultValue);
/// A text member as it stands, any other member in its text form.
std::string FixJsonDataToString(const Engine::Value& node, std::string_view key, std::string_view defaultValue);
/// A text member parsed, an integer member directly, any other member's text form parsed.
std::int32_t FixJsonDataToInt(const Engine::Value& node, std::string_view key, std::int32_t defaultValue);
double FixJsonDataToDouble(const Engine::Value& node, std::string_view key, double defaultValue);
float FixJsonDataToFloat(const Engine::Value& node, std::string_view key, float defaultValue);
std::uint8_t FixJsonDataToByte(const Engine::Value& node, std::string_view key, std::uint8_t defaultValue);
/// The member when it is a boolean, else the default.
bool FixJsonDataToBool(const Engine::Value& node, std::string_view key, bool defaultValue);

} // namespace GUtility
