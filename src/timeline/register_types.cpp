/*
 * Makes the cut-scene types known to the type registry by name: enums, components, the track base
 * and two script names with static methods. Calls to the player go through small static functions
 * that fetch the TimeLineManager instance each time, so registering does not touch the player. The
 * StageDrama answers look up the current stage on each call in the same way. The two script names
 * are backed by empty structs that serve as type arguments alone.
 */
#include "timeline/register_types.h"

#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "engine/animation/clip.h"
#include "engine/base/type_registry.h"
#include "engine/base/value.h"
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

/// A static that calls one member of the cut-scene player: `&OnPlayer<&TimeLineManager::PlayCurrent>::Call`.
template <auto Method>
struct OnPlayer;

// Matches a non-const member and takes the return and parameter types from the pointer's own type,
// so a binding names just the member. The auto parameter cannot choose among overloads: adding an
// overload of a bound member makes its binding fail to compile.
template <typename R, typename... A, R (TimeLineManager::*Method)(A...)>
struct OnPlayer<Method> {
    static R Call(A... args) { return (TimeLineManager::Ins().*Method)(args...); }
};

// Const is part of a member pointer's type, so const members need their own match; without it they
// would select the undefined primary template and not compile.
template <typename R, typename... A, R (TimeLineManager::*Method)(A...) const>
struct OnPlayer<Method> {
    static R Call(A... args) { return (TimeLineManager::Ins().*Method)(args...); }
};

/// Loads the cut-scene when it is not the loaded one and plays it; false (logged by the load) when it cannot load.
bool ScriptPlay(std::int32_t timelineAssetId)
{
    // A member pointer carries no default arguments, so the one-argument script call needs this
    // function, with the second argument fixed to false.
    return TimeLineManager::Ins().Play(timelineAssetId, false);
}

/// A bound object of the loaded cut-scene, or nil for none (nothing loaded, or no such object).
Engine::Value ScriptGetAssetByAssetID(std::int32_t assetId)
{
    const Engine::Handle<Engine::Node> node = TimeLineManager::Ins().GetAssetByAssetID(assetId);
    // The handle is tested first so that a script gets a plain nil to compare with, not a value
    // that wraps an empty handle.
    return node ? Engine::Value(node) : Engine::Value();
}

Engine::Value ScriptGetAsset(std::int32_t assetId, std::int32_t instanceId)
{
    // Both ids go to the player's lookup, and an empty result becomes nil as in
    // ScriptGetAssetByAssetID.
    const Engine::Handle<Engine::Node> node = TimeLineManager::Ins().GetAsset(assetId, instanceId);
    return node ? Engine::Value(node) : Engine::Value();
}

/// The script name "StageDrama": the module asks the running story stage about its battle; with no story stage
/// running every answer is false.
struct StageDramaScript {};

// Gives null in three cases: no stage manager, no current stage, or a current stage of another
// kind. The dynamic_cast covers the last two, as it yields null for a null pointer. The result is
// fetched anew for each question and not kept, so it follows a change of stage.
const StageDrama* RunningDrama()
{
    const auto& manager = Global::GlobalStageManager();
    return manager != nullptr ? dynamic_cast<const StageDrama*>(manager->CurrentStage()) : nullptr;
}

// The null test comes first, so the member is not called outside a story stage. A false answer
// therefore does not tell a battle that has not started from a missing story stage.
bool IsBattleStart()
{
    const StageDrama* drama = RunningDrama();
    return drama != nullptr && drama->IsBattleStart();
}

// False also when no story stage runs, so its negation does not mean that a battle is going on.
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

// Each string is the name given to the registry, paired with a C++ member that may be spelled
// differently, as bindType is with m_bindType. Renaming a member affects the pointer alone;
// changing a string changes the registered name.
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
    // A clip set through targetAnimationClip is not posed until Init takes it and Play starts it;
    // the held clip and playing state are not registered.
    types.Add<PlayableWithTimeControl, Engine::Component>("PlayableWithTimeControl")
        .Field("targetAnimationClip", &PlayableWithTimeControl::TargetAnimationClip)
        .Field("currentTime", &PlayableWithTimeControl::CurrentTime);
    // The live object handle is not among the fields. The type and ids are, and the player binds
    // the object it finds at load through InitWithBindObjct.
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
    // Play is registered twice under one name: ScriptPlay takes the asset id alone, and the
    // wrapper takes the member's full parameter list. The two asset lookups also use functions of
    // their own, because their handles have to become values or nil.
    types.Add<TimeLineManagerScript>("TimeLineManager")
        .SingletonAccessor("Ins")
        .StaticMethod("Play", &ScriptPlay)
        .StaticMethod("Play", &OnPlayer<&TimeLineManager::Play>::Call)
        .StaticMethod("Load", &OnPlayer<&TimeLineManager::Load>::Call)
        .StaticMethod("PlayCurrent", &OnPlayer<&TimeLineManager::PlayCurrent>::Call)
        .StaticMethod("Stop", &OnPlayer<&TimeLineManager::Stop>::Call)
        .StaticMethod("Pause", &OnPlayer<&TimeLineManager::Pause>::Call)
        .StaticMethod("Continue", &OnPlayer<&TimeLineManager::Continue>::Call)
        .StaticMethod("SetTime", &OnPlayer<&TimeLineManager::SetTime>::Call)
        .StaticMethod("TryChangeSpeed", &OnPlayer<&TimeLineManager::TryChangeSpeed>::Call)
        .StaticMethod("JumpToEndForCurrentDialog", &OnPlayer<&TimeLineManager::JumpToEndForCurrentDialog>::Call)
        .StaticMethod("HideAllUI", &OnPlayer<&TimeLineManager::HideAllUI>::Call)
        .StaticMethod("ShowUI", &OnPlayer<&TimeLineManager::ShowUI>::Call)
        .StaticMethod("CloseUI", &OnPlayer<&TimeLineManager::CloseUI>::Call)
        .StaticMethod("HideSceneNodeAndRecord", &OnPlayer<&TimeLineManager::HideSceneNodeAndRecord>::Call)
        .StaticMethod("RecoverSceneNodeVisibility", &OnPlayer<&TimeLineManager::RecoverSceneNodeVisibility>::Call)
        .StaticMethod("GetAssetByAssetID", &ScriptGetAssetByAssetID)
        .StaticMethod("GetAsset", &ScriptGetAsset)
        .StaticMethod("PlaySpeed", &OnPlayer<&TimeLineManager::PlaySpeed>::Call)
        .StaticMethod("SetPlaySpeed", &OnPlayer<&TimeLineManager::SetPlaySpeed>::Call)
        .StaticMethod("IsAutoPlayPlot", &OnPlayer<&TimeLineManager::IsAutoPlayPlot>::Call)
        .StaticMethod("SetIsAutoPlayPlot", &OnPlayer<&TimeLineManager::SetIsAutoPlayPlot>::Call)
        .StaticMethod("IsOpenAnim", &OnPlayer<&TimeLineManager::IsOpenAnim>::Call)
        .StaticMethod("SetIsOpenAnim", &OnPlayer<&TimeLineManager::SetIsOpenAnim>::Call)
        .StaticMethod("IsPlay", &OnPlayer<&TimeLineManager::IsPlay>::Call)
        .StaticMethod("IsUpdating", &OnPlayer<&TimeLineManager::IsUpdating>::Call)
        .StaticMethod("IsTimeLineEmpty", &OnPlayer<&TimeLineManager::IsTimeLineEmpty>::Call)
        .StaticMethod("IsWaitForFullTimeDialog", &OnPlayer<&TimeLineManager::IsWaitForFullTimeDialog>::Call)
        .StaticMethod("CurrentDialogLeftTime", &OnPlayer<&TimeLineManager::CurrentDialogLeftTime>::Call)
        .StaticMethod("CurrentTimelineID", &OnPlayer<&TimeLineManager::CurrentTimelineID>::Call)
        .StaticMethod("CurrentTimePerFrame", &OnPlayer<&TimeLineManager::CurrentTimePerFrame>::Call)
        .StaticMethod("CurrentFrameRate", &OnPlayer<&TimeLineManager::CurrentFrameRate>::Call)
        .StaticMethod("CurrentTime", &OnPlayer<&TimeLineManager::CurrentTime>::Call)
        .StaticMethod("PlayedTime", &OnPlayer<&TimeLineManager::PlayedTime>::Call);
    types.Add<StageDramaScript>("StageDrama")
        .StaticMethod("IsBattleStart", &IsBattleStart)
        .StaticMethod("IsBattleEnd", &IsBattleEnd)
        .StaticMethod("IsBattlePause", &IsBattlePause);
}
