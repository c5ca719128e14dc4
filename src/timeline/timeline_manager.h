#pragma once

#include "core/global/singleton.h"
#include "engine/base/handle.h"
#include "engine/base/ordered_map.h"
#include "engine/base/value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class AudioSource;
class Node;
class PlayableDirector;
class TimelineAsset;
class TrackAsset;
} // namespace Engine

class NFClipBehaviourInterface;
class NFClipPlayableAssetInterface;
class NFTimelineUpdateDataForClip;
class NFTimelineUpdateDataForMixer;
class TimelineRuntimeData;
class UIHandler;

/// The cut-scene player. It loads a cut-scene by timeline asset id, binds its tracks, caches each cut-scene's
/// run-time data by id, and advances the director on the game's logic clock in slices of at most 0.0333333 s
/// (`PlaySpeed` evaluations a slice) while no pause reason is set. It waits on dialogue lines (auto-play stay,
/// full-time wait, skip to the end of a line) and announces pauses, continues, speed and skips on the event bus.
class TimeLineManager : public Singleton<TimeLineManager> {
public:
    /// The reasons that hold the cut-scene, one bit each.
    enum class PauseTypeEnum : std::int32_t {
        None = 0,
        ManullyPause = 1,
        DialogPause = 2,
        ActorShowPause = 3,
        DialogRecordPause = 4,
        ChangeScene = 5,
        TriggerBattle = 6,
        WriteRealTimeComment = 7,
    };

    using ClipUpdateCallback = std::function<void(NFTimelineUpdateDataForClip&)>;
    using ClipEndCallback = std::function<void()>;
    using MixerUpdateCallback = std::function<void(NFTimelineUpdateDataForMixer&)>;

    /// The longest slice of one evaluation, the single-precision constant slightly under 1/30 s.
    static constexpr float kTimeSlice = 0.0333333f;
    static constexpr const char* kDirectorObjectName = "TimeLineDirector";

    static TimeLineManager& Ins() { return Instance(); }

    TimeLineManager();
    ~TimeLineManager();
    TimeLineManager(const TimeLineManager&) = delete;
    TimeLineManager& operator=(const TimeLineManager&) = delete;

    // --- properties ---
    std::int32_t PlaySpeed() const { return mPlaySpeed; }

    void SetPlaySpeed(std::int32_t speed) { mPlaySpeed = speed; }

    bool IsWaitForFullTimeDialog() const { return mIsWaitForFullTimeDialog; }

    float CurrentDialogLeftTime() const { return mCurrentDialogLeftTime; }

    std::int32_t CurrentTimelineID() const { return mCurrentTimelineAssetID; }

    void SetCurrentTimelineID(std::int32_t id) { mCurrentTimelineAssetID = id; }

    bool HasInit() const { return mHasInit; }

    void SetHasInit(bool init) { mHasInit = init; }

    bool IsOpenAnim() const { return mIsOpenAnim; }

    void SetIsOpenAnim(bool open) { mIsOpenAnim = open; }

    Engine::Handle<Engine::Node> UIRoot() const { return mUIRoot; }

    void SetUIRoot(Engine::Handle<Engine::Node> root) { mUIRoot = root; }

    /// Seconds per frame of the loaded cut-scene.
    float CurrentTimePerFrame() const { return mCurrentFrameTime; }

    void SetCurrentTimePerFrame(float seconds) { mCurrentFrameTime = seconds; }

    float CurrentFrameRate() const { return mCurrentFrameRate; }

    /// A negative rate becomes 0; the frame time becomes 1 / rate.
    void SetCurrentFrameRate(float rate);

    bool IsPlay() const { return mIsPlay; }

    /// Playing also turns camera following off.
    void SetIsPlay(bool play);

    bool IsAutoPlayPlot() const { return mIsAutoPlayPlot; }

    /// Every set announces `OnIsAutoPlayPlotChange`.
    void SetIsAutoPlayPlot(bool autoPlay);

    /// The director's time, -1 without a director.
    double CurrentTime() const;
    /// The director's time, 0 without a director.
    double PlayedTime() const;
    /// True without a director or when it holds no timeline.
    bool IsTimeLineEmpty() const;
    /// A director exists, the cut-scene plays and no pause reason is set.
    bool IsUpdating() const;

    std::int32_t PauseBits() const { return mPauseBit; }

    bool IsPauseSet(PauseTypeEnum reason) const;

    /// The director, or null before the first load.
    Engine::PlayableDirector* Director() const;

    /// The run-time data of the loaded cut-scene, or null.
    TimelineRuntimeData* CurrentRuntimeData() const { return mCurrentRuntimeData.get(); }

    // --- life ---
    void Init();
    /// Loads a cut-scene and binds its tracks; the old one is cleaned, or kept hidden with `isStoreOld`. True (and
    /// nothing changes) for the loaded id. On a failure the loaded id becomes -1.
    bool Load(std::int32_t timelineAssetId, bool isStoreOld);
    /// Loads when the id differs from the loaded one, then `PlayCurrent`.
    bool Play(std::int32_t timelineAssetId, bool isStoreOld);
    /// Clears every pause reason and plays; nothing is evaluated before the next `Update`.
    bool PlayCurrent();
    bool Stop();
    /// Stage exit: unloads everything and empties the cache. Speed and auto-play stay.
    void Destroy();

    void Pause(PauseTypeEnum reason);
    void Continue(PauseTypeEnum reason);
    /// Clears every pause reason and announces nothing.
    void EditorContinueAll();

    /// Advances the cut-scene by a logic step's seconds.
    void Update(float seconds);
    /// Scrubs by a signed amount of seconds; the run-time records are not advanced.
    void UpdateByDrag(float deltaTime);
    /// Moves the director to a time and evaluates once.
    void SetTime(float time);
    /// Speed 1 -> 2 -> 3 -> 1.
    void TryChangeSpeed();

    // --- dialogue lines ---
    void JumpToEndForCurrentDialog();
    /// Seconds left of the current line; -1 when no line can be skipped.
    void RecordDialogJumpTimeSpan(float seconds);
    void SetWaitForDialogFullTime(float seconds);
    void WaitFullTimeDialogEnd();
    void RecordDialogStayTime(float seconds);

    // --- per-clip values ---
    void RecordCustomParams(const NFClipPlayableAssetInterface* clip, Engine::Value value);
    /// The value recorded for the clip, or null.
    const Engine::Value* GetCustomParam(const NFClipPlayableAssetInterface* clip) const;
    void RemoveCustomParams(const NFClipPlayableAssetInterface* clip);

    void SetRefrenceTarget(const std::string& name, Engine::Handle<Engine::Node> object);

    // --- forwarded to the loaded cut-scene's run-time data (nothing without one) ---
    Engine::Handle<Engine::Node> GetAssetByAssetID(std::int32_t assetId) const;
    Engine::Handle<Engine::Node> GetAsset(std::int32_t assetId, std::int32_t instanceId);
    void AddSceneAsset(std::int32_t instanceId, Engine::Handle<Engine::Node> node);
    void RegisterForClipUpdate(NFClipBehaviourInterface* behaviour, ClipUpdateCallback update, ClipEndCallback end);
    void RegisterForMixerUpdate(const Engine::TrackAsset* track, NFClipBehaviourInterface* behaviour,
                                MixerUpdateCallback update);
    void UnRegisterClipUpdate(NFClipBehaviourInterface* behaviour);
    void UnRegisterMixerUpdate(const Engine::TrackAsset* track, NFClipBehaviourInterface* behaviour);
    bool IsBehaviourInUpdate(const NFClipBehaviourInterface* behaviour) const;
    /// Drops the records of a behaviour that goes away, in every cached cut-scene.
    void ForgetBehaviour(const NFClipBehaviourInterface* behaviour);
    void HideAllUI();
    void ShowUI();
    void CloseUI(std::int32_t instanceId);
    std::shared_ptr<UIHandler> GetUIAsset(std::int32_t assetId, std::int32_t instanceId, bool isForceCreate,
                                          bool isManullySetDepth);
    Engine::Handle<Engine::AudioSource> CreateAudioResource(std::int32_t assetId, bool isSingleCreate);
    void RecoverScene();
    void HideSceneNodeAndRecord();
    void RecoverSceneNodeVisibility();
    /// Announces `OnTimeLineSceneHide` and hides the active scene's roots, remembering their states.
    void HideScene();

    /// Finds the bound object of one track by its bind type and binds it (used by `Load`).
    void ProcessTrackBind(Engine::TrackAsset* track);
    /// Registers every active binding marker of the active scene with the loaded cut-scene.
    void BindSceneAssets();

private:
    bool EnsureDirector();
    void PutAwayOld(bool isStoreOld);
    void RunSlice(float dt);
    void EvaluateDirector(float dt);

    Engine::OrderedMap<std::int32_t, std::shared_ptr<TimelineRuntimeData>> mStoreMap;
    std::int32_t mPauseBit = 0;
    std::int32_t mPlaySpeed = 1;
    bool mNeedJump = false;
    bool mIsWaitForFullTimeDialog = false;
    float mWaitForFullDialogTime = 0.0f;
    float mCurrentFullDialogTimeSpan = 0.0f;
    bool mIsFullTimeDialogEnd = false;
    float mCurrentFrameRate = 30.0f;
    float mCurrentDialogLeftTime = -1.0f;
    Engine::OrderedMap<const NFClipPlayableAssetInterface*, Engine::Value> mClipParamRecordMap;
    float mAutoStayTime = 0.0f;
    float mCurrentAutoStayTime = 0.0f;
    Engine::Handle<Engine::Node> mUIRoot;
    float mCurrentFrameTime = 0.033333335f;
    bool mIsPlay = false;
    std::shared_ptr<TimelineRuntimeData> mCurrentRuntimeData;
    bool mIsAutoPlayPlot = false;
    Engine::Handle<Engine::Node> mDirectorObject;
    Engine::Handle<Engine::PlayableDirector> mDirector;
    std::int32_t mCurrentTimelineAssetID = -1;
    bool mHasInit = false;
    bool mIsOpenAnim = false;
};
