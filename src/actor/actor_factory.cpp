/*
 * Builds actors in layers: CreateActorRoot picks the class, InitActor sets up controller, agents,
 * action role and buffs, and CreateActor or CreateActorAsync adds the model. CreateBattleMonster
 * finds the running stage's map and hands over to CreateBattleMonsterOn, which fills the monster's
 * data, goes through CreateActor and places the result on its stand point. The data must be
 * complete before creation starts, since ids and buffs are read from it once along the way.
 * Failures come back as a null actor, which the later steps check for.
 */
#include "actor/actor_factory.h"

#include "actor/action/state_agent.h"
#include "actor/actor_controller.h"
#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "actor/event/shadow_agent.h"
#include "assets/asset_manager.h"
#include "battle/combat/buff.h"
#include "battle/combat/server_battle_room_manager.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "data/tables/rows/stage_tables.h"
#include "map/game_map_room.h"
#include "map/map_room_data.h"
#include "map/map_room_logic_data.h"

#include <algorithm>

namespace {

const char* ActorTypeName(EActorType type)
{
    switch (type) {
    case EActorType::None:
        return "None";
    case EActorType::DramaActor:
        return "DramaActor";
    case EActorType::Hero:
        return "Hero";
    case EActorType::Monster:
        return "Monster";
    }
    // Reached by a value that has no case above, for example a number cast to the enum.
    return "Unknown";
}

// The map keeps its stand points shared; the actor keeps its record the same way.
std::shared_ptr<MapRoomDataBase> SharedStandPoint(const MapRoomLogicData& logic, const MapRoomDataForStandPoint* point)
{
    const auto& list = logic.TotalStandPointList;
    // Matches by address to find the shared_ptr that already owns the point. Wrapping the raw
    // pointer in a new shared_ptr would create a second owner and delete the point twice.
    const auto found = std::find_if(list.begin(), list.end(), [point](const auto& p) { return p.get() == point; });
    return found != list.end() ? std::shared_ptr<MapRoomDataBase>(*found) : nullptr;
}

} // namespace

std::shared_ptr<BaseActor> ActorFactory::CreateActorRoot(const std::shared_ptr<ActorDataBase>& data)
{
    std::shared_ptr<BaseActor> actor;
    // Missing data counts as None and so takes the default branch instead of being dereferenced.
    const EActorType type = data ? data->ActorType : EActorType::None;
    switch (type) {
    case EActorType::DramaActor:
        actor = std::make_shared<DramaActor>();
        break;
    case EActorType::Hero:
        actor = std::make_shared<BattleHero>();
        break;
    case EActorType::Monster:
        actor = std::make_shared<BattleMonster>();
        break;
    default:
        Debug::LogError("尝试创建角色，但是角色的类型没有对应的创建函数，其类型为：{}", ActorTypeName(type));
        break;
    }
    // Also called with a null actor, so an unknown type logs two errors, one here and one in
    // InitActor, before null is returned.
    return InitActor(std::move(actor), data);
}

std::shared_ptr<BaseActor> ActorFactory::InitActor(std::shared_ptr<BaseActor> actor,
                                                   const std::shared_ptr<ActorDataBase>& data)
{
    if (!actor) {
        Debug::LogError("尝试初始化ACTOR，但是Actor为空！");
        return nullptr;
    }
    if (!data) {
        Debug::LogError("尝试初始化Actor，但是数据为空!");
        return nullptr;
    }
    actor->InstantiateController<ActorController>(ActorTypeName(data->ActorType));
    actor->DoInit(data);
    // The agents are looked up after DoInit has received the data; an actor without a state or
    // buff agent skips that step.
    if (const std::shared_ptr<StateAgent> state = actor->AgentState) {
        state->InitActionRoleData(data->ActionRoleId, data->ActionRoleGroupId, data->ActionRoleStateId);
    }
    if (const std::shared_ptr<BuffAgent> buffs = actor->AgentBuff) {
        // Adds one buff per entry, so an id listed twice is passed to AddBuff twice.
        for (const std::int32_t buffId : data->BuffList) {
            buffs->AddBuff(buffId, nullptr, nullptr, 1);
        }
    }
    return actor;
}

std::shared_ptr<BaseActor> ActorFactory::CreateActor(const std::shared_ptr<ActorDataBase>& data, bool needShadow)
{
    std::shared_ptr<BaseActor> actor = CreateActorRoot(data);
    // A non-null actor proves that data is non-null too, because InitActor returns null without
    // it; the order of the two tests matters. With a ModelId of 0 or less the actor is returned
    // without model or shadow.
    if (!actor || data->ModelId <= 0) {
        return actor;
    }
    actor->SetModelSceneNode(
        Hearth::AssetManager::AssetManager::Instance().LoadAssetAndInstantiate(data->ModelId, true));
    if (data->HasShadow && needShadow && actor->AgentShadow) {
        actor->AgentShadow->InitShadow();
    }
    return actor;
}

// Unlike CreateActor, this path does not call InitShadow, whatever HasShadow says.
std::shared_ptr<BaseActor> ActorFactory::CreateActorAsync(const std::shared_ptr<ActorDataBase>& data)
{
    std::shared_ptr<BaseActor> actor = CreateActorRoot(data);
    if (!actor || data->ModelId <= 0) {
        return actor;
    }
    // The callbacks hold the actor weakly, so a pending load does not prolong its life.
    const WeakActor weak = actor;
    auto isLate = [weak] {
        const std::shared_ptr<BaseActor> owner = weak.lock();
        // IsDestroy covers an actor that has been destroyed in the game while someone still holds
        // a pointer to it.
        return !owner || owner->IsDestroy;
    };
    auto attach = [weak](Engine::Handle<Engine::Node> instance,
                         const std::shared_ptr<Hearth::AssetManager::PrefabAsset>&, bool late) {
        // A late answer hands over the template itself, which is neither kept nor destroyed.
        if (late) {
            return;
        }
        const std::shared_ptr<BaseActor> owner = weak.lock();
        // Checked again because the actor may go after isLate was asked. Here the node is a real
        // instance, so it is recycled rather than left without an owner.
        if (!owner || owner->IsDestroy) {
            Hearth::AssetManager::AssetManager::Instance().RecycleSceneNode(instance);
            return;
        }
        owner->SetModelSceneNode(instance);
    };
    Hearth::AssetManager::AssetManager::Instance().LoadAssetAsyncAndInstantiate(data->ModelId, attach, isLate, true);
    return actor;
}

std::shared_ptr<BaseActor> ActorFactory::CreateBattleMonster(std::int32_t monsterId, std::int32_t standPointId,
                                                             bool isShowHp)
{
    if (monsterId < 1) {
        Debug::LogError("尝试加载敌人出错，monsterID <= 0");
        return nullptr;
    }
    const std::shared_ptr<StageManager>& manager = Global::GlobalStageManager();
    if (!manager || manager->CurrentStage() == nullptr) {
        return nullptr;
    }
    const std::shared_ptr<GameMapRoom>& room = manager->CurrentStage()->mGameMapRoomData;
    MapRoomLogicData* logic = room ? room->LogicData() : nullptr;
    if (logic == nullptr) {
        return nullptr;
    }
    // The stage data may be null here; the monster then gets level 0 and no stage buffs.
    return CreateBattleMonsterOn(*logic, manager->CurrentStageData().get(), monsterId, standPointId, isShowHp);
}

std::shared_ptr<BaseActor> ActorFactory::CreateBattleMonsterOn(MapRoomLogicData& logic, const StageData* stageData,
                                                               std::int32_t monsterId, std::int32_t standPointId,
                                                               bool isShowHp)
{
    // Repeated from CreateBattleMonster so that a direct call with a map of its own is covered as
    // well.
    if (monsterId < 1) {
        Debug::LogError("尝试加载敌人出错，monsterID <= 0");
        return nullptr;
    }
    MapRoomDataForStandPoint* point = logic.GetStandPoint(standPointId);
    if (point == nullptr) {
        Debug::LogError("CreateBattleMonster出错，找不到站位点！id={}", standPointId);
        return nullptr;
    }
    // Taken after the stand point check, so a failed lookup uses up no id.
    const std::int64_t id = ServerBattleRoomManager::Instance().SpawnObjectID();
    auto data = std::make_shared<BattleMonsterData>(id, point->TeamID);
    data->InitMonsterData(monsterId, stageData != nullptr ? GetMonsterLevel(*stageData) : 0);
    if (stageData != nullptr) {
        // The stage's buffs go behind those already in the list. This must happen before
        // CreateActor, because InitActor walks the list once and a later entry would not be
        // applied.
        data->BuffList.insert(data->BuffList.end(), stageData->MonsterBuffList.begin(),
                              stageData->MonsterBuffList.end());
    }
    std::shared_ptr<BaseActor> actor = CreateActor(data, false);
    if (!actor) {
        return nullptr;
    }
    actor->SetPosition(point->Position());
    // Starts from a fixed-point vector of length one along +z and turns it about the vertical
    // axis; a FaceAngle of 0 leaves it along +z.
    actor->SetForward(VInt3(0, 0, VInt3::Precision).RotateY(point->FaceAngle));
    actor->SetMapData(SharedStandPoint(logic, point));
    if (isShowHp) {
        actor->ShowBloodBar();
    }
    return actor;
}

std::int32_t ActorFactory::GetMonsterLevel(const StageData& stageData) const
{
    return MonsterLevelOf(stageData.mServerMonsterLevel, stageData.StageId);
}

std::int32_t ActorFactory::MonsterLevelOf(std::int32_t serverMonsterLevel, std::int32_t stageId)
{
    // A server level of 35 is returned as it is, without reading the table; 0 or a negative number
    // falls through to the stage row.
    if (serverMonsterLevel > 0) {
        return serverMonsterLevel;
    }
    const std::shared_ptr<CSVStage> row = CSVStage::GetStage(stageId);
    if (!row) {
        Debug::LogError("GetMonsterLevel() ERROR,CSVStage is null! id={}", stageId);
        // The caller cannot tell this 0 from a row whose level is 0; just the log shows the
        // difference.
        return 0;
    }
    return row->StageLv();
}
