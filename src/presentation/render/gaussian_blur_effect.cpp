/*
 * Softens an image by copying it into a smaller temporary texture, bouncing it between two of
 * these and mixing the result over the source. Two front ends feed the same routine: a camera
 * image effect that sizes its textures from the source, and a post-processing effect that sizes
 * them from the screen. Both make their material on first use and fall back to a plain copy
 * without one.
 */
#include "presentation/render/gaussian_blur_effect.h"

#include "core/debug.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/screen.h"
#include "presentation/render/render_shaders.h"

#include <algorithm>

namespace {

constexpr int kSpreadPass = 0;
constexpr int kBlendPass = 1;

struct BlurSteps {
    int iterations;
    float blurSize;
    float lerp;
};

/// The chain both forms share: copy down, blur back and forth, and blend the result over the source.
void RunBlur(const std::shared_ptr<Engine::Texture>& source, Engine::RenderTexture* destination,
             Engine::Material& material, int width, int height, const BlurSteps& steps)
{
    // The callers' integer division can yield 0, as when a 3 pixel wide source is divided by 4, so
    // each side is held to at least one pixel.
    auto a = Engine::RenderTexture::GetTemporary(std::max(width, 1), std::max(height, 1));
    auto b = Engine::RenderTexture::GetTemporary(std::max(width, 1), std::max(height, 1));
    a->filter = Engine::TextureFilter::Bilinear;
    a->wrap = Engine::TextureWrap::Clamp;
    b->filter = Engine::TextureFilter::Bilinear;
    b->wrap = Engine::TextureWrap::Clamp;
    Engine::Blit(source, a.get());
    // The blend pass also serves the iterations: there it must show the blur alone. The source stays bound, never
    // a texture being drawn into.
    material.SetFloat("_BlurLerp", 1.0f);
    material.SetTexture("_SoureTex", source);
    for (int i = 0; i < steps.iterations; ++i) {
        // The spread widens with each round: a blur size of 1.5 gives 1, 2.5 and 4 over three
        // rounds, while 0 keeps it at 1.
        material.SetFloat("_BlurSize", static_cast<float>(i) * steps.blurSize + 1.0f);
        Engine::Blit(a, b.get(), &material, kSpreadPass);
        Engine::Blit(b, a.get(), &material, kBlendPass);
    }
    // Every round ends in `a`, so it holds the latest blur here; with zero iterations it is still
    // the plain scaled copy. The real mix is set only now, because the rounds needed 1.
    material.SetFloat("_BlurLerp", steps.lerp);
    Engine::Blit(a, destination, &material, kBlendPass);
    Engine::RenderTexture::ReleaseTemporary(a);
    Engine::RenderTexture::ReleaseTemporary(b);
}

} // namespace

const std::shared_ptr<Engine::Shader>& GaussianBlurEffect::BlurShader()
{
    if (blurShader == nullptr) {
        blurShader = LoadRenderShader(RenderShaderNames::GaussianBlur);
    }
    return blurShader;
}

const std::shared_ptr<Engine::Material>& GaussianBlurEffect::material()
{
    const auto& shader = BlurShader();
    if (shader == nullptr || shader->Effective() == nullptr) {
        // Dropping the material makes the caller copy instead of blur; a new one is made once the
        // shader can draw.
        _material.reset();
    } else if (_material == nullptr || _material->GetShader() != shader) {
        _material = std::make_shared<Engine::Material>(shader, shader->Name());
    }
    return _material;
}

void GaussianBlurEffect::Init(int iterations, int downSample, float blurSize)
{
    if (BlurShader() == nullptr) {
        Debug::LogError("GaussianBlur Shader Cant Find");
        return;
    }
    model.Iterations = std::clamp(iterations, 1, 5);
    model.DownSample = std::clamp(downSample, 1, 5);
    model.BlurSize = std::clamp(blurSize, 0.0f, 5.0f);
}

void GaussianBlurEffect::OnRenderImageImpl(const std::shared_ptr<Engine::Texture>& source,
                                           Engine::RenderTexture* destination)
{
    const auto& blur = material();
    if (blur == nullptr || source == nullptr) {
        Engine::Blit(source, destination);
        return;
    }
    // `model` is public and can be filled without the bounds of `Init`, so a 0 must not reach the
    // division.
    const int downSample = std::max(model.DownSample, 1);
    RunBlur(source, destination, *blur, source->Width() / downSample, source->Height() / downSample,
            {.iterations = model.Iterations, .blurSize = model.BlurSize, .lerp = model.LerpValue});
}

void GaussianBlur::Render(const std::shared_ptr<Engine::RenderTexture>& source,
                          const std::shared_ptr<Engine::RenderTexture>& destination)
{
    if (mSheet == nullptr) {
        // While there is no material the shader is asked for again on each call; once made, the
        // material is kept.
        if (auto shader = LoadRenderShader(RenderShaderNames::GaussianBlur)) {
            mSheet = std::make_shared<Engine::Material>(shader, shader->Name());
        }
    }
    if (mSheet == nullptr) {
        Engine::Blit(source, destination.get());
        return;
    }
    const int downSample = std::max(settings.DownSample, 1);
    RunBlur(source, destination.get(), *mSheet, Engine::Screen::Width() / downSample,
            Engine::Screen::Height() / downSample,
            {.iterations = settings.Iterations, .blurSize = settings.BlurSize, .lerp = settings.LerpValue});
}
