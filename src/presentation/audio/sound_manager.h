#pragma once

#include "core/global/singleton.h"
#include "engine/base/handle.h"
#include "presentation/audio/loop_sound_processor.h"
#include "presentation/audio/scene_node_pool.h"
#include "presentation/audio/sound_param_data.h"

#include <glm/vec3.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
class Node;
} // namespace Engine

class AudioPlayer;
class AudioPlayerController;

/// The one way the game plays sound: effects on pooled players, looping effects, the music with its fade between
/// tracks, batched button clicks, the mixer's volume limits and the mute switches of the preferences.
class SoundManager final : public SingletonBehaviour<SoundManager> {
public:
    static constexpr const char* kObjectName = "SoundManager";
    static constexpr int AUDIO_SOURCE_POOL_MAX_SIZE = 20;
    static constexpr float MixerZeroVolume = -80.0f;
    static constexpr const char* BGMVolumeParamName = "BGMVolume";
    static constexpr const char* SoundEffectVolumeParamName = "SEVolume";

    /// Loads an audio clip by asset id; null when there is none.
    using ClipLoader = std::function<std::shared_ptr<const Engine::AudioClip>(int assetId)>;
    using Callback = std::function<void()>;

    /// The default record of a one-shot sound.
    static SoundParamData SingleSoundParamData();
    /// The default record of a looping sound.
    static SoundParamData LoopSoundParam();

    /// Replaces where clips come from (tests, tools); an empty loader restores the default.
    static void SetClipLoader(ClipLoader loader);

    /// Loads the mixer, makes the listener, the music source and 20 effect players, and applies the sound
    /// preferences. Runs once; a later call does nothing.
    void Init(Engine::Handle<Engine::Node> parent = {});

    bool IsInit() const { return mIsInit; }

    /// One effect; 3D at `followTarget` when one is given. Nothing when the same id started in this frame, the
    /// clip is missing or the manager is not initialised.
    std::shared_ptr<AudioPlayerController> PlaySE(SoundParamData param, Engine::Handle<Engine::Node> followTarget = {},
                                                  SoundTypeEnum type = SoundTypeEnum::NormalSoundEffect);
    /// A looping effect; a failed request gives a released handle (nothing for a player that failed set-up).
    std::shared_ptr<AudioPlayerController> PlayLoopSE(SoundParamData param,
                                                      Engine::Handle<Engine::Node> followTarget = {},
                                                      SoundTypeEnum type = SoundTypeEnum::NormalSoundEffect);
    /// Starts music after the running track fades out over `preBGMFadeOutTime`. The same asset again does
    /// nothing unless the record forces it.
    void PlayBGM(SoundParamData param, float preBGMFadeOutTime = 1.0f, Callback onPlayOver = {},
                 Callback onRealPlay = {});
    /// Queues a button click for the next update; a specific click silences the common one for four frames.
    void PlayClickSound(int assetId, bool isCommonClick, float volume = 1.0f);

    void StopBGM(float fadeOutTime, Callback onStop = {});
    void StopAllSE(float fadeTime);
    /// Music and effects stop; the music limit returns to the preference value.
    void StopAllSound(float fadeOutTime);
    void PauseBGM();
    void ContinueBGM();
    void PauseAllSE();
    void UnPauseAllSE();
    void PauseAllSound();
    void UnPauseAllSound();
    void MuteBGM(bool mute);
    /// Mutes every playing effect and those started later.
    void MuteSE(bool mute);

    bool IsSoundMute() const { return mIsSoundMute; }

    /// Linear 0..1, written to the mixer in decibels over `fadeTime` seconds.
    void SetMaxMixerBGMVolume(float value, float fadeTime);
    void SetMaxMixerSEVolume(float value, float fadeTime);
    void ResetMaxBGMVolume();
    /// Writes "BGMVolume" at once, from a linear value when `needTransformValue`, else from decibels.
    void SetBGMVolumeImmediate(float value, bool needTransformValue);
    void SetBGMVolume(float value);
    void SetBGMProcessorMaxVolume(float value);
    float GetMixerBGMVolume() const;

    float GetMaxLinerBGMVolume() const { return mMaxMixerLinerBGMVolume; }

    float GetMaxDecilbeledBGMVolume() const { return mMaxMixerDecilbeledBGMVolume; }

    float GetMaxMixerLinerSEVolume() const { return mMaxMixerLinerSEVolume; }

    /// -80 for 0 or less, else 20 log10.
    static float DecibelByLinear(float linear);
    static float LinearByDecibel(float decibels);

    /// Fades one exposed mixer parameter on the scaled frame time (at most 1/30 s a frame). Each parameter has its
    /// own fade: a new fade of one parameter ends only that parameter's running fade.
    void FadeMixerParam(const std::string& parameter, float target, float fadeTime, Callback onFinish = {});
    /// Ends every running mixer fade where it stands.
    void CleanRoutineData();

    void ResetBGMProcessData() { CleanRoutineData(); }

    /// Advances the music by `deltaTime` seconds; the per-frame update does so with the unscaled frame time.
    void ProcessBGM(float deltaTime) { mBGMProcessor.Update(deltaTime); }

    /// Seconds of the current music, or -1.
    float BGMLength() const;
    bool IsStopedOrStopingBGM() const;

    SoundPlayStep GetBGMSoundStep() const { return mBGMProcessor.CurrentStep(); }

    glm::vec3 ListenerPosition() const;

    const std::shared_ptr<Engine::AudioMixer>& Mixer() const { return mAudioMixer; }

    const std::shared_ptr<Engine::AudioMixerGroup>& EffectSoundGroup() const { return mEffectSoundGroup; }

    const std::shared_ptr<Engine::AudioMixerGroup>& BackgroundMusicGroup() const { return mBackgroundMusicGroup; }

    /// The group an effect of `type` sends to; null for music and unknown types.
    std::shared_ptr<Engine::AudioMixerGroup> GroupOf(SoundTypeEnum type) const;

    /// Gives a finished player back to the pool.
    void ReleaseAudioPlayer(Engine::Handle<AudioPlayer> player);

    /// The effect players, for inspection.
    const SceneNodePool<AudioPlayer>& Pool() const { return mAudioSourcePool; }

    Engine::Handle<Engine::AudioSource> BGMSource() const { return mAudioSourceBGM; }

    /// Follow targets of the listener: its position and its rotation.
    Engine::Handle<Engine::Node> ListenFollowTarget;
    Engine::Handle<Engine::Node> ListenDirectionTarget;

protected:
    void Start() override;
    void Update() override;

private:
    struct ClickSoundParam {
        bool IsCommonClick = false;
        float Volume = 1.0f;
    };

    struct MixerFade {
        float origin = 0.0f;
        float target = 0.0f;
        float duration = 0.0f;
        float elapsed = 0.0f;
        Callback onFinish;
    };

    std::shared_ptr<AudioPlayerController> PlayOnPlayer(const SoundParamData& param,
                                                        Engine::Handle<Engine::Node> followTarget, SoundTypeEnum type,
                                                        const char* setupError, bool* failedSetUp);
    void InitBGMAudioSource();
    void InitSEAudioSourcePool();
    Engine::Handle<AudioPlayer> OnCreateAudioPlayerInstance();
    void UpdateListener();
    void ProcessForClickSound();
    void StepMixerFades(float deltaTime);

    bool HasPool() const { return mPoolReady; }

    SceneNodePool<AudioPlayer> mAudioSourcePool;
    bool mPoolReady = false;
    std::shared_ptr<Engine::AudioMixer> mAudioMixer;
    LoopBGMProcessor mBGMProcessor;
    std::shared_ptr<Engine::AudioMixerGroup> mEffectSoundGroup;
    std::shared_ptr<Engine::AudioMixerGroup> mBackgroundMusicGroup;
    std::shared_ptr<Engine::AudioMixerGroup> mEnvironmentSound;
    std::shared_ptr<Engine::AudioMixerGroup> mFootStepsSound;
    std::shared_ptr<Engine::AudioMixerGroup> mDramaToneSound;
    std::shared_ptr<Engine::AudioMixerGroup> mActorVoices;
    Engine::Handle<Engine::Node> mSoundManagerGO;
    Engine::Handle<Engine::Node> mAudioListenerGO;
    Engine::Handle<Engine::AudioSource> mAudioSourceBGM;
    std::shared_ptr<const Engine::AudioClip> mCurrentBGMClip;
    std::map<std::string, MixerFade> mMixerFades;
    bool mIsStopingBGM = false;
    bool mIsInit = false;
    int mBanCommomClickCount = -1;
    bool mCanPlayCommonClickSound = true;
    std::vector<std::pair<int, ClickSoundParam>> mClickSoundMap;
    float mMaxMixerDecilbeledBGMVolume = 0.0f;
    float mMaxMixerLinerBGMVolume = 1.0f;
    float mMaxMixerLinerSEVolume = 1.0f;
    float mMaxMixerDecibeledSEVolume = 0.0f;
    bool mIsSoundMute = false;
    std::vector<int> mCurFrameSEClip;
};
