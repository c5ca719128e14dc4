#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <memory>

namespace Engine {
class Graphic;
class Image;
class Material;
class RawImage;
class RenderTexture;
class Shader;
class Texture;
} // namespace Engine

class GaussianBlurEffect;

/// Frosted glass: the element's image shows, through the glass shader, a capture of the screen graphics behind it,
/// blurred by the Gaussian blur into a third of the capture's size, averaged by the shader, or plain.
class UIBlurImageCom : public Engine::Component {
public:
    enum class BlurMode : std::uint8_t { None = 0, AvagerBlur = 1, GaussianBlur = 2 };

    Engine::Handle<GaussianBlurEffect> gaussianBlurEffect;
    bool m_isEffectInWake = true;
    BlurMode blurMode = BlurMode::GaussianBlur;
    Engine::Handle<Engine::RawImage> m_rawImage;
    Engine::Handle<Engine::Image> m_image;
    std::shared_ptr<Engine::Shader> uiBlurShader;

    /// Captures what lies behind, blurs it as the mode asks and hands it to the glass.
    void UpdateMaterialPropertic();

    const std::shared_ptr<Engine::Material>& GlassMaterial() const { return material; }

    const std::shared_ptr<Engine::RenderTexture>& ResultTexture() const { return resultTexture; }

    /// The texture the glass shows now.
    std::shared_ptr<Engine::RenderTexture> Shown() const;

    /// Applies a changed mode: away from the Gaussian blur the component and its texture go.
    void SetUpMode();

    /// Renders the source blurred into the destination through the blur component, when there is one.
    void BlitImage(const std::shared_ptr<Engine::Texture>& source, Engine::RenderTexture* destination);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetUpMaterial();
    Engine::Graphic* Target() const;
    void ApplyCapture();

    std::shared_ptr<Engine::Material> material;
    std::shared_ptr<Engine::RenderTexture> resultTexture;
    /// The unblurred capture shown in the modes without the Gaussian blur, kept while the glass shows it.
    std::shared_ptr<Engine::RenderTexture> mShownCapture;
};
