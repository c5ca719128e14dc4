#pragma once

#include "engine/base/handle.h"
#include "engine/render/renderer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class ActorDissolveEffect;
class EffectAction;
class HitEffectAction;
class PartShineAction;
class RampTwistAction;

/// Runs the timed material actions of one model's renderers: the hit flash and the shine of a body part.
class RoleVisualHandler {
public:
    enum class eEffectType : std::int32_t { Hit = 0, PartShine = 1, RampTwist = 2, Max = 3 };

    /// Keeps the present renderers that are not particle renderers, then `Init`.
    explicit RoleVisualHandler(const std::vector<Engine::Handle<Engine::Renderer>>& renderers);
    ~RoleVisualHandler();
    RoleVisualHandler(const RoleVisualHandler&) = delete;
    RoleVisualHandler& operator=(const RoleVisualHandler&) = delete;

    /// Makes the actions and the dissolve over the renderers and records their shadow-casting modes.
    void Init();
    /// One step of every running action.
    void Update(float deltaSeconds);
    /// Starts (or restarts) the hit flash.
    void Hit();
    void PartShineActive(std::int32_t partIndex);
    void PartShineDisable();
    /// Sets the ramp distortion's direction and times and starts it, when its action exists (nothing makes one).
    void SetRampTwist(bool isShow, bool isNeedBack, std::int32_t enterTimeMs, std::int32_t lastTimeMs);
    /// Enabling restores each renderer's recorded mode (plain casting where none was recorded).
    void SetCastShadow(bool enable);

    void OnModelObjChange() { Init(); }

    const std::vector<Engine::Handle<Engine::Renderer>>& AllRenders() const { return mAllRenders; }

    const std::shared_ptr<HitEffectAction>& mHitEffectAction() const { return hitEffectAction; }

    const std::shared_ptr<PartShineAction>& mPsAction() const { return psAction; }

    const std::shared_ptr<RampTwistAction>& mRampTwistAction() const { return rampTwistAction; }

    const std::shared_ptr<ActorDissolveEffect>& mActorDissvoleAgent() const { return actorDissvoleAgent; }

private:
    std::vector<Engine::ShadowCasting> mDefaultCastShadow;
    std::vector<Engine::Handle<Engine::Renderer>> mAllRenders;
    std::array<std::shared_ptr<EffectAction>, static_cast<std::size_t>(eEffectType::Max)> mEffectActions;
    std::shared_ptr<HitEffectAction> hitEffectAction;
    std::shared_ptr<PartShineAction> psAction;
    // Never made: its slot stays empty.
    std::shared_ptr<RampTwistAction> rampTwistAction;
    std::shared_ptr<ActorDissolveEffect> actorDissvoleAgent;
};
