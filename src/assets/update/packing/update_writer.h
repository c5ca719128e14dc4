#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace Hearth::HotUpdate {

/// What the update server offers for one resource version.
struct UpdatePackOptions {
    std::filesystem::path sourceFolder;
    std::filesystem::path outputFolder;
    std::int32_t version = 0;
    /// Base address of the packages, as the client fetches them ("cdnPath").
    std::string cdnPath;
    /// Address of a new application package, and whether it is offered (0 none, 1 forced, 2 optional).
    std::string clientPackageUrl;
    std::int32_t updateType = 0;
};

/// Turns a source folder into update packages and their list. Each sub-folder NAME becomes the package
/// "NAME.zip" in the output folder; its files are the entries, by their path inside the sub-folder ("Data/Table/..."
/// and "AssetBundles/..." land in the client's update folder as they are). "list.json" beside them is the update
/// list's reply, with each package's size and MD5 digest. A link, a file that cannot be read or a package name that
/// is not a plain file name is reported on `errors`, and then nothing is written. Each file written is added to
/// `produced`, when given. Returns whether all was written.
bool PackUpdate(const UpdatePackOptions& options, std::ostream& errors,
                std::vector<std::filesystem::path>* produced = nullptr);

} // namespace Hearth::HotUpdate
