#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Hearth::AssetManager {

/// The cached file-existence test of the data-file reader and the bundles. An answer is kept, by the whole path,
/// until `Clear`; a file cached as present that can no longer be read counts as absent.
class FilePath {
public:
    static bool Exists(const std::filesystem::path& path);

    /// The file's bytes when `Exists` reports it and it can be read; nothing otherwise (and it is absent from then).
    static std::optional<std::string> Read(const std::filesystem::path& path);

    /// Forgets every answer, so that files written or removed since show.
    static void Clear();
};

} // namespace Hearth::AssetManager
