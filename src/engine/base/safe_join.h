#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

/// The one way a name from outside (an archive entry, an update list, a table, a script) becomes a path: `base` with
/// the name's parts appended. "/" and "\" both separate parts; empty and "." parts are dropped. Refuses (gives none)
/// a rooted name, a drive letter, a ".." part, a NUL byte and a name with no part left, so the result always lies
/// inside `base`.
std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& base, std::string_view name);

} // namespace Engine
