/*
 * Describes the built-in shaders as data and registers them under their names. Small builders make
 * a description for each family (scenery, toon, particles, screen passes), pairing embedded GLSL
 * with passes, fixed state and property defaults, and `RegisterBuiltinShaders` hands each one to
 * `Shader::Register`. No GL call happens here; programs are compiled later, when a pass is first
 * asked for.
 */
#include "engine/render/shader.h"
#include "engine/render/shader_program.h"
#include "engine/render/shader_sources.h"

namespace Engine {

namespace {

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// A clip rectangle no graphic reaches the edges of, for batches under no rectangular mask.
const glm::vec4 kNoClip{-1.0e9f, -1.0e9f, 1.0e9f, 1.0e9f};

// Turns depth writes off but leaves the depth test on, so such a pass is hidden by nearer opaque
// surfaces yet hides nothing drawn after it.
ShaderPass Blended(BlendFactor src, BlendFactor dst, CullMode cull = CullMode::Back)
{
    return {.cull = cull, .blend = true, .src = src, .dst = dst, .depthWrite = false};
}

/// A pass whose blending and depth writes the material chooses, opaque by default.
ShaderPass MaterialBlended(std::string define = {}, CullMode cull = CullMode::Back)
{
    // A pass with a define gets no cull property, so a material's "_Cull" cannot override the
    // culling given here.
    const bool outline = !define.empty();
    return {.define = std::move(define),
            .cull = cull,
            .cullProperty = outline ? "" : "_Cull",
            .srcProperty = "_SrcBlend",
            .dstProperty = "_DstBlend",
            .depthWriteProperty = "_ZWrite"};
}

// Takes the queue and the "RenderType" from the `ShaderDesc` defaults, 2000 and "Opaque". The
// keywords become `#define` lines exactly as spelled, so the GLSL must test the same names.
ShaderDesc Scenery(std::string name, std::string_view file, int lod, std::string fallback)
{
    ShaderDesc desc{.name = std::move(name), .source = std::string(EmbeddedShaderSource(file))};
    desc.passes = {MaterialBlended()};
    desc.keywords = {"ALPHA_TEST", "_USE_BULLET_FOG_NORMAL", "_USE_BULLET_FOG_CAM", "_USE_BULLET_FOG_POINT"};
    desc.lod = lod;
    desc.fallback = std::move(fallback);
    // These numbers are `BlendFactor` values: 1 and 0 are One and Zero, which with depth writes on
    // means opaque. A material storing 5 and 10 gets SrcAlpha and OneMinusSrcAlpha instead.
    desc.floats = {{"_SrcBlend", 1.0f}, {"_DstBlend", 0.0f}, {"_ZWrite", 1.0f}};
    desc.vectors = {{"_Color", kWhite}};
    desc.textures = {{"_MainTex", "white"}};
    return desc;
}

// Two passes share one source: the first draws the surface, the second defines OUTLINE_PASS and
// culls front faces, so only back faces are drawn. Both read the same blend and depth properties.
ShaderDesc Toon()
{
    ShaderDesc desc{.name = "Skyvault/Toon", .source = std::string(EmbeddedShaderSource("toon.glsl"))};
    desc.passes = {MaterialBlended(), MaterialBlended("OUTLINE_PASS", CullMode::Front)};
    desc.keywords = {"_UseDissovle", "_NoneDissovle", "_UseDissovleTwist"};
    desc.lod = 200;
    // Skyvault/Lit is also level 200, so a global limit of 150 passes over both and ends at
    // Skyvault/Unlit, level 100.
    desc.fallback = "Skyvault/Lit";
    desc.renderType = "Character";
    desc.floats = {{"_SrcBlend", 1.0f},        {"_DstBlend", 0.0f},     {"_ZWrite", 1.0f},
                   {"_ShadowThreshold", 0.1f}, {"_MainAlpha", 1.0f},    {"_OutlineWidth", 0.01f},
                   {"_Outline_Alpha", 1.0f},   {"_DisolveValue", 0.0f}, {"_DisolveLineWidth", 0.05f}};
    desc.vectors = {{"_Color", kWhite},
                    {"_ShadowColor", {0.7f, 0.65f, 0.8f, 1.0f}},
                    {"_OutlineColor", {0.1f, 0.08f, 0.08f, 1.0f}},
                    {"_DisolveLineFirstColor", {1.0f, 0.9f, 0.3f, 1.0f}},
                    {"_DisolveLineSecondColor", {1.0f, 0.3f, 0.0f, 1.0f}}};
    desc.textures = {{"_MainTex", "white"}, {"_DisolveTex", "white"}};
    return desc;
}

ShaderDesc Particles(std::string name, bool additive)
{
    ShaderDesc desc{.name = std::move(name), .source = std::string(EmbeddedShaderSource("particles.glsl"))};
    // Additive sums the colours: 0.5 over 0.25 gives 0.75. The blended form weighs them by alpha:
    // at alpha 0.5 the same pair gives 0.375. Culling is off, so both sides of a particle show.
    ShaderPass pass = additive ? Blended(BlendFactor::One, BlendFactor::One, CullMode::Off)
                               : Blended(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, CullMode::Off);
    if (additive) {
        pass.define = "ADDITIVE";
    }
    desc.passes = {pass};
    desc.queue = RenderQueue::Transparent;
    desc.renderType = "Transparent";
    desc.vectors = {{"_TintColor", kWhite}};
    desc.textures = {{"_MainTex", "white"}};
    return desc;
}

ShaderDesc ScreenPass(std::string name, std::string_view file)
{
    ShaderDesc desc{.name = std::move(name), .source = std::string(EmbeddedShaderSource(file))};
    // With depth test, depth writes and culling off, the pass covers its target whatever depth it
    // holds, and with no blending it replaces the colours there.
    desc.passes = {{.cull = CullMode::Off, .depthWrite = false, .depthTest = false}};
    desc.renderType = "";
    desc.vectors = {{"_Color", kWhite}, {"_VignetteColor", {0.0f, 0.0f, 0.0f, 1.0f}}};
    desc.floats = {{"_Intensity", 0.45f}, {"_Smoothness", 0.2f}};
    desc.textures = {{"_MainTex", "white"}};
    return desc;
}

} // namespace

// The order of these calls is free, because fallbacks are looked up by name only when `Effective`
// runs. A name already in the table is replaced.
void RegisterBuiltinShaders()
{
    Shader::Register(Scenery("Skyvault/Unlit", "unlit.glsl", 100, ""));
    Shader::Register(Scenery("Skyvault/Lit", "lit.glsl", 200, "Skyvault/Unlit"));
    Shader::Register(Toon());
    Shader::Register(Particles("Skyvault/Particles/Additive", true));
    Shader::Register(Particles("Skyvault/Particles/Blended", false));

    // Keeps the default level 100 and has no fallback, so a global detail limit below 100 leaves
    // nothing to draw in its place.
    ShaderDesc ui{.name = "Skyvault/UI/Default", .source = std::string(EmbeddedShaderSource("ui.glsl"))};
    ui.passes = {Blended(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, CullMode::Off)};
    // Without a depth test, what overlaps is decided by draw order alone.
    ui.passes[0].depthTest = false;
    ui.queue = RenderQueue::Transparent;
    ui.renderType = "Transparent";
    // The order here does not matter: the `Shader` constructor sorts the list, so
    // VELT_UI_ALPHACLIP, written last, becomes bit 0.
    ui.keywords = {"VELT_UI_GRAY", "VELT_UI_PURECOLOR", "VELT_UI_SOFTCLIP_RECT_2", "VELT_UI_SOFTCLIP_RECT_4",
                   "VELT_UI_ALPHACLIP"};
    ui.floats = {{"_Grey", 0.0f}, {"_GrayLerp", 1.0f}, {"_alphaClip", 0.0f}, {"_ClipScale", 1.0f}, {"_ISUI", 1.0f}};
    ui.vectors = {{"_Color", kWhite}, {"_Softness", {1.0f, 1.0f, 1.0f, 1.0f}}, {"_ClipRect", kNoClip}};
    ui.textures = {{"_MainTex", "white"}};
    Shader::Register(std::move(ui));

    Shader::Register(ScreenPass("Hidden/Blit", "blit.glsl"));
    Shader::Register(ScreenPass("Hidden/Vignette", "vignette.glsl"));

    ShaderDesc placeholder{.name = "Hidden/Placeholder",
                           .source = std::string(EmbeddedShaderSource("placeholder.glsl"))};
    // Drawn from both sides; the rest is the `ShaderPass` default, opaque with depth test and
    // writes.
    placeholder.passes = {{.cull = CullMode::Off}};
    Shader::Register(std::move(placeholder));

    ShaderDesc projector{.name = "Skyvault/Projector", .source = std::string(EmbeddedShaderSource("projector.glsl"))};
    projector.passes = {Blended(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha)};
    // 2450 sorts after Geometry (2000) and before Transparent (3000), so it blends over opaque
    // surfaces already drawn.
    projector.queue = RenderQueue::AlphaTest;
    projector.vectors = {{"_ShadowColor", {0.0f, 0.0f, 0.0f, 0.5f}}};
    projector.textures = {{"_ShadowTex", "white"}};
    Shader::Register(std::move(projector));
}

} // namespace Engine
