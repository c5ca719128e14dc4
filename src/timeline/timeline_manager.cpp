/*
 * Loads cut-scenes from JSON text assets and plays them on one engine director that is kept across
 * scenes, with one cut-scene current at a time. Load puts the old one away, takes the new one from
 * the cache or builds and binds it, and shows the moment it had reached; PlayCurrent then sets it
 * going. Update cuts the frame time into slices, and each slice moves the director first and the
 * runtime data's callbacks after it. Pause reasons are bits of one mask, and playback advances
 * only while the mask is zero. Requests for models, screens and callbacks go to the current
 * runtime data.
 */
#include "timeline/timeline_manager.h"

#include "app/main_manager.h"
#include "assets/asset.h"
#include "assets/asset_manager.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "data/tables/rows/presentation_tables.h"
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/camera/simple_camera.h"
#include "presentation/render/gaussian_blur_effect.h"
#include "presentation/render/projector_shadow.h"
#include "timeline/common_resource_bind.h"
#include "timeline/nf_track_asset_base.h"
#include "timeline/timeline_components.h"
#include "timeline/timeline_runtime_data.h"
#include "timeline/timeline_utility.h"
#include "timeline/tracks/nf_dialog_track.h"
#include "timeline/tracks/nf_ui_track.h"
#include "ui/ui_handler.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Hearth::AssetManager::AssetManager;

constexpr int kDefaultFrameRate = 60;
constexpr float kDefaultFrameTime = 0.016666668f;
constexpr int kHeroModel = 1;
constexpr int kNpcModel = 2;
constexpr int kMaxPlaySpeed = 3;

// Gives each reason a bit of its own: a reason with value 3 becomes 1 << 3 = 8. The modulo keeps
// the shift below 32, beyond which it would be undefined; values 1 and 33 would share a bit.
std::int32_t BitOf(TimeLineManager::PauseTypeEnum reason)
{
    return static_cast<std::int32_t>(1u << (static_cast<std::uint32_t>(reason) % 32u));
}

// The value list is empty, so a listener learns only that something happened and has to ask the
// manager for the new state.
void Announce(std::int32_t eventId)
{
    EventManager::Instance().NotifyEvent(eventId, Engine::ValueList{});
}

/// The first binding marker, inactive ones included, whose instance id matches, among the active scene's roots in
/// order.
Engine::Handle<Engine::Node> FindSceneObject(std::int32_t instanceId)
{
    for (const Engine::Handle<Engine::Node>& root : Engine::World::Instance().ActiveScene().RootNodes()) {
        for (const auto& marker : root->GetComponentsInChildren<CommonResourceBind>(true)) {
            if (marker->BindInstanceID() == instanceId) {
                return marker->Owner();
            }
        }
    }
    return {};
}

} // namespace

TimeLineManager::TimeLineManager() = default;

// The scene owns what the cut-scenes made, and the screen manager their screens; `Destroy` is the stage's way out.
TimeLineManager::~TimeLineManager() = default;

void TimeLineManager::SetCurrentFrameRate(float rate)
{
    mCurrentFrameRate = rate < 0.0f ? 0.0f : rate;
    // The frame time is derived from the rate and has to change with it: 50 frames a second give
    // 0.02 s.
    mCurrentFrameTime = 1.0f / mCurrentFrameRate;
}

void TimeLineManager::SetIsPlay(bool play)
{
    mIsPlay = play;
    // Only a start touches the camera. Stopping leaves its follow flag as it is, so whoever ends a
    // cut-scene has to turn following on again.
    if (play) {
        SimpleCamera::SetIsFollow(false);
    }
}

void TimeLineManager::SetIsAutoPlayPlot(bool autoPlay)
{
    mIsAutoPlayPlot = autoPlay;
    Announce(EventDefine::OnIsAutoPlayPlotChange);
}

// Null until EnsureDirector has found or made one, and again after Destroy, which is why the
// callers test it.
Engine::PlayableDirector* TimeLineManager::Director() const
{
    return mDirector.Get();
}

// The -1 tells a missing director from a cut-scene standing at its start; PlayedTime answers 0 for
// both.
double TimeLineManager::CurrentTime() const
{
    const Engine::PlayableDirector* director = Director();
    return director != nullptr ? director->Time() : -1.0;
}

double TimeLineManager::PlayedTime() const
{
    const Engine::PlayableDirector* director = Director();
    return director != nullptr ? director->Time() : 0.0;
}

// Also true after Stop, which keeps the director but takes its asset away.
bool TimeLineManager::IsTimeLineEmpty() const
{
    const Engine::PlayableDirector* director = Director();
    return director == nullptr || director->Asset() == nullptr;
}

// Stays true while RunSlice holds the director for a full-time dialogue, since that wait is a flag
// of its own and not a pause bit.
bool TimeLineManager::IsUpdating() const
{
    return Director() != nullptr && mIsPlay && mPauseBit == 0;
}

bool TimeLineManager::IsPauseSet(PauseTypeEnum reason) const
{
    return (mPauseBit & BitOf(reason)) != 0;
}

void TimeLineManager::Init()
{
    if (mHasInit) {
        return;
    }
    mHasInit = true;
}

bool TimeLineManager::EnsureDirector()
{
    if (mDirector) {
        return true;
    }
    // An object of that name already among the persistent roots is taken over, so that there are
    // not two directors.
    if (!mDirectorObject) {
        for (const Engine::Handle<Engine::Node>& root : Engine::World::Instance().PersistentScene().RootNodes()) {
            if (root->Name() == kDirectorObjectName) {
                mDirectorObject = root;
                break;
            }
        }
    }
    if (!mDirectorObject) {
        mDirectorObject = Engine::Node::Create(kDirectorObjectName);
        mDirectorObject->AddComponent<TimeLineDirector>();
        // Without this the object would go with the scene it was made in, and the director with
        // it.
        Engine::KeepAcrossScenes(mDirectorObject);
    }
    mDirector = mDirectorObject->GetComponent<Engine::PlayableDirector>();
    // An object found by name may not carry the component yet, and a new one never does.
    if (!mDirector) {
        mDirector = mDirectorObject->AddComponent<Engine::PlayableDirector>();
    }
    return static_cast<bool>(mDirector);
}

// Without storing, the old cut-scene is cleaned and leaves the cache, so its next load builds it
// anew. With storing, it is only hidden and stays in the cache for Load to bring back.
void TimeLineManager::PutAwayOld(bool isStoreOld)
{
    if (!isStoreOld) {
        Engine::PlayableDirector* director = Director();
        if (director != nullptr) {
            director->SetAsset(nullptr);
        }
        if (mCurrentRuntimeData != nullptr) {
            // The old tracks go with their asset; their bindings must not outlive them.
            if (director != nullptr && mCurrentRuntimeData->TimelineAsset() != nullptr) {
                director->ClearGenericBindings(*mCurrentRuntimeData->TimelineAsset());
            }
            mCurrentRuntimeData->CleanData();
            // A cleaned cut-scene has lost its models and screens: it must not be found in the cache again, even
            // when it was stopped before (the director no longer held it).
            for (auto it = mStoreMap.begin(); it != mStoreMap.end(); ++it) {
                // Compared by data and not by id. The erase makes the iterator invalid, so the
                // loop has to end right there.
                if (it->second == mCurrentRuntimeData) {
                    mStoreMap.erase(it);
                    break;
                }
            }
            mCurrentRuntimeData = nullptr;
        }
        return;
    }
    // Models, screens and track bindings are kept. Load undoes both steps with ShowUI and
    // RecoverSceneNodeVisibility when this cut-scene is asked for again.
    if (mCurrentRuntimeData != nullptr) {
        mCurrentRuntimeData->HideAllUI();
        mCurrentRuntimeData->HideSceneNodeAndRecord();
    }
}

// Leaves the cut-scene on the director, evaluated at its recorded time. It sets no play flag, so a
// load from rest needs PlayCurrent after it.
bool TimeLineManager::Load(std::int32_t timelineAssetId, bool isStoreOld)
{
    // The current id returns before anything is touched: its time, pause bits and bindings stay,
    // and isStoreOld has no effect.
    if (timelineAssetId == mCurrentTimelineAssetID) {
        return true;
    }
    mIsOpenAnim = false;
    if (!MainManager::HasStart()) {
        if (const auto camera = Global::MainCamera()) {
            if (const auto blur = camera->GetNode().GetComponent<GaussianBlurEffect>()) {
                blur->SetEnabled(false);
            }
        }
    }
    PutAwayOld(isStoreOld);
    // The old cut-scene is put away whatever follows, so until this one is in place nothing counts as loaded:
    // loading the old id again must load it again.
    mCurrentTimelineAssetID = -1;
    if (!EnsureDirector()) {
        Debug::LogError("错误，无法创建剧情导演类，请检查代码！");
        return false;
    }
    Engine::PlayableDirector& director = *Director();

    // A cached cut-scene is shown again instead of built. Its tracks are not bound a second time,
    // but the markers are collected again, because the active scene may have other objects by now.
    if (const auto cached = mStoreMap.find(timelineAssetId); cached != mStoreMap.end()) {
        mCurrentRuntimeData = cached->second;
        mCurrentRuntimeData->ShowUI();
        mCurrentRuntimeData->RecoverSceneObjects();
        mCurrentRuntimeData->RecoverSceneNodeVisibility();
        BindSceneAssets();
    } else {
        std::shared_ptr<Engine::TimelineAsset> asset;
        if (const auto text = AssetManager::Instance().LoadAsset<Hearth::AssetManager::TextAsset>(timelineAssetId)) {
            std::string error;
            asset = Engine::TimelineAsset::FromJson(text->Text(), text->Name(), &error);
            if (asset == nullptr) {
                Debug::LogError("{}", error);
            }
        }
        // A missing text asset and text that does not parse both end here with a null asset.
        // Nothing has been put in the cache yet, so a later call tries again.
        if (asset == nullptr) {
            Debug::LogError("加载TIMELINE数据失败！ID是：{}", timelineAssetId);
            return false;
        }
        auto data = std::make_shared<TimelineRuntimeData>(std::to_string(timelineAssetId));
        data->SetTimelineAsset(asset);
        const int target = Engine::Clock::Main().TargetFrameRate();
        // A target below 1 is no usable rate, so 60 frames a second are assumed.
        if (target < 1) {
            mCurrentFrameRate = static_cast<float>(kDefaultFrameRate);
            mCurrentFrameTime = kDefaultFrameTime;
        } else {
            SetCurrentFrameRate(static_cast<float>(target));
        }
        mStoreMap.insert_or_assign(timelineAssetId, data);
        // Has to be set before the two binding steps below, which work on the current data and
        // return at once when it is null.
        mCurrentRuntimeData = data;
        BindSceneAssets();
        // The old graph goes first: the new one is built from the bindings made here.
        director.SetAsset(nullptr);
        for (const auto& track : asset->Outputs()) {
            // A muted track is left unbound, and no model or screen is fetched for it.
            if (track != nullptr && !track->muted) {
                ProcessTrackBind(track.get());
            }
        }
    }

    mCurrentTimelineAssetID = timelineAssetId;
    director.SetAsset(mCurrentRuntimeData->TimelineAsset());
    // Holding keeps the last picture when the end is reached, instead of letting the bound objects
    // fall back.
    director.extrapolationMode = Engine::DirectorWrapMode::Hold;
    SimpleCamera::SetIsFollow(false);
    // A stored cut-scene goes on where playback last recorded it: one left at 12.5 s is shown at
    // 12.5 s. The asset is set first, as the time refers to it, and Evaluate then applies the
    // tracks at that time, before any playback.
    director.SetTime(mCurrentRuntimeData->PlayedTime());
    director.Evaluate();

    SoundManager& sound = SoundManager::Instance();
    sound.Init();
    if (const auto camera = Global::MainCamera()) {
        // Sound is heard from the camera's node, so it fits the picture.
        sound.ListenFollowTarget = camera->Owner();
    }
    return true;
}

// An id that is already current is not loaded again and goes on from the director's time; the
// result is false only when a load fails.
bool TimeLineManager::Play(std::int32_t timelineAssetId, bool isStoreOld)
{
    if (timelineAssetId != mCurrentTimelineAssetID && !Load(timelineAssetId, isStoreOld)) {
        return false;
    }
    PlayCurrent();
    return true;
}

void TimeLineManager::BindSceneAssets()
{
    if (mCurrentRuntimeData == nullptr) {
        return;
    }
    for (const Engine::Handle<Engine::Node>& root : Engine::World::Instance().ActiveScene().RootNodes()) {
        // Only active markers with their component enabled are collected, whereas FindSceneObject
        // looks at inactive ones too.
        for (const auto& marker : root->GetComponentsInChildren<CommonResourceBind>(false)) {
            if (marker->IsActiveAndEnabled()) {
                mCurrentRuntimeData->AddSceneAsset(marker->BindInstanceID(), marker->Owner());
            }
        }
    }
}

// Finds the object a track asks for by its bind type, gives it to the track and then to the
// director under the track as key. Tracks not derived from NFTrackAssetBase are passed over.
void TimeLineManager::ProcessTrackBind(Engine::TrackAsset* track)
{
    auto* framework = dynamic_cast<NFTrackAssetBase*>(track);
    if (framework == nullptr || mCurrentRuntimeData == nullptr) {
        return;
    }
    const std::int32_t assetId = framework->GetBindAssetID();
    const std::int32_t instanceId = framework->GetBindInstanceID();
    Engine::Handle<Engine::Node> target;
    switch (framework->GetBindObjectType()) {
    case TimelineBindTypeEnum::None:
    case TimelineBindTypeEnum::MapEditorObject:
        break;
    case TimelineBindTypeEnum::CustomeLoad:
        // One usable key is enough: an asset id of 1 or more, or an instance id other than -1.
        // With 0 and -1 nothing is asked for and the target stays empty.
        if (assetId >= 1 || instanceId != -1) {
            target = mCurrentRuntimeData->GetAsset(assetId, instanceId);
        }
        break;
    // Leaves the whole method, so such a track gets neither its init call nor a director binding,
    // and no error is logged.
    case TimelineBindTypeEnum::MainCamera:
        return;
    case TimelineBindTypeEnum::SceneObject:
        target = FindSceneObject(instanceId);
        break;
    case TimelineBindTypeEnum::UIObject: {
        // A screen track may sort its screens in a layer of its own.
        const auto* screenTrack = dynamic_cast<const NFUITrack*>(framework);
        const bool manualDepth = screenTrack != nullptr && screenTrack->IsUseTrackLayer();
        if (const auto screen = mCurrentRuntimeData->GetUIAsset(assetId, instanceId, true, manualDepth)) {
            // The screen is made here, at load time, but must not be seen yet, so it is hidden at
            // once.
            screen->Hide();
            target = screen->GetUIObject();
        }
        break;
    }
    default:
        Debug::LogError("错误的类型 : [{}]，请检查！", static_cast<std::int32_t>(framework->GetBindObjectType()));
        break;
    }
    // An empty target is an error only when the track names an asset. With asset id -1 the track
    // is still initialised and bound, to nothing; with an id such as 1203 it is logged and left
    // unbound.
    if (!target && assetId != -1) {
        Debug::LogError("无法获得绑定的物体，请检查！资源ID是：[{}],Instance ID 是 ： [{}]", assetId, instanceId);
        return;
    }
    framework->InitWithBindObjct(target);
    if (target && assetId > 0) {
        const auto row = CSVAssets::GetAssets(assetId);
        const int type = row != nullptr ? row->ResourceType() : 0;
        // Only hero and NPC models get the shadow checker. The component test matters when two
        // tracks bind the same model, which would otherwise get it twice. An asset without a table
        // row counts as type 0 and gets none.
        if ((type == kHeroModel || type == kNpcModel) && !target->GetComponent<ShadowRenderChecker>()) {
            target->AddComponent<ShadowRenderChecker>();
        }
    }
    if (Engine::PlayableDirector* director = Director()) {
        director->SetGenericBinding(track, target);
    }
}

// Starts with a clean mask: all pause reasons are dropped, without a continue event. False when
// the director holds no asset, as after Stop.
bool TimeLineManager::PlayCurrent()
{
    const Engine::PlayableDirector* director = Director();
    if (director == nullptr || director->Asset() == nullptr) {
        return false;
    }
    mPauseBit = 0;
    SetIsPlay(true);
    return true;
}

// Lets go of the director's asset only. The runtime data, its models and screens and the current
// id stay until PutAwayOld or Destroy deals with them.
bool TimeLineManager::Stop()
{
    if (Engine::PlayableDirector* director = Director()) {
        mIsPlay = false;
        director->Stop();
        director->SetAsset(nullptr);
    }
    return true;
}

void TimeLineManager::Destroy()
{
    mCurrentTimelineAssetID = -1;
    mIsOpenAnim = false;
    // The director stops and drops its asset before the models and screens it drives are cleaned
    // up below.
    if (Engine::PlayableDirector* director = Director()) {
        director->Stop();
        director->SetAsset(nullptr);
    }
    if (!MainManager::HasStart()) {
        for (const Engine::Handle<Engine::Node>& root : Engine::World::Instance().PersistentScene().RootNodes()) {
            if (root->Name() == "SoundManager") {
                Engine::DestroyNow(root);
            }
        }
    }
    mClipParamRecordMap.clear();
    mIsPlay = false;
    mPauseBit = 0;
    if (mCurrentRuntimeData != nullptr) {
        // The current cut-scene is usually in the cache as well, so the loop below cleans it a
        // second time; CleanData has to bear repeated calls.
        mCurrentRuntimeData->CleanData();
        mCurrentRuntimeData = nullptr;
    }
    // Every cached cut-scene holds its own models and screens.
    for (auto& [id, data] : mStoreMap) {
        data->CleanData();
    }
    mStoreMap.clear();
    if (mDirectorObject) {
        Engine::DestroyNow(mDirectorObject);
    }
    // Both handles are emptied, so the next EnsureDirector searches or creates from the start.
    mDirectorObject = {};
    mDirector = {};
}

// Reasons add up, but one reason does not count: pausing twice for the same one sets one bit, and
// a single Continue lifts it.
void TimeLineManager::Pause(PauseTypeEnum reason)
{
    mPauseBit |= BitOf(reason);
    Announce(EventDefine::OnTimelinePause);
}

// The event goes out only when no reason is left. With reasons of value 0 and 2 the mask is 1 + 4
// = 5; continuing the first leaves 4, and the cut-scene still stands without an event.
void TimeLineManager::Continue(PauseTypeEnum reason)
{
    mPauseBit &= ~BitOf(reason);
    if (mPauseBit == 0) {
        Announce(EventDefine::OnTimelineContinue);
    }
}

// Drops every reason at once and, unlike Continue, sends no event.
void TimeLineManager::EditorContinueAll()
{
    mPauseBit = 0;
}

// A long frame is cut up so that the director does not leap over short clips, and so that a pause
// raised in one slice holds the next. A frame of two and a half slices gives two full calls and
// one of half the length.
void TimeLineManager::Update(float seconds)
{
    if (Director() == nullptr || !mIsPlay) {
        return;
    }
    float remaining = seconds;
    while (remaining >= kTimeSlice) {
        RunSlice(kTimeSlice);
        remaining -= kTimeSlice;
    }
    if (remaining > 0.0f) {
        RunSlice(remaining);
    }
}

void TimeLineManager::RunSlice(float dt)
{
    bool hold = false;
    // With auto-play on, a dialogue pause lasts only for the recorded stay time; with it off, the
    // pause waits for a Continue from outside.
    if (mIsAutoPlayPlot && IsPauseSet(PauseTypeEnum::DialogPause)) {
        mCurrentAutoStayTime += dt;
        hold = true;
        if (mCurrentAutoStayTime >= mAutoStayTime) {
            // The stay ends in this slice, which it still holds: the director moves from the next slice on.
            Continue(PauseTypeEnum::DialogPause);
        }
    }
    // Counts the time a full-length dialogue still needs. If 3 s are asked for and the clip
    // reports its end after 2 s, the director stands for about one more second until both flags
    // are cleared here. The count runs on through pauses and is not sped up by the play speed.
    if (mIsWaitForFullTimeDialog) {
        mCurrentFullDialogTimeSpan += dt;
        if (mCurrentFullDialogTimeSpan >= mWaitForFullDialogTime) {
            mIsWaitForFullTimeDialog = false;
            mIsFullTimeDialogEnd = false;
        }
    }
    // Higher speed means more passes of the same length, not a longer step, so clips are not
    // skipped. The conditions are tested anew for each pass, because the one before may have
    // paused or ended the cut-scene.
    for (std::int32_t i = 0; i < mPlaySpeed; ++i) {
        if (!hold && mPauseBit == 0 && !mIsFullTimeDialogEnd && mIsPlay) {
            EvaluateDirector(dt);
        }
    }
    // Held by a shared pointer: a clip may load another cut-scene from inside this pass.
    if (const std::shared_ptr<TimelineRuntimeData> data = mCurrentRuntimeData) {
        // Runs once per slice with the plain slice length, whatever the play speed, and also while
        // the director is held.
        data->CustomUpdate(dt);
    }
}

// Moves the director by dt, or by a pending dialogue jump in its place, and ends playback when the
// duration is reached.
void TimeLineManager::EvaluateDirector(float dt)
{
    Engine::PlayableDirector* director = Director();
    if (director == nullptr) {
        return;
    }
    double step = dt;
    // A left time of -1 means that no dialogue is recorded, so a jump request has nothing to skip
    // and is dropped.
    if (TimelineUtility::Approximately(mCurrentDialogLeftTime, -1.0f)) {
        mNeedJump = false;
    } else if (mNeedJump) {
        mNeedJump = false;
        // The jump replaces this pass's dt and stops one dialogue time span short of the recorded
        // left time: 4.0 s left with a span of 0.5 s gives a step of 3.5 s. Both the request and
        // the left time are then used up, so the next pass is a normal one.
        step = mCurrentDialogLeftTime - NFDialogBehaviour::DialogTimeSpan();
        mCurrentDialogLeftTime = -1.0f;
    }
    const double duration = director->Duration();
    double time = director->Time() + step;
    const bool ended = time >= duration;
    // The last step is cut to the duration: 9.99 s plus 0.02 s in a cut-scene of 10 s becomes 10
    // s.
    if (ended) {
        time = duration;
    }
    director->SetTime(time);
    if (mCurrentRuntimeData != nullptr) {
        // This is the time from which Load resumes a stored cut-scene.
        mCurrentRuntimeData->SetPlayedTime(time);
    }
    director->Evaluate();
    // The play flag falls after the evaluation, so the final moment is still applied.
    if (ended) {
        mIsPlay = false;
    }
}

// Moves the director by hand, forwards or backwards, whether it is playing or not. The amount is
// sliced as in Update: minus two and a half slices make two full steps back and one half step.
void TimeLineManager::UpdateByDrag(float deltaTime)
{
    Engine::PlayableDirector* director = Director();
    if (director == nullptr) {
        return;
    }
    const auto move = [director](float amount) {
        double time = director->Time() + amount;
        // Dragging past either end stops at 0 or at the duration.
        time = std::clamp(time, 0.0, director->Duration());
        director->SetTime(time);
        director->Evaluate();
    };
    float remaining = deltaTime;
    while (std::fabs(remaining) >= kTimeSlice) {
        const float step = remaining > 0.0f ? kTimeSlice : -kTimeSlice;
        move(step);
        remaining -= step;
        // Tested after a full step, so that a pause raised by that step drops the rest of the
        // drag.
        if (mPauseBit != 0) {
            return;
        }
    }
    if (!TimelineUtility::Approximately(remaining, 0.0f)) {
        move(remaining);
    }
}

// Goes to the time in one move, without the slices of UpdateByDrag, so what lies between is not
// stepped through. The play flag and pause bits stay as they are.
void TimeLineManager::SetTime(float time)
{
    Engine::PlayableDirector* director = Director();
    if (director == nullptr) {
        return;
    }
    const double duration = director->Duration();
    director->SetTime(time >= duration ? duration : static_cast<double>(time));
    director->Evaluate();
}

void TimeLineManager::TryChangeSpeed()
{
    // Goes round 1, 2, 3 and back to 1; RunSlice uses the value as its number of passes.
    mPlaySpeed = mPlaySpeed >= kMaxPlaySpeed ? 1 : mPlaySpeed + 1;
    Announce(EventDefine::OnTimelineSpeedChange);
}

void TimeLineManager::JumpToEndForCurrentDialog()
{
    // A negative left time means that there is no dialogue to skip.
    if (mCurrentDialogLeftTime < 0.0f) {
        return;
    }
    SetIsAutoPlayPlot(false);
    // Only a request: the jump itself happens in the next EvaluateDirector, which RunSlice does
    // not call while any pause bit is set.
    mNeedJump = true;
    Announce(EventDefine::OnTimelineJumpDialog);
}

void TimeLineManager::RecordDialogJumpTimeSpan(float seconds)
{
    // Kept until a jump uses it up or a new value comes; -1 marks that no dialogue is there.
    mCurrentDialogLeftTime = seconds;
}

// Starts the count anew, also when an earlier wait is still running, and releases a director held
// by that one.
void TimeLineManager::SetWaitForDialogFullTime(float seconds)
{
    mIsWaitForFullTimeDialog = true;
    mWaitForFullDialogTime = seconds;
    mCurrentFullDialogTimeSpan = 0.0f;
    mIsFullTimeDialogEnd = false;
}

void TimeLineManager::WaitFullTimeDialogEnd()
{
    // Ignored when no wait is running. Only a running wait clears this flag in RunSlice, so
    // setting it without one would leave the director held.
    if (mIsWaitForFullTimeDialog) {
        mIsFullTimeDialogEnd = true;
    }
}

void TimeLineManager::RecordDialogStayTime(float seconds)
{
    // Zero, negative and vanishingly small times are ignored, and the previous stay time and its
    // count go on.
    if (seconds <= 0.0f || TimelineUtility::Approximately(seconds, 0.0f)) {
        return;
    }
    mAutoStayTime = seconds;
    mCurrentAutoStayTime = 0.0f;
}

void TimeLineManager::RecordCustomParams(const NFClipPlayableAssetInterface* clip, Engine::Value value)
{
    // The clip's address is the key, and a second value for the same clip replaces the first.
    // Entries outlive a change of cut-scene: they go with RemoveCustomParams or Destroy.
    mClipParamRecordMap.insert_or_assign(clip, std::move(value));
}

// Null when nothing was recorded. The pointer leads into the map, so it must not be kept past the
// removal of the entry.
const Engine::Value* TimeLineManager::GetCustomParam(const NFClipPlayableAssetInterface* clip) const
{
    const auto found = mClipParamRecordMap.find(clip);
    return found == mClipParamRecordMap.end() ? nullptr : &found->second;
}

void TimeLineManager::RemoveCustomParams(const NFClipPlayableAssetInterface* clip)
{
    mClipParamRecordMap.erase(clip);
}

void TimeLineManager::SetRefrenceTarget(const std::string& name, Engine::Handle<Engine::Node> object)
{
    if (Engine::PlayableDirector* director = Director()) {
        director->SetReferenceValue(name, object);
    }
}

Engine::Handle<Engine::Node> TimeLineManager::GetAssetByAssetID(std::int32_t assetId) const
{
    return mCurrentRuntimeData != nullptr ? mCurrentRuntimeData->GetAssetByAssetID(assetId)
                                          : Engine::Handle<Engine::Node>();
}

Engine::Handle<Engine::Node> TimeLineManager::GetAsset(std::int32_t assetId, std::int32_t instanceId)
{
    // The same rule as for custom-loaded tracks: without an asset id of 1 or more, an instance id
    // other than -1 is needed.
    if (mCurrentRuntimeData == nullptr || (assetId < 1 && instanceId == -1)) {
        return {};
    }
    return mCurrentRuntimeData->GetAsset(assetId, instanceId);
}

void TimeLineManager::AddSceneAsset(std::int32_t instanceId, Engine::Handle<Engine::Node> node)
{
    if (mCurrentRuntimeData == nullptr) {
        return;
    }
    if (!node) {
        Debug::LogError("错误，传入的要绑定的物体为空！");
        return;
    }
    mCurrentRuntimeData->AddSceneAsset(instanceId, node);
}

// Callbacks belong to the cut-scene that is current at the time of the call, and the same holds
// for unregistering. With none loaded, the callbacks are dropped.
void TimeLineManager::RegisterForClipUpdate(NFClipBehaviourInterface* behaviour, ClipUpdateCallback update,
                                            ClipEndCallback end)
{
    if (mCurrentRuntimeData != nullptr) {
        mCurrentRuntimeData->RegisterForClipUpdate(behaviour, std::move(update), std::move(end));
    }
}

void TimeLineManager::RegisterForMixerUpdate(const Engine::TrackAsset* track, NFClipBehaviourInterface* behaviour,
                                             MixerUpdateCallback update)
{
    if (mCurrentRuntimeData != nullptr) {
        mCurrentRuntimeData->RegisterForMixerUpdate(track, behaviour, std::move(update));
    }
}

void TimeLineManager::UnRegisterClipUpdate(NFClipBehaviourInterface* behaviour)
{
    if (mCurrentRuntimeData != nullptr) {
        mCurrentRuntimeData->UnRegisterClipUpdate(behaviour);
    }
}

void TimeLineManager::UnRegisterMixerUpdate(const Engine::TrackAsset* track, NFClipBehaviourInterface* behaviour)
{
    if (mCurrentRuntimeData != nullptr) {
        mCurrentRuntimeData->UnRegisterMixerUpdate(track, behaviour);
    }
}

bool TimeLineManager::IsBehaviourInUpdate(const NFClipBehaviourInterface* behaviour) const
{
    return mCurrentRuntimeData != nullptr && mCurrentRuntimeData->IsBehaviourInUpdate(behaviour);
}

// The stored cut-scenes are gone through as well, since the behaviour may have registered with one
// that is no longer current and would stay behind there as a dangling pointer.
void TimeLineManager::ForgetBehaviour(const NFClipBehaviourInterface* behaviour)
{
    if (mCurrentRuntimeData != nullptr) {
        mCurrentRuntimeData->ForgetBehaviour(behaviour);
    }
    for (auto& [id, data] : mStoreMap) {
        data->ForgetBehaviour(behaviour);
    }
}

void TimeLineManager::HideAllUI()
{
    if (mCurrentRuntimeData != nullptr) {
        mCurrentRuntimeData->HideAllUI();
    }
}

void TimeLineManager::ShowUI()
{
    if (mCurrentRuntimeData != nullptr) {
        mCurrentRuntimeData->ShowUI();
    }
}

void TimeLineManager::CloseUI(std::int32_t instanceId)
{
    if (mCurrentRuntimeData != nullptr) {
        mCurrentRuntimeData->CloseUI(instanceId);
    }
}

std::shared_ptr<UIHandler> TimeLineManager::GetUIAsset(std::int32_t assetId, std::int32_t instanceId,
                                                       bool isForceCreate, bool isManullySetDepth)
{
    return mCurrentRuntimeData != nullptr
               ? mCurrentRuntimeData->GetUIAsset(assetId, instanceId, isForceCreate, isManullySetDepth)
               : nullptr;
}

Engine::Handle<Engine::AudioSource> TimeLineManager::CreateAudioResource(std::int32_t assetId, bool isSingleCreate)
{
    return mCurrentRuntimeData != nullptr ? mCurrentRuntimeData->CreateAudioResource(assetId, isSingleCreate)
                                          : Engine::Handle<Engine::AudioSource>();
}

void TimeLineManager::RecoverScene()
{
    if (mCurrentRuntimeData != nullptr) {
        mCurrentRuntimeData->RecoverSceneObjects();
    }
}

void TimeLineManager::HideSceneNodeAndRecord()
{
    if (mCurrentRuntimeData == nullptr) {
        return;
    }
    mCurrentRuntimeData->HideSceneNodeAndRecord();
    if (Engine::PlayableDirector* director = Director()) {
        // The director is switched off along with the nodes, so this call needs
        // RecoverSceneNodeVisibility as its counterpart. PutAwayOld hides through the runtime data
        // directly and leaves the director on for the next cut-scene.
        director->SetEnabled(false);
    }
}

void TimeLineManager::RecoverSceneNodeVisibility()
{
    if (mCurrentRuntimeData == nullptr) {
        return;
    }
    mCurrentRuntimeData->RecoverSceneNodeVisibility();
    if (Engine::PlayableDirector* director = Director()) {
        director->SetEnabled(true);
    }
}

void TimeLineManager::HideScene()
{
    if (mCurrentRuntimeData == nullptr) {
        return;
    }
    // The event is sent before the objects are hidden, and only when a cut-scene is loaded.
    Announce(EventDefine::OnTimeLineSceneHide);
    mCurrentRuntimeData->HideSceneObjects();
}
