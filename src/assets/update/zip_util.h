#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>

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

} // namespace Hearth::ZipUtil
