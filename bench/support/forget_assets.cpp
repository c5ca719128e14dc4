#include "forget_assets.h"

#include "assets/asset_bundle_manager.h"
#include "assets/asset_info.h"
#include "assets/asset_manager.h"
#include "assets/asset_path_define.h"
#include "assets/file_path.h"
#include "assets/resource_manager.h"
#include "data/tables/csv_manager.h"

namespace Bench {

void ForgetAssets()
{
    using namespace Hearth::AssetManager;
    AssetBundleManager::Instance().Reset();
    ResourceManager::Instance().Reset();
    AssetManager::Instance().Reset();
    AssetInfo::Clear();
    FilePath::Clear();
    Hearth::AssetPathDefine::Reset();
    CSVManager::Instance().UnLoadALl();
}

} // namespace Bench
