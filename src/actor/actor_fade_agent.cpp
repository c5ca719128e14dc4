/*
 * Fades a model by driving its alpha through one tween and moving its renderers between the opaque
 * and the alpha-blended render queue. Each fade or appear kills the running tween first, then
 * starts a new one whose callbacks reach the agent through a weak pointer. The tween writes
 * through SetAlpha, which also records the alpha that the next tween starts from.
 */
#include "actor/actor_fade_agent.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "presentation/effects/material_modifier.h"

void ActorShader::SetShaderAlphaQueue(bool isAlpha, Engine::Handle<Engine::Renderer> renderer)
{
    // A renderer destroyed meanwhile is skipped. The character shader's modifier switches the blending with the
    // queue: a queue change alone would leave a fading body drawn opaque.
    if (renderer) {
        ToonShaderSEHelper::SetShaderAlphaQueue(isAlpha, renderer);
    }
}

ActorFadeAgent::ActorFadeAgent(std::vector<Engine::Handle<Engine::Renderer>> renderers)
    : mRenders(renderers), mActorShaderRender(std::move(renderers))
{}

ActorFadeAgent::~ActorFadeAgent()
{
    tweener.Kill(false);
}

void ActorFadeAgent::Fade(float seconds, std::function<void()> onFinish)
{
    CheckTweener();
    // Switched before the tween starts, so the first alpha below 1 is already drawn blended.
    SetActorRenderQueue(true);
    Start(0.0f, seconds, std::move(onFinish));
}

void ActorFadeAgent::Appear(float seconds, std::function<void()> onFinish)
{
    CheckTweener();
    const std::weak_ptr<ActorFadeAgent> weak = weak_from_this();
    // The opaque queue returns only on completion, since a half-faded body would be drawn solid in
    // it. It also comes before onFinish, so the caller finds the queue already restored.
    Start(1.0f, seconds, [weak, onFinish = std::move(onFinish)] {
        if (const auto self = weak.lock()) {
            self->SetActorRenderQueue(false);
        }
        if (onFinish) {
            onFinish();
        }
    });
}

void ActorFadeAgent::Start(float to, float seconds, std::function<void()> onComplete)
{
    const std::weak_ptr<ActorFadeAgent> weak = weak_from_this();
    auto get = [weak] {
        const auto self = weak.lock();
        return self ? self->curAlpha : 1.0f;
    };
    auto set = [weak](float alpha) {
        if (const auto self = weak.lock()) {
            self->SetAlpha(alpha);
        }
    };
    // The start value comes from the getter: an Appear called while a fade stands at 0.4 runs from
    // 0.4 to 1, without a jump.
    tweener = Engine::Tweener::Main().Float(get, set, to, seconds);
    if (onComplete) {
        tweener.OnComplete(std::move(onComplete));
    }
}

void ActorFadeAgent::SetAlpha(float alpha)
{
    for (const Engine::Handle<Engine::Renderer>& renderer : mRenders) {
        if (!renderer) {
            continue;
        }
        for (const std::shared_ptr<Engine::Material>& material : renderer->Materials()) {
            material->SetFloat("_MainAlpha", alpha);
            material->SetFloat("_Outline_Alpha", alpha);
        }
    }
    // Recorded even when no renderer is left, so the running tween and CurAlpha stay in step.
    curAlpha = alpha;
}

void ActorFadeAgent::Restore()
{
    // A fade left running would go on writing to a pooled model after it passed to another actor.
    CheckTweener();
    SetAlpha(1.0f);
    SetActorRenderQueue(false);
}

void ActorFadeAgent::CheckTweener()
{
    tweener.Kill(false);
    tweener = {};
}

void ActorFadeAgent::SetActorRenderQueue(bool isAlpha)
{
    for (const Engine::Handle<Engine::Renderer>& renderer : mActorShaderRender) {
        ActorShader::SetShaderAlphaQueue(isAlpha, renderer);
    }
}
