#pragma once

#include <filesystem>
#include <optional>

namespace Engine {

/// The two folders the program knows: the packaged content, read-only, and the writable folder for everything the
/// program keeps between runs (preferences, the device id, downloads).
class Folders {
public:
    /// Sets both folders for the process. An absent one takes its default: the content is the packed sample beside
    /// the program ("sample" in the program's folder), the writable folder is "$XDG_DATA_HOME/skyvault", with
    /// "~/.local/share" when XDG_DATA_HOME is unset or not absolute. Nothing is created here.
    static void Configure(std::optional<std::filesystem::path> content, std::optional<std::filesystem::path> writable);

    /// The packaged read-only folder (`--content`). The defaults apply until `Configure` runs.
    static std::filesystem::path Content();

    /// The writable folder (`--user-dir`). The defaults apply until `Configure` runs.
    static std::filesystem::path Writable();

    /// Creates the writable folder when it is missing. False, after one error in the log, when that fails.
    static bool EnsureWritable();

    static std::filesystem::path DefaultContent();
    static std::filesystem::path DefaultWritable();
};

} // namespace Engine
