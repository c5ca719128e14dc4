#pragma once

#include "actor/base_actor.h"
#include "battle/battle_timer.h"
#include "battle/combat/server_battle_room_manager.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "combat/combat_fixture.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "core/global/singleton.h"
#include "core/time/jtime.h"
#include "core/time/time_scale_manager.h"
#include "data/tables/rows/stage_tables.h"
#include "emitter/fly_emitter_manager.h"
#include "engine/scene/world.h"
#include "map/trigger_battle_data.h"
#include "support/log_watch.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace StageTesting {

/// A monster that records the length of every logic step it is given.
class StepProbe final : public BattleMonster {
public:
    void DoUpdate(float, std::int32_t ms, float, std::int32_t, bool, bool) override { steps.push_back(ms); }

    std::vector<std::int32_t> steps;
};

/// A battle stage (row 10, battle 50) with a running stage manager that is the global one. Tables come from memory.
class StageTest : public CombatTesting::CombatTest {
protected:
    static constexpr std::int32_t kStageId = 10;
    static constexpr std::int32_t kBattleId = 50;

    void SetUp() override
    {
        CombatTest::SetUp();
        settings[SettingKey::PowerRecoverPerTurn] = 100;
        settings[SettingKey::BattleEndWaitTime] = 1500;
        PutSettings();
        PutStage(EStageType::MainBattle);
        PutBattle("501,11");
        // These battles run without the HUD's templates or a chapter table: opening the loading screen, the battle
        // screen, the floating numbers and the enemies' HP bars fails, and so does every number shown.
        for (const char* id : {"20399", "20400", "20401", "10008", "22150", "22173"}) {
            Testing::LogWatch::Current().Expect(std::string("找不到资源ID = ") + id);
            Testing::LogWatch::Current().Expect(std::string("assetID = ") + id);
        }
        Testing::LogWatch::Current().Expect("Chapter 表 key 1 出错了");
        Testing::LogWatch::Current().Expect("CreateUI() ERROR, uiObj is null!!!!");
        Testing::LogWatch::Current().Expect("ShowBloodValueUI,actor or hudText == null!");
    }

    void TearDown() override
    {
        if (manager) {
            manager->CleanData();
        }
        manager = nullptr;
        CombatTest::TearDown();
    }

    void PutStage(EStageType type)
    {
        auto row = Testing::EmptyRow(CSVStage::kSpec);
        row[int(ECSVStage::StageId)] = kStageId;
        row[int(ECSVStage::StageType)] = static_cast<int>(type);
        row[int(ECSVStage::TurnedBaseBattleStageID)] = kBattleId;
        PutRows(CSVStage::kSpec, {row});
        CSVManager::Instance().UnLoadALl();
    }

    void PutBattle(const std::string& monsterGroup, int mapId = 0)
    {
        auto row = Testing::EmptyRow(CSVStageTurnBased::kSpec);
        row[int(ECSVStageTurnBased::Id)] = kBattleId;
        row[int(ECSVStageTurnBased::MapId)] = mapId;
        row[int(ECSVStageTurnBased::MonsterGroup)] = monsterGroup;
        PutRows(CSVStageTurnBased::kSpec, {row});
        CSVManager::Instance().UnLoadALl();
    }

    /// The stage manager of a battle stage, registered as the running one.
    StageManager& MakeManager(EStageType type = EStageType::MainBattle)
    {
        auto data = std::make_shared<StageData>();
        data->StageId = kStageId;
        data->BattleType = type;
        manager = std::make_shared<StageManager>(data);
        Global::SetBattleInstance(manager);
        return *manager;
    }

    /// Starts battle 50 in the manager.
    StageTurnBased& StartBattle()
    {
        auto request = std::make_shared<TriggerBattleData>();
        request->TurnedBaseBattleStageID = kBattleId;
        manager->StartTurnBasedBattle(request);
        EXPECT_NE(manager->TurnBased(), nullptr);
        return *manager->TurnBased();
    }

    /// One logic step of `ms` through the manager.
    void Step(std::int32_t ms = 50)
    {
        const float seconds = static_cast<float>(ms) * 0.001f;
        manager->NotifyBattleStateUpdate(seconds, ms, seconds, ms);
    }

    std::shared_ptr<StageManager> manager;
};

} // namespace StageTesting
