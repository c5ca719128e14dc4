#pragma once

#include "core/global/singleton.h"

#include <cstdint>
#include <memory>

class ActorDataBase;
class BaseActor;
class StageData;

/// Turns filled actor data into a running actor: the class by the data's type, its root object and controller,
/// its agents, action role and initial buffs, then its model by asset id. The caller adds the actor to its stage,
/// which keeps it until the stage ends. Keeps nothing itself.
class ActorFactory : public Singleton<ActorFactory> {
public:
    /// The actor with its model loaded at once (from the pool when one is free); the shadow is turned on when
    /// both the data and `needShadow` ask for it. None (logged) for data of a type without a class.
    std::shared_ptr<BaseActor> CreateActor(const std::shared_ptr<ActorDataBase>& data, bool needShadow);
    /// The actor at once; its model arrives later and is dropped when the actor was destroyed meanwhile.
    std::shared_ptr<BaseActor> CreateActorAsync(const std::shared_ptr<ActorDataBase>& data);
    /// The actor without a model.
    std::shared_ptr<BaseActor> CreateActorRoot(const std::shared_ptr<ActorDataBase>& data);
    /// Root and controller, agents, action role and initial buffs; none (logged) without actor or data.
    std::shared_ptr<BaseActor> InitActor(std::shared_ptr<BaseActor> actor, const std::shared_ptr<ActorDataBase>& data);
    /// A monster of the running stage on one of its map's stand points, without shadow; none (logged) for an id
    /// below 1 or a missing stand point, and none without a stage that has map logic data.
    std::shared_ptr<BaseActor> CreateBattleMonster(std::int32_t monsterId, std::int32_t standPointId, bool isShowHp);

    /// The server's monster level when above 0, else the stage row's level (0, logged, without the row).
    std::int32_t GetMonsterLevel(const StageData& stageData) const;
    static std::int32_t MonsterLevelOf(std::int32_t serverMonsterLevel, std::int32_t stageId);

private:
    friend class Singleton<ActorFactory>;
    ActorFactory() = default;
};
