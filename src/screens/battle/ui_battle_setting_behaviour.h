#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Toggle;
}

/// A settings panel of five toggles: HDR switches the graphics tier (first tier off, second on), the twist and
/// real-time reflection toggles write the player's quality settings, anti-aliasing and bloom only record their
/// state. It works from its toggles alone.
class UIBattleSettingBehaviour : public Engine::Component {
public:
    /// Whether HDR is on; it starts from the graphics tier, so that the first switch-off takes effect.
    bool hdr = false;
    bool antiAliasing = true;
    bool bloom = true;
    Engine::Handle<Engine::Toggle> hdrToggle;
    Engine::Handle<Engine::Toggle> antiAliasingToggle;
    Engine::Handle<Engine::Toggle> bloomToggle;
    Engine::Handle<Engine::Toggle> twistToggle;
    Engine::Handle<Engine::Toggle> reflectToggle;

    void OnHdrChange(bool on);
    void OnAntiAliasingChange(bool on);
    void OnBloomChange(bool on);
    void OnTwistChange(bool on);
    void OnReflectChange(bool on);

protected:
    void Start() override;
};
