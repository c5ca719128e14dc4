#pragma once

#include "engine/base/handle.h"

namespace Engine {
class PostProcessLayer;
}

/// Applies the player's anti-aliasing and HDR choices to the main camera and switches its post-processing layer
/// off and on for screen transitions.
class PostEffectManager {
public:
    /// Finds the post-processing layer of the main camera (logs when there is none).
    void Init();
    void UpdateSetting();

    bool AntialiasingSetting() const { return antialiasingSetting; }

    /// Two samples on, one (none) off, on the main camera.
    void SetAntialiasingSetting(bool on);

    bool HDRSetting() const { return hdrSetting; }

    /// Picks the graphics tier for the value and gives the main camera the requested HDR permission; a device
    /// without float targets stores false. Without a main camera only the value is stored.
    void SetHDRSetting(bool on);

    void SetProcessLayerEnable(bool on);

    Engine::Handle<Engine::PostProcessLayer> PostLayer() const { return _postLayer; }

private:
    Engine::Handle<Engine::PostProcessLayer> _postLayer;
    bool antialiasingSetting = false;
    bool hdrSetting = true;
};
