#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hearth::ZipUtil {

// Every unpack gives the empty text on success and an error text in parentheses otherwise. Each entry is written
// under its name plus ".temp" and renamed into place, so a reader never sees half a file; a failure removes the
// ".temp" file it was writing, and entries written before it stay. An entry whose name would leave the target folder
// fails the unpack before anything of it is written. Nothing but plain files and folders is created. `cancel`, when
// given and set, ends the unpack between two blocks with an error. Any thread.

/// The package file into `outPath` (a folder beside the package, named after it, when `outPath` is empty).
std::string UnZipFile(const std::filesystem::path& zipPath, std::filesystem::path outPath,
                      const std::atomic<bool>* cancel = nullptr);

/// A package held in memory into `outPath`.
std::string UnZipFileByBytes(std::string_view bytes, const std::filesystem::path& outPath,
                             const std::atomic<bool>* cancel = nullptr);

/// Every entry of a package held in memory, one after the other in entry order; nothing (with the error logged) when
/// the bytes hold no package.
std::optional<std::string> UnZip(std::string_view bytes);

/// The whole file; nothing when it cannot be read.
std::optional<std::string> LoadBytes(const std::filesystem::path& path);

// Packages are written for the build of update packages. Each goes to its name plus ".temp" and is renamed into
// place; the empty text on success, an error text in parentheses otherwise.

/// A package of one entry, `entryName`, that holds `bytes`.
std::string Zip(std::string_view bytes, std::string_view entryName, const std::filesystem::path& zipPath);

/// A package of the given files of `folder`, each entry named by its path relative to the folder, compressed at
/// level 9; with `encipher`, each file goes in through the data cipher. A file outside the folder fails it.
std::string CreateZipFiles(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& files,
                           const std::filesystem::path& zipPath, bool encipher = false);

/// `CreateZipFiles` of every file under `folder` but ".meta" and ".DS_Store" files and what ".svn" folders hold.
std::string ZipDir(const std::filesystem::path& folder, const std::filesystem::path& zipPath, bool encipher = false);

} // namespace Hearth::ZipUtil
