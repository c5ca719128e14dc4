#pragma once

#include "engine/base/handle.h"
#include "engine/base/routine.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
} // namespace Engine

class GorgeousGameStart;

/// A brush on the game-start screen: for `lifeTime` seconds after it starts it adds a stroke at its own screen
/// position to the brush reveal every `span` seconds, each growing at a random speed; then it turns itself off.
class BrushObject final : public Engine::Component {
public:
    /// The reveal fed; set on the template.
    Engine::Handle<GorgeousGameStart> mGorgeousGameStart;
    float span = 0.2f;
    float lifeTime = 8.0f;
    float maxSpeed = 5.0f;
    float minSpeed = 2.0f;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine DisableAfterLifeTime();

    Engine::Handle<Engine::Camera> UiCamera;
    float timer = 0.0f;
};
