/*
 * Builds a path from a base and an outside name in one pass over the characters, appending the
 * accepted parts one at a time and giving up at the first refused one.
 */
#include "engine/base/safe_join.h"

namespace Engine {
namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool StartsWithDrive(std::string_view name)
{
    const bool letter = !name.empty() && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    return letter && name.size() >= 2 && name[1] == ':';
}

} // namespace

std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& base, std::string_view name)
{
    if (name.empty() || IsSeparator(name.front()) || StartsWithDrive(name) ||
        name.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::filesystem::path result = base;
    bool anyPart = false;
    std::size_t start = 0;
    // The bound is inclusive so that a name ending in a separator gets one last, empty part. For
    // "a//./b" the parts are "a", "", "." and "b", and only "a" and "b" are appended.
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) {
            ++end;
        }
        const std::string_view part = name.substr(start, end - start);
        // Compared as a whole part, so a name such as "a..b" is still accepted.
        if (part == "..") {
            return std::nullopt;
        }
        if (!part.empty() && part != ".") {
            result /= std::filesystem::path(part);
            anyPart = true;
        }
        start = end + 1;
    }
    // Without this, "." or "./" would give back the base itself.
    if (!anyPart) {
        return std::nullopt;
    }
    return result;
}

} // namespace Engine
