#include "battle/register_types.h"

#include "battle/battle_behaviour.h"
#include "battle/battle_types.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "engine/base/type_registry.h"

#include <memory>

namespace {

/// The script name "Global": the module reaches the running stage as the game's own parts do.
struct GlobalScript {};

std::shared_ptr<StageManager> ScriptGlobalStageManager()
{
    return Global::GlobalStageManager();
}

} // namespace

void RegisterBattleTypes(Engine::TypeRegistry& types)
{
    types.Add<BattleBehaviour, Engine::Component>("BattleBehaviour");

    types.AddEnum<EStageType>("EStageType")
        .Value("None", EStageType::None)
        .Value("MainDrama", EStageType::MainDrama)
        .Value("MainBattle", EStageType::MainBattle)
        .Value("EquipDup", EStageType::EquipDup);
    types.Add<StageData>("StageData")
        .Field("StageId", &StageData::StageId)
        .Field("BattleType", &StageData::BattleType)
        .Field("TimeLineAssetID", &StageData::TimeLineAssetID);
    types.Add<StageManager>("StageManager")
        .Method("CurrentStageData", &StageManager::CurrentStageData)
        .Method("IsBattleHaveResult", &StageManager::IsBattleHaveResult)
        .Method("SetBattleUISwitch", &StageManager::SetBattleUISwitch);
    types.Add<GlobalScript>("Global").StaticMethod("GlobalStageManager", &ScriptGlobalStageManager);
}
