/*
 * Holds three helpers around shaders: a cache of shared shaders whose level of detail can be
 * lowered and raised together, a component that moves one float property of materials over time,
 * and a switch of a model to the normal actor shader. For the moving property, Play gathers the
 * materials and writes the first value, Update advances the time each frame, and both use the same
 * step that turns time into a value. Seek and the Play without arguments work only after a full
 * Play has found its materials.
 */
#include "presentation/effects/shader_effects.h"

#include "core/debug.h"
#include "engine/base/clock.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/node.h"
#include "presentation/effects/effect_shaders.h"

#include <algorithm>

namespace {

constexpr std::string_view TwistShaderName = "ZShader/Effect/TwistEffect";

// The slot is a reference to the manager's own member, so the first successful load is kept there.
// A null result is not remembered, and the next call tries again.
std::shared_ptr<Engine::Shader> LoadOnce(std::shared_ptr<Engine::Shader>& slot, std::string_view name)
{
    if (slot == nullptr) {
        slot = EffectShaders::Load(name);
    }
    return slot;
}

// A scene shader that content does not bring is simply not lowered: the mirror draws every frame.
std::shared_ptr<Engine::Shader> FindOnce(std::shared_ptr<Engine::Shader>& slot, std::string_view name)
{
    // Works on the same slots as LoadOnce: a shader found here is returned later by the matching
    // getter without a load. One that is not found is looked for again on the next call.
    if (slot == nullptr) {
        slot = EffectShaders::Find(name);
    }
    return slot;
}

} // namespace

std::shared_ptr<Engine::Shader> ShaderManager::Toon_SceneObj()
{
    return LoadOnce(mToonSceneObj, EffectShaders::kToonSceneObj);
}

std::shared_ptr<Engine::Shader> ShaderManager::EnvCubeMap()
{
    return LoadOnce(mEnvCubeMap, EffectShaders::kEnvCubeMap);
}

std::shared_ptr<Engine::Shader> ShaderManager::EnvShader()
{
    return LoadOnce(mEnvShader, EffectShaders::kEnvSceneObj);
}

std::shared_ptr<Engine::Shader> ShaderManager::TwistShader()
{
    return LoadOnce(mTwistShader, TwistShaderName);
}

std::shared_ptr<Engine::Shader> ShaderManager::UIDefault()
{
    return LoadOnce(mUIDefault, "UI/Default");
}

std::shared_ptr<Engine::Shader> ShaderManager::UISkeletonShader()
{
    return LoadOnce(mUISkeletonShader, "ZShader/UI/UI-SkeletonGraphic");
}

void ShaderManager::SetSceneLod(int lod)
{
    const std::shared_ptr<Engine::Shader> shaders[] = {
        FindOnce(mToonSceneObj, EffectShaders::kToonSceneObj), FindOnce(mEnvCubeMap, EffectShaders::kEnvCubeMap),
        FindOnce(mEnvShader, EffectShaders::kEnvSceneObj), FindOnce(mTwistShader, TwistShaderName)};
    // The limit is set on the shader object and not on single materials. Shaders that were not
    // found leave a null entry, which is skipped.
    for (const auto& shader : shaders) {
        if (shader != nullptr) {
            shader->SetMaximumLod(lod);
        }
    }
}

void ShaderManager::SetReflectionLowStart()
{
    SetSceneLod(kReflectionLod);
}

void ShaderManager::SetRefletionLowEnd()
{
    // Writes the full level as a constant, not a value saved at the start. With nested pairs, the
    // first end already lifts the limit.
    SetSceneLod(kFullLod);
}

// --- ShaderPropertyEffect ---

void ShaderPropertyEffect::Play(float time, std::string propertyName, bool applyAll, float startValue, float endValue,
                                float length, bool autoDestroy)
{
    // Both flags fall before the materials are gathered. If that fails, the earlier play is over
    // as well, and Update, Seek and the Play without arguments do nothing until a later Play
    // succeeds.
    mIsPlaying = false;
    mReady = false;
    mApplyAll = applyAll;
    mPropertyName = std::move(propertyName);
    mStartValue = startValue;
    mEndValue = endValue;
    // A negative length becomes 0, which ApplyEffect treats as already finished.
    mLength = std::max(length, 0.0f);
    mAutoDestroy = autoDestroy;
    if (!Collect()) {
        return;
    }
    mReady = true;
    // A play may start part of the way in: with length 2 and time 0.5, the first value written
    // lies a quarter of the way from start to end.
    mPlayedTime = std::clamp(time, 0.0f, mLength);
    mIsPlaying = true;
    // The first value is written during this call, so the materials do not show their old value
    // until the next update.
    if (!ApplyEffect()) {
        SetEnabled(true);
    }
}

void ShaderPropertyEffect::Play(std::string propertyName, bool applyAll, float startValue, float endValue, float length,
                                bool autoDestroy)
{
    Play(0.0f, std::move(propertyName), applyAll, startValue, endValue, length, autoDestroy);
}

void ShaderPropertyEffect::Play(std::string propertyName, bool applyAll, float startValue, float endValue, float length)
{
    // Keeps the auto-destroy choice of the previous play, where the longer form sets it anew.
    Play(0.0f, std::move(propertyName), applyAll, startValue, endValue, length, mAutoDestroy);
}

void ShaderPropertyEffect::Play()
{
    // Only raises the flag; the played time, the values and the materials stay as they are.
    if (mReady) {
        mIsPlaying = true;
    }
}

void ShaderPropertyEffect::Seek(float time)
{
    if (!mReady) {
        return;
    }
    mPlayedTime = std::clamp(time, 0.0f, mLength);
    // The result is ignored on purpose of the flow: seeking writes the value but neither starts
    // nor ends a play. A running one goes on from the new time, and its next Update finds the end
    // if it was reached.
    ApplyEffect();
}

bool ShaderPropertyEffect::Collect()
{
    Engine::Node& node = GetNode();
    if (mApplyAll) {
        // Materials gathered by earlier plays stay and take the new property too.
        for (const auto& renderer : node.GetComponentsInChildren<Engine::Renderer>()) {
            for (const auto& material : renderer->Materials()) {
                if (material != nullptr && material->HasProperty(mPropertyName)) {
                    mCachedMaterials.push_back(material);
                }
            }
        }
        if (mCachedMaterials.empty()) {
            Debug::LogError(node.Name() + " 中的 ShaderPropertyEffect 因為在所有子物件下找不到任何支援 " +
                            mPropertyName + " 的 Material 無法進行演出。");
            return false;
        }
        return true;
    }
    const Engine::Handle<Engine::Renderer> renderer = node.GetComponent<Engine::Renderer>();
    if (!renderer) {
        Debug::LogError(node.Name() + " 中的 ShaderPropertyEffect 因為無法抓取 Renderer 無法進行演出。");
        return false;
    }
    // The checks read the shared material, and the renderer's own one is requested only after they
    // pass, so a renderer that cannot take the effect is left alone.
    const std::shared_ptr<Engine::Material> shared = renderer->SharedMaterial();
    if (shared == nullptr) {
        Debug::LogError(node.Name() + " 中的 ShaderPropertyEffect 因為無法抓取 Material 無法進行演出。");
        return false;
    }
    if (!shared->HasProperty(mPropertyName)) {
        Debug::LogError(node.Name() + " 中的 ShaderPropertyEffect 因為 " + shared->GetShader()->Name() +
                        " 渲染器上沒有 " + mPropertyName + " 屬性無法進行演出。");
        return false;
    }
    const std::shared_ptr<Engine::Material> own = renderer->OwnMaterial();
    // Playing again on the same renderer finds its material already in the list, so it is not
    // added twice.
    if (std::find(mCachedMaterials.begin(), mCachedMaterials.end(), own) == mCachedMaterials.end()) {
        mCachedMaterials.push_back(own);
    }
    return true;
}

bool ShaderPropertyEffect::ApplyEffect()
{
    // A zero length is over at once: it writes the end value.
    const float fraction = mLength > 0.0f ? std::clamp(mPlayedTime / mLength, 0.0f, 1.0f) : 1.0f;
    // With start 0.2, end 1.0, length 2 and played time 0.5, the fraction is 0.25 and the value
    // 0.4. An end below the start works too, as the difference is then negative.
    const float value = mStartValue + fraction * (mEndValue - mStartValue);
    for (const auto& material : mCachedMaterials) {
        material->SetFloat(mPropertyName, value);
    }
    // The exact comparison holds because at or past the end the fraction is the literal 1 or is
    // clamped to exactly 1.
    return fraction == 1.0f;
}

void ShaderPropertyEffect::Awake()
{
    // Idle until played: only a play that has not reached its end runs each frame.
    if (!mReady) {
        // The mReady test matters when Play was called before Awake: switching off without it
        // would stop a play that had already begun.
        SetEnabled(false);
    }
}

void ShaderPropertyEffect::Update()
{
    if (!mIsPlaying || !mReady) {
        return;
    }
    mPlayedTime += Engine::Clock::Main().DeltaTime();
    // The value is written before the end is tested, so the last frame leaves exactly the end
    // value even when the time step overshoots the length.
    if (!ApplyEffect()) {
        return;
    }
    mIsPlaying = false;
    SetEnabled(false);
    if (mAutoDestroy) {
        // Passes this component to Destroy, not its node. Without auto-destroy mReady stays true,
        // so Seek can still move the value after the end.
        Engine::Destroy(SelfAs<Engine::Component>());
    }
}

// --- ShaderEffectUtils ---

bool ShaderEffectUtils::SetDissolveShader(Engine::Handle<Engine::Node> model)
{
    return false;
}

void ShaderEffectUtils::SetNormalShader(Engine::Handle<Engine::Node> model)
{
    if (!model) {
        return;
    }
    const std::shared_ptr<Engine::Shader> normal = EffectShaders::Load(EffectShaders::kActorNormal);
    // Without the shader the model keeps everything as it is, the shadow setting included.
    if (normal == nullptr) {
        return;
    }
    for (const auto& renderer : model->GetComponentsInChildren<Engine::Renderer>()) {
        // Renderers on another layer than the model's root keep both their shaders and their
        // shadow setting.
        if (renderer->GetNode().Layer() != model->Layer()) {
            continue;
        }
        for (const auto& material : renderer->Materials()) {
            // Having the dissolve progress property is what marks a material for the switch; the
            // others on the same renderer keep their shader.
            if (material != nullptr && material->HasProperty(SHADER_DISS_PROGRESS)) {
                material->SetShader(normal);
            }
        }
        // Applies to skinned renderers on the model's layer whether or not one of their materials
        // was switched; other kinds keep their shadow setting.
        if (renderer.As<Engine::SkinnedMeshRenderer>()) {
            renderer->shadowCasting = Engine::ShadowCasting::On;
        }
    }
}
