#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Bench {

/// A packaged resource of a `ContentFolder`: "Resources/<folder>/<name><extension>" with `text`, listed in the asset
/// catalogue under `id`.
struct PackagedResource {
    std::int32_t id = 0;
    std::string folder;
    std::string name;
    std::string extension;
    std::string text;
};

/// A content folder of a benchmark's own in the temporary folder: no bundles, the given packaged resources and an
/// asset catalogue that lists them, which the asset manager then reads. Earlier caches are dropped first, since a
/// catalogue that an earlier benchmark cached would not name them; destroying it drops them again, forgets the
/// folder and removes it. Whatever holds loaded assets (screens, the scene) goes first.
class ContentFolder {
public:
    ContentFolder(std::string_view name, const std::vector<PackagedResource>& resources);
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

private:
    std::filesystem::path mFolder;
};

/// The UI camera with its root canvas and event system, and the screen manager set up on them.
void MakeUIRoot();

} // namespace Bench
