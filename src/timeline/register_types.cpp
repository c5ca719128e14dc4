#include "timeline/register_types.h"

#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "engine/base/type_registry.h"
#include "engine/timeline/timeline_asset.h"
#include "timeline/common_resource_bind.h"
#include "timeline/nf_track_asset_base.h"
#include "timeline/playable_with_time_control.h"
#include "timeline/stage_drama.h"
#include "timeline/timeline_components.h"
#include "timeline/timeline_manager.h"

#include <cstdint>

namespace {

/// The script name "TimeLineManager": a story map's script starts the cut-scene that follows the player's own play.
struct TimeLineManagerScript {};

/// Loads the cut-scene when it is not the loaded one and plays it; false (logged by the load) when it cannot load.
bool ScriptPlay(std::int32_t timelineAssetId)
{
    return TimeLineManager::Instance().Play(timelineAssetId, false);
}

/// The script name "StageDrama": the module asks the running story stage about its battle; with no story stage
/// running every answer is false.
struct StageDramaScript {};

const StageDrama* RunningDrama()
{
    const auto& manager = Global::GlobalStageManager();
    return manager != nullptr ? dynamic_cast<const StageDrama*>(manager->CurrentStage()) : nullptr;
}

bool IsBattleStart()
{
    const StageDrama* drama = RunningDrama();
    return drama != nullptr && drama->IsBattleStart();
}

bool IsBattleEnd()
{
    const StageDrama* drama = RunningDrama();
    return drama != nullptr && drama->IsBattleEnd();
}

bool IsBattlePause()
{
    const StageDrama* drama = RunningDrama();
    return drama != nullptr && drama->IsBattlePause();
}

} // namespace

void RegisterStoryTimelineTypes(Engine::TypeRegistry& types)
{
    types.AddEnum<TimelineBindTypeEnum>("TimelineBindTypeEnum")
        .Value("None", TimelineBindTypeEnum::None)
        .Value("CustomeLoad", TimelineBindTypeEnum::CustomeLoad)
        .Value("MainCamera", TimelineBindTypeEnum::MainCamera)
        .Value("MapEditorObject", TimelineBindTypeEnum::MapEditorObject)
        .Value("SceneObject", TimelineBindTypeEnum::SceneObject)
        .Value("UIObject", TimelineBindTypeEnum::UIObject);
    types.Add<CommonResourceBind, Engine::Component>("CommonResourceBind")
        .Field("bindType", &CommonResourceBind::m_bindType)
        .Field("bindAssetID", &CommonResourceBind::m_bindAssetID)
        .Field("bindInstanceID", &CommonResourceBind::m_bindInstanceID)
        .Field("mapEditorID", &CommonResourceBind::m_mapEditorID)
        .Field("mapEditorIDType", &CommonResourceBind::m_mapEditorIDType);
    types.Add<TimeLineDirector, Engine::Component>("TimeLineDirector");
    types.Add<TimelineActorController, Engine::Component>("TimelineActorController")
        .Field("ownerAssetID", &TimelineActorController::mOwnerAssetID);
    types.Add<NFTimelineAnimationController, Engine::Component>("NFTimelineAnimationController");
    types.Add<PlayableWithTimeControl, Engine::Component>("PlayableWithTimeControl")
        .Field("currentTime", &PlayableWithTimeControl::CurrentTime);
    types.Add<NFTrackAssetBase, Engine::TrackAsset>("NFTrackAssetBase")
        .Field("bindObjectType", &NFTrackAssetBase::m_bindObjectType)
        .Field("isCameraBind", &NFTrackAssetBase::m_isCameraBind)
        .Field("bindAssetID", &NFTrackAssetBase::m_bindAssetID)
        .Field("bindInstanceID", &NFTrackAssetBase::m_bindInstanceID)
        .Field("mapEditorIDType", &NFTrackAssetBase::m_mapEditorIDType)
        .Field("mapEditorID", &NFTrackAssetBase::m_mapEditorID);
    types.Add<TimeLineManagerScript>("TimeLineManager").StaticMethod("Play", &ScriptPlay);
    types.Add<StageDramaScript>("StageDrama")
        .StaticMethod("IsBattleStart", &IsBattleStart)
        .StaticMethod("IsBattleEnd", &IsBattleEnd)
        .StaticMethod("IsBattlePause", &IsBattlePause);
}
