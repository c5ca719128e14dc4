#pragma once

#include "engine/base/value.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Reads JSON text into a value: objects become maps in file order, arrays lists, integers int32 (int64 when they
/// do not fit), other numbers doubles. On malformed text it gives nothing and puts the line and column in `error`.
std::optional<Value> ParseJson(std::string_view text, std::string* error = nullptr);

/// Writes a value as JSON. Registered objects are written as maps of their fields with "$type"; enumerations by
/// name when they have one.
std::string ToJson(const Value& value, bool pretty = false);

} // namespace Engine
