#include "assets/file_path.h"

#include "engine/base/files.h"

#include <unordered_map>

namespace Hearth::AssetManager {

namespace {

// Keyed by the whole path, not a hash of it: two paths of one hash would otherwise answer for each other.
std::unordered_map<std::string, bool>& Cache()
{
    static std::unordered_map<std::string, bool> cache;
    return cache;
}

} // namespace

bool FilePath::Exists(const std::filesystem::path& path)
{
    const std::string key = path.lexically_normal().generic_string();
    if (const auto found = Cache().find(key); found != Cache().end()) {
        return found->second;
    }
    std::error_code error;
    const bool present = std::filesystem::is_regular_file(path, error);
    Cache().emplace(key, present);
    return present;
}

std::optional<std::string> FilePath::Read(const std::filesystem::path& path)
{
    if (!Exists(path)) {
        return std::nullopt;
    }
    auto bytes = Engine::Files::Read(path);
    if (!bytes) {
        Cache()[path.lexically_normal().generic_string()] = false;
    }
    return bytes;
}

void FilePath::Clear()
{
    Cache().clear();
}

} // namespace Hearth::AssetManager
