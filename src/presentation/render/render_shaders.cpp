/*
 * Turns a shader name into a shader object, asking the asset manager first and falling back to a
 * description built here. OwnForm picks the builder for a name, and each builder pairs an embedded
 * GLSL source with pass state, queue, keywords and default property values. LoadRenderShader then
 * registers the chosen description under the requested name. Nothing is registered for a name that
 * is unknown on both sides; the result is null.
 */
#include "presentation/render/render_shaders.h"

#include "assets/asset_manager.h"
#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"

#include <optional>

namespace {

using Engine::BlendFactor;
using Engine::CullMode;
using Engine::ShaderDesc;
using Engine::ShaderPass;

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Draws over the whole target: depth is neither tested nor written and no face is culled, so
// earlier depth contents cannot hide it. The define selects the variant within a shared source.
ShaderPass ScreenPass(std::string define = {})
{
    return {.define = std::move(define), .cull = CullMode::Off, .depthWrite = false, .depthTest = false};
}

ShaderDesc GaussianBlur()
{
    ShaderDesc desc{.name = std::string(RenderShaderNames::GaussianBlur),
                    .source = std::string(Engine::EmbeddedShaderSource("gaussian_blur.glsl"))};
    // Both passes come from the same source and differ only in their define. The order gives the
    // horizontal pass index 0 and the vertical one index 1.
    desc.passes = {ScreenPass("BLUR_HORIZONTAL"), ScreenPass("BLUR_VERTICAL")};
    desc.renderType = "";
    desc.floats = {{"_BlurSize", 1.0f}, {"_BlurLerp", 1.0f}};
    desc.textures = {{"_MainTex", "white"}, {"_SoureTex", "white"}};
    return desc;
}

// Serves two names that share source and pass state; only the registered name and the render type
// differ.
ShaderDesc ShadowCaster(std::string_view name, std::string renderType)
{
    ShaderDesc desc{.name = std::string(name),
                    .source = std::string(Engine::EmbeddedShaderSource("shadow_caster.glsl"))};
    desc.passes = {{.cull = CullMode::Off}};
    desc.renderType = std::move(renderType);
    desc.vectors = {{"_ShadowValue", {0.0f, 0.0f, 0.0f, 1.0f}}};
    return desc;
}

ShaderDesc ShadowProjector()
{
    ShaderDesc desc{.name = std::string(RenderShaderNames::ShadowProjector),
                    .source = std::string(Engine::EmbeddedShaderSource("shadow_projector.glsl"))};
    // Ordinary alpha blending: a black fragment with alpha 0.5, as in the default _ShadowColor,
    // leaves half of the colour beneath it.
    desc.passes = {
        {.blend = true, .src = BlendFactor::SrcAlpha, .dst = BlendFactor::OneMinusSrcAlpha, .depthWrite = false}};
    desc.queue = Engine::RenderQueue::AlphaTest;
    desc.vectors = {{"_ShadowColor", {0.0f, 0.0f, 0.0f, 0.5f}}};
    desc.textures = {{"_ZShadowTex", "white"}};
    return desc;
}

ShaderDesc UIBlurGlass()
{
    ShaderDesc desc{.name = std::string(RenderShaderNames::UIBlurGlass),
                    .source = std::string(Engine::EmbeddedShaderSource("ui_blur_glass.glsl"))};
    desc.passes = {{.cull = CullMode::Off,
                    .blend = true,
                    .src = BlendFactor::SrcAlpha,
                    .dst = BlendFactor::OneMinusSrcAlpha,
                    .depthWrite = false,
                    .depthTest = false}};
    desc.queue = Engine::RenderQueue::Transparent;
    desc.renderType = "Transparent";
    desc.keywords = {"_BLURMODE_NONE", "_BLURMODE_AVAGERBLUR", "_BLURMODE_AVAGERBLUR9"};
    desc.vectors = {{"_Color", kWhite}};
    desc.floats = {{"_BlurMode", 0.0f}};
    desc.textures = {{"_MainTex", "white"}, {"_GrabTexture", "white"}};
    return desc;
}

/// Above the detail limit it falls back to the plain unlit surface, which shows no mirror.
ShaderDesc Reflecting(std::string_view name)
{
    ShaderDesc desc{.name = std::string(name),
                    .source = std::string(Engine::EmbeddedShaderSource("planar_reflection.glsl"))};
    desc.passes = {{}};
    desc.lod = 400;
    desc.fallback = "Skyvault/Unlit";
    desc.vectors = {{"_Color", kWhite}};
    desc.floats = {{"_Reflectivity", 0.6f}};
    desc.textures = {{"_MainTex", "white"}, {"_ReflectionTex", "white"}};
    return desc;
}

// Names are compared exactly, including case. An empty optional means that the render features
// have no form of their own for the name.
std::optional<ShaderDesc> OwnForm(std::string_view name)
{
    if (name == RenderShaderNames::GaussianBlur) {
        return GaussianBlur();
    }
    if (name == RenderShaderNames::ShadowReplace) {
        return ShadowCaster(name, "Opaque");
    }
    if (name == RenderShaderNames::ToonShadow) {
        return ShadowCaster(name, "Character");
    }
    if (name == RenderShaderNames::ShadowProjector) {
        return ShadowProjector();
    }
    // Both names use one source and the same defaults, yet each gets its own description because
    // the name is passed through.
    if (name == RenderShaderNames::EnvReflection || name == RenderShaderNames::EnvWater) {
        return Reflecting(name);
    }
    if (name == RenderShaderNames::UIBlurGlass) {
        return UIBlurGlass();
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<Engine::Shader> LoadRenderShader(std::string_view name)
{
    // Asked first so that a shader from the assets wins over the form built here.
    if (auto found = Hearth::AssetManager::AssetManager::Instance().LoadShader(name)) {
        return found;
    }
    if (auto desc = OwnForm(name)) {
        return Engine::Shader::Register(std::move(*desc));
    }
    return nullptr;
}
