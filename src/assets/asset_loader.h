#pragma once

#include "assets/asset.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hearth::AssetManager {

/// What every road to assets offers: the facade, the bundles and the packaged resources.
class IAssetLoader {
public:
    virtual ~IAssetLoader() = default;

    /// The asset of the id, or null.
    virtual AssetPtr LoadAsset(int assetId) = 0;
    /// Every asset that the id's source holds.
    virtual std::vector<AssetPtr> LoadAllAsset(int assetId) = 0;
    /// The bytes of a named file, or nothing.
    virtual std::optional<std::string> LoadFileData(std::string_view name) = 0;
};

} // namespace Hearth::AssetManager
