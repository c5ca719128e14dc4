#pragma once

#include "engine/base/handle.h"
#include "engine/render/renderer.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {
class Material;
}
class ActorFadeAgent;
class BaseActor;
class DeadEffectEvent;
class EffectDefine;
class RoleVisualHandler;

/// Owns the look of an actor's model: the renderers and the materials they had when the model was set, the effects
/// the actor's events started (ended by group, on a status change and at the actor's end), and the die, disperse,
/// stealth-fade and hit-flash presentations.
class EffectAgent {
public:
    /// The appear and vanish particle templates of the disperse, and the burst shown when the actor appears.
    static constexpr int DisperseShowAssetId = 402006;
    static constexpr int DisperseHideAssetId = 402006 + 1;
    static constexpr int DisperseBurstAssetId = 402008;
    static constexpr float DisperseFadingDuration = 0.3f;

    explicit EffectAgent(BaseActor* owner);
    ~EffectAgent();
    EffectAgent(const EffectAgent&) = delete;
    EffectAgent& operator=(const EffectAgent&) = delete;

    /// Takes the renderers of the actor's new model, copies their materials, and remakes the visual handler and
    /// the fade agent (whose fade is stopped first) for it.
    void OnModelObjChange();
    /// Sets every present renderer whose enabled state differs.
    void SetAllRenderActive(bool active);
    void DoUpdate(float deltaSeconds, std::int32_t milliseconds);

    /// Records an effect started for the actor; none is ignored.
    void RecordEffect(Engine::Handle<EffectDefine> effect);

    void RecordStatusEffect(Engine::Handle<EffectDefine> effect) { RecordEffect(effect); }

    /// Ends the recorded effects of the group that are still the actor's.
    void DestroyEffectListByGroupId(std::int32_t groupId);
    /// Ends and forgets the recorded effects that follow the status; those that live by their time stay.
    void ClearJUnitEffect();
    /// Ends every recorded effect, puts the recorded materials back and restores the fade.
    void ClearJUnitEffectOnDead();

    /// The die dissolve; nothing when the model cannot take the dissolve material.
    void PlayDieEffect(const DeadEffectEvent* event);
    /// Scatters (hide) or gathers (show) the model; showing leaves the actor invisible until the gathering ends.
    void DisperseEffect(bool isShow, float fadingDelay);
    /// The particles only: the actor stays invisible.
    void PlayDisperseEffectOnly(bool isShow, float fadingDelay);

    /// Fades the model out (hide) or in over `stealthTime` ms and switches its shadow to match.
    void SetActorStealthStatus(bool isHide, std::int32_t stealthTime) { SetActorFade(isHide, stealthTime); }

    void SetActorFade(bool isHide, std::int32_t time);
    /// The hit flash.
    void Hit();

    /// The actor's ramp distortion: not shown by any actor, so this does nothing.
    void SetRampTwistEffect(bool /*isShow*/, bool /*isNeedBack*/, std::int32_t /*enterTimeMs*/,
                            std::int32_t /*lastTimeMs*/)
    {}

    const std::vector<Engine::Handle<Engine::Renderer>>& AllRenders() const { return mAllRenders; }

    const std::vector<Engine::Handle<EffectDefine>>& AllEffectList() const { return allEffectList; }

    const std::shared_ptr<ActorFadeAgent>& FadeAgent() const { return actorFadeAgent; }

private:
    /// Whether a recorded effect still exists and is still this actor's: the pool may have handed it to another.
    bool IsOwnEffect(const Engine::Handle<EffectDefine>& effect) const;
    void EnsureFadeAgent();
    void PrepareDisperse(bool isShow, float fadingDelay, bool particlesOnly);

    BaseActor* owner = nullptr;
    std::vector<Engine::Handle<Engine::Renderer>> mAllRenders;
    std::vector<std::pair<Engine::Handle<Engine::Renderer>, std::shared_ptr<Engine::Material>>> mSrcMaterial;
    std::shared_ptr<RoleVisualHandler> roleVisualHandler;
    std::shared_ptr<ActorFadeAgent> actorFadeAgent;
    std::vector<Engine::Handle<EffectDefine>> allEffectList;
};
