/*
 * Owns all sound output: one music source driven by a processor, a pool of effect players, the
 * listener and the mixer's volume limits. `Init` must come first, since it builds the nodes, the
 * pool and the mixer groups the other methods rely on. An effect request loads its clip, takes a
 * player from the pool, sets it up and hands back a controller; `ReleaseAudioPlayer` returns the
 * player. `Update` moves the listener, steps the music, plays queued clicks and advances the mixer
 * fades.
 */
#include "presentation/audio/sound_manager.h"

#include "assets/asset_manager.h"
#include "core/debug.h"
#include "core/preferences/data_manager.h"
#include "data/tables/rows/presentation_tables.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_search.h"
#include "engine/scene/world.h"
#include "presentation/audio/audio_player.h"
#include "presentation/effects/vfx_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

constexpr const char* kNotInitialised = "SoundManager 尚未進行INIT 無法使用";
// Limits how far one slow frame moves a fade: a frame of 0.2 seconds still advances it by 1/30
// second, so the volume glides on instead of jumping.
constexpr float kMixerFadeStepCap = 1.0f / 30.0f;
constexpr int kCommonClickBanFrames = 4;

// The clip is decoded once for each loaded asset, so that a sound played every frame is not decoded every frame.
std::shared_ptr<const Engine::AudioClip> ClipOfAsset(int assetId)
{
    const auto asset =
        Hearth::AssetManager::AssetManager::Instance().LoadAsset<Hearth::AssetManager::AudioClipAsset>(assetId);
    return asset != nullptr ? asset->Clip() : nullptr;
}

// The loader is a function-local static, built on first use, so it is ready whichever code asks
// first.
SoundManager::ClipLoader& Loader()
{
    static SoundManager::ClipLoader loader = ClipOfAsset;
    return loader;
}

// Sound effects play only while the effect manager wants presentation effects.
bool EffectsWanted()
{
    return VFXManager::Instance().IsNeedVFX();
}

} // namespace

SoundParamData SoundManager::SingleSoundParamData()
{
    SoundParamData param;
    param.CurrentVolume = 1.0f;
    return param;
}

SoundParamData SoundManager::LoopSoundParam()
{
    SoundParamData param;
    param.SetIsLoop(true);
    param.CurrentVolume = 1.0f;
    param.FadeInDuration = 1.0f;
    param.FadeOutDuration = 2.0f;
    param.LoopIntervalTime = 2.0f;
    return param;
}

void SoundManager::SetClipLoader(ClipLoader loader)
{
    // An empty loader restores the asset loader, so the stored function can always be called.
    Loader() = loader ? std::move(loader) : ClipLoader(ClipOfAsset);
}

void SoundManager::Start()
{
    Init();
}

void SoundManager::Init(Engine::Handle<Engine::Node> parent)
{
    // The stored node marks a finished or running set-up; a second call returns here and its
    // `parent` is ignored.
    if (mSoundManagerGO) {
        return;
    }
    // Existing listeners are switched off before the manager's own is created below; in the other
    // order this walk could disable that one too.
    for (const auto& root : Engine::AllRootNodes()) {
        for (const auto& listener : root->GetComponentsInChildren<Engine::AudioListener>(true)) {
            listener->SetEnabled(false);
        }
    }

    mAudioMixer = Engine::AudioMixer::LoadBuiltin("AudioMixer/GameMixer");
    if (mAudioMixer != nullptr) {
        // Takes the first match, or null when the path matches nothing; a missing group does not
        // stop the set-up.
        auto first = [this](std::string_view path) -> std::shared_ptr<Engine::AudioMixerGroup> {
            auto groups = mAudioMixer->FindMatchingGroups(path);
            return groups.empty() ? nullptr : groups.front();
        };
        mEffectSoundGroup = first("Master/Sound Effect");
        mBackgroundMusicGroup = first("Master/BGM");
        mEnvironmentSound = first("Master/EnvironmentSound");
        mFootStepsSound = first("Master/FootStepsSound");
        mDramaToneSound = first("Master/DramaToneSound");
        mActorVoices = first("Master/ActorVoices");
    }

    // Must be set before the listener, the music source and the players are created, as they all
    // become its children.
    mSoundManagerGO = Owner();
    if (parent) {
        GetNode().SetParent(parent, false);
    }
    mAudioListenerGO = Engine::Node::Create("AudioListener", mSoundManagerGO);
    mAudioListenerGO->AddComponent<Engine::AudioListener>();
    InitBGMAudioSource();
    InitSEAudioSourcePool();

    // The saved settings come last because they need what was just built: the music source for its
    // mute, the pool for `MuteSE`. The limits use a fade time of 0 and so apply at once.
    auto& preferences = DataManager::Instance();
    preferences.InitSoundSetting();
    mAudioSourceBGM->SetMute(!preferences.IsOpenBGM());
    if (!preferences.IsOpenSE()) {
        MuteSE(true);
    }
    SetMaxMixerBGMVolume(preferences.MaxLinerBGMVolume(), 0.0f);
    SetMaxMixerSEVolume(preferences.MaxSoundEffectVolume(), 0.0f);
    mIsInit = true;
}

void SoundManager::InitBGMAudioSource()
{
    auto node = Engine::Node::Create("AudioSourceBGM", mSoundManagerGO);
    mAudioSourceBGM = node->AddComponent<Engine::AudioSource>();
    mAudioSourceBGM->SetPlayOnAwake(false);
    mAudioSourceBGM->SetOutputGroup(mBackgroundMusicGroup);
}

void SoundManager::InitSEAudioSourcePool()
{
    // The size serves both as batch and as limit of free players. With a size of 10, an eleventh
    // sound at once makes ten more players; when all twenty come back, ten are kept and ten
    // destroyed.
    mAudioSourcePool.Init(AUDIO_SOURCE_POOL_MAX_SIZE, AUDIO_SOURCE_POOL_MAX_SIZE);
    mAudioSourcePool.createObjectCallback = [this] { return OnCreateAudioPlayerInstance(); };
    mAudioSourcePool.destroyObjectCallback = [](Engine::Handle<AudioPlayer> player) {
        if (player) {
            Engine::Destroy(player->Owner());
        }
    };
    mPoolReady = true;
    // The release limit already equals this count, so it must not grow here.
    mAudioSourcePool.AddFreeItems(AUDIO_SOURCE_POOL_MAX_SIZE, false);
}

Engine::Handle<AudioPlayer> SoundManager::OnCreateAudioPlayerInstance()
{
    auto node = Engine::Node::Create("AudioPlayer", mSoundManagerGO);
    node->SetName("AudioPlayer" + std::to_string(node->InstanceId()));
    return node->AddComponent<AudioPlayer>();
}

void SoundManager::Update()
{
    UpdateListener();
    // Cleared before the clicks are played, so a click sound also blocks a repeat of its asset
    // until the next update.
    mCurFrameSEClip.clear();
    ProcessBGM(Engine::Clock::Main().UnscaledDeltaTime());
    ProcessForClickSound();
    StepMixerFades(std::min(Engine::Clock::Main().DeltaTime(), kMixerFadeStepCap));
}

void SoundManager::UpdateListener()
{
    if (!mAudioListenerGO) {
        return;
    }
    // The direction target counts only together with a follow target; without one the listener's
    // last rotation stays. With no follow target the listener returns to the manager's own node,
    // unrotated.
    if (ListenFollowTarget) {
        mAudioListenerGO->SetPosition(ListenFollowTarget->Position());
        if (ListenDirectionTarget) {
            mAudioListenerGO->SetRotation(ListenDirectionTarget->Rotation());
        }
        return;
    }
    mAudioListenerGO->SetLocalPosition(glm::vec3(0.0f));
    mAudioListenerGO->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void SoundManager::PlayClickSound(int assetId, bool isCommonClick, float volume)
{
    if (assetId < 1 || CSVAssets::GetAssets(assetId) == nullptr) {
        Debug::LogErrorFormat("输入的ID : [{0}] 无效，请见擦汗", assetId);
        return;
    }
    // An asset is queued once between two updates; the first request's volume and common flag win.
    const bool queued = std::any_of(mClickSoundMap.begin(), mClickSoundMap.end(),
                                    [assetId](const auto& entry) { return entry.first == assetId; });
    if (!queued) {
        mClickSoundMap.emplace_back(assetId, ClickSoundParam{isCommonClick, volume});
    }
}

void SoundManager::ProcessForClickSound()
{
    // -1 means no ban is running. A specific click in frame N sets the count to 0; it reaches 4 in
    // frame N+4, which lifts the ban before that frame's queue is read. Common clicks are thus
    // dropped in frames N to N+3.
    if (mBanCommomClickCount >= 0) {
        ++mBanCommomClickCount;
        if (mBanCommomClickCount >= kCommonClickBanFrames) {
            mBanCommomClickCount = -1;
            mCanPlayCommonClickSound = true;
        }
    }
    if (mClickSoundMap.empty()) {
        return;
    }
    const bool anySpecific = std::any_of(mClickSoundMap.begin(), mClickSoundMap.end(),
                                         [](const auto& entry) { return !entry.second.IsCommonClick; });
    // One specific click silences the common clicks queued with it, whatever their order, and
    // starts the count again.
    if (anySpecific) {
        mCanPlayCommonClickSound = false;
        mBanCommomClickCount = 0;
    }
    // The queue is emptied before playing, so a common click skipped below is lost rather than
    // played late.
    const auto clicks = std::exchange(mClickSoundMap, {});
    for (const auto& [assetId, click] : clicks) {
        if (click.IsCommonClick && !mCanPlayCommonClickSound) {
            continue;
        }
        SoundParamData param;
        param.SetAssetID(assetId);
        param.CurrentVolume = click.Volume;
        PlaySE(param);
    }
}

// `failedSetUp` is written only when no player could be had or the player was invalid. A missing
// clip or pool leaves it as it was, so callers must start it at false; `PlayLoopSE` uses the
// difference.
std::shared_ptr<AudioPlayerController> SoundManager::PlayOnPlayer(const SoundParamData& param,
                                                                  Engine::Handle<Engine::Node> followTarget,
                                                                  SoundTypeEnum type, const char* setupError,
                                                                  bool* failedSetUp)
{
    // The clip is fetched before a player is taken, so a missing asset costs the pool nothing.
    auto clip = Loader()(param.AssetID());
    if (clip == nullptr) {
        Debug::LogErrorFormat("要求播放 {0} 音效，但資源表中沒有這相資源。", param.AssetID());
        return nullptr;
    }
    if (!HasPool()) {
        Debug::LogError(kNotInitialised);
        return nullptr;
    }
    auto player = mAudioSourcePool.Get();
    if (!player) {
        Debug::LogError(setupError);
        *failedSetUp = true;
        return nullptr;
    }
    player->Init(std::move(clip), type);
    if (!player->IsValid()) {
        Debug::LogError(setupError);
        // A player that failed set-up would otherwise stay out of the pool for good.
        ReleaseAudioPlayer(player);
        *failedSetUp = true;
        return nullptr;
    }
    // Volume, position and mute are set before `Play`, or the sound would begin with what the
    // player's last use left behind. It is placed in space only when it has a live target to
    // follow.
    player->SetCurrentVolume(param.CurrentVolume);
    player->SetFollowTarget(followTarget);
    player->SetSound3D(followTarget.IsAlive());
    player->SetMute(mIsSoundMute);
    player->Play(param);
    return AudioPlayerController::Make(player);
}

std::shared_ptr<AudioPlayerController>
SoundManager::PlaySE(SoundParamData param, Engine::Handle<Engine::Node> followTarget, SoundTypeEnum type)
{
    // Many hits in one frame may ask for the same effect; only the first is played, which avoids a
    // stack of identical sounds.
    if (!EffectsWanted() ||
        std::find(mCurFrameSEClip.begin(), mCurFrameSEClip.end(), param.AssetID()) != mCurFrameSEClip.end()) {
        return nullptr;
    }
    bool failedSetUp = false;
    auto controller = PlayOnPlayer(param, followTarget, type, "初始化出错，请检查！", &failedSetUp);
    // Only a sound that started is noted, so a failed request does not block another try in the
    // same frame.
    if (controller != nullptr) {
        mCurFrameSEClip.push_back(param.AssetID());
    }
    return controller;
}

std::shared_ptr<AudioPlayerController>
SoundManager::PlayLoopSE(SoundParamData param, Engine::Handle<Engine::Node> followTarget, SoundTypeEnum type)
{
    // `param` is a copy, so the caller's record keeps its own loop setting. Repeats within a frame
    // are not filtered here: each call takes a player of its own.
    param.SetIsLoop(true);
    bool failedSetUp = false;
    auto controller = PlayOnPlayer(param, followTarget, type, "初始化出错了！请检查！", &failedSetUp);
    // With a missing clip or pool the caller still gets a controller, one that reads as released;
    // null is left for a player that failed set-up.
    if (controller == nullptr && !failedSetUp) {
        return AudioPlayerController::Released();
    }
    return controller;
}

void SoundManager::PlayBGM(SoundParamData param, float preBGMFadeOutTime, Callback onPlayOver, Callback onRealPlay)
{
    // A request for the same track leaves the music running, and neither callback of that request
    // will run.
    if (!param.IsForecePlayIfSame() && param.AssetID() == mBGMProcessor.AssetID()) {
        return;
    }
    auto clip = Loader()(param.AssetID());
    if (clip == nullptr || !mAudioSourceBGM) {
        return;
    }
    // Kept apart from the processor's copy so that `BGMLength` can answer; the pointer must be
    // stored before the move below empties `clip`.
    mCurrentBGMClip = clip;
    mBGMProcessor.Start(mAudioSourceBGM, std::move(clip), param, std::move(onPlayOver), std::move(onRealPlay));
    mBGMProcessor.SetPreBGMFadeOutTime(preBGMFadeOutTime);
}

void SoundManager::StopBGM(float fadeOutTime, Callback onStop)
{
    if (mAudioMixer == nullptr) {
        return;
    }
    // The mixer fades are left to finish: one cut short would strand the music limit part-way.
    mIsStopingBGM = true;
    mBGMProcessor.Stop(fadeOutTime, std::move(onStop));
}

void SoundManager::StopAllSE(float fadeTime)
{
    if (!HasPool()) {
        Debug::LogError(kNotInitialised);
        return;
    }
    // The list is a copy, so a player that goes back to the pool while being stopped does not
    // disturb the walk.
    for (const auto& player : mAudioSourcePool.GetActiveList()) {
        if (player) {
            player->Stop(fadeTime);
        }
    }
}

void SoundManager::StopAllSound(float fadeOutTime)
{
    StopBGM(fadeOutTime);
    StopAllSE(0.5f);
    // Brings the music limit back to the saved setting over one second, so a limit lowered for the
    // last track does not carry over to the next.
    ResetMaxBGMVolume();
}

void SoundManager::PauseBGM()
{
    if (mAudioSourceBGM) {
        mAudioSourceBGM->Pause();
    }
    // The processor keeps its own play and fade times, so it has to pause along with the source or
    // the two would drift apart.
    mBGMProcessor.Pause();
}

void SoundManager::ContinueBGM()
{
    if (mAudioSourceBGM) {
        mAudioSourceBGM->UnPause();
    }
    mBGMProcessor.UnPause();
}

void SoundManager::PauseAllSE()
{
    if (!HasPool()) {
        Debug::LogError(kNotInitialised);
        return;
    }
    // This reaches the players active now; an effect started afterwards is not held back.
    for (const auto& player : mAudioSourcePool.GetActiveList()) {
        if (player) {
            player->Pause();
        }
    }
}

void SoundManager::UnPauseAllSE()
{
    if (!HasPool()) {
        Debug::LogError(kNotInitialised);
        return;
    }
    for (const auto& player : mAudioSourcePool.GetActiveList()) {
        if (player) {
            player->UnPause();
        }
    }
}

void SoundManager::PauseAllSound()
{
    PauseAllSE();
    PauseBGM();
}

void SoundManager::UnPauseAllSound()
{
    UnPauseAllSE();
    ContinueBGM();
}

void SoundManager::MuteBGM(bool mute)
{
    if (mAudioSourceBGM) {
        mAudioSourceBGM->SetMute(mute);
    }
}

void SoundManager::MuteSE(bool mute)
{
    if (!HasPool()) {
        Debug::LogError("SoundManager.MuteSE() ERROR, mAudioSourcePool尚未進行INIT 無法使用!!!");
        return;
    }
    if (mute == mIsSoundMute) {
        return;
    }
    // Free players are not touched: each gets the current mute state in `PlayOnPlayer` when it is
    // next used.
    for (const auto& player : mAudioSourcePool.GetActiveList()) {
        if (player) {
            player->SetMute(mute);
        }
    }
    mIsSoundMute = mute;
}

void SoundManager::SetMaxMixerBGMVolume(float value, float fadeTime)
{
    // Both forms are kept, the linear one after clamping. A value of 0.5 gives about -6 decibels,
    // 1 gives 0.
    mMaxMixerLinerBGMVolume = std::clamp(value, 0.0f, 1.0f);
    mMaxMixerDecilbeledBGMVolume = DecibelByLinear(mMaxMixerLinerBGMVolume);
    FadeMixerParam(BGMVolumeParamName, mMaxMixerDecilbeledBGMVolume, fadeTime);
}

void SoundManager::SetMaxMixerSEVolume(float value, float fadeTime)
{
    mMaxMixerLinerSEVolume = std::clamp(value, 0.0f, 1.0f);
    mMaxMixerDecibeledSEVolume = DecibelByLinear(mMaxMixerLinerSEVolume);
    FadeMixerParam(SoundEffectVolumeParamName, mMaxMixerDecibeledSEVolume, fadeTime);
}

void SoundManager::ResetMaxBGMVolume()
{
    SetMaxMixerBGMVolume(DataManager::Instance().MaxLinerBGMVolume(), 1.0f);
}

void SoundManager::SetBGMVolumeImmediate(float value, bool needTransformValue)
{
    if (mAudioMixer == nullptr) {
        return;
    }
    // A linear value is capped at 1, so it cannot rise above 0 decibels; a value already in
    // decibels is passed on as it is.
    const float decibels = needTransformValue ? DecibelByLinear(std::min(value, 1.0f)) : value;
    mAudioMixer->SetFloat(BGMVolumeParamName, decibels);
}

void SoundManager::SetBGMVolume(float value)
{
    // This is the source's own volume, which works on top of the mixer limit and leaves that limit
    // alone.
    if (mAudioSourceBGM) {
        mAudioSourceBGM->SetVolume(value);
    }
}

void SoundManager::SetBGMProcessorMaxVolume(float value)
{
    mBGMProcessor.SetMaxVolume(value);
}

// The result is in decibels. 0 is both full volume and the answer when the mixer or its parameter
// cannot be read.
float SoundManager::GetMixerBGMVolume() const
{
    float decibels = 0.0f;
    if (mAudioMixer == nullptr || !mAudioMixer->GetFloat(BGMVolumeParamName, decibels)) {
        return 0.0f;
    }
    return decibels;
}

float SoundManager::DecibelByLinear(float linear)
{
    // The logarithm has no finite value at 0, so silence gets a fixed floor. For example, 0.1
    // gives 20 * -1 = -20.
    return linear <= 0.0f ? MixerZeroVolume : 20.0f * std::log10(linear);
}

float SoundManager::LinearByDecibel(float decibels)
{
    // The inverse of the above: -20 gives 10 to the power of -1, which is 0.1.
    return std::pow(10.0f, decibels / 20.0f);
}

// `onFinish` runs at once when there is nothing to fade, otherwise when the fade ends. A fade
// replaced by a newer one is dropped without its callback.
void SoundManager::FadeMixerParam(const std::string& parameter, float target, float fadeTime, Callback onFinish)
{
    // Each parameter keeps its own fade: one fade ending another would leave that limit between two settings.
    mMixerFades.erase(parameter);
    // The fade begins at the mixer's present value, so one that replaces another carries on from
    // where that one had got to.
    float origin = 0.0f;
    if (mAudioMixer == nullptr || !mAudioMixer->GetFloat(parameter, origin)) {
        if (onFinish) {
            onFinish();
        }
        return;
    }
    if (fadeTime <= 0.0f) {
        mAudioMixer->SetFloat(parameter, target);
        if (onFinish) {
            onFinish();
        }
        return;
    }
    mMixerFades[parameter] = MixerFade{origin, target, fadeTime, 0.0f, std::move(onFinish)};
}

void SoundManager::StepMixerFades(float deltaTime)
{
    if (mAudioMixer == nullptr) {
        return;
    }
    std::vector<Callback> finished;
    for (auto it = mMixerFades.begin(); it != mMixerFades.end();) {
        MixerFade& fade = it->second;
        fade.elapsed += deltaTime;
        if (fade.elapsed < fade.duration) {
            // The line is straight in decibels, not in loudness: halfway from 0 to -20 stands at
            // -10, about 0.32 linear.
            mAudioMixer->SetFloat(it->first,
                                  fade.origin + (fade.target - fade.origin) * (fade.elapsed / fade.duration));
            ++it;
            continue;
        }
        // The target is set outright, so an overshooting last step cannot leave the limit beyond
        // it.
        mAudioMixer->SetFloat(it->first, fade.target);
        // The callback is moved out first, because the erase destroys the fade that holds it.
        finished.push_back(std::move(fade.onFinish));
        it = mMixerFades.erase(it);
    }
    // Callbacks run after the walk: one may start another fade.
    for (auto& callback : finished) {
        if (callback) {
            callback();
        }
    }
}

void SoundManager::CleanRoutineData()
{
    // Running fades end where they stand, and their callbacks do not run.
    mMixerFades.clear();
}

float SoundManager::BGMLength() const
{
    // -1 marks that there is no music to measure; otherwise the length is that of the clip last
    // handed to the processor.
    if (!mAudioSourceBGM || mCurrentBGMClip == nullptr) {
        return -1.0f;
    }
    return mCurrentBGMClip->Length();
}

bool SoundManager::IsStopedOrStopingBGM() const
{
    return !mAudioSourceBGM || !mAudioSourceBGM->IsPlaying() || mIsStopingBGM;
}

glm::vec3 SoundManager::ListenerPosition() const
{
    if (!mAudioListenerGO) {
        Debug::LogError("SoundManager.ListenerPosition ERROR! mAudioListenerGO is null.");
        return glm::vec3(0.0f);
    }
    return mAudioListenerGO->Position();
}

std::shared_ptr<Engine::AudioMixerGroup> SoundManager::GroupOf(SoundTypeEnum type) const
{
    switch (type) {
    case SoundTypeEnum::NormalSoundEffect:
        return mEffectSoundGroup;
    case SoundTypeEnum::EnvironmentSound:
        return mEnvironmentSound;
    case SoundTypeEnum::FootStepsSound:
        return mFootStepsSound;
    case SoundTypeEnum::DramaToneSound:
        return mDramaToneSound;
    case SoundTypeEnum::ActorVoices:
        return mActorVoices;
    // Music has no group here, as its source is given one in `InitBGMAudioSource`. Null is also
    // the answer for a type whose group was not found.
    case SoundTypeEnum::BackGroundMusic:
        break;
    }
    return nullptr;
}

void SoundManager::ReleaseAudioPlayer(Engine::Handle<AudioPlayer> player)
{
    if (!player) {
        Debug::LogError("传入的参数为空，请检查代码！");
        return;
    }
    if (!HasPool()) {
        Debug::LogError(kNotInitialised);
        return;
    }
    // The clip is let go first: a free player should not keep it loaded, and `Release` may destroy
    // the player when enough are free.
    if (auto source = player->TargetAudioSource()) {
        source->SetClip(nullptr);
    }
    // The pool looks the player up in its active list, so giving the same one back twice does not
    // enter it twice.
    mAudioSourcePool.Release(player);
}
