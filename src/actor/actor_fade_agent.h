#pragma once

#include "engine/base/handle.h"
#include "engine/tween/tweener.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Renderer;
}

/// The character shaders' contract for transparency and render queues.
namespace ActorShader {
inline constexpr int OpaqueQueue = 2000;
inline constexpr int TransparentQueue = 3000;

/// Puts the renderer into the transparent queue with alpha blending (true) or back into the opaque one (false).
void SetShaderAlphaQueue(bool isAlpha, Engine::Handle<Engine::Renderer> renderer);
} // namespace ActorShader

/// Fades a model's body and outline out and back in over a time. A new fade or appear replaces a running one from
/// the current alpha, and the replaced one's completion is never called. Make it shared: the running fade holds it
/// weakly.
class ActorFadeAgent : public std::enable_shared_from_this<ActorFadeAgent> {
public:
    explicit ActorFadeAgent(std::vector<Engine::Handle<Engine::Renderer>> renderers);
    ~ActorFadeAgent();
    ActorFadeAgent(const ActorFadeAgent&) = delete;
    ActorFadeAgent& operator=(const ActorFadeAgent&) = delete;

    /// Into the transparent queue, then alpha down to 0 over `seconds`; the renderers stay transparent.
    void Fade(float seconds, std::function<void()> onFinish = {});
    /// Alpha up to 1 over `seconds`, then back to the opaque queue.
    void Appear(float seconds, std::function<void()> onFinish = {});
    /// "_MainAlpha" and "_Outline_Alpha" of every renderer.
    void SetAlpha(float alpha);
    /// Stops any fade, opaque at alpha 1: what a model needs before it goes back to the pool.
    void Restore();
    /// Stops a running fade without completing it.
    void CheckTweener();
    void SetActorRenderQueue(bool isAlpha);

    float CurAlpha() const { return curAlpha; }

    bool IsFading() const { return tweener.IsActive(); }

private:
    void Start(float to, float seconds, std::function<void()> onComplete);

    std::vector<Engine::Handle<Engine::Renderer>> mRenders;
    std::vector<Engine::Handle<Engine::Renderer>> mActorShaderRender;
    Engine::TweenHandle tweener;
    float curAlpha = 1.0f;
};
