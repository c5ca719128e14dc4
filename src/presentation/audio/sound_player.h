#pragma once

#include "engine/scene/component.h"
#include "presentation/audio/sound_param_data.h"

#include <cstdint>
#include <memory>

namespace Engine {
class AudioClip;
}

/// Plays a template's sound when a pointer event or a moment of its node's life occurs: an effect, a looping
/// effect or music. A one-shot effect on a click goes through the click batching of the sound manager.
class SoundPlayer final : public Engine::Component {
public:
    enum class ETrigger : std::uint8_t {
        OnClick = 0,
        OnMouseOver = 1,
        OnMouseOut = 2,
        OnPress = 3,
        OnRelease = 4,
        Custom = 5,
        OnEnable = 6,
        OnDisable = 7,
        OnDestroy = 8,
        OnStart = 9,
    };

    ESoundType type = ESoundType::SoundEffect;
    ESoundPlayStyle style = ESoundPlayStyle::Once;
    ETrigger trigger = ETrigger::OnEnable;
    float mBGMVolume = 1.0f;
    float mFadeOutTargeVolume = 0.0f;
    float mFadeInStartVolume = 0.0f;
    float mLoopSpanWaitTime = 5.0f;
    float mFadeInTime = 0.0f;
    float mFadeOutTime = 0.0f;

    float BGMVolume() const { return mBGMVolume; }

    void SetBGMVolume(float value) { mBGMVolume = value; }

    float FadeOutTargetVolume() const { return mFadeOutTargeVolume; }

    void SetFadeOutTargetVolume(float value) { mFadeOutTargeVolume = value; }

    float FadeInStartVolume() const { return mFadeInStartVolume; }

    void SetFadeInStartVolume(float value) { mFadeInStartVolume = value; }

    float LoopSpanWaitTime() const { return mLoopSpanWaitTime; }

    void SetLoopSpanWaitTime(float value) { mLoopSpanWaitTime = value; }

    float FadeInTime() const { return mFadeInTime; }

    void SetFadeInTime(float value) { mFadeInTime = value; }

    float FadeOutTime() const { return mFadeOutTime; }

    void SetFadeOutTime(float value) { mFadeOutTime = value; }

    int AssetID() const { return assetID; }

    /// A new id forgets the clip handed over for the old one.
    void SetAssetID(int id);

    bool CanPlaySe() const { return Enabled(); }

    /// Writing true plays, so that a template's animation can key a sound; it always reads false.
    bool PlaySound() const { return false; }

    void SetPlaySound(bool play)
    {
        if (play) {
            Play();
        }
    }

    /// Plays by type and style.
    void Play();
    void OnClick();
    /// Pointer enter (true) or exit (false); a repeat of the last state is ignored.
    void OnHover(bool isOver);
    /// Pointer down (true) or up (false); a repeat of the last state is ignored.
    void OnPress(bool isPressed);

    /// Does nothing: the sound manager loads the clip when the sound plays.
    void PrepareAudio() {}

    /// Remembers a loaded clip and plays when there is one.
    void OnLoadFinish(std::shared_ptr<const Engine::AudioClip> clip);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlayIf(ETrigger moment);

    int assetID = -1;
    std::shared_ptr<const Engine::AudioClip> mAudioClip;
    bool mIsOver = false;
};
