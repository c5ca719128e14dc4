#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Whole-file reads and crash-safe writes. Nothing here logs: each call says why it failed through `error`, and the
/// caller decides how loud that is.
namespace Engine::Files {

/// The file's bytes, or nothing when it cannot be read (missing, a folder, no permission).
std::optional<std::string> Read(const std::filesystem::path& path, std::string* error = nullptr);

/// Replaces the file so that a reader, or the next start after a crash, sees either the old or the new content and
/// never a part: the bytes go to a temporary name in the same folder, are flushed to the disk, and the temporary file
/// is renamed over `path`. On failure the old file is untouched and no temporary file is left behind. The temporary
/// files that a killed process left in the folder are removed by this write; those of a living process stay.
bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

/// The entries of a folder (files and folders), by name, sorted so that the order never depends on the file system.
/// Empty when the folder is missing or unreadable.
std::vector<std::filesystem::path> List(const std::filesystem::path& folder);

/// Creates the folder and its missing parents; true when it exists afterwards.
bool CreateFolders(const std::filesystem::path& folder, std::string* error = nullptr);

} // namespace Engine::Files
