#pragma once

#include "actor/actor_types.h"
#include "core/global/singleton.h"
#include "emitter/hit_result_data.h"

#include <cstdint>
#include <memory>

class BattleSkill;
class BeforeCalculationData;

/// Applies hits on the client: the calculation script events of both sides, the formulas, shields, sharing and
/// rebound, the HP change with its floating number, and the completion events. Also hands out the object ids of
/// battle monsters and story actors for the whole process.
class ServerBattleRoomManager : public Singleton<ServerBattleRoomManager> {
public:
    /// The next battle monster id: 1, 2, 3, ...
    std::int32_t SpawnObjectID() { return ++objectId; }

    /// The next story actor id: 100001, 100002, ...
    std::int32_t SpawnDramaObjectId() { return ++mDramaObjectId; }

    /// The next monster id becomes begin + 1.
    void ResetObjectId(std::int32_t begin) { objectId = begin; }

    /// Resolves one hit of `skill`; none when the formulas refuse it. `perHurt` is the hit's damage percentage.
    std::shared_ptr<HitResultData> DoBulletHit(BattleActor* atkUnit, BattleActor* hurtUnit,
                                               const std::shared_ptr<BattleSkill>& skill, std::int32_t perHurt);
    std::shared_ptr<HitResultData> CalDmg(BattleActor* from, BattleActor* to,
                                          const std::shared_ptr<BeforeCalculationData>& bcData, std::int32_t pec);
    /// Applies a computed result: heal, shields, protection, transfer and rebound, then the damage.
    void ExecuteDamage(BattleActor* atkUnit, BattleActor* hurtUnit, const std::shared_ptr<HitResultData>& result);
    /// Changes HP and shows the number; gives the change applied (0 for a dead actor or no change).
    static std::int32_t ChangeActorHP(BattleActor* atkUnit, BattleActor* hurtUnit, std::int32_t hpChangeValue,
                                      const std::shared_ptr<BattleSkill>& skill, HitResultData::DmgType dmgType,
                                      bool isCrit);
    /// Damage (through shields) or heal dealt by a buff.
    void ChangeActorHpForBuff(BattleActor* atkUnit, BattleActor* hurtUnit, std::int32_t hpChangeValue);

private:
    std::int32_t objectId = 0;
    std::int32_t mDramaObjectId = 100000;
};
