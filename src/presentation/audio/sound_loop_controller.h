#pragma once

#include "engine/scene/component.h"

#include <memory>

class AudioPlayerController;

/// Keeps one looping effect at its node, with a fade-in start and a fade-out that stops the sound once silent.
class SoundLoopController final : public Engine::Component {
public:
    int soundAssetID = -1;
    /// Carried from effect events; the loop is heard from its node whatever it says.
    bool sound3D = true;

    /// Starts the loop at `volume` unless one is live; a pending stop is called off.
    void Play(float volume);
    /// Starts silent and fades to `volume` over `time` seconds.
    void PlayFadeIn(float volume, float time);
    /// Fades to silence over `time` seconds, then stops.
    void FadeOutStop(float time);

    const std::shared_ptr<AudioPlayerController>& Player() const { return mPlayer; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    std::shared_ptr<AudioPlayerController> mPlayer;
    bool mFadeOutAndStop = false;
};
