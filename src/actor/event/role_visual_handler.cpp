/*
 * Drives the timed material actions over one model's renderers and switches their shadow casting.
 * The constructor filters the renderer list, and Init builds the actions, the dissolve and the
 * recorded shadow modes from it, so the list has to be filled first. Hit, PartShineActive and
 * SetRampTwist set up and start an action; its progress then depends on Update being called.
 */
#include "actor/event/role_visual_handler.h"

#include "actor/actor_dissolve_effect.h"
#include "engine/particles/particle_renderer.h"
#include "presentation/effects/material_actions.h"

RoleVisualHandler::RoleVisualHandler(const std::vector<Engine::Handle<Engine::Renderer>>& renderers)
{
    for (const Engine::Handle<Engine::Renderer>& renderer : renderers) {
        if (renderer && dynamic_cast<Engine::ParticleRenderer*>(renderer.Get()) == nullptr) {
            mAllRenders.push_back(renderer);
        }
    }
    Init();
}

RoleVisualHandler::~RoleVisualHandler() = default;

// Calling it again replaces the actions with fresh, unstarted ones, so Update no longer advances a
// flash or shine that was in progress.
void RoleVisualHandler::Init()
{
    // Both actions share this copy, so a later change to mAllRenders does not reach them without
    // another Init.
    const auto renderers = std::make_shared<std::vector<Engine::Handle<Engine::Renderer>>>(mAllRenders);
    hitEffectAction = std::make_shared<HitEffectAction>(renderers);
    psAction = std::make_shared<PartShineAction>(renderers);
    // Must follow the two assignments above, because the array copies the pointers as they are
    // now. The empty third slot is why Update tests each pointer.
    mEffectActions = {hitEffectAction, psAction, rampTwistAction};
    // One mode per position of the renderer list, so that `SetCastShadow` gives each renderer its own back even
    // when one before it is gone.
    mDefaultCastShadow.assign(mAllRenders.size(), Engine::ShadowCasting::On);
    for (std::size_t i = 0; i < mAllRenders.size(); ++i) {
        if (mAllRenders[i]) {
            mDefaultCastShadow[i] = mAllRenders[i]->shadowCasting;
        }
    }
    actorDissvoleAgent = std::make_shared<ActorDissolveEffect>();
    actorDissvoleAgent->Init(mAllRenders);
}

void RoleVisualHandler::Update(float deltaSeconds)
{
    for (const std::shared_ptr<EffectAction>& action : mEffectActions) {
        if (action && action->isRunning()) {
            action->Run(deltaSeconds);
        }
    }
}

void RoleVisualHandler::Hit()
{
    if (hitEffectAction) {
        hitEffectAction->Start();
    }
}

void RoleVisualHandler::PartShineActive(std::int32_t partIndex)
{
    if (psAction) {
        psAction->SetPartIndex(partIndex);
        psAction->Start();
    }
}

void RoleVisualHandler::SetRampTwist(bool isShow, bool isNeedBack, std::int32_t enterTimeMs, std::int32_t lastTimeMs)
{
    if (rampTwistAction) {
        rampTwistAction->SetData(isShow, isNeedBack, enterTimeMs, lastTimeMs);
        rampTwistAction->Start();
    }
}

void RoleVisualHandler::PartShineDisable()
{
    // Ended through its last step, which puts the part's emission back; halting it at once would leave the part
    // lit.
    if (psAction) {
        psAction->StopEffect();
    }
}

void RoleVisualHandler::SetCastShadow(bool enable)
{
    for (std::size_t i = 0; i < mAllRenders.size(); ++i) {
        const Engine::Handle<Engine::Renderer>& renderer = mAllRenders[i];
        if (!renderer) {
            continue;
        }
        if (!enable) {
            renderer->shadowCasting = Engine::ShadowCasting::Off;
        } else {
            // With recorded modes On and Off, disabling turns both Off and enabling gives back On
            // and Off by index.
            renderer->shadowCasting = i < mDefaultCastShadow.size() ? mDefaultCastShadow[i] : Engine::ShadowCasting::On;
        }
    }
}
