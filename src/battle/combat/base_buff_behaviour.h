#pragma once

#include "engine/base/handle.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace Engine {
class Node;
}

class BaseBuff;
class BattleActor;
class CSVBuff;

/// What a buff shows: a live effect on the actor's model and on its battle card while it lasts, a pulse effect on
/// both at each pulse, and one-shot effects when it begins and gains a layer. Buffs of one cover group hide each
/// other's effects by priority. A model effect and a card effect of one row are kept apart, so both go back to the
/// pool at the end.
class BaseBuffBehaviour {
public:
    enum class EMountPoint : std::int32_t { None = -1, Header = 1, Body = 2, Foot = 3 };

    virtual ~BaseBuffBehaviour() = default;

    /// Takes the owner, the buff and its row, and the mount points of the live and pulse effects.
    virtual void Init(BattleActor* actor, BaseBuff* buff);
    /// Ends the effects and forgets owner, buff and row.
    virtual void Destroy();
    /// Shows the live effects and the one-shot effects.
    virtual void Begin();
    /// Returns the live effects to the pool.
    virtual void DestroyEffect();
    /// Returns the pulse effects to the pool.
    virtual void DestroyPulseEffect();

    virtual void OnExecute() {}

    virtual void DoTick() {}

    /// Shows the pulse effects, replacing the previous ones.
    virtual void HandlePulseEffect();
    /// Returns every effect object to the pool.
    virtual void End();
    /// Plays the one-shot effects again.
    virtual void OnAddLayer();

    /// Where an effect at `mountPoint` hangs under the owner: the action group's offset for the point, else the
    /// origin (also without a state agent).
    glm::vec3 GetHangePoint(EMountPoint mountPoint) const;
    /// The action group's effect scale; 1 without a state agent.
    glm::vec3 GetEffectScale() const;

    BattleActor* owner = nullptr;
    BaseBuff* buff = nullptr;
    std::shared_ptr<CSVBuff> csv;
    Engine::Handle<Engine::Node> effectSceneNode;
    Engine::Handle<Engine::Node> cardEffectSceneNode;
    Engine::Handle<Engine::Node> pulseEffectSceneNode;
    Engine::Handle<Engine::Node> cardPulseEffectSceneNode;
    EMountPoint EffectMountPoint = EMountPoint::None;
    EMountPoint PulseEffectMountPoint = EMountPoint::None;

private:
    void ShowBuffEffect(std::int32_t location, EMountPoint mountPoint, std::int32_t effectId,
                        Engine::Handle<Engine::Node>& slot, bool isPulse);
    void ShowUIBuffEffect(std::int32_t effectId, float x, float y, Engine::Handle<Engine::Node>& slot, bool isPulse);
    void ShowOnceEffect();
    void ShowCardOnceEffect();
    /// False when a buff of the cover group with a higher priority shows (at `location`, when one is given); the
    /// lower ones there lose their live or pulse effects.
    bool TakeCoverPlace(const std::int32_t* location, bool isPulse);
};
