#include "assets/asset_reset.h"

#include "assets/asset_bundle_manager.h"
#include "assets/asset_info.h"
#include "assets/asset_manager.h"
#include "assets/asset_path_define.h"
#include "assets/file_path.h"
#include "assets/pool_manager.h"
#include "assets/resource_manager.h"

namespace Hearth::AssetManager {

void ResetAssetLayer()
{
    PoolManager::Instance().DoDestroy();
    AssetBundleManager::Instance().Reset();
    ResourceManager::Instance().Reset();
    AssetManager::Instance().Reset();
    AssetInfo::Clear();
    FilePath::Clear();
    Hearth::AssetPathDefine::Reset();
}

} // namespace Hearth::AssetManager
