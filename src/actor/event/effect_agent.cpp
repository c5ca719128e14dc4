/*
 * Changes how one actor's model looks and keeps what is needed to undo it. OnModelObjChange must
 * run for each new model, because it fills the renderer list that the visibility switch, hit flash
 * and fade work on, and the material copies put back at the actor's end. Effects enter
 * allEffectList through RecordEffect and are checked with IsOwnEffect before they are ended, since
 * a recorded handle can outlive the actor's claim to it. Both disperse calls go through
 * PrepareDisperse, whose callbacks change the actor's visibility later.
 */
#include "actor/event/effect_agent.h"

#include "actor/actor_fade_agent.h"
#include "actor/base_actor.h"
#include "actor/event/effect_events.h"
#include "actor/event/role_visual_handler.h"
#include "assets/asset_manager.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "presentation/effects/disperse_effects.h"
#include "presentation/effects/effect_define.h"
#include "presentation/effects/shader_effects.h"
#include "presentation/effects/vfx_manager.h"

#include <glm/gtc/quaternion.hpp>

namespace {

constexpr float kMillisecondsToSeconds = 0.001f;
constexpr float kHundredths = 0.01f;

} // namespace

EffectAgent::EffectAgent(BaseActor* owner) : owner(owner) {}

EffectAgent::~EffectAgent() = default;

void EffectAgent::OnModelObjChange()
{
    // Without an owner or a model both lists end up empty, and the handler below is built over no
    // renderers.
    mAllRenders.clear();
    if (owner != nullptr && owner->ModelObject) {
        mAllRenders = owner->ModelObject->GetComponentsInChildren<Engine::Renderer>(true);
    }
    mSrcMaterial.clear();
    for (const Engine::Handle<Engine::Renderer>& renderer : mAllRenders) {
        if (const std::shared_ptr<Engine::Material> material = renderer->SharedMaterial()) {
            // The record holds a copy, so later changes to the shared material do not reach it. A
            // renderer without a material gets no entry and is passed over when the materials are
            // put back.
            mSrcMaterial.emplace_back(renderer, std::make_shared<Engine::Material>(*material));
        }
    }
    roleVisualHandler = std::make_shared<RoleVisualHandler>(mAllRenders);
    // A fade agent over the old renderers would go on fading a model that the pool may hand to another actor.
    if (actorFadeAgent) {
        actorFadeAgent->Restore();
        // Remade only if one existed; otherwise EnsureFadeAgent builds it over the current
        // renderers at the first fade.
        actorFadeAgent = std::make_shared<ActorFadeAgent>(mAllRenders);
    }
}

void EffectAgent::SetAllRenderActive(bool active)
{
    for (const Engine::Handle<Engine::Renderer>& renderer : mAllRenders) {
        if (renderer && renderer->Enabled() != active) {
            renderer->SetEnabled(active);
        }
    }
}

void EffectAgent::DoUpdate(float deltaSeconds, std::int32_t /*milliseconds*/)
{
    // The local reference keeps the handler alive for the whole call, even if the update leads to
    // a model change that replaces the member.
    if (const std::shared_ptr<RoleVisualHandler> handler = roleVisualHandler) {
        handler->Update(deltaSeconds);
    }
}

void EffectAgent::RecordEffect(Engine::Handle<EffectDefine> effect)
{
    if (effect) {
        allEffectList.push_back(effect);
    }
}

bool EffectAgent::IsOwnEffect(const Engine::Handle<EffectDefine>& effect) const
{
    return effect && effect->owner.lock().get() == owner;
}

void EffectAgent::DestroyEffectListByGroupId(std::int32_t groupId)
{
    // By index: ending an effect may record or end others.
    for (std::size_t i = 0; i < allEffectList.size(); ++i) {
        // The handle is copied, because an effect recorded while this one ends may make the vector
        // reallocate. Entries stay in the list afterwards.
        const Engine::Handle<EffectDefine> effect = allEffectList[i];
        if (IsOwnEffect(effect) && effect->groupId == groupId) {
            effect->DoOnDestroy();
        }
    }
}

void EffectAgent::ClearJUnitEffect()
{
    std::vector<Engine::Handle<EffectDefine>> kept;
    kept.reserve(allEffectList.size());
    for (const Engine::Handle<EffectDefine>& effect : allEffectList) {
        if (IsOwnEffect(effect) && effect->effectType == ActionCommon::eEffectDestoryType::FollowStatus) {
            effect->DoOnDestroy();
            continue;
        }
        // Entries whose effect is gone or belongs to another actor are carried over too;
        // IsOwnEffect screens them out in later calls.
        kept.push_back(effect);
    }
    allEffectList = std::move(kept);
}

void EffectAgent::ClearJUnitEffectOnDead()
{
    if (owner == nullptr || !owner->TransformAgent) {
        return;
    }
    // The list is taken out of the member first, so an effect recorded while others end goes into
    // the emptied member and does not disturb this loop.
    const std::vector<Engine::Handle<EffectDefine>> effects = std::move(allEffectList);
    allEffectList.clear();
    for (const Engine::Handle<EffectDefine>& effect : effects) {
        if (IsOwnEffect(effect)) {
            effect->DoOnDestroy();
        }
    }
    for (const auto& [renderer, material] : mSrcMaterial) {
        if (renderer) {
            renderer->SetSharedMaterial(material);
        }
    }
    if (actorFadeAgent) {
        actorFadeAgent->Restore();
    }
}

void EffectAgent::PlayDieEffect(const DeadEffectEvent* event)
{
    if (owner == nullptr || !owner->ModelObject || event == nullptr) {
        return;
    }
    const Engine::Handle<Engine::Node> model = owner->ModelObject;
    // The dissolve material must be on the model before a property of it is animated; on failure
    // no component is added.
    if (!ShaderEffectUtils::SetDissolveShader(model)) {
        return;
    }
    // Milliseconds become seconds and hundredths become fractions: an iLength of 1500 plays for
    // 1.5 s, and an iEndValue of 80 ends at 0.8.
    const float length = static_cast<float>(event->iLength) * kMillisecondsToSeconds;
    const float start = static_cast<float>(event->iStartValue) * kHundredths;
    const float end = static_cast<float>(event->iEndValue) * kHundredths;
    Engine::Handle<ShaderPropertyEffect> effect = model->GetComponent<ShaderPropertyEffect>();
    if (effect) {
        // Playing the same dissolve again leaves the present one as it is instead of starting it
        // over; any differing setting restarts it through Play.
        if (effect->PropertyName() == event->PropertyName && effect->Length() == length &&
            effect->StartValue() == start && effect->EndValue() == end) {
            return;
        }
    } else {
        effect = model->AddComponent<ShaderPropertyEffect>();
    }
    effect->Play(0.0f, event->PropertyName, true, start, end, length, false);
}

void EffectAgent::PrepareDisperse(bool isShow, float fadingDelay, bool particlesOnly)
{
    if (owner == nullptr || !owner->ModelObject) {
        return;
    }
    const Engine::Handle<Engine::Node> model = owner->ModelObject;
    // The component is reused from one disperse to the next, so a callback or mode left from the
    // last one must be overwritten below.
    Engine::Handle<dispersePixels> disperse = model->GetComponent<dispersePixels>();
    if (!disperse) {
        disperse = model->AddComponent<dispersePixels>();
    }
    // The component copies the template's particle system onto each mesh; the template itself is never played.
    const Engine::Handle<Engine::Node> particles =
        Hearth::AssetManager::AssetManager::Instance().LoadTemplate(isShow ? DisperseShowAssetId : DisperseHideAssetId);
    disperse->disperseParticle = particles ? particles->GetComponentInChildren<Engine::ParticleSystem>(true)
                                           : Engine::Handle<Engine::ParticleSystem>();
    disperse->fadingDelay = fadingDelay;
    BaseActor* const actor = owner;
    const std::weak_ptr<BaseActor> weakActor = owner->weak_from_this();
    if (isShow) {
        // Hidden at once in both show modes; only the callback of the full disperse makes the
        // actor visible again.
        actor->SetIsVisible(false);
        if (particlesOnly) {
            disperse->fadingMode = dispersePixels::FOM::none;
            disperse->OnFadeAction = {};
        } else {
            disperse->fadingMode = dispersePixels::FOM::inInstantly;
            disperse->fadingDuration = DisperseFadingDuration;
            // The component calls back once per renderer; the actor appears, with one burst, at the first.
            auto done = std::make_shared<bool>(false);
            // The flag is shared by pointer, so copies of the callback see the same value. The
            // weak reference lets the actor go while the disperse is still running.
            disperse->OnFadeAction = [weakActor, done]() {
                const std::shared_ptr<BaseActor> shown = weakActor.lock();
                if (*done || !shown || shown->IsDestroy) {
                    return;
                }
                *done = true;
                shown->SetIsVisible(true);
                const Engine::Handle<Engine::Node> burst =
                    Hearth::AssetManager::AssetManager::Instance().LoadAssetAndInstantiate(
                        DisperseBurstAssetId, shown->Position().vec3(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {}, true);
                if (burst) {
                    // The burst lives for its own effect time and is not recorded here, so
                    // clearing this actor's effects does not cut it short.
                    const float life = VFXManager::GetVFXDataTime(burst);
                    if (const Engine::Handle<EffectDefine> effect = EffectDefine::CreateEffectDefine({}, burst, life)) {
                        effect->AutoDestory(life);
                    }
                }
            };
        }
    } else {
        disperse->fadingMode = particlesOnly ? dispersePixels::FOM::none : dispersePixels::FOM::outInstantly;
        if (particlesOnly) {
            disperse->OnFadeAction = {};
        } else {
            // Needs no flag like the one for showing: hiding the actor again for each further
            // renderer changes nothing.
            disperse->OnFadeAction = [weakActor]() {
                if (const std::shared_ptr<BaseActor> hidden = weakActor.lock(); hidden && !hidden->IsDestroy) {
                    hidden->SetIsVisible(false);
                }
            };
        }
    }
    // Comes last, since the mode, delay, particles and callback must be in place when the
    // component starts.
    disperse->Play();
}

void EffectAgent::DisperseEffect(bool isShow, float fadingDelay)
{
    PrepareDisperse(isShow, fadingDelay, false);
}

void EffectAgent::PlayDisperseEffectOnly(bool isShow, float fadingDelay)
{
    PrepareDisperse(isShow, fadingDelay, true);
}

void EffectAgent::EnsureFadeAgent()
{
    if (!actorFadeAgent) {
        actorFadeAgent = std::make_shared<ActorFadeAgent>(mAllRenders);
    }
}

void EffectAgent::SetActorFade(bool isHide, std::int32_t time)
{
    EnsureFadeAgent();
    // A time of 500 gives a fade of 0.5 s.
    const float seconds = static_cast<float>(time) * kMillisecondsToSeconds;
    if (isHide) {
        actorFadeAgent->Fade(seconds);
    } else {
        actorFadeAgent->Appear(seconds);
    }
    // The shadow switches at once and does not wait for the fade to finish. Without an owner only
    // the fade runs.
    if (owner != nullptr) {
        owner->SetShadowActive(!isHide);
    }
}

void EffectAgent::Hit()
{
    if (const std::shared_ptr<RoleVisualHandler> handler = roleVisualHandler) {
        handler->Hit();
    }
}
