/*
 * Changes materials at run time through one modifier object per renderer. The static helpers look
 * a renderer up in a shared map, have the factory build a modifier when there is no entry or the
 * old one no longer fits, and pass the call on to it. A setter first compares the new value with
 * the one in the material, then writes and announces the change, so repeating the same value costs
 * no event. Queue switches exist for the toon shaders alone; with any other shader the alpha and
 * queue calls do nothing.
 */
#include "presentation/effects/material_modifier.h"

#include "core/event/event_manager.h"
#include "core/global/singleton.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

#include <cmath>

namespace {

constexpr float kFloatThreshold = 0.005f;
constexpr int kTransparentQueue = 3000;
constexpr int kOpaqueQueue = 2000;

} // namespace

// The factory writes to the engine's own log, so its messages appear even when the game's log is switched off.
std::unique_ptr<BaseMaterialModifier> BaseMaterialModifier::Create(Engine::Handle<Engine::Renderer> renderer)
{
    if (!renderer) {
        Engine::Log::Error("传入的Render 为空！请检查！");
        return nullptr;
    }
    const std::shared_ptr<Engine::Material> shared = renderer->SharedMaterial();
    if (shared == nullptr) {
        Engine::Log::Error("传入的Redner的 SharedMaterial 为空！请检查！");
        return nullptr;
    }
    const std::string& name = shared->GetShader()->Name();
    // The match is on the exact shader name. Any other shader gets the plain modifier, whose
    // SetAlpha is empty and which is no IRenderQueueModifier.
    if (name == ToonMaterialModifier::ShaderName || name == ToonMaterialModifier::ShaderNameV3) {
        return std::make_unique<ToonMaterialModifier>(renderer);
    }
    Engine::Log::Info("{}", Engine::Format("Shader : [{0}] 没有对应的 Modifier!", name));
    return std::make_unique<BaseMaterialModifier>(renderer);
}

// The material and shader name captured here are the reference that isSameMaterial later checks
// against. Without a renderer the material stays null, and the setters then return without
// writing.
BaseMaterialModifier::BaseMaterialModifier(Engine::Handle<Engine::Renderer> renderer)
    : mRenderer(renderer), material(renderer ? renderer->OwnMaterial() : nullptr)
{
    if (material != nullptr) {
        shaderName = material->GetShader()->Name();
    }
}

bool BaseMaterialModifier::isSameMaterial() const
{
    if (!mRenderer || material == nullptr) {
        return false;
    }
    // Two changes make a modifier stale: the renderer received another material, or the same
    // material received another shader. The pointer test alone would miss the second case.
    return mRenderer->OwnMaterial() == material && material->GetShader()->Name() == shaderName;
}

void BaseMaterialModifier::SetColor(std::string_view name, const glm::vec4& colour)
{
    // The hook runs before the checks, so an override must not take it as a sign that a value will
    // really change.
    OnSetValueBefore();
    if (material == nullptr || !ValidateShader() || !material->HasProperty(name)) {
        return;
    }
    // Colours are compared exactly, without the tolerance used for floats; a tiny difference in
    // one component is enough for a write and an event.
    if (material->GetColor(name) == colour) {
        return;
    }
    material->SetColor(name, colour);
    OnSetValueAfter();
}

void BaseMaterialModifier::SetFloat(std::string_view name, float value)
{
    OnSetValueBefore();
    if (material == nullptr || !ValidateShader() || !material->HasProperty(name)) {
        return;
    }
    if (std::abs(material->GetFloat(name) - value) <= kFloatThreshold) {
        return;
    }
    material->SetFloat(name, value);
    OnSetValueAfter();
}

void BaseMaterialModifier::SetTexture(std::string_view name, std::shared_ptr<Engine::Texture> texture)
{
    OnSetValueBefore();
    if (material == nullptr || !ValidateShader() || !material->HasProperty(name)) {
        return;
    }
    // Textures are compared by object, not by content: an equal image held in another Texture
    // object counts as a change.
    if (material->GetTexture(name) == texture) {
        return;
    }
    material->SetTexture(name, std::move(texture));
    OnSetValueAfter();
}

void BaseMaterialModifier::SetKeyWord(std::string_view key, bool enable)
{
    if (material == nullptr) {
        return;
    }
    if (enable) {
        material->EnableKeyword(key);
    } else {
        material->DisableKeyword(key);
    }
    OnSetValueAfter();
}

void BaseMaterialModifier::OnSetValueAfter()
{
    // The event carries no arguments, so a listener learns that some material changed but not
    // which one.
    EventManager::Instance().NotifyEvent(EventDefine::OnActorMaterialChange, EventManager::EventArgs{});
}

void ToonMaterialModifier::SetRenderQueue(int queue)
{
    if (material == nullptr || !ValidateShader()) {
        return;
    }
    // A material transparent of its own keeps its settings.
    if (material->GetFloat("_IsAlphaMode") >= 1.0f && material->RenderQueue() > 2999) {
        // Both conditions are needed. An opaque material that was moved to 3000 here also has a
        // queue above 2999, and only its "_IsAlphaMode" below 1 lets a later call bring it back to
        // 2000.
        return;
    }
    // The blend factors must move together with the queue. At alpha 0.25 this pair mixes a quarter
    // of the surface with three quarters of what is behind it, whereas One and Zero replace the
    // background whatever the alpha is.
    if (queue == kTransparentQueue) {
        material->SetFloat(_SrcBlend, static_cast<float>(Engine::BlendFactor::SrcAlpha));
        material->SetFloat(_DstBlend, static_cast<float>(Engine::BlendFactor::OneMinusSrcAlpha));
        material->SetRenderQueue(kTransparentQueue);
    } else if (queue == kOpaqueQueue) {
        material->SetFloat(_SrcBlend, static_cast<float>(Engine::BlendFactor::One));
        material->SetFloat(_DstBlend, static_cast<float>(Engine::BlendFactor::Zero));
        material->SetRenderQueue(kOpaqueQueue);
    }
}

void ToonMaterialModifier::SetAlpha(float value)
{
    // An alpha of 0.4 selects queue 3000 and is written as it is; 1.3 selects queue 2000 and is
    // written as 1.
    if (value < 1.0f) {
        SetRenderQueue(kTransparentQueue);
    } else {
        SetRenderQueue(kOpaqueQueue);
        value = 1.0f;
    }
    // Going through SetFloat keeps the property check and the threshold: a material lacking one of
    // the two properties still gets the other, and one call may raise two events.
    SetFloat("_MainAlpha", value);
    SetFloat("_Outline_Alpha", value);
}

namespace {

// Kept by the registry of singletons, so that the modifiers go with the managers.
struct Modifiers {
    // The key is the renderer's instance id. The map owns the modifiers, and callers only borrow
    // raw pointers to them.
    std::unordered_map<std::int64_t, std::unique_ptr<BaseMaterialModifier>> map;
};

} // namespace

std::unordered_map<std::int64_t, std::unique_ptr<BaseMaterialModifier>>& ToonShaderSEHelper::Map()
{
    return Singleton<Modifiers>::Instance().map;
}

BaseMaterialModifier* ToonShaderSEHelper::GetRenderModifier(Engine::Handle<Engine::Renderer> renderer)
{
    const std::int64_t key = renderer.InstanceId();
    auto& map = Map();
    if (const auto found = map.find(key); found != map.end() && found->second->isSameMaterial()) {
        return found->second.get();
    }
    // When the factory returns nothing, the map is left as it was and the caller must cope with a
    // null result.
    std::unique_ptr<BaseMaterialModifier> made = BaseMaterialModifier::Create(renderer);
    if (made == nullptr) {
        return nullptr;
    }
    BaseMaterialModifier* modifier = made.get();
    // Storing over a stale entry destroys the old modifier, so a pointer from an earlier lookup of
    // this renderer dangles. Fetch the modifier for each use instead of keeping it.
    map[key] = std::move(made);
    return modifier;
}

void ToonShaderSEHelper::SetShaderAlphaQueue(bool isAlpha, Engine::Handle<Engine::Node> node)
{
    if (!node) {
        return;
    }
    for (const auto& renderer : node->GetComponentsInChildren<Engine::Renderer>()) {
        SetShaderAlphaQueue(isAlpha, renderer);
    }
}

void ToonShaderSEHelper::SetShaderAlphaQueue(bool isAlpha, Engine::Handle<Engine::Renderer> renderer)
{
    // The cast goes sideways from one base class to the other. It gives null both for a failed
    // lookup and for a plain modifier, so one test covers the two.
    auto* queue = dynamic_cast<IRenderQueueModifier*>(GetRenderModifier(renderer));
    if (queue != nullptr) {
        queue->SetRenderQueue(isAlpha ? kTransparentQueue : kOpaqueQueue);
    }
}

void ToonShaderSEHelper::SetAlpha(Engine::Handle<Engine::Node> node, float alpha)
{
    if (!node) {
        return;
    }
    for (const auto& renderer : node->GetComponentsInChildren<Engine::Renderer>()) {
        SetAlpha(renderer, alpha);
    }
}

void ToonShaderSEHelper::SetAlpha(Engine::Handle<Engine::Renderer> renderer, float alpha)
{
    if (BaseMaterialModifier* modifier = GetRenderModifier(renderer)) {
        modifier->SetAlpha(alpha);
    }
}

std::size_t ToonShaderSEHelper::Count()
{
    return Map().size();
}

void ToonShaderSEHelper::Clear()
{
    // Destroys the modifiers and drops their shared hold on the materials; pointers handed out
    // earlier become invalid. Later lookups fill the map again.
    Map().clear();
}
