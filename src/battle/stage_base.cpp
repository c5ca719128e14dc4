/*
 * Keeps a stage's actors in a map by unique id and a list in arrival order, and answers target
 * searches by walking that list. `AddActor` and `RemoveActor` keep the two in step, while a third
 * list owns the objects so that plain pointers outlive removal. Skill and bullet searches first
 * collect candidates with `GetSkillTarget` and then pick one by distance, health or chance. The
 * rest builds `StageData` from the server's set-up record, the stage table and the map room,
 * copying the protocol records it keeps.
 */
#include "battle/stage_base.h"

#include "actor/base_actor.h"
#include "battle/combat/battle_utils.h"
#include "battle/combat/server_battle_room_manager.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "core/debug.h"
#include "core/math/area_geometry.h"
#include "data/tables/csv_helper.h"
#include "data/tables/rows/stage_tables.h"
#include "data/tables/rows/story_tables.h"
#include "engine/scene/node.h"
#include "map/game_map_room.h"
#include "map/map_room_data.h"
#include "protocol/Fight.pb.h"
#include "protocol/FightRoom.pb.h"

#include <algorithm>

namespace {

/// Whether the map record matches by the id kind; an unknown kind matches nothing.
bool MatchesMapId(const MapRoomDataBase& record, MEAEleIdType idType, std::int32_t value)
{
    // Three different fields of the record can act as the key, so the same number may match one
    // actor by `Id` and several others by `GroupId`.
    switch (idType) {
    case MEAEleIdType::Id:
        return record.XMLID() == value;
    case MEAEleIdType::GroupId:
        return record.GroupID() == value;
    case MEAEleIdType::TeamId:
        return record.TeamID == value;
    default:
        return false;
    }
}

/// The squared distance in thousandths squared, truncated by 1000: the numerator of a fraction over 1000.
std::int64_t TruncatedSqrDistance(const VInt3& a, const VInt3& b)
{
    // An offset of (3000, 0, 4000) has a squared length of 25,000,000 and gives 25,000, which over
    // 1000 is 25, the square of 5 units. A squared length of 25,000,400 also gives 25,000, so
    // nearly equal distances tie.
    return (a - b).sqrMagnitudeLong() / 1000;
}

// The common test for skill targets: present, alive, valid and visible. It takes null, so callers
// can pass list entries unchecked.
bool IsLivingTarget(const BaseActor* actor)
{
    return actor != nullptr && !actor->IsDie() && actor->IsValid() && actor->IsVisible();
}

} // namespace

// --- StageBase ---

StageBase::StageBase() = default;

StageBase::~StageBase() = default;

bool StageBase::AddActor(std::shared_ptr<BaseActor> actor)
{
    if (actor == nullptr) {
        return false;
    }
    // The first actor with an id keeps it. The newcomer is hidden and never started, and the
    // caller learns of it from the false result.
    if (AllActorMap.contains(actor->UniqueId)) {
        Debug::LogError("为什么重复的objId角色进入战斗，FightObjId={}", actor->UniqueId);
        if (actor->TransformAgent) {
            actor->TransformAgent->SetActive(false);
        }
        // Kept with the others: whoever made it may still hold a plain pointer to it.
        mKeptActors.push_back(std::move(actor));
        return false;
    }
    BaseActor* raw = actor.get();
    mKeptActors.push_back(std::move(actor));
    // The actor is in both the map and the list before `DoStart` runs, so start code that searches
    // the stage can already find it.
    AllActorMap.emplace(raw->UniqueId, raw);
    AllActorList.push_back(raw);
    raw->DoStart();
    // The pause flag is applied after `DoStart`, so an actor that joins while AI is paused does
    // not begin to act. `SetIsAIPause` itself only stores the flag.
    if (raw->AgentAI != nullptr) {
        raw->AgentAI->SetAIPause(m_isPauseAI);
    }
    return true;
}

bool StageBase::RemoveActor(BaseActor* actor)
{
    if (actor == nullptr) {
        return false;
    }
    // Runs even for an actor that is not registered, so calling this twice destroys twice and logs
    // the second time. Reading `UniqueId` afterwards works because `mKeptActors` still owns an
    // actor that was added to this stage.
    actor->DoDestroy();
    const auto found = AllActorMap.find(actor->UniqueId);
    if (found == AllActorMap.end()) {
        Debug::LogError("StageDrama.RemoveActor() ERROR,找不到删除对象／或者重复销毁了，FightObjId={}",
                        actor->UniqueId);
        return false;
    }
    AllActorMap.erase(found);
    const auto inList = std::find(AllActorList.begin(), AllActorList.end(), actor);
    if (inList != AllActorList.end()) {
        AllActorList.erase(inList);
    }
    return true;
}

// Unlike the searches by map id, a miss is logged here. Removed actors are no longer found,
// although their objects still exist.
BaseActor* StageBase::GetActorByUniqueId(std::int64_t id) const
{
    const auto found = AllActorMap.find(id);
    if (found == AllActorMap.end()) {
        Debug::LogWarning("Actor not exist! id = {}", id);
        return nullptr;
    }
    return found->second;
}

// Looks at monsters only and returns the first match in arrival order, dead ones included. The
// overload with an id kind takes every kind of `BattleActor` and returns all matches.
BattleActor* StageBase::GetActorByMapId(std::int32_t id) const
{
    for (BaseActor* actor : AllActorList) {
        auto* monster = dynamic_cast<BattleMonster*>(actor);
        if (monster != nullptr && monster->MapData() != nullptr && monster->MapData()->XMLID() == id) {
            return monster;
        }
    }
    return nullptr;
}

std::vector<BattleActor*> StageBase::GetActorByMapId(MEAEleIdType idType, std::int32_t id) const
{
    std::vector<BattleActor*> found;
    for (BaseActor* actor : AllActorList) {
        auto* battleActor = dynamic_cast<BattleActor*>(actor);
        if (battleActor != nullptr && battleActor->MapData() != nullptr &&
            MatchesMapId(*battleActor->MapData(), idType, id)) {
            found.push_back(battleActor);
        }
    }
    return found;
}

// Dead and invalid actors are part of the result; callers that want living ones must filter it.
ActorList StageBase::GetAllBattleActorByGroupID(std::int32_t groupId) const
{
    ActorList found;
    for (BaseActor* actor : AllActorList) {
        if (actor != nullptr && actor->MapData() != nullptr && actor->MapData()->GroupID() == groupId) {
            found.push_back(actor);
        }
    }
    return found;
}

// Take group 7 with one living valid actor, one living invalid actor and one dead valid actor.
// This returns 2, or 1 with `onlyValid`, and `GetDieActorNum` returns 1.
std::int32_t StageBase::GetAliveUnitsNum(MEAEleIdType idType, std::int32_t value, bool onlyValid) const
{
    std::int32_t count = 0;
    for (BaseActor* actor : AllActorList) {
        auto* battleActor = dynamic_cast<BattleActor*>(actor);
        if (battleActor == nullptr || battleActor->IsDie() || (onlyValid && !battleActor->IsValid()) ||
            battleActor->MapData() == nullptr) {
            continue;
        }
        if (MatchesMapId(*battleActor->MapData(), idType, value)) {
            ++count;
        }
    }
    return count;
}

// A dead actor counts only while it is still valid, so the alive and dead counts need not add up
// to the number of actors in the group.
std::int32_t StageBase::GetDieActorNum(MEAEleIdType idType, std::int32_t value) const
{
    std::int32_t count = 0;
    for (BaseActor* actor : AllActorList) {
        auto* battleActor = dynamic_cast<BattleActor*>(actor);
        if (battleActor == nullptr || !battleActor->IsValid() || !battleActor->IsDie() ||
            battleActor->MapData() == nullptr) {
            continue;
        }
        if (MatchesMapId(*battleActor->MapData(), idType, value)) {
            ++count;
        }
    }
    return count;
}

ActorList StageBase::GetTargets(const GetTargetAction& filter) const
{
    ActorList found;
    GetTargets(filter, found);
    return found;
}

void StageBase::GetTargets(const GetTargetAction& filter, ActorList& found) const
{
    found.clear();
    for (BaseActor* actor : AllActorList) {
        // An empty filter accepts everyone. The filter runs inside a range loop over the actor
        // list, so it must not add or remove actors.
        if (!filter || filter(actor)) {
            found.push_back(actor);
        }
    }
}

// No value means that the search could not be made: there is no attacker, or `Self` was asked for
// and the attacker is not a living target. A search that merely finds nobody returns an empty
// list, so callers check both.
OptionalActorList StageBase::GetSkillTarget(BaseActor* attacker, ESkillTargetFirstType firstType) const
{
    if (attacker == nullptr) {
        return std::nullopt;
    }
    if (firstType == ESkillTargetFirstType::Self) {
        if (IsLivingTarget(attacker)) {
            return ActorList{attacker};
        }
        return std::nullopt;
    }
    return GetTargets([attacker, firstType](BaseActor* actor) {
        return IsLivingTarget(actor) && BattleUtils::IsConditionGroup(attacker, actor, firstType);
    });
}

OptionalActorList StageBase::GetAllTargetByCamp(BaseActor* actor, e_type_camp camp) const
{
    return GetAllTargetByCamp(actor, camp, nullptr, true, true, true, true);
}

// Gives no value only when the stage has no actors at all; if all are filtered out, the list is
// empty. The shorter overload turns on all four exclusions and passes no filter.
OptionalActorList StageBase::GetAllTargetByCamp(BaseActor* actor, e_type_camp camp, const GetTargetAction& filter,
                                                bool excludeDead, bool excludeSelf, bool onlyVisible,
                                                bool onlyValid) const
{
    if (AllActorList.empty()) {
        return std::nullopt;
    }
    ActorList found;
    for (BaseActor* target : AllActorList) {
        if (target == nullptr || (excludeDead && target->IsDie()) || (excludeSelf && target == actor) ||
            (onlyVisible && !target->IsVisible()) || (onlyValid && !target->IsValid())) {
            continue;
        }
        switch (camp) {
        case e_type_camp::Teammate:
        case e_type_camp::Enemy:
            // For `Teammate` the right side is true, so actors of another group are skipped; for
            // `Enemy` it is false, so those of the same group are skipped. A camp outside these
            // two matches nobody.
            if (BattleUtils::IsSameGroup(actor, target) != (camp == e_type_camp::Teammate)) {
                continue;
            }
            break;
        default:
            continue;
        }
        // Called last, so the caller's filter sees only non-null actors that passed the flags and
        // the camp test.
        if (filter && !filter(target)) {
            continue;
        }
        found.push_back(target);
    }
    return found;
}

BaseActor* StageBase::GetConditionTarget(BaseActor* attacker, ESkillTargetSecondType targetType,
                                         ESkillTargetFirstType emitterTargetType) const
{
    return GetConditionTarget(attacker, nullptr, targetType, emitterTargetType);
}

BaseActor* StageBase::GetConditionTarget(BaseActor* attacker, BaseActor* aiTarget, ESkillTargetSecondType targetType,
                                         ESkillTargetFirstType emitterTargetType) const
{
    const OptionalActorList candidates = GetSkillTarget(attacker, emitterTargetType);
    if (!candidates || candidates->empty()) {
        return nullptr;
    }
    // The target the AI already chose wins over the selection rule, but only if it is still among
    // the candidates. One that has died or become invisible is passed over and the rule below
    // decides.
    if (aiTarget != nullptr && std::find(candidates->begin(), candidates->end(), aiTarget) != candidates->end()) {
        return aiTarget;
    }
    switch (targetType) {
    case ESkillTargetSecondType::Min_Distance:
    case ESkillTargetSecondType::Max_Distance:
        return BattleUtils::GetTargetByDistance(attacker, *candidates,
                                                targetType == ESkillTargetSecondType::Min_Distance);
    case ESkillTargetSecondType::Min_HP:
    case ESkillTargetSecondType::Max_HP:
        return BattleUtils::GetTargetByHP(*candidates, targetType == ESkillTargetSecondType::Min_HP);
    case ESkillTargetSecondType::Random:
        return BattleUtils::GetTargetByRandom(*candidates);
    default:
        return nullptr;
    }
}

// Differs from `GetConditionTarget` in measuring distance from the bullet's position instead of
// the attacker's, and in having no preferred AI target. The attacker still decides who counts as a
// candidate.
BaseActor* StageBase::GetBulletFollowTarget(const VInt3& position, BaseActor* attacker,
                                            ESkillTargetFirstType emitterTargetType, ESkillTargetSecondType followType,
                                            std::int32_t /*radius*/) const
{
    const OptionalActorList candidates = GetSkillTarget(attacker, emitterTargetType);
    if (!candidates || candidates->empty()) {
        return nullptr;
    }
    switch (followType) {
    case ESkillTargetSecondType::Min_Distance:
    case ESkillTargetSecondType::Max_Distance:
        return BattleUtils::GetTargetByDistance(position, *candidates,
                                                followType == ESkillTargetSecondType::Min_Distance);
    case ESkillTargetSecondType::Min_HP:
    case ESkillTargetSecondType::Max_HP:
        return BattleUtils::GetTargetByHP(*candidates, followType == ESkillTargetSecondType::Min_HP);
    case ESkillTargetSecondType::Random:
        return BattleUtils::GetTargetByRandom(*candidates);
    default:
        return nullptr;
    }
}

void StageBase::GetPriorityTarget(BaseActor*& best, BaseActor* candidate, BaseActor* owner)
{
    if (candidate == nullptr || owner == nullptr) {
        return;
    }
    // The first candidate becomes the best and is then compared with itself, which changes
    // nothing. On a full tie the earlier one stays, so the outcome follows arrival order.
    if (best == nullptr) {
        best = candidate;
    }
    const std::int32_t candidatePriority = candidate->GetPriority();
    const std::int32_t bestPriority = best->GetPriority();
    if (candidatePriority < bestPriority) {
        best = candidate;
        return;
    }
    if (candidatePriority == bestPriority && TruncatedSqrDistance(owner->Position(), candidate->Position()) <
                                                 TruncatedSqrDistance(owner->Position(), best->Position())) {
        best = candidate;
    }
}

// Unless `onlySector` is set, targets in the sector are preferred but not required. Suppose these
// arrive in order: A outside with priority 1, B inside with 5, C outside with 0, D inside with 3.
// A leads, B replaces it despite the worse priority, C is ignored, and D wins because 3 is lower
// than 5.
BaseActor* StageBase::GetPriorityTargetIntRang(BaseActor* actor, VFactor maxRadius, VFactor sectorRadius,
                                               std::int32_t sectorAngle, bool onlySector) const
{
    if (AllActorList.empty()) {
        return nullptr;
    }
    const VFactor maxRadiusSqr = maxRadius * maxRadius;
    const VFactor sectorRadiusSqr = sectorRadius * sectorRadius;
    BaseActor* best = nullptr;
    bool metSector = false;
    const std::size_t count = AllActorList.size();
    // The starting count keeps actors added during the walk out of it, and the second test stops
    // the walk in time if the list shrinks.
    for (std::size_t i = 0; i < count && i < AllActorList.size(); ++i) {
        BaseActor* entry = AllActorList[i];
        if (entry == nullptr || actor == nullptr || !actor->TransformAgent) {
            continue;
        }
        if (!AIAgent::IsAITarget(entry)) {
            continue;
        }
        if (BattleUtils::IsSameGroup(actor, entry)) {
            continue;
        }
        const bool inSector = GUtility::PointInSector(entry->Position(), actor->Position(), actor->Forward(),
                                                      sectorRadiusSqr, sectorAngle);
        const VFactor distance(TruncatedSqrDistance(entry->Position(), actor->Position()), 1000);
        // The limit is exclusive: at a distance of exactly 3 units, 9000/1000 is not below 9 and
        // the target is skipped. This limit also applies to targets in the sector, however large
        // the sector radius is.
        if (!(distance < maxRadiusSqr)) {
            continue;
        }
        if (onlySector || metSector) {
            if (inSector) {
                GetPriorityTarget(best, entry, actor);
            }
        } else if (inSector) {
            // From here on only targets in the sector compete. This first one replaces the leader
            // without a priority check, because the leader so far came from outside the sector.
            metSector = true;
            best = entry;
        } else {
            GetPriorityTarget(best, entry, actor);
        }
    }
    return best;
}

// --- StageData ---

StageData::StageData() = default;

StageData::~StageData() = default;

std::shared_ptr<StageData> StageData::CreateBattleData(const Proto::FightData* fightData, bool /*isReplay*/)
{
    if (fightData == nullptr) {
        Debug::LogError("服务器下发的数据为空！");
        return nullptr;
    }
    // Both failures return before `ResetObjectId`, so a rejected record leaves the shared room
    // manager's numbering as it was.
    const auto stageRow = CSVStage::GetStage(fightData->stageid());
    if (stageRow == nullptr) {
        Debug::LogError("CreateBattleData() 找不到 Stage 表数据:{}", fightData->stageid());
        return nullptr;
    }
    auto data = std::make_shared<StageData>();
    data->StageId = fightData->stageid();
    if (stageRow->TimeLineID() > 0) {
        if (const auto timeline = CSVTimeline::Get(CSVHelper::GetKey(stageRow->TimeLineID()), true)) {
            data->TimeLineAssetID = timeline->AssetID();
        }
    }
    data->GameMapRoomData = GameMapRoom::Load(stageRow->MapId());
    data->StageMapEventId = stageRow->StageScriptId();
    // Without a map room the scene id stays 0; the record is still created, and `StageManager`
    // then makes no path finder.
    data->SceneAssetID = data->GameMapRoomData != nullptr ? data->GameMapRoomData->SceneAssetID() : 0;

    data->ServerRoomID = fightData->serverroomid();
    data->BattleType = static_cast<EStageType>(fightData->stagetype());
    data->IsLocal = fightData->islocal();
    data->IsAutoFight = fightData->isautofight();
    data->IsSingle = fightData->issingle();
    data->mServerMonsterLevel = fightData->monlevel();
    data->MonsterBuffList.insert(data->MonsterBuffList.end(), fightData->monsterbuffid().begin(),
                                 fightData->monsterbuffid().end());
    for (const Proto::Degree& degree : fightData->degrees()) {
        data->mDegreeList.push_back(std::make_shared<Proto::Degree>(degree));
    }
    // Changes state outside this record: the shared room manager takes its object id index from
    // the server's record, so building stage data is not free of side effects.
    ServerBattleRoomManager::Instance().ResetObjectId(fightData->monsteridindex());
    data->RandomSeed = fightData->randomseed();

    std::vector<const Proto::FightPlayer*> players;
    for (const Proto::FightPlayer& player : fightData->players()) {
        players.push_back(&player);
    }
    data->ParseFightObjs(players);
    return data;
}

void StageData::ParseFightObjs(const std::vector<const Proto::FightPlayer*>& players)
{
    for (const Proto::FightPlayer* player : players) {
        if (player != nullptr) {
            // Each player is copied, so the list does not depend on the lifetime of the server's
            // message. Null entries are skipped, and a second call appends to the list without
            // replacing it.
            mServerFightPlayerList.push_back(std::make_shared<Proto::FightPlayer>(*player));
        }
    }
}
