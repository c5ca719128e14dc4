#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Hearth {

/// Text-file reads and writes that create their folders and report failures by a log line and their result. Every
/// write replaces the file atomically, so a crash leaves the old content or the new, never a part.
class FileUtil {
public:
    /// The file's whole text; none, silently, when it does not exist, and none after an error when it cannot be
    /// read.
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path);

    /// Creates the folder when needed and replaces the file by `text`. False after an error.
    static bool WriteAllText(const std::filesystem::path& path, std::string_view text);

    /// Creates the folder and the file when needed and appends `line` and a line break. False after an error.
    static bool WriteTxtLine(const std::filesystem::path& filePath, std::string_view line);
};

} // namespace Hearth

namespace GUtility {

/// Copies every file of `from` into `to` (created when absent, files of the same name replaced), then each
/// sub-folder the same way. False after an error in the log; what was copied before it stays.
bool CopyDirectory(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace GUtility
