#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Hearth {

/// The folder and file names on which the data-file reader, the bundles and the hot update agree. The folders are
/// taken from the platform's folders when first asked and kept for the process.
class AssetPathDefine {
public:
    static constexpr std::string_view dataFloderName = "Data";
    static constexpr std::string_view NoHotUpdateDataZipName = "Data.zip";
    static constexpr std::string_view HotUpdateDataZipName = "HUData.zip";
    static constexpr std::string_view resFolder = "Assets/Res/";
    static constexpr std::string_view assetBundleFolder = "AssetBundles";
    static constexpr std::string_view bundleTableFileName = "BundleTable.json";
    static constexpr std::string_view residentBundleTableName = "ResidentBundles.json";
    static constexpr std::string_view depBundleTableFileName = "DepBundleTable.json";
    static constexpr std::string_view projectDataPath = "Assets/Res/Data";
    static constexpr std::string_view resourcesDataPath = "Assets/Resources/Data";

    /// The writable data folder.
    static std::filesystem::path webBasePath();
    /// The update folder, "http_res" in the writable folder.
    static std::filesystem::path externalFilePath();
    /// The update data folder.
    static std::filesystem::path externalDataPath();
    /// The update bundle folder.
    static std::filesystem::path externalBundlePath();
    /// The packaged content folder.
    static std::filesystem::path packagedDataPath();
    static std::filesystem::path packedDataPath();
    static std::filesystem::path huPackedDataPath();

    /// Forgets the folders, so that the next reads take the platform's folders again (tests).
    static void Reset();
};

} // namespace Hearth
