#include "timeline/register_types.h"

#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "engine/base/type_registry.h"
#include "engine/scene/node.h"
#include "engine/timeline/timeline_asset.h"
#include "timeline/common_resource_bind.h"
#include "timeline/nf_track_asset_base.h"
#include "timeline/playable_with_time_control.h"
#include "timeline/stage_drama.h"
#include "timeline/timeline_components.h"
#include "timeline/timeline_manager.h"

#include <cstdint>

namespace {

/// The script name "TimeLineManager": the cut-scene player's properties and the operations a screen or a story
/// map's script calls (play, pause and continue by reason, speed, auto-play, skipping a line, the cut-scene screens).
/// Clip registration and the per-frame steps stay with the tracks and the story stage.
struct TimeLineManagerScript {};

TimeLineManager& Player()
{
    return TimeLineManager::Ins();
}

/// Loads the cut-scene when it is not the loaded one and plays it; false (logged by the load) when it cannot load.
bool ScriptPlay(std::int32_t timelineAssetId)
{
    return Player().Play(timelineAssetId, false);
}

bool Play(std::int32_t timelineAssetId, bool isStoreOld)
{
    return Player().Play(timelineAssetId, isStoreOld);
}

bool Load(std::int32_t timelineAssetId, bool isStoreOld)
{
    return Player().Load(timelineAssetId, isStoreOld);
}

bool PlayCurrent()
{
    return Player().PlayCurrent();
}

bool Stop()
{
    return Player().Stop();
}

void Pause(TimeLineManager::PauseTypeEnum reason)
{
    Player().Pause(reason);
}

void Continue(TimeLineManager::PauseTypeEnum reason)
{
    Player().Continue(reason);
}

void SetTime(float time)
{
    Player().SetTime(time);
}

void TryChangeSpeed()
{
    Player().TryChangeSpeed();
}

void JumpToEndForCurrentDialog()
{
    Player().JumpToEndForCurrentDialog();
}

void HideAllUI()
{
    Player().HideAllUI();
}

void ShowUI()
{
    Player().ShowUI();
}

void CloseUI(std::int32_t instanceId)
{
    Player().CloseUI(instanceId);
}

void HideSceneNodeAndRecord()
{
    Player().HideSceneNodeAndRecord();
}

void RecoverSceneNodeVisibility()
{
    Player().RecoverSceneNodeVisibility();
}

Engine::Handle<Engine::Node> GetAssetByAssetID(std::int32_t assetId)
{
    return Player().GetAssetByAssetID(assetId);
}

Engine::Handle<Engine::Node> GetAsset(std::int32_t assetId, std::int32_t instanceId)
{
    return Player().GetAsset(assetId, instanceId);
}

std::int32_t PlaySpeed()
{
    return Player().PlaySpeed();
}

void SetPlaySpeed(std::int32_t speed)
{
    Player().SetPlaySpeed(speed);
}

bool IsAutoPlayPlot()
{
    return Player().IsAutoPlayPlot();
}

void SetIsAutoPlayPlot(bool autoPlay)
{
    Player().SetIsAutoPlayPlot(autoPlay);
}

bool IsOpenAnim()
{
    return Player().IsOpenAnim();
}

void SetIsOpenAnim(bool open)
{
    Player().SetIsOpenAnim(open);
}

bool IsPlay()
{
    return Player().IsPlay();
}

bool IsUpdating()
{
    return Player().IsUpdating();
}

bool IsTimeLineEmpty()
{
    return Player().IsTimeLineEmpty();
}

bool IsWaitForFullTimeDialog()
{
    return Player().IsWaitForFullTimeDialog();
}

float CurrentDialogLeftTime()
{
    return Player().CurrentDialogLeftTime();
}

std::int32_t CurrentTimelineID()
{
    return Player().CurrentTimelineID();
}

float CurrentTimePerFrame()
{
    return Player().CurrentTimePerFrame();
}

float CurrentFrameRate()
{
    return Player().CurrentFrameRate();
}

double CurrentTime()
{
    return Player().CurrentTime();
}

double PlayedTime()
{
    return Player().PlayedTime();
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
    types.AddEnum<TimeLineManager::PauseTypeEnum>("TimeLineManager.PauseTypeEnum")
        .Value("None", TimeLineManager::PauseTypeEnum::None)
        .Value("ManullyPause", TimeLineManager::PauseTypeEnum::ManullyPause)
        .Value("DialogPause", TimeLineManager::PauseTypeEnum::DialogPause)
        .Value("ActorShowPause", TimeLineManager::PauseTypeEnum::ActorShowPause)
        .Value("DialogRecordPause", TimeLineManager::PauseTypeEnum::DialogRecordPause)
        .Value("ChangeScene", TimeLineManager::PauseTypeEnum::ChangeScene)
        .Value("TriggerBattle", TimeLineManager::PauseTypeEnum::TriggerBattle)
        .Value("WriteRealTimeComment", TimeLineManager::PauseTypeEnum::WriteRealTimeComment);
    types.Add<TimeLineManagerScript>("TimeLineManager")
        .SingletonAccessor("Ins")
        .StaticMethod("Play", &ScriptPlay)
        .StaticMethod("Play", &Play)
        .StaticMethod("Load", &Load)
        .StaticMethod("PlayCurrent", &PlayCurrent)
        .StaticMethod("Stop", &Stop)
        .StaticMethod("Pause", &Pause)
        .StaticMethod("Continue", &Continue)
        .StaticMethod("SetTime", &SetTime)
        .StaticMethod("TryChangeSpeed", &TryChangeSpeed)
        .StaticMethod("JumpToEndForCurrentDialog", &JumpToEndForCurrentDialog)
        .StaticMethod("HideAllUI", &HideAllUI)
        .StaticMethod("ShowUI", &ShowUI)
        .StaticMethod("CloseUI", &CloseUI)
        .StaticMethod("HideSceneNodeAndRecord", &HideSceneNodeAndRecord)
        .StaticMethod("RecoverSceneNodeVisibility", &RecoverSceneNodeVisibility)
        .StaticMethod("GetAssetByAssetID", &GetAssetByAssetID)
        .StaticMethod("GetAsset", &GetAsset)
        .StaticMethod("PlaySpeed", &PlaySpeed)
        .StaticMethod("SetPlaySpeed", &SetPlaySpeed)
        .StaticMethod("IsAutoPlayPlot", &IsAutoPlayPlot)
        .StaticMethod("SetIsAutoPlayPlot", &SetIsAutoPlayPlot)
        .StaticMethod("IsOpenAnim", &IsOpenAnim)
        .StaticMethod("SetIsOpenAnim", &SetIsOpenAnim)
        .StaticMethod("IsPlay", &IsPlay)
        .StaticMethod("IsUpdating", &IsUpdating)
        .StaticMethod("IsTimeLineEmpty", &IsTimeLineEmpty)
        .StaticMethod("IsWaitForFullTimeDialog", &IsWaitForFullTimeDialog)
        .StaticMethod("CurrentDialogLeftTime", &CurrentDialogLeftTime)
        .StaticMethod("CurrentTimelineID", &CurrentTimelineID)
        .StaticMethod("CurrentTimePerFrame", &CurrentTimePerFrame)
        .StaticMethod("CurrentFrameRate", &CurrentFrameRate)
        .StaticMethod("CurrentTime", &CurrentTime)
        .StaticMethod("PlayedTime", &PlayedTime);
    types.Add<StageDramaScript>("StageDrama")
        .StaticMethod("IsBattleStart", &IsBattleStart)
        .StaticMethod("IsBattleEnd", &IsBattleEnd)
        .StaticMethod("IsBattlePause", &IsBattlePause);
}
