#pragma once

#include "engine/base/handle.h"
#include "engine/base/routine.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Camera;
class ClipPlayer;
class MaterialPropertyBlock;
class Node;
class PostProcessLayer;
class Renderer;
class RenderTexture;
class Texture;
} // namespace Engine

class UISimpleLoading;

/// The transition styles of a scene switch: the loading screen's masks (0-4) or the screen break (5, 6).
enum class ESimpleFadeStyleType : std::uint8_t {
    SimpleBlackMask = 0,
    Dissovle = 1,
    AliasingScreenFade = 2,
    SmoothScreenFade = 3,
    NoFadeEffect = 4,
    ScreenBreakEffect = 5,
    ScreenBreakEffect_Reverse = 6,
};

/// Captures a camera's image.
class ZScreenEffectHelper {
public:
    /// A new texture of half the camera's pixel size (24-bit depth) that the camera drew into once; null without a
    /// camera. The caller owns it.
    static std::shared_ptr<Engine::RenderTexture> CaptureScreenRT(Engine::Camera* camera);
    /// The camera draws once into `texture`, which is returned.
    static std::shared_ptr<Engine::RenderTexture> CaptureScreenRT(Engine::Camera* camera,
                                                                  std::shared_ptr<Engine::RenderTexture> texture);
    /// The half-size image read back into a plain, clamped texture; the render texture is freed.
    static std::shared_ptr<Engine::Texture> CaptureScreen(Engine::Camera* camera);
};

/// The screen break: a captured image of the last frame, shown on `screenRenders` while the break animation plays
/// in ("FXC_ScreenBreak1", `fadeInTime`) or out ("FXC_ScreenBreak2", `fadeOutTime`).
class ScreenTransEffect : public Engine::Component {
public:
    Engine::Handle<Engine::Node> FadeInSceneNode;
    Engine::Handle<Engine::ClipPlayer> FadeAnimation;
    Engine::Handle<Engine::Node> FadeOutSceneNode;
    std::vector<Engine::Handle<Engine::Renderer>> screenRenders;
    /// Capture when fading in (true) or when fading out (false), when no texture is given.
    bool isFadeInCaptureTex = true;
    float fadeInTime = 0.5f;
    float fadeOutTime = 2.0f;

    void FadeIn(std::shared_ptr<Engine::Texture> texture);
    void FadeOut(std::shared_ptr<Engine::Texture> texture);
    /// Shows the texture as "_MainTex" on every screen renderer.
    void SetTexture(const std::shared_ptr<Engine::Texture>& texture);

    bool isEffectOver() const { return mIsPlayOver; }

    Engine::Handle<Engine::Camera> mainCam() const;

    Engine::Routine TestFade();
    Engine::Routine DelayPlayOver(float seconds, std::function<void()> callback = {});

    const std::shared_ptr<Engine::RenderTexture>& CaptureTexture() const { return _captureTex; }

    Engine::Handle<Engine::PostProcessLayer> ProcessLayer;

    ScreenTransEffect();
    ~ScreenTransEffect() override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Capture();

    bool mIsPlayOver = true;
    std::shared_ptr<Engine::RenderTexture> _captureTex;
    std::shared_ptr<Engine::RenderTexture> _effectResultTex;
    /// Scratch block reused for every screen renderer.
    std::unique_ptr<Engine::MaterialPropertyBlock> mMaterialPropertyBlock;
};

/// One scene-switch transition as the battle flow runs it: the loading screen's mask or a screen-break object.
class ScreenTransEffectManager {
public:
    static constexpr int kScreenBreakAssetId = 300004;
    static constexpr int kScreenBreakReverseAssetId = 300005;

    /// Styles 0-4 open the loading screen, 5 and 6 the screen-break templates; another value is logged.
    void Init(int style);
    void StartFadeIn(std::shared_ptr<Engine::Texture> texture);
    void StartFadeOut(std::shared_ptr<Engine::Texture> texture);
    /// Touches reach no screen; a screen break also switches the post-processing layer off.
    void Show();
    void Hide();
    void Close();
    bool IsEffectOver() const;

    void SetCaptureTex(const std::shared_ptr<Engine::Texture>& texture) {}

    Engine::Handle<ScreenTransEffect> Effect() const { return mScreenTransEffect; }

    /// A screen break whose object was made elsewhere (a template loaded by other means, tests).
    void SetEffect(Engine::Handle<ScreenTransEffect> effect)
    {
        mType = static_cast<int>(ESimpleFadeStyleType::ScreenBreakEffect);
        mScreenTransEffect = effect;
    }

private:
    bool IsScreenBreak() const;
    void OpenLoadingUI(int style);

    int mType = 0;
    Engine::Handle<ScreenTransEffect> mScreenTransEffect;
    /// The transition mask of styles 0-4, once the screens are set up.
    std::shared_ptr<UISimpleLoading> mUISrceenLoadingEffect;
};
