#pragma once

#include "actor/actor_types.h"
#include "battle/battle_types.h"
#include "core/math/vfactor.h"
#include "core/math/vint3.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class GameMapRoom;

namespace Proto {
class FightData;
class FightPlayer;
class Degree;
} // namespace Proto

/// The common base of the story stage and the turn-based stage: the actors of the stage (by unique id, and in
/// order of arrival) and the target queries of AI, skills, emitters, bullets and events.
///
/// The stage keeps every actor it was given until it is itself destroyed, including removed ones, so plain actor
/// pointers held during the stage stay valid; `RemoveActor` only destroys the actor's parts.
class StageBase {
public:
    /// A filter of target queries.
    using GetTargetAction = std::function<bool(BaseActor*)>;

    StageBase();
    virtual ~StageBase();
    StageBase(const StageBase&) = delete;
    StageBase& operator=(const StageBase&) = delete;

    // virtual operations in their declared order
    virtual void CleanData() = 0;
    virtual void DoLateUpdate() = 0;
    virtual void DoUpdate(float seconds, std::int32_t ms, float fixSeconds, std::int32_t fixMs) = 0;
    /// Registers and starts the actor; false for none or a duplicate unique id (logged, the newcomer deactivated).
    virtual bool AddActor(std::shared_ptr<BaseActor> actor);
    /// Destroys the actor in any case; true when it was registered.
    virtual bool RemoveActor(BaseActor* actor);

    const ActorList& GetAllObjects() const { return AllActorList; }

    BaseActor* GetActorByUniqueId(std::int64_t id) const;
    BattleActor* GetActorByMapId(std::int32_t id) const;
    std::vector<BattleActor*> GetActorByMapId(MEAEleIdType idType, std::int32_t id) const;
    ActorList GetAllBattleActorByGroupID(std::int32_t groupId) const;
    std::int32_t GetAliveUnitsNum(MEAEleIdType idType, std::int32_t value, bool onlyValid) const;
    std::int32_t GetDieActorNum(MEAEleIdType idType, std::int32_t value) const;
    ActorList GetTargets(const GetTargetAction& filter) const;
    /// The same into `found`, emptied first, so that a caller that keeps the list allocates only as it grows.
    void GetTargets(const GetTargetAction& filter, ActorList& found) const;
    OptionalActorList GetSkillTarget(BaseActor* attacker, ESkillTargetFirstType firstType) const;
    OptionalActorList GetAllTargetByCamp(BaseActor* actor, e_type_camp camp) const;
    OptionalActorList GetAllTargetByCamp(BaseActor* actor, e_type_camp camp, const GetTargetAction& filter,
                                         bool excludeDead, bool excludeSelf, bool onlyVisible, bool onlyValid) const;
    BaseActor* GetConditionTarget(BaseActor* attacker, ESkillTargetSecondType targetType,
                                  ESkillTargetFirstType emitterTargetType) const;
    BaseActor* GetConditionTarget(BaseActor* attacker, BaseActor* aiTarget, ESkillTargetSecondType targetType,
                                  ESkillTargetFirstType emitterTargetType) const;
    BaseActor* GetBulletFollowTarget(const VInt3& position, BaseActor* attacker,
                                     ESkillTargetFirstType emitterTargetType, ESkillTargetSecondType followType,
                                     std::int32_t radius) const;
    /// Updates the best of a running search: lower priority, then the nearer by truncated squared distance.
    static void GetPriorityTarget(BaseActor*& best, BaseActor* candidate, BaseActor* owner);
    BaseActor* GetPriorityTargetIntRang(BaseActor* actor, VFactor maxRadius, VFactor sectorRadius,
                                        std::int32_t sectorAngle, bool onlySector) const;

    bool IsAIPause() const { return m_isPauseAI; }

    void SetIsAIPause(bool pause) { m_isPauseAI = pause; }

    std::shared_ptr<GameMapRoom> mGameMapRoomData;

protected:
    std::unordered_map<std::int64_t, BaseActor*> AllActorMap;
    ActorList AllActorList;
    /// Owns every actor ever added, removed ones included, until the stage goes.
    std::vector<std::shared_ptr<BaseActor>> mKeptActors;
    bool m_isPauseAI = false;
};

/// The record of the running stage, built once from the server's fight set-up record.
class StageData {
public:
    /// None (logged) without a record or without the stage's row.
    static std::shared_ptr<StageData> CreateBattleData(const Proto::FightData* fightData, bool isReplay);

    StageData();
    ~StageData();

    void ParseFightObjs(const std::vector<const Proto::FightPlayer*>& players);

    void CleanData() {}

    std::vector<std::shared_ptr<Proto::FightPlayer>> mServerFightPlayerList;
    bool IsLocal = false;
    bool IsSingle = false;
    std::int64_t ServerRoomID = 0;
    std::int32_t RandomSeed = 0;
    bool IsAutoFight = false;
    std::int32_t mServerMonsterLevel = 0;
    EStageType BattleType = EStageType::None;
    std::int32_t TimeLineAssetID = 0;
    std::int32_t StageId = 0;
    std::int32_t StageMapEventId = 0;
    std::int32_t SceneAssetID = 0;
    std::vector<std::int32_t> MonsterBuffList;
    std::vector<std::shared_ptr<Proto::Degree>> mDegreeList;
    std::shared_ptr<GameMapRoom> GameMapRoomData;
};
