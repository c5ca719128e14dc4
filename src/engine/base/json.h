#pragma once

#include "engine/base/value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The deepest nesting of arrays and objects that `ParseJson` reads. The game's files nest some twenty levels; every
/// reader above walks the value recursively, so a deeper text would exhaust the stack.
inline constexpr std::size_t kMaxJsonDepth = 512;

/// The longest JSON text that `ParseJson` reads, in bytes.
inline constexpr std::size_t kMaxJsonBytes = std::size_t{64} << 20;

/// Reads JSON text into a value: objects become maps in file order, arrays lists, integers int32 (int64 when they
/// do not fit), other numbers doubles. Every byte is read: a NUL byte is an error, not the end of the text. On
/// malformed text, nesting deeper than `kMaxJsonDepth` or a text longer than `kMaxJsonBytes` it gives nothing and
/// puts the reason, with the line and column where there is one, in `error`.
std::optional<Value> ParseJson(std::string_view text, std::string* error = nullptr);

/// Where `text` holds a NUL byte or nests deeper than `kMaxJsonDepth`, as "parse error at line L, column C: ...";
/// nothing when it does neither. `ParseJson` checks it first; a reader that parses JSON by other means checks it
/// before.
std::optional<std::string> JsonBoundsBroken(std::string_view text);

/// How `ToJson` lays out its text.
struct JsonLayout {
    /// Spaces per level; below zero writes one line.
    int indent = -1;
    /// Invalid UTF-8 in a text is written as U+FFFD; otherwise it fails the write with `std::invalid_argument`.
    bool replaceInvalidUtf8 = false;
};

/// Writes a value as JSON. Registered objects are written as maps of their fields with "$type"; enumerations by
/// name when they have one.
std::string ToJson(const Value& value, bool pretty = false);
std::string ToJson(const Value& value, const JsonLayout& layout);

} // namespace Engine
