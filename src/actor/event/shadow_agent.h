#pragma once

#include "engine/base/handle.h"

#include <cstdint>

namespace Engine {
class Node;
}
class ShadowRenderChecker;

/// Switches one model's shadow on and off by its shadow kind. The actor makes one for every model it is given.
class ShadowAgent {
public:
    enum class ShadowType : std::int32_t { None = 0, Common = 1, ProjectorShadowStandard = 2 };

    explicit ShadowAgent(Engine::Handle<Engine::Node> model) : sceneNode(model) {}

    /// The standard projector shadow, switched on.
    void InitShadow();
    /// Enables or disables the projector-shadow checker on the model (added on first use).
    void SetSoftShadowActive(bool active);
    /// By kind: none does nothing, a separate shadow object is shown or hidden, a projector shadow is switched.
    /// A kind outside the three logs an error and changes nothing.
    void SetShadowActive(bool active);

    ShadowType GetShadowType() const { return shadowType; }

    void SetShadowType(ShadowType type) { shadowType = type; }

    bool CurActive() const { return curActive; }

    /// A separate shadow object for the `Common` kind.
    Engine::Handle<Engine::Node> shadowObject;

private:
    Engine::Handle<ShadowRenderChecker> shadowRenderChecker;
    Engine::Handle<Engine::Node> sceneNode;
    ShadowType shadowType = ShadowType::None;
    bool curActive = false;
};
