/*
 * Turns draw items into GL calls: for each pass it applies the render state, selects the program,
 * fills its uniforms and draws one sub-mesh. A list is filled with Add, ordered by Sort and walked
 * by Draw in its stored order, so Sort has to come after the last Add. Uniforms with built-in
 * names come from the view, the item and the render settings; the others are looked up in the
 * property block, then the material, then the global values. Items hold plain pointers, so what
 * they point to must live until the drawing is done.
 */
#include "engine/render/draw_list.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"

#include <GLES3/gl3.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace Engine {

namespace {

// Queue 2500 itself still sorts near to far; 2501 is the first to sort far to near.
constexpr int kTransparentFrom = 2500;
// The most joint matrices uploaded for one item; of a list of 80, the first 64 are used.
constexpr int kMaxJoints = 64;

GLenum GlBlend(BlendFactor factor)
{
    switch (factor) {
    case BlendFactor::Zero:
        return GL_ZERO;
    case BlendFactor::One:
        return GL_ONE;
    case BlendFactor::DstColor:
        return GL_DST_COLOR;
    case BlendFactor::SrcColor:
        return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor:
        return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha:
        return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha:
        return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcAlphaSaturate:
        return GL_SRC_ALPHA_SATURATE;
    case BlendFactor::OneMinusSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

// Lets a material property choose a blend factor where the pass names one. GetInt cuts the stored
// float to an integer, so 5.0 selects factor 5, while a value outside 0 to 10, such as 11, leaves
// the pass's own factor in force.
BlendFactor FactorFrom(const Material& material, const std::string& property, BlendFactor fixed)
{
    if (property.empty() || !material.HasProperty(property)) {
        return fixed;
    }
    const int value = material.GetInt(property);
    return value >= 0 && value <= 10 ? static_cast<BlendFactor>(value) : fixed;
}

void ApplyPassState(const ShaderPass& pass, const Material& material, bool invertCulling)
{
    RenderDevice& device = RenderDevice::Instance();
    const BlendFactor src = FactorFrom(material, pass.srcProperty, pass.src);
    const BlendFactor dst = FactorFrom(material, pass.dstProperty, pass.dst);
    // One and Zero together simply replace the target's colour. Any other pair needs blending, so
    // factors set by the material turn it on even where the pass does not ask for it.
    const bool blend = pass.blend || src != BlendFactor::One || dst != BlendFactor::Zero;
    device.SetBlend(blend, static_cast<int>(GlBlend(src)), static_cast<int>(GlBlend(dst)));
    bool depthWrite = pass.depthWrite;
    if (!pass.depthWriteProperty.empty() && material.HasProperty(pass.depthWriteProperty)) {
        depthWrite = material.GetFloat(pass.depthWriteProperty) != 0.0f;
    }
    device.SetDepth(pass.depthTest, depthWrite);
    CullMode cull = pass.cull;
    if (!pass.cullProperty.empty() && material.HasProperty(pass.cullProperty)) {
        const int value = material.GetInt(pass.cullProperty);
        cull = value >= 0 && value <= 2 ? static_cast<CullMode>(value) : cull;
    }
    // A mirrored view reverses the winding of triangles on screen, so the culled side has to swap
    // with it. A pass that culls nothing stays that way.
    if (invertCulling && cull != CullMode::Off) {
        cull = cull == CullMode::Back ? CullMode::Front : CullMode::Back;
    }
    device.SetCull(cull == CullMode::Off ? 0 : cull == CullMode::Back ? GL_BACK : GL_FRONT);
}

// The first set that has the name wins, whatever type its value holds. Callers must check the
// type: a float in the property block hides a texture of the same name in the material.
const MaterialValue* Lookup(const DrawItem& item, std::string_view name)
{
    if (item.properties != nullptr) {
        if (const auto* value = item.properties->Values().Find(name)) {
            return value;
        }
    }
    if (const auto* value = item.material->Properties().Find(name)) {
        return value;
    }
    return GlobalShaderValues().Find(name);
}

std::shared_ptr<Texture> DefaultTexture(const Shader& shader, std::string_view name)
{
    const auto& textures = shader.Desc().textures;
    const auto found = textures.find(name);
    if (found != textures.end() && found->second == "white") {
        return Texture::White();
    }
    return Texture::Placeholder();
}

// Fills a uniform whose name the engine itself defines. Such a name is reported as handled even
// when nothing is uploaded, as for `uJoints` without joints, so SetUniforms never looks for a
// material property under it.
void SetBuiltins(const ShaderUniform& uniform, const DrawItem& item, const DrawView& view, bool* handled)
{
    const RenderSettings& settings = RenderSettings::Current();
    *handled = true;
    if (uniform.name == "uModel") {
        glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(item.matrix));
    } else if (uniform.name == "uViewProjection") {
        const glm::mat4 viewProjection = view.projection * view.view;
        glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(viewProjection));
    } else if (uniform.name == "uProjector") {
        glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(view.projector));
    } else if (uniform.name == "uView") {
        glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(view.view));
    } else if (uniform.name == "uCameraPosition") {
        glUniform3fv(uniform.location, 1, glm::value_ptr(view.cameraPosition));
    } else if (uniform.name == "uJoints") {
        if (item.joints != nullptr && !item.joints->empty()) {
            const auto count = static_cast<GLsizei>(std::min<std::size_t>(item.joints->size(), kMaxJoints));
            glUniformMatrix4fv(uniform.location, count, GL_FALSE, glm::value_ptr(item.joints->front()));
        }
    } else if (uniform.name == "uSkinned") {
        glUniform1i(uniform.location, item.joints != nullptr && !item.joints->empty() ? 1 : 0);
    } else if (uniform.name == "uLightDirection") {
        // The setting holds the direction the light travels in; shaders get the opposite one, from
        // the surface to the light.
        const glm::vec3 toLight = -glm::normalize(settings.lightDirection);
        glUniform3fv(uniform.location, 1, glm::value_ptr(toLight));
    } else if (uniform.name == "uLightColor") {
        // The intensity scales all four components, alpha included.
        const glm::vec4 color = settings.lightColor * settings.lightIntensity;
        glUniform4fv(uniform.location, 1, glm::value_ptr(color));
    } else if (uniform.name == "uAmbient") {
        glUniform4fv(uniform.location, 1, glm::value_ptr(settings.ambient));
    } else if (uniform.name == "uFogColor") {
        glUniform4fv(uniform.location, 1, glm::value_ptr(settings.fogColor));
    } else if (uniform.name == "uFogParams") {
        glUniform4f(uniform.location, static_cast<float>(settings.fog), settings.fogStart, settings.fogEnd,
                    settings.fogDensity);
    } else {
        *handled = false;
    }
}

void SetUniforms(const ShaderProgram& program, const Shader& shader, const DrawItem& item, const DrawView& view)
{
    // Only samplers that are not built in take a unit, so the first gets 0 and the next 1.
    // Counting starts again with each call, and every such sampler is bound anew.
    int unit = 0;
    for (const auto& uniform : program.uniforms) {
        bool handled = false;
        SetBuiltins(uniform, item, view, &handled);
        if (handled) {
            continue;
        }
        const MaterialValue* value = Lookup(item, uniform.name);
        switch (uniform.type) {
        case GL_SAMPLER_2D: {
            std::shared_ptr<Texture> texture;
            if (value != nullptr && std::holds_alternative<std::shared_ptr<Texture>>(*value)) {
                texture = std::get<std::shared_ptr<Texture>>(*value);
            }
            // Reached when no set has the name, when the value found is not a texture, and when a
            // null texture was stored. Something is bound in each case.
            if (texture == nullptr) {
                texture = DefaultTexture(shader, uniform.name);
            }
            texture->Bind(unit);
            glUniform1i(uniform.location, unit);
            ++unit;
            break;
        }
        case GL_FLOAT: {
            // Starts from the material's value or its shader's default, then lets the looked-up
            // value replace it. A global value thus beats the shader's default but not a value set
            // on the material.
            float number = item.material->GetFloat(uniform.name);
            if (value != nullptr && std::holds_alternative<float>(*value)) {
                number = std::get<float>(*value);
            }
            glUniform1f(uniform.location, number);
            break;
        }
        case GL_FLOAT_VEC4:
        case GL_FLOAT_VEC3:
        case GL_FLOAT_VEC2: {
            glm::vec4 vector = item.material->GetVector(uniform.name);
            const bool scaleOffset = uniform.name.ends_with("_ST");
            if (value != nullptr && std::holds_alternative<glm::vec4>(*value)) {
                vector = std::get<glm::vec4>(*value);
            } else if (scaleOffset && !item.material->Properties().Has(uniform.name)) {
                vector = glm::vec4(1.0f, 1.0f, 0.0f, 0.0f);
            }
            if (uniform.type == GL_FLOAT_VEC4) {
                glUniform4fv(uniform.location, 1, glm::value_ptr(vector));
            } else if (uniform.type == GL_FLOAT_VEC3) {
                glUniform3fv(uniform.location, 1, glm::value_ptr(vector));
            } else {
                glUniform2fv(uniform.location, 1, glm::value_ptr(vector));
            }
            break;
        }
        case GL_INT:
        case GL_BOOL:
            glUniform1i(uniform.location, static_cast<int>(item.material->GetFloat(uniform.name)));
            break;
        default:
            break;
        }
    }
}

/// The shader an item draws with in this view, or null when it draws nothing.
const Shader* ShaderFor(const DrawItem& item, const DrawView& view)
{
    const Shader* shader = item.material->GetShader()->Effective();
    if (view.replacement != nullptr && shader != nullptr) {
        const std::string& tag = view.replacement->Desc().renderType;
        // A replacement with an empty render type stands in for every shader. Otherwise, items
        // whose shader has a different render type are left out of this view.
        if (!tag.empty() && tag != shader->Desc().renderType) {
            return nullptr;
        }
        return view.replacement;
    }
    return shader;
}

} // namespace

// Draws the item's passes in order. When a pass has no program, the placeholder shader is drawn
// once in place of that pass and the remaining ones. The early returns inside the loop still
// report the calls already made.
int DrawNow(const DrawItem& item, const DrawView& view)
{
    RenderDevice& device = RenderDevice::Instance();
    if (!device.HasContext() || item.mesh == nullptr || item.material == nullptr) {
        return 0;
    }
    const Shader* chosen = ShaderFor(item, view);
    if (chosen == nullptr) {
        return 0;
    }
    auto* shader = const_cast<Shader*>(chosen);
    // Each bit is a position in one shader's keyword list, so the mask has to be built from the
    // shader chosen for this view, which may be the replacement rather than the material's own.
    const std::uint64_t keywords = item.material->KeywordMask(*shader);
    auto* mesh = const_cast<Mesh*>(item.mesh);
    int calls = 0;
    for (std::size_t pass = 0; pass < shader->Desc().passes.size(); ++pass) {
        if (item.pass >= 0 && static_cast<std::size_t>(item.pass) != pass) {
            continue;
        }
        ShaderProgram* program = shader->Program(pass, keywords);
        Shader* drawing = shader;
        if (program == nullptr) {
            drawing = Shader::Placeholder().get();
            program = drawing->Program(0, 0);
            if (program == nullptr) {
                return calls;
            }
        }
        // The state must come from the shader that is really drawing: the placeholder always uses
        // its pass 0, even when it stands in for pass 2 of another shader.
        ApplyPassState(drawing->Desc().passes[drawing == shader ? pass : 0], *item.material, view.invertCulling);
        device.SetStencil(item.stencil);
        // The program has to be in use before SetUniforms, since glUniform calls write to the
        // current program.
        device.UseProgram(program->program);
        SetUniforms(*program, *drawing, item, view);
        if (!mesh->Bind(item.positions, item.normals)) {
            return calls;
        }
        mesh->DrawSubMesh(item.subMesh);
        ++calls;
        // Without this, a shader of three passes with no programs would draw the placeholder three
        // times over itself.
        if (drawing != shader) {
            break;
        }
    }
    return calls;
}

void DrawList::Add(const DrawItem& item)
{
    if (item.mesh == nullptr || item.material == nullptr) {
        return;
    }
    mItems.push_back(item);
    // Taken after the push, so the first item gets 1 and the second 2; numbering starts again
    // after Clear.
    mItems.back().sequence = static_cast<std::uint32_t>(mItems.size());
}

void DrawList::Clear()
{
    mItems.clear();
}

void DrawList::Sort(const DrawView& view)
{
    for (auto& item : mItems) {
        // Measures from the centre of the mesh's bounds, moved to world space, rather than from
        // the node's origin, which may lie far from the visible geometry.
        const glm::vec3 center = glm::vec3(item.matrix * glm::vec4(item.mesh->LocalBounds().center, 1.0f));
        item.distance = glm::length(center - view.cameraPosition);
    }
    std::sort(mItems.begin(), mItems.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        if (a.sortingLayer != b.sortingLayer) {
            return a.sortingLayer < b.sortingLayer;
        }
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        if (a.distance != b.distance) {
            // With distances 3 and 8, queue 3000 draws 8 first so that nearer surfaces blend over
            // farther ones. Queue 2000 draws 3 first, so that the depth test can reject hidden
            // fragments behind it.
            return a.queue > kTransparentFrom ? a.distance > b.distance : a.distance < b.distance;
        }
        // std::sort does not keep the order of equal elements, so the sequence has to settle ties;
        // otherwise overlapping items could swap from frame to frame.
        return a.sequence < b.sequence;
    });
}

int DrawList::Draw(const DrawView& view, int minQueue, int maxQueue) const
{
    int calls = 0;
    for (const auto& item : mItems) {
        // Both ends are included, so ranges drawn one after the other must not share a bound: 0 to
        // 2500 followed by 2501 and up draws each item once, while starting the second at 2500
        // would repeat that queue.
        if (item.queue >= minQueue && item.queue <= maxQueue) {
            calls += DrawNow(item, view);
        }
    }
    // Drawing that follows (blits, overlays, the debug pass) sees no mask.
    RenderDevice::Instance().SetStencil({});
    return calls;
}

} // namespace Engine
