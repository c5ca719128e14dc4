/*
 * Disperses models into particles and dissolves a captured screen. Play gives each target a
 * particle copy and, unless the mode is none, a routine that switches its renderer and the shared
 * animator after a delay; the initiator staggers several such components by enabling them one
 * after another. The screen effect works in two steps: StartFadeIn captures the screen and shows
 * it undissolved at the default value, then StartFadeOut tweens the dissolve value to 1. Both
 * report through a callback run by a timed routine.
 */
#include "presentation/effects/disperse_effects.h"

#include "core/debug.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/screen.h"
#include "presentation/effects/effect_shaders.h"
#include "presentation/render/screen_trans_effect.h"
#include "ui/utility/ui_utility.h"

#include <algorithm>

namespace {

constexpr float kThird = 0.333f;

Engine::Handle<Engine::Renderer> RendererOf(const Engine::Handle<Engine::Node>& node)
{
    return node ? node->GetComponent<Engine::Renderer>() : Engine::Handle<Engine::Renderer>();
}

} // namespace

// --- dispersePixels ---

void dispersePixels::Awake()
{
    targetObject.clear();
    for (const auto& renderer : GetNode().GetComponentsInChildren<Engine::Renderer>(true)) {
        targetObject.push_back(renderer->Owner());
    }
    // These lists run parallel to `targetObject` and share its index. Resizing keeps values
    // already set and fills just the new slots, while the two runtime lists start out empty.
    maxParticles.resize(targetObject.size(), 500);
    pSystemOffset.resize(targetObject.size(), glm::vec3(0.0f));
    m_Object.assign(targetObject.size(), {});
    m_System.assign(targetObject.size(), {});
}

void dispersePixels::OnEnable()
{
    if (isAutoEnable) {
        Play();
    }
}

void dispersePixels::PlaceParticles(std::size_t index)
{
    const Engine::Handle<Engine::Node> target = targetObject[index];
    if (!target) {
        return;
    }
    // A copy from an earlier play would stay under the target and burst again whenever the model is shown: it
    // makes way for the new one.
    if (m_Object[index]) {
        Engine::Destroy(m_Object[index]);
    }
    Engine::Handle<Engine::Node> copy = Engine::Clone(disperseParticle->Owner(), {}, true);
    copy->SetPosition(GetNode().Position() + pSystemOffset[index]);
    copy->SetRotation(GetNode().Rotation());
    copy->SetParent(target, true);
    copy->SetAsFirstSibling();
    copy->SetLocalScale(copy->LocalScale() * target->LocalScale());
    m_Object[index] = copy;
    Engine::Handle<Engine::ParticleSystem> system = copy->GetComponent<Engine::ParticleSystem>();
    m_System[index] = system;
    if (!system) {
        return;
    }
    system->Play();
    const glm::vec3 scale = target->LocalScale();
    // Roughly the mean of the three axes: a scale of (2, 2, 2) gives 6 * 0.333 = 1.998, which
    // about doubles gravity and noise strength and halves the noise frequency, so the burst keeps
    // its look at the model's size.
    const float s = (scale.x + scale.y + scale.z) * kThird;
    system->gravityModifierMultiplier *= s;
    system->simulationSpace = Engine::ParticleSpace::World;
    system->noiseStrength *= s;
    system->noiseFrequency /= s;
    // The particles are emitted from the target's own surface; a target with neither kind of mesh
    // leaves the copy's shape as the template has it.
    if (target->GetComponent<Engine::MeshRenderer>()) {
        system->shape = Engine::ParticleShape::MeshRenderer;
        system->shapeSurface = target;
    } else if (target->GetComponent<Engine::SkinnedMeshRenderer>()) {
        system->shape = Engine::ParticleShape::SkinnedMeshRenderer;
        system->shapeSurface = target;
    }
}

void dispersePixels::Play()
{
    if (animator) {
        animator->SetEnabled(false);
    }
    if (targetObject.empty()) {
        return;
    }
    if (disperseParticle) {
        if (fadingMode == FOM::inInstantly) {
            for (const auto& target : targetObject) {
                if (auto renderer = RendererOf(target)) {
                    renderer->SetEnabled(false);
                }
            }
        }
        for (std::size_t i = 0; i < targetObject.size(); ++i) {
            PlaceParticles(i);
        }
    }
    // Without fading the particles are the whole effect: no renderer is switched and no routine is
    // there to turn the animator on again, which is left to OnDisable.
    if (fadingMode == FOM::none) {
        return;
    }
    for (const auto& target : targetObject) {
        Engine::Handle<Engine::Renderer> renderer = RendererOf(target);
        if (!renderer) {
            Debug::LogWarning("Warning! No Renderer component can be detected in the same game object '" +
                              (target ? target->Name() : std::string()) +
                              "'. Particle System emitter shape is replaced with a circle.");
            continue;
        }
        if (fadingMode == FOM::inInstantly) {
            // Also covers the case without a particle template, where the hiding above is skipped.
            renderer->SetEnabled(false);
        }
        StartRoutine(fadeoutObject(target), "fadeoutObject");
    }
}

Engine::Routine dispersePixels::fadeoutObject(Engine::Handle<Engine::Node> target)
{
    co_await Engine::WaitSeconds{fadingDelay};
    // Runs once for each target that has a renderer, not once per play.
    if (OnFadeAction) {
        OnFadeAction();
    }
    // Looked up after the wait, as the target or its renderer may have gone in the meantime.
    Engine::Handle<Engine::Renderer> renderer = RendererOf(target);
    if (fadingMode == FOM::inInstantly) {
        if (renderer) {
            renderer->SetEnabled(true);
        }
        co_await Engine::NextFrame{};
    } else if (fadingMode == FOM::outInstantly) {
        if (renderer) {
            renderer->SetEnabled(false);
        }
        co_await Engine::NextFrame{};
    }
    if (!animator) {
        co_return;
    }
    if (fadingMode == FOM::outInstantly) {
        animator->SetEnabled(false);
        co_return;
    }
    if (!animateAfterFadeIn) {
        co_return;
    }
    if (fadingMode == FOM::inInstantly) {
        // The delay has already passed, so the animator returns about `fadingDuration` after Play:
        // with duration 3 and delay 1 this waits 2 more seconds.
        co_await Engine::WaitSeconds{fadingDuration - fadingDelay};
    }
    // Tested again because the animator may have been destroyed during the waits.
    if (animator) {
        animator->SetEnabled(true);
    }
}

void dispersePixels::OnDisable()
{
    StopAllRoutines();
    // Undoes the hiding of a fade-out, so the model is visible again the next time it is used.
    if (fadingMode == FOM::outInstantly) {
        for (const auto& target : targetObject) {
            if (auto renderer = RendererOf(target)) {
                renderer->SetEnabled(true);
            }
        }
    }
    if (animator && fadingMode != FOM::inInstantly) {
        animator->SetEnabled(true);
    }
}

// --- dispersePixelsInitiator ---

void dispersePixelsInitiator::OnEnable()
{
    for (std::size_t i = 0; i < dispersePixelsObjects.size(); ++i) {
        StartRoutine(executeDispersePixels(i), "executeDispersePixels");
    }
}

Engine::Routine dispersePixelsInitiator::executeDispersePixels(std::size_t index)
{
    // With an interval of 0.5 the components start at 0, 0.5 and 1 second, and so on in list
    // order.
    co_await Engine::WaitSeconds{static_cast<double>(index) * executionInterval};
    // The list is read after the wait, so the index is checked against its present size.
    if (index < dispersePixelsObjects.size() && dispersePixelsObjects[index]) {
        dispersePixelsObjects[index]->SetEnabled(true);
    }
}

void dispersePixelsInitiator::OnDisable()
{
    for (const auto& component : dispersePixelsObjects) {
        if (component) {
            component->SetEnabled(false);
        }
    }
}

// --- DissovleScreenEffect ---

void DissovleScreenEffect::OnEnable()
{
    mainCam = Engine::Camera::Main();
    rawImage = GetNode().GetComponent<Engine::RawImage>();
    // The material is made once and kept over later enables. If the shader does not load it stays
    // null, and the fades still run their waits and callbacks.
    if (rawImage && mMaterial == nullptr) {
        if (auto shader = EffectShaders::Load(EffectShaders::kScreenDissolve)) {
            mMaterial = std::make_shared<Engine::Material>(shader);
            rawImage->SetMaterial(mMaterial);
        }
    }
}

void DissovleScreenEffect::SetCaptureSceen()
{
    // The previous capture is released first, so repeated fades hold one screen texture at a time.
    ReleaseTexture();
    targetTexture = ZScreenEffectHelper::CaptureScreenRT(mainCam.Get());
    if (mMaterial != nullptr) {
        // The canvas puts the image's own texture in "_MainTex"; the shader takes the capture from "_CaptureTex".
        mMaterial->SetTexture("_MainTex", targetTexture);
        mMaterial->SetTexture("_CaptureTex", targetTexture);
        if (rawImage) {
            rawImage->SetMaterialDirty();
        }
    }
}

void DissovleScreenEffect::StartFadeIn(std::function<void()> onFinish)
{
    if (!rawImage) {
        MissingImage(onFinish);
        return;
    }
    m_isPlayOver = false;
    SetCaptureSceen();
    if (mMaterial != nullptr) {
        mMaterial->SetFloat("_DissvoleValue", defualtValue);
    }
    // Has to come before StartRoutine: it stops every routine of this component and would end the
    // new one too.
    StopFade();
    StartRoutine(DelayPlayOver(kFadeInDelay, std::move(onFinish)), "DelayPlayOver");
}

void DissovleScreenEffect::StartFadeOut(std::function<void()> onFinish)
{
    if (!rawImage) {
        MissingImage(onFinish);
        return;
    }
    m_isPlayOver = false;
    // Ends the earlier tween and its pending callback before `mFadeTween` is overwritten;
    // afterwards the old tween could no longer be killed from here.
    StopFade();
    if (mMaterial != nullptr) {
        mFadeTween = UIUtility::DoMatFloat(rawImage, "_DissvoleValue", defualtValue, 1.0f, FadeTime);
        // The tween works on the image's own copy of the material: later captures go to that copy.
        if (auto material = rawImage->GetMaterial()) {
            mMaterial = std::move(material);
        }
    }
    // The callback hangs on this wait of `FadeTime`, not on the tween, so it comes even when there
    // is no material to fade.
    StartRoutine(DelayPlayOver(FadeTime, std::move(onFinish)), "DelayPlayOver");
}

void DissovleScreenEffect::StopFade()
{
    StopAllRoutines();
    mFadeTween.Kill();
}

Engine::Routine DissovleScreenEffect::DelayPlayOver(double seconds, std::function<void()> onFinish)
{
    co_await Engine::WaitSeconds{seconds};
    // The callback runs before the flag is set, so code inside it still sees `m_isPlayOver` as
    // false.
    if (onFinish) {
        onFinish();
    }
    m_isPlayOver = true;
}

void DissovleScreenEffect::MissingImage(const std::function<void()>& onFinish)
{
    // The caller waits for the callback to go on with the scene change: without an image it comes at once.
    Debug::LogError("DissovleScreenEffect on " + GetNode().Name() + " has no image to dissolve");
    if (onFinish) {
        onFinish();
    }
}

void DissovleScreenEffect::ReleaseTexture()
{
    // The reset makes a second call do nothing, as when OnDisable is followed by a new capture.
    if (targetTexture != nullptr) {
        targetTexture->Release();
        targetTexture.reset();
    }
}

void DissovleScreenEffect::OnDisable()
{
    mFadeTween.Kill();
    ReleaseTexture();
}
