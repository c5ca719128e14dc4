#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hearth::AssetManager {

/// An opened bundle file: a zip archive whose entries are assets, read by entry name. A bundle file that is open
/// already cannot be opened a second time until the first is closed.
class BundleArchive {
public:
    /// The archive, or null (with the reason in `error`) when the file is missing, is no whole zip archive, or is
    /// open already.
    static std::shared_ptr<BundleArchive> Open(const std::filesystem::path& path, std::string* error = nullptr);

    ~BundleArchive();
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;

    /// The entry's bytes, or nothing when there is no such entry or it does not read.
    std::optional<std::string> Read(std::string_view entryName) const;

    /// The names of the file entries, in archive order.
    const std::vector<std::string>& EntryNames() const { return mNames; }

    /// Closes the file; entries no longer read. Assets made from it stay.
    void Close();

private:
    BundleArchive() = default;

    struct Archive;
    std::unique_ptr<Archive> mArchive;
    std::string mKey;
    std::vector<std::string> mNames;
};

} // namespace Hearth::AssetManager
