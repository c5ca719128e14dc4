#pragma once

#include "core/global/singleton.h"
#include "presentation/render/post_effect_manager.h"
#include "presentation/render/realtime_reflection_manager.h"
#include "presentation/render/twist_effect_manager.h"

#include <cstdint>

/// Applies the player's quality choice to the engine (texture mip limit, anisotropy, frame rate, render
/// resolution) and owns the distortion, reflection and post-effect managers that its feature bits switch.
class QualitySettingsManager final : public Singleton<QualitySettingsManager> {
public:
    static constexpr int kMinWidth = 1280;
    static constexpr int kMaxWidth = 1920;
    static constexpr int kMinHeight = 720;
    static constexpr int kMaxHeight = 1080;

    /// Once at start, after the preferences: the post-effect layer is looked up, then everything applied.
    void Init();
    /// Applies the texture, frame-rate and resolution levels and the three managers' settings.
    void UpdateSetting();

    /// 1: quarter-size textures, 2: half, 3: full size with anisotropic filtering forced on.
    void SetTextureQuality(std::int32_t level);
    /// 1: 30, 2: 60, 3: 90 frames a second.
    void SetFrameRate(std::int32_t level);
    /// 1: about 1280 x 720, 2: four fifths of native, 3: native; never above native.
    void SetScreenResolutionByLevel(std::int32_t level);
    void AutoSetResolution(int baseWidth, int baseHeight);
    /// Draws at `scale` of the native size (the window keeps its size).
    void ScaleResolution(float scale);

    /// Forgets the distortion and reflection registrations (at stage exit).
    void CleanData();

    /// The drawing size the last resolution change chose; zero before any.
    int ResolutionWidth() const { return mWidth; }

    int ResolutionHeight() const { return mHeight; }

    TwistEffectManager& TwistEffect() { return twistEffectManager; }

    RealTimeReflectionManager& RealtimeReflectionManager() { return realtimeReflection; }

    PostEffectManager& PostEffectMgr() { return postEffet; }

private:
    friend class Singleton<QualitySettingsManager>;
    QualitySettingsManager() = default;

    TwistEffectManager twistEffectManager;
    RealTimeReflectionManager realtimeReflection;
    PostEffectManager postEffet;
    int mWidth = 0;
    int mHeight = 0;
};
