/*
 * Clears the catalogue, then the cached file paths, then the kept root folders.
 */
#include "assets/asset_reset.h"

#include "assets/asset_info.h"
#include "assets/asset_path_define.h"
#include "assets/file_path.h"

namespace Hearth::AssetManager {

void ResetAssetLayer()
{
    AssetInfo::Clear();
    FilePath::Clear();
    Hearth::AssetPathDefine::Reset();
}

} // namespace Hearth::AssetManager
