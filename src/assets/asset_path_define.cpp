/*
 * Builds the asset folder paths by appending fixed names to one of two roots, the writable folder
 * or the packaged content folder. Each root is asked of the platform on first use and then held in
 * one static that the getters share.
 */
#include "assets/asset_path_define.h"

#include "engine/platform/folders.h"

#include <optional>

namespace Hearth {

namespace {

struct Paths {
    std::optional<std::filesystem::path> writable;
    std::optional<std::filesystem::path> content;
};

Paths& Kept()
{
    static Paths paths;
    return paths;
}

} // namespace

std::filesystem::path AssetPathDefine::webBasePath()
{
    if (!Kept().writable) {
        Kept().writable = Engine::Folders::Writable();
    }
    return *Kept().writable;
}

std::filesystem::path AssetPathDefine::externalFilePath()
{
    return webBasePath() / "http_res";
}

std::filesystem::path AssetPathDefine::externalDataPath()
{
    return externalFilePath() / dataFloderName;
}

std::filesystem::path AssetPathDefine::externalBundlePath()
{
    return externalFilePath() / assetBundleFolder;
}

std::filesystem::path AssetPathDefine::packagedDataPath()
{
    if (!Kept().content) {
        Kept().content = Engine::Folders::Content();
    }
    return *Kept().content;
}

std::filesystem::path AssetPathDefine::packedDataPath()
{
    return packagedDataPath() / dataFloderName / NoHotUpdateDataZipName;
}

std::filesystem::path AssetPathDefine::huPackedDataPath()
{
    return packagedDataPath() / dataFloderName / HotUpdateDataZipName;
}

void AssetPathDefine::Reset()
{
    // Empties both roots together, so the next getter asks the platform again; paths returned
    // earlier are separate copies and do not change.
    Kept() = {};
}

} // namespace Hearth
