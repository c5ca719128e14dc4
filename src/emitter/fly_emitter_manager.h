#pragma once

#include "core/global/singleton.h"
#include "core/math/wrapping.h"
#include "engine/base/handle.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {
class Node;
}

class AttackEvent;
class BaseActor;
class BattleActor;
class BattleSkill;
class Bullet;
class DataEmitter;
class Emitter;

/// The emitter definitions, cached per action role and group, and the live emitters of the running stage. Actions
/// start emitters through it, emitters start follow-ups through it, and the stage steps it once per logic step,
/// after everything else of the step. Emitters are shared: one may end inside its own update.
class FlyEmitterManager : public Singleton<FlyEmitterManager> {
public:
    using EmitterList = std::vector<std::shared_ptr<Emitter>>;

    /// The next emitter instance id (then advances).
    std::int32_t EmitterId() { return emitterId++; }

    std::int32_t TriggerBehaviourId() { return triggerBehaviourId++; }

    /// role id × 1000 + group id, the key of a definition file. Role ids come from the tables: a key beyond 32 bits
    /// wraps as the action keys do, so both name the same files.
    static std::int32_t GetRoleEmitterId(std::int32_t roleId, std::int32_t groupId)
    {
        return WrappingAdd(WrappingMul(roleId, 1000), groupId);
    }

    bool Init();
    bool DoDestroy();
    void ClearEmitterList();
    void DoUpdate(float seconds, std::int32_t ms);
    void DoFixUpdate(float fixSeconds, std::int32_t fixMs);

    /// Loads the definition file of the role and group unless its key is present; a missing file is logged and
    /// tried again on the next call.
    void CreateRoleEmitterData(std::int32_t roleId, std::int32_t groupId);

    bool isLoadedRoleData(std::int32_t key) const { return m_dataMap.contains(key); }

    /// Registers an empty table for the key, then reads the definitions of the file text; a definition with a
    /// malformed value is logged and left out. False only for missing bytes.
    bool Load(std::optional<std::string_view> bytes, std::int32_t key);

    void CleanRoleEmitterData(std::int32_t key) { m_dataMap.erase(key); }

    void ClearData() { m_dataMap.clear(); }

    /// The cached definition, stamped with the role and group ids; none (logged) for an unknown key or id.
    std::shared_ptr<DataEmitter> GetEmitterTable(std::int32_t roleId, std::int32_t groupId,
                                                 std::int32_t definitionId) const;

    /// Starts an emitter for the actor from its root object; none without an actor.
    std::shared_ptr<Emitter> AddEmitter(std::shared_ptr<BattleSkill> skill, BattleActor* actor, std::int32_t roleId,
                                        std::int32_t groupId, std::int32_t emitterInstanceId,
                                        std::shared_ptr<const AttackEvent> attackEvent, std::int32_t statusLevel);
    std::shared_ptr<Emitter> AddEmitter(std::shared_ptr<BattleSkill> skill, BattleActor* actor,
                                        Engine::Handle<Engine::Node> sceneObject, std::int32_t roleId,
                                        std::int32_t groupId, std::int32_t emitterInstanceId,
                                        std::shared_ptr<const AttackEvent> attackEvent, std::int32_t statusLevel);
    /// Starts an emitter of the definition `definitionId` (the attack event's emitter id) for the actor and appends it
    /// to the waiting list. None when the definition is missing or an enemy-facing emitter finds no battle target.
    std::shared_ptr<Emitter> StartEmitter(std::shared_ptr<BattleSkill> skill, BattleActor* actor,
                                          Engine::Handle<Engine::Node> sceneObject, std::int32_t roleId,
                                          std::int32_t groupId, std::int32_t definitionId,
                                          std::int32_t emitterInstanceId,
                                          std::shared_ptr<const AttackEvent> attackEvent, std::int32_t statusLevel);
    /// Starts a follow-up emitter of `old`; false when none was started.
    bool InsertEmitter(const std::shared_ptr<Emitter>& old, std::int32_t definitionId,
                       const std::shared_ptr<Bullet>& inheritBullet);
    void AddEmitterToList(std::shared_ptr<Emitter> emitter);
    /// Ends the actor's breakable emitters (a delayed break only marks them); with `followCheck`, also the emitters
    /// of any owner that follow the actor.
    void ClearEmitterBreak(BaseActor* actor, bool followCheck);

    void ClearEmitterWhenUnitDie(BaseActor* actor) { ClearEmitterBreak(actor, true); }

    const EmitterList& LiveEmitters() const { return emitterList; }

    const EmitterList& WaitingEmitters() const { return waitToAddEmitters; }

    /// Logic updates run since the stage started (collision shapes refresh at most once per update).
    std::int32_t updateCount = 0;
    bool isCreateRigidbody = true;

private:
    std::int32_t emitterId = 0;
    std::int32_t triggerBehaviourId = 0;
    std::map<std::int32_t, std::map<std::int32_t, std::shared_ptr<DataEmitter>>> m_dataMap;
    EmitterList emitterList;
    EmitterList waitToAddEmitters;
};
