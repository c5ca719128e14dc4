#pragma once

#include "engine/base/handle.h"

#include <glm/vec3.hpp>

#include <vector>

class CameraAnimation;

/// Sums the camera shakes of a frame into one offset: random jitters whose reach falls to zero over their time,
/// and animated shakes whose template moves a node.
class CameraShakeEffect {
public:
    /// One jitter: seconds left, jitters a second, reach in world units, seconds since the last jitter.
    struct ShakeInfo {
        ShakeInfo(float time, float frequence, float amplitude) : Time(time), Frequence(frequence), Amplitude(amplitude)
        {}

        float Time;
        float Frequence;
        float Amplitude;
        float LeftTime = 0.0f;
    };

    /// A shake from action data: time in ms, frequence and amplitude in hundredths. `type` 0 is a jitter, any
    /// other the asset id of a shake animation. Without `isMix` the running shakes are dropped first.
    void AddCameraShakeEffectData(float timeMs, float frequence, float amplitude, int type, bool isMix);
    /// Appends a raw jitter (seconds, per second, units) without starting the shake.
    void Queue(float time, float frequency, float amplitude);
    /// Writes the frame's offset to the camera manager; the shake ends on a frame with nothing left.
    void Update(float deltaTime);

    bool IsShaking() const { return m_isShaking; }

    const glm::vec3& Offset() const { return mOffset; }

private:
    bool m_isShaking = false;
    std::vector<ShakeInfo> mQueuedList;
    std::vector<Engine::Handle<CameraAnimation>> animShakeList;
    glm::vec3 mOffset{0.0f};
};
