#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Files {

/// The list of produced files that a recorded run keeps in its output folder, one path below the folder a line.
inline constexpr std::string_view OutputRecordName = ".written-files";

/// Runs `write`, which writes into `folder` and names in `produced` each file it makes there (as `folder` / path),
/// whether it wrote the file or found it up to date. After a whole run (`write` gives true) the files that the last
/// recorded run produced and this one did not are removed, with the folders they leave empty, so that the folder
/// holds what a run into an empty one would beside whatever else was put there: a file that no recorded run produced
/// is never touched. After a failed run nothing is removed, and the record keeps the files of both runs for the
/// next. False when `write` fails, or when a file that is no longer produced or the record cannot be removed or
/// written (then `error` says which).
bool WriteRecorded(const std::filesystem::path& folder,
                   const std::function<bool(std::vector<std::filesystem::path>& produced)>& write,
                   std::string* error = nullptr);

} // namespace Engine::Files
