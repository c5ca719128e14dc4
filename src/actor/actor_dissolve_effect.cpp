/*
 * Drives one dissolve shader in two ways. ActorDissolveEffect is stepped from outside: after Init,
 * UpdateValue stores a value and writes it through each renderer's cached modifier.
 * ActorDissovleAgent writes straight to the materials and moves its value with a tween, which
 * SetDissovleData starts once the materials are prepared. Both take their texture from
 * LoadDissolveTexture and fade the outline by the same formula, but the effect's texture is one
 * static field while an agent holds its own reference.
 */
#include "actor/actor_dissolve_effect.h"

#include "actor/actor_fade_agent.h"
#include "assets/asset.h"
#include "assets/resource_manager.h"
#include "core/debug.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/tween/ease.h"
#include "presentation/effects/material_modifier.h"

#include <algorithm>

namespace {

// These strings are the lookup keys, misspellings included, so correcting one here alone would cut
// its link to the shader.
constexpr const char* UseDissolve = "_UseDissovle";
constexpr const char* NoneDissolve = "_NoneDissovle";
constexpr const char* UseDissolveTwist = "_UseDissovleTwist";
// A material addresses its properties by name, so a property's name is its id.
constexpr const char* fisrtColorId = "_DisolveLineFirstColor";
constexpr const char* secondColorId = "_DisolveLineSecondColor";
constexpr const char* dissvoleValueId = "_DisolveValue";
constexpr const char* dissovleLineWidthId = "_DisolveLineWidth";
constexpr const char* dissovleTexId = "_DisolveTex";
constexpr const char* OutlineAlphaProperty = "_Outline_Alpha";

std::shared_ptr<Engine::Texture> LoadDissolveTexture()
{
    using namespace Hearth::AssetManager;
    const AssetPtr asset = ResourceManager::Instance().LoadAsset(ActorDissolveEffect::DefaultTextureName);
    // The cast gives null for a missing asset as well as for one that is not an image, so both end
    // as an empty texture.
    const auto* image = dynamic_cast<const ImageAsset*>(asset.get());
    return image != nullptr ? image->Texture() : nullptr;
}

// The outline is gone by the time the model is half dissolved.
float OutlineAlpha(float value)
{
    // A value of 0.25 gives 0.5 and 0.5 gives 0; at 0.8 the formula yields -0.6, which the clamp
    // raises to 0.
    return std::clamp(1.0f - 2.0f * value, 0.0f, 1.0f);
}

template <typename Write>
void ForEachMaterial(const Engine::Handle<Engine::Renderer>& renderer, Write write)
{
    if (!renderer) {
        return;
    }
    for (const std::shared_ptr<Engine::Material>& material : renderer->Materials()) {
        write(*material);
    }
}

// The effect writes through each renderer's cached material modifier, which changes a property only when its value
// does. A renderer destroyed meanwhile reads as empty and is skipped.
template <typename Write>
void ThroughModifier(const Engine::Handle<Engine::Renderer>& renderer, Write write)
{
    if (!renderer) {
        return;
    }
    if (BaseMaterialModifier* modifier = ToonShaderSEHelper::GetRenderModifier(renderer)) {
        write(*modifier);
    }
}

} // namespace

void ActorDissolveEffect::Init(std::vector<Engine::Handle<Engine::Renderer>> renderers)
{
    mRenders = std::move(renderers);
    // The field is static, so a later effect reuses the loaded texture. A failed load leaves it
    // empty, and the next Init tries again.
    if (!mDissovleTexture) {
        mDissovleTexture = LoadDissolveTexture();
    }
    mHasInit = true;
}

void ActorDissolveEffect::SetEnable(bool enable)
{
    if (!mHasInit) {
        Debug::LogError("请先调用Init！");
        return;
    }
    // mIsEnable starts false, so a first call with false writes nothing to the renderers.
    if (enable == mIsEnable) {
        return;
    }
    mIsEnable = enable;
    for (const Engine::Handle<Engine::Renderer>& renderer : mRenders) {
        ThroughModifier(renderer,
                        [enable](BaseMaterialModifier& modifier) { modifier.SetKeyWord(UseDissolve, enable); });
        ActorShader::SetShaderAlphaQueue(enable, renderer);
    }
}

void ActorDissolveEffect::UpdateValue(float value)
{
    // Stored before the loop because SetValue reads the field. Before Init the renderer list is
    // empty, so the call just keeps the value.
    DissolveValue = value;
    for (const Engine::Handle<Engine::Renderer>& renderer : mRenders) {
        SetValue(renderer);
    }
}

void ActorDissolveEffect::SetValue(Engine::Handle<Engine::Renderer> renderer)
{
    if (!mHasInit) {
        Debug::LogError("请先调用INIT！");
        return;
    }
    ThroughModifier(renderer, [this](BaseMaterialModifier& modifier) {
        modifier.SetColor(fisrtColorId, FirstColor);
        modifier.SetColor(secondColorId, SecondColor);
        modifier.SetFloat(dissvoleValueId, DissolveValue);
        modifier.SetFloat(dissovleLineWidthId, DissolveLineWidth);
        // Set on every write, whatever mIsEnable says; the flag and the render queue change in
        // SetEnable alone.
        modifier.SetKeyWord(UseDissolve, true);
        modifier.SetFloat(OutlineAlphaProperty, OutlineAlpha(DissolveValue));
        modifier.SetTexture(dissovleTexId, mDissovleTexture);
    });
}

void ActorDissolveEffect::Dispose()
{
    // SetValue passes on whatever this field holds, so run Init again before updating an effect
    // that is still in use.
    mDissovleTexture.reset();
}

ActorDissovleAgent::ActorDissovleAgent(std::vector<Engine::Handle<Engine::Renderer>> renderers)
    : mRenders(std::move(renderers))
{}

ActorDissovleAgent::~ActorDissovleAgent()
{
    // By now the callbacks' weak.lock() fails, so none of them can reach the agent while it is
    // being destroyed.
    tweener.Kill(false);
}

void ActorDissovleAgent::LoadDefaultTexture()
{
    if (!dissovleTexture) {
        dissovleTexture = LoadDissolveTexture();
    }
}

void ActorDissovleAgent::SetDissovleData(bool isShow, float width, const glm::vec4& colour1, const glm::vec4& colour2,
                                         std::int32_t enterTimeMs)
{
    LoadDefaultTexture();
    dissovleWidth = width;
    enterTime = enterTimeMs;
    dissoloveColor_1 = colour1;
    dissoloveColor_2 = colour2;
    for (const Engine::Handle<Engine::Renderer>& renderer : mRenders) {
        ForEachMaterial(renderer, [this](Engine::Material& material) {
            material.DisableKeyword(NoneDissolve);
            material.EnableKeyword(UseDissolve);
            material.DisableKeyword(UseDissolveTwist);
            material.SetTexture(dissovleTexId, dissovleTexture);
            material.SetColor(fisrtColorId, dissoloveColor_1);
            material.SetColor(secondColorId, dissoloveColor_2);
            material.SetFloat(dissovleLineWidthId, dissovleWidth);
        });
        // Runs once per renderer, but StartDissovle first kills the tween before it, so three
        // renderers still end with one running tween.
        StartDissovle(isShow);
    }
}

void ActorDissovleAgent::StartDissovle(bool isShow)
{
    tweener.Kill(false);
    if (isShow) {
        // Hiding does not switch these objects off again.
        for (const Engine::Handle<Engine::Renderer>& renderer : otherRenders) {
            if (renderer) {
                renderer->Owner()->SetActive(true);
            }
        }
    }
    // A strong reference in the callbacks would let the tween keep the agent alive. For an agent
    // not owned by a shared_ptr this pointer is empty: the getter returns 0 and the setter does
    // nothing.
    const std::weak_ptr<ActorDissovleAgent> weak = weak_from_this();
    auto get = [weak] {
        const auto self = weak.lock();
        return self ? self->dissvoleValue : 0.0f;
    };
    auto set = [weak](float value) {
        if (const auto self = weak.lock()) {
            self->SetDissovleValue(value);
        }
    };
    const float seconds = static_cast<float>(enterTime) / 1000.0f;
    // The getter supplies the starting value, so a transition reversed at 0.4 goes on from 0.4,
    // still over the full time: an enterTime of 1500 gives 1.5 seconds. A new agent stands at 0,
    // so to dissolve in from nothing call SetDissovleValue(1) first.
    tweener = Engine::Tweener::Main().Float(get, set, isShow ? 0.0f : 1.0f, seconds);
    tweener.SetEase(Engine::Ease::Linear);
    // After hiding, the materials must stay on the dissolve path at value 1, or the model would
    // show again.
    if (isShow) {
        tweener.OnComplete([weak] {
            if (const auto self = weak.lock()) {
                self->Recover();
            }
        });
    }
}

void ActorDissovleAgent::SetDissovleValue(float value)
{
    // Kept so that the next transition starts where this one stands.
    dissvoleValue = value;
    for (const Engine::Handle<Engine::Renderer>& renderer : mRenders) {
        ForEachMaterial(renderer, [value](Engine::Material& material) {
            material.SetFloat(dissvoleValueId, value);
            material.SetFloat(OutlineAlphaProperty, OutlineAlpha(value));
        });
    }
}

void ActorDissovleAgent::Recover()
{
    for (const Engine::Handle<Engine::Renderer>& renderer : mRenders) {
        ForEachMaterial(renderer, [](Engine::Material& material) { material.EnableKeyword(NoneDissolve); });
    }
    // A further transition has to go through SetDissovleData, which loads the texture again and
    // turns NoneDissolve off; StartDissovle alone does neither.
    dissovleTexture.reset();
}
