#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

namespace Hearth::AssetManager {

/// Packs a game's source folder into the folder the client reads: "setup.xml" is copied, "tables/" packed into
/// "Resources/Data/Table", "grids/" into "Resources/Data/mapData", the files of "resources/" and of each of
/// `extraResources` copied into "Resources/", the Lua files of "hotfix/" joined in name order into the module and
/// "bundles/" packed into "AssetBundles/". Only files whose bytes changed are written, and the files an earlier pack
/// wrote that this one no longer produces (their source was removed or renamed) are removed, so that the folder is
/// what a pack into an empty one gives; a file the packer never wrote is left alone. Each refusal is reported on
/// `errors`; returns whether all was packed.
bool PackContent(const std::filesystem::path& source, const std::filesystem::path& output,
                 const std::vector<std::filesystem::path>& extraResources, std::ostream& errors);

} // namespace Hearth::AssetManager
