/*
 * Clears the asset layer first, then the tables held by CSVManager.
 */
#include "forget_assets.h"

#include "assets/asset_reset.h"
#include "data/tables/csv_manager.h"

namespace Bench {

void ForgetAssets()
{
    Hearth::AssetManager::ResetAssetLayer();
    CSVManager::Instance().UnLoadALl();
}

} // namespace Bench
