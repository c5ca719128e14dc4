#pragma once

#include "engine/base/handle.h"
#include "engine/base/routine.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

namespace Engine {
class ClipPlayer;
class Node;
} // namespace Engine

/// The moving part of a camera-shake animation template: a clip moves its node, and its local position, scaled by
/// `Amp`, is the camera's displacement (in world units at amplitude 100).
class CameraAnimation final : public Engine::Component {
public:
    float Amp = 1.0f;

    /// Plays the template's shake: amplitude and speed in hundredths, a second of clip lasting `frequence` / 100
    /// seconds; after `timeMs` the template goes back to the object pool.
    void PlayEffect(Engine::Handle<Engine::Node> templateObject, float timeMs, float frequence, float amplitude);
    /// Plays the default clip so that one play lasts `seconds`; nothing for 0 or less.
    void PlayAnim(float seconds);

    /// This frame's displacement; zero once inactive.
    glm::vec3 ShakeValue() const;

    bool IsActive() const { return isActive; }

protected:
    void OnDisable() override { isActive = false; }

    void OnDestroy() override { isActive = false; }

private:
    static Engine::Routine RecycleAfter(Engine::Handle<Engine::Node> templateObject, float seconds);

    bool isActive = false;
    Engine::Handle<Engine::ClipPlayer> m_anim;
};
