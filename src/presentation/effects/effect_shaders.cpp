/*
 * Describes the effects' own shaders in code and puts them into the shader registry, with embedded
 * sources and default property values. Small builders cover the families that share a layout,
 * while the particle clip and brush shaders are described in place. Find fills the registry before
 * it asks the asset manager, and Load adds an error log on top. Apart from the registry, the set
 * of logged misses is the state kept between calls.
 */
#include "presentation/effects/effect_shaders.h"

#include "assets/asset_manager.h"
#include "core/debug.h"
#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"

#include <set>
#include <string>

namespace EffectShaders {

namespace {

using Engine::BlendFactor;
using Engine::CullMode;
using Engine::ShaderDesc;
using Engine::ShaderPass;

const glm::vec4 kWhite{1.0f};
const glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

std::set<std::string, std::less<>>& LoggedMisses()
{
    static std::set<std::string, std::less<>> logged;
    return logged;
}

/// Opaque by default; "_SrcBlend", "_DstBlend" and "_ZWrite" switch it to blended drawing.
ShaderPass MaterialBlended(std::string define, CullMode cull)
{
    // Read before the move on the next line, which may leave the string empty. A pass with a
    // define names no cull property, so its cull mode stays fixed.
    const bool outline = !define.empty();
    return {.define = std::move(define),
            .cull = cull,
            .cullProperty = outline ? "" : "_Cull",
            .srcProperty = "_SrcBlend",
            .dstProperty = "_DstBlend",
            .depthWriteProperty = "_ZWrite"};
}

ShaderDesc ToonEffects(std::string_view name)
{
    ShaderDesc desc{.name = std::string(name),
                    .source = std::string(Engine::EmbeddedShaderSource("toon_effects.glsl"))};
    // The outline pass culls front faces, so it leaves the middle of the figure to the first pass.
    desc.passes = {MaterialBlended({}, CullMode::Back), MaterialBlended("OUTLINE_PASS", CullMode::Front)};
    desc.keywords = {"_UseDissovle", "_NoneDissovle", "_UseDissovleTwist"};
    desc.lod = 200;
    desc.renderType = "Character";
    // Blend factors 1 and 0 with depth writing on are the opaque start: source times 1 plus target
    // times 0. "_IsUseDissolve" starts at 0, and RampTwistAction takes only materials that hold 1
    // there, so a material must opt in.
    desc.floats = {{"_SrcBlend", 1.0f},           {"_DstBlend", 0.0f},         {"_ZWrite", 1.0f},
                   {"_IsAlphaMode", 0.0f},        {"_ShadowThreshold", 0.1f},  {"_MainAlpha", 1.0f},
                   {"_OutlineWidth", 0.01f},      {"_Outline_Alpha", 1.0f},    {"_DisolveValue", 0.0f},
                   {"_DisolveLineWidth", 0.08f},  {"_SecondRimStrenth", 0.0f}, {"_PartEmissionIndex", 0.0f},
                   {"_DisintegrateAmount", 0.0f}, {"_IsUseDissolve", 0.0f},    {"_DissProgress", 0.0f}};
    desc.vectors = {{"_Color", kWhite},
                    {"_ShadowColor", {0.7f, 0.65f, 0.8f, 1.0f}},
                    {"_OutlineColor", {0.1f, 0.08f, 0.08f, 1.0f}},
                    {"_DisolveLineFirstColor", {1.0f, 0.9f, 0.3f, 1.0f}},
                    {"_DisolveLineSecondColor", {1.0f, 0.3f, 0.0f, 1.0f}},
                    {"_SecondRimColor", kWhite},
                    {"_PartEmissionColor", kBlack}};
    desc.textures = {{"_MainTex", "white"}, {"_DisolveTex", "white"}, {"_GlobalGrabTexture", "white"}};
    return desc;
}

/// Scene objects: lit at the full level, unlit below it (what the reflection's low detail draws).
ShaderDesc SceneObject(std::string_view name)
{
    ShaderDesc desc{.name = std::string(name), .source = std::string(Engine::EmbeddedShaderSource("lit.glsl"))};
    desc.passes = {MaterialBlended({}, CullMode::Back)};
    desc.keywords = {"ALPHA_TEST"};
    desc.lod = 200;
    desc.fallback = "Skyvault/Unlit";
    desc.floats = {{"_SrcBlend", 1.0f}, {"_DstBlend", 0.0f}, {"_ZWrite", 1.0f}};
    desc.vectors = {{"_Color", kWhite}};
    desc.textures = {{"_MainTex", "white"}};
    return desc;
}

ShaderDesc ScreenImage(std::string_view name, std::string_view file)
{
    ShaderDesc desc{.name = std::string(name), .source = std::string(Engine::EmbeddedShaderSource(file))};
    // Drawn as a flat layer over what is there, without regard to depth or facing. A pixel of
    // alpha 0.25 gives a quarter of its own colour and three quarters of the target's.
    ShaderPass pass{.cull = CullMode::Off,
                    .blend = true,
                    .src = BlendFactor::SrcAlpha,
                    .dst = BlendFactor::OneMinusSrcAlpha,
                    .depthWrite = false,
                    .depthTest = false};
    desc.passes = {pass};
    desc.queue = 3000;
    desc.renderType = "Transparent";
    desc.vectors = {{"_Color", kWhite}};
    desc.floats = {{"_DissvoleValue", 0.0f}, {"_Grey", 0.0f}};
    // "_BlendTexture" is the slot into which GorgeousGameStart puts its mask.
    desc.textures = {
        {"_MainTex", "white"}, {"_CaptureTex", "white"}, {"_BlendTexture", "white"}, {"_GrayTex", "white"}};
    return desc;
}

void RegisterMissing(const ShaderDesc& desc)
{
    // An entry already held under the name wins, whatever its contents.
    if (Engine::Shader::Find(desc.name) == nullptr) {
        Engine::Shader::Register(desc);
    }
}

} // namespace

void EnsureRegistered()
{
    // Each name is checked on its own, so repeated calls add nothing and a call after a registry
    // reset restores what is gone. kActorDissolve and kActorInvisible get no description here;
    // Find can return them only if content or other code supplies them.
    for (std::string_view name : {kToonV2, kToonV3, kActorNormal}) {
        if (Engine::Shader::Find(name) == nullptr) {
            Engine::Shader::Register(ToonEffects(name));
        }
    }
    for (std::string_view name : {kToonSceneObj, kEnvCubeMap, kEnvSceneObj}) {
        if (Engine::Shader::Find(name) == nullptr) {
            Engine::Shader::Register(SceneObject(name));
        }
    }
    if (Engine::Shader::Find(kScreenDissolve) == nullptr) {
        Engine::Shader::Register(ScreenImage(kScreenDissolve, "dissolve_screen.glsl"));
    }
    if (Engine::Shader::Find(kBrushBlend) == nullptr) {
        Engine::Shader::Register(ScreenImage(kBrushBlend, "brush_blend.glsl"));
    }
    if (Engine::Shader::Find(kParticleClip) == nullptr) {
        ShaderDesc clip{.name = std::string(kParticleClip),
                        .source = std::string(Engine::EmbeddedShaderSource("particles_clip.glsl"))};
        clip.passes = {{.cull = CullMode::Off,
                        .blend = true,
                        .src = BlendFactor::SrcAlpha,
                        .dst = BlendFactor::OneMinusSrcAlpha,
                        .depthWrite = false}};
        clip.queue = 3000;
        clip.renderType = "Transparent";
        // The rectangle spans a million units each way, so switching clipping on before setting a
        // smaller one cuts away nothing of ordinary size.
        clip.vectors = {{"_TintColor", kWhite}, {"_ClipRect", {-1e6f, -1e6f, 1e6f, 1e6f}}};
        clip.floats = {{"_IsUseClipRect", 0.0f}, {"_CanvasAlpha", 1.0f}};
        clip.textures = {{"_MainTex", "white"}};
        RegisterMissing(clip);
    }
    if (Engine::Shader::Find(kBrush) == nullptr) {
        ShaderDesc brush{.name = std::string(kBrush),
                         .source = std::string(Engine::EmbeddedShaderSource("brush_stamp.glsl"))};
        // Stamps add up in the mask: each keeps the larger coverage of what is there and what it brings.
        brush.passes = {{.cull = CullMode::Off,
                         .blend = true,
                         .src = BlendFactor::One,
                         .dst = BlendFactor::OneMinusSrcAlpha,
                         .depthWrite = false,
                         .depthTest = false}};
        brush.queue = 3000;
        brush.renderType = "";
        brush.vectors = {{"_Color", kWhite}};
        brush.textures = {{"_MainTex", "white"}};
        RegisterMissing(brush);
    }
}

std::shared_ptr<Engine::Shader> Find(std::string_view name)
{
    // Runs on each lookup, so the registered shaders are there to fall back on even after a reset.
    EnsureRegistered();
    return Hearth::AssetManager::AssetManager::Instance().LoadShader(name);
}

std::shared_ptr<Engine::Shader> Load(std::string_view name)
{
    if (auto shader = Find(name)) {
        return shader;
    }
    // emplace reports true only for a name not yet in the set, so asking for a missing shader
    // every frame logs once. The result is null each time.
    if (LoggedMisses().emplace(name).second) {
        Debug::LogError(std::string("No shader named ") + std::string(name));
    }
    return nullptr;
}

void ResetMissLog()
{
    LoggedMisses().clear();
}

} // namespace EffectShaders
