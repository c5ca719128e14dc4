#pragma once

#include "engine/render/camera_rendering.h"
#include "engine/render/post_process.h"
#include "engine/render/texture.h"

#include <memory>

namespace Engine {
class Material;
class Shader;
} // namespace Engine

/// A Gaussian blur of a camera's image (while enabled on the camera) or of any texture (`OnRenderImageImpl`),
/// worked at a fraction of the source size and blended back over the source by `LerpValue`.
class GaussianBlurEffect : public Engine::ImageEffect {
public:
    struct GaussianBlurModel {
        int Iterations = 3;
        int DownSample = 1;
        float BlurSize = 1.0f;
        /// 0 shows the source, 1 the blur.
        float LerpValue = 1.0f;
    };

    GaussianBlurModel model;

    /// Stores the settings bounded to 1-5 iterations, 1-5 down-sampling and a blur size of 0-5; without the blur
    /// shader it logs and keeps the old ones.
    void Init(int iterations, int downSample, float blurSize);

    /// Blurs `source` into `destination` (null: the screen); without the shader it copies unchanged.
    void OnRenderImageImpl(const std::shared_ptr<Engine::Texture>& source, Engine::RenderTexture* destination);

    void RenderImage(const std::shared_ptr<Engine::RenderTexture>& source,
                     const std::shared_ptr<Engine::RenderTexture>& destination) override
    {
        OnRenderImageImpl(source, destination.get());
    }

    /// The blur material, made on first use; null when the shader is missing or cannot draw.
    const std::shared_ptr<Engine::Material>& material();
    const std::shared_ptr<Engine::Shader>& BlurShader();

private:
    std::shared_ptr<Engine::Shader> blurShader;
    std::shared_ptr<Engine::Material> _material;
};

/// Settings of the blur as an effect of a post-processing layer.
struct GaussianBlurModel {
    bool enabled = true;
    int Iterations = 3;
    int DownSample = 1;
    float BlurSize = 1.0f;
    float LerpValue = 1.0f;

    /// The layer's usual test: the settings are switched on.
    bool IsEnabledAndSupported() const { return enabled; }
};

/// The same blur run by a camera's post-processing layer, worked at a fraction of the screen size.
class GaussianBlur : public Engine::PostProcessEffect {
public:
    GaussianBlurModel settings;

    bool IsEnabledAndSupported() const override { return enabled && settings.IsEnabledAndSupported(); }

    void Render(const std::shared_ptr<Engine::RenderTexture>& source,
                const std::shared_ptr<Engine::RenderTexture>& destination) override;

private:
    std::shared_ptr<Engine::Material> mSheet;
};
