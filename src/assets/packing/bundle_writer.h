#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace Hearth::AssetManager {

/// Writes a zip archive of the entries (name to bytes) under a temporary name and renames it into place; the same
/// entries give the same bytes, and a file that holds them already is left as it is. False, with the reason in
/// `error`, when it cannot.
bool WriteBundle(const std::filesystem::path& path, const std::map<std::string, std::string>& entries,
                 std::string* error = nullptr);

/// Adds every file below `folder` to `entries`, named by its path from `root`. A link or an unreadable file is
/// refused on `errors` and makes the result false; the rest is still read.
bool ReadPackFolder(const std::filesystem::path& root, const std::filesystem::path& folder,
                    std::map<std::string, std::string>& entries, std::ostream& errors);

/// Turns a source folder into bundles. Each sub-folder NAME becomes the bundle "NAME.abpak", its files the entries
/// (by path inside the sub-folder), each found by the bundle key "Assets/Res/" + that path, and a ".scene" file
/// also by its name. Beside the sub-folders, "Dependencies.json" maps a bundle to the bundles it needs directly,
/// "BundleKeys.json" maps further keys (asset ids, shader names) to such an asset path, and "ResidentBundles.json"
/// is copied as it is. Writes the bundles, "BundleTable.json" and the manifest bundle "AssetBundles" into
/// `outputFolder`, each added to `produced` when given; each refusal is reported on `errors`, and then nothing is
/// written. Returns whether all was written.
bool PackBundles(const std::filesystem::path& sourceFolder, const std::filesystem::path& outputFolder,
                 std::ostream& errors, std::vector<std::filesystem::path>* produced = nullptr);

} // namespace Hearth::AssetManager
