#pragma once

#include "actor/action/action_manager.h"
#include "app/states/stage_state.h"
#include "assets/asset_info.h"
#include "assets/hotfix/hotfix_mgr.h"
#include "battle/battle_behaviour.h"
#include "battle/battle_loading_handler.h"
#include "battle/battle_random.h"
#include "battle/combat/battle_skill.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "core/event/event_manager.h"
#include "core/global/core_reset.h"
#include "data/player/user_player.h"
#include "data/tables/rows/combat_tables.h"
#include "data/tables/rows/hero_tables.h"
#include "data/tables/rows/monster_tables.h"
#include "data/tables/rows/presentation_tables.h"
#include "emitter/hit_result_data.h"
#include "engine/base/clock.h"
#include "map/game_map_room.h"
#include "net/client_send_message.h"
#include "net/msg_handler.h"
#include "net/offline/local_net.h"
#include "net/service.h"
#include "protocol/Fight.pb.h"
#include "protocol/FightRoom.pb.h"
#include "stage_fixture.h"
#include "support/game_folders.h"
#include "support/log_watch.h"
#include "support/types.h"

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace StageTesting {

/// Two player stand points, the skill point and three enemy points of team 2 acting in the order 12, 13, 11.
constexpr std::string_view kPlayMap = R"(<Map AssetID="900">
  <StandPoint ID="1" BelongToType="1" TeamId="1" PosX="-2" PosZ="0"/>
  <StandPoint ID="2" BelongToType="1" TeamId="1" PosX="-4" PosZ="0"/>
  <StandPoint ID="1000" BelongToType="1" TeamId="1" PosX="3" PosZ="1" FaceAngle="90"/>
  <StandPoint ID="11" TeamId="2" TurnIndex="3" PosX="2" PosZ="0"/>
  <StandPoint ID="12" TeamId="2" TurnIndex="1" PosX="4" PosZ="0"/>
  <StandPoint ID="13" TeamId="2" TurnIndex="2" PosX="6" PosZ="0"/>
</Map>)";

/// Every fighter's action role: an idle default, the hero's entrance status, a status 16 that is not the default
/// (the id of the default kind), and a death that leaves the stage when its animation is over.
constexpr std::string_view kFighterRole =
    R"(<role id="31"><animatorGroup name="fighter"><basicDefinition>)"
    R"(<mainDefin actorID="2" defaultStaID="1000" deadthStaID="1019"/>)"
    R"(<standAttribute><brokenType/></standAttribute><groundAttribute><brokenType/></groundAttribute>)"
    R"(<skyAttribute><brokenType/></skyAttribute></basicDefinition>)"
    R"(<status id="1000" animationTime="1000"/><status id="1001" animationTime="300"/>)"
    R"(<status id="16" animationTime="300"/>)"
    R"(<status id="1019" animationTime="200"><event type="21" percent="100"/></status>)"
    R"(</animatorGroup></role>)";

/// A monster role whose entrance (its default status, a charge) outlasts the ten seconds the enemy loader waits.
constexpr std::string_view kSlowEntranceRole =
    R"(<role id="32"><animatorGroup name="slow"><basicDefinition>)"
    R"(<mainDefin actorID="2" defaultStaID="1000" deadthStaID="1019"/>)"
    R"(<standAttribute><brokenType/></standAttribute><groundAttribute><brokenType/></groundAttribute>)"
    R"(<skyAttribute><brokenType/></skyAttribute></basicDefinition>)"
    R"(<status id="1000" animationTime="30000" animatorStatus="4"/>)"
    R"(<status id="1019" animationTime="200"><event type="21" percent="100"/></status>)"
    R"(</animatorGroup></role>)";

/// A whole battle stage played headless and offline: the stage state loads it behind the transition, the battle
/// runs on 50 ms frames, and the test stands in for what content would do beyond the flow: each actor's AI hits a
/// random opponent with its attack through the real hit resolution and ends its turn, and the map's end node asks
/// for the outcome upload once one side is gone.
class BattlePlayTest : public StageTest {
protected:
    static constexpr std::int32_t kAttackSkill = 1001;
    /// Every hero's active skill, which these battles never use.
    static constexpr std::int32_t kActiveSkill = 1002;
    /// Every fighter's AI tree: it does nothing itself, `ActAsAI` acts for it.
    static constexpr std::int32_t kIdleAi = 77;

    struct Outcome {
        bool won = false;
        bool ended = false;
        std::string log;
        std::vector<Proto::C2SStageEndUpload> uploads;
        int frames = 0;
    };

    void SetUp() override
    {
        StageTest::SetUp();
        folders.Connect();
        Testing::EnsureTypesRegistered();
        // The battle draws from the seeded generator, not from scripted numbers.
        BattleRandom::SetSource(nullptr);
        PutBattle("501,11~501,12;501,13", 600);
        PutContentTables(5000, 400, 2500);
        folders.WriteResource(ActionManager::RoleActionPath(31002), kFighterRole);
        folders.WriteResource("Data/RoleAction/emitter_31002.xml", "<root/>");
        folders.WriteResource("Data/AI/ai_" + std::to_string(kIdleAi) + ".json",
                              R"({"RootNode": {"NodeType": "RootNode", "ChildNodes": []}, "TreeVariables": []})");
        folders.WriteResource(ActionManager::RoleActionPath(32002), kSlowEntranceRole);
        folders.WriteResource("Data/RoleAction/emitter_32002.xml", "<root/>");
        GameMapRoom::SetDataReader([](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
            if (path == GameMapRoom::GridFilePath(600)) {
                return std::vector<std::uint8_t>{};
            }
            if (path != GameMapRoom::MapFilePath(600)) {
                return std::nullopt;
            }
            return std::vector<std::uint8_t>(kPlayMap.begin(), kPlayMap.end());
        });
        scenes.Install({"BattleScene"});
        // These battles carry no screen templates, so the stage makes no battle screen.
        for (const char* missing : {"assetID = 20401", "找不到资源ID = 20401", "CreateUI() ERROR, uiObj is null"}) {
            Testing::LogWatch::Current().Expect(missing);
        }
        // Nor the game's layer names: the battle's shadow receiver cannot take the shadow layer.
        Testing::LogWatch::Current().Expect("of node \"FastRecShadowPlane\" is outside 0 to 31");
        auto main = Engine::Node::Create("Main");
        Engine::KeepAcrossScenes(main);
        Global::SetMainScript(main->AddComponent<BattleBehaviour>());
        Engine::Clock::Main().SetDriven(0.05);
        // The offline server's player and its fight record both carry id 0.
        auto me = std::make_shared<UserPlayer>();
        me->SetPlayerID(0);
        UserPlayer::SetMyUserPlayer(me);
        UserPlayer::SetOfflineMode(true);
        MsgHandler::Instance().Init();
        // The result screen lives in the hot-fix module: this one counts its openings.
        folders.WriteModule(R"lua(
local Main = Class("HotfixMain")
Main:Static("Start", 0, function() end)
local awards = 0
Main:Static("Awards", 0, function() return tostring(awards) end)
local Award = Class("UIBattleAward")
Award:Static("ShowUI", 1, function(result) awards = awards + 1 end)
)lua");
        HotfixMgr::Instance().Init();
        Service::Instance().SetOffline(
            [this](std::int32_t msgId, std::int32_t uniqueId, std::shared_ptr<google::protobuf::Message> message) {
                if (auto* upload = dynamic_cast<Proto::C2SStageEndUpload*>(message.get())) {
                    outcome.uploads.push_back(*upload);
                }
                LocalNet::Instance().SendMessage(msgId, uniqueId, std::move(message));
            });
    }

    void TearDown() override
    {
        if (state.GetStageManager()) {
            state.DoExit(Hearth::StateDefine::STATE_WORLD);
        }
        GameMapRoom::SetDataReader(nullptr);
        BattleRandom::SetRandom(0);
        StageTest::TearDown();
    }

    /// Heroes (11) and monsters (501) of the same role, the attack skill and the scene's asset record.
    void PutContentTables(int heroHp, int monsterAtk, int monsterHp, int monsterActionModel = 7)
    {
        heroHpValue = heroHp;
        std::vector<std::vector<CellValue>> actions;
        for (const auto& [id, role] : {std::pair{7, 31}, std::pair{8, 32}}) {
            auto action = Testing::EmptyRow(CSVActionModel::kSpec);
            action[int(ECSVActionModel::Id)] = id;
            action[int(ECSVActionModel::RoleId)] = role;
            action[int(ECSVActionModel::GroupId)] = 2;
            actions.push_back(std::move(action));
        }
        PutRows(CSVActionModel::kSpec, actions);

        auto hero = Testing::EmptyRow(CSVHero::kSpec);
        hero[int(ECSVHero::HeroId)] = 11;
        hero[int(ECSVHero::ActionModelId)] = 7;
        hero[int(ECSVHero::AiId)] = kIdleAi;
        PutRows(CSVHero::kSpec, {hero});

        auto monster = Testing::EmptyRow(CSVMonster::kSpec);
        monster[int(ECSVMonster::MonsterId)] = 501;
        monster[int(ECSVMonster::ActionModelId)] = monsterActionModel;
        monster[int(ECSVMonster::GrowGroupId)] = 3;
        monster[int(ECSVMonster::Hp)] = monsterHp;
        monster[int(ECSVMonster::Atk)] = monsterAtk;
        monster[int(ECSVMonster::Def)] = 100;
        monster[int(ECSVMonster::CritProbability)] = 2000;
        monster[int(ECSVMonster::CritHurt)] = 15000;
        monster[int(ECSVMonster::HitProbability)] = 10000;
        monster[int(ECSVMonster::AiPriority)] = 5;
        monster[int(ECSVMonster::Ai)] = kIdleAi;
        monster[int(ECSVMonster::Skill)] = std::vector<std::int32_t>{kAttackSkill};
        PutRows(CSVMonster::kSpec, {monster});

        auto level = Testing::EmptyRow(CSVMonsterLevel::kSpec);
        level[int(ECSVMonsterLevel::GrowGroupID)] = 3;
        level[int(ECSVMonsterLevel::StageLv)] = 0;
        level[int(ECSVMonsterLevel::HpGrowth)] = 100;
        level[int(ECSVMonsterLevel::AtkGrowth)] = 100;
        level[int(ECSVMonsterLevel::DefGrowth)] = 100;
        PutRows(CSVMonsterLevel::kSpec, {level});

        PutSkills({{.id = kAttackSkill, .type = 1, .attackType = 1, .params = {1, 1000}},
                   {.id = kActiveSkill, .type = 2, .attackType = 1, .params = {1, 1500}, .consume = 3}});
        PutRows(CSVBuff::kSpec, {});

        auto readme = Testing::EmptyRow(CSVAssets::kSpec);
        readme[int(ECSVAssets::Id)] = 1;
        readme[int(ECSVAssets::Name)] = std::string("Readme");
        auto scene = Testing::EmptyRow(CSVAssets::kSpec);
        scene[int(ECSVAssets::Id)] = 900;
        scene[int(ECSVAssets::Dir)] = std::string("Scenes");
        scene[int(ECSVAssets::Name)] = std::string("BattleScene");
        PutRows(CSVAssets::kSpec, {readme, scene});
        CSVManager::Instance().UnLoadALl();
        Hearth::AssetManager::AssetInfo::Load(true);
    }

    /// The fight-start notice of the offline server: one player with two heroes of hero 11.
    Proto::FightData Fight() const
    {
        Proto::FightData fight;
        fight.set_islocal(true);
        fight.set_issingle(true);
        fight.set_stageid(kStageId);
        fight.set_stagetype(static_cast<int>(EStageType::MainBattle));
        fight.set_monsteridindex(1000);
        Proto::FightPlayer& player = *fight.add_players();
        player.set_playerid(0);
        player.set_teamid(1);
        for (int id = 1; id <= heroCount; ++id) {
            Proto::FightHero& hero = *player.add_fightheros();
            hero.set_uniqueid(id);
            hero.set_heroid(11);
            hero.set_level(1);
            auto& attrs = *hero.mutable_attrs();
            attrs[static_cast<int>(EAttributeType::HP)] = heroHpValue;
            attrs[static_cast<int>(EAttributeType::HPMax)] = heroHpValue;
            attrs[static_cast<int>(EAttributeType::Atk)] = 450;
            attrs[static_cast<int>(EAttributeType::Def)] = 200;
            attrs[static_cast<int>(EAttributeType::CritProbability)] = 2500;
            attrs[static_cast<int>(EAttributeType::CritHurt)] = 15000;
            attrs[static_cast<int>(EAttributeType::HitProbability)] = 10000;
            hero.mutable_activeskill()->set_skillid(kActiveSkill);
            hero.mutable_activeskill()->set_skilllevel(1);
            Proto::FightSkill& attack = *hero.add_otherskills();
            attack.set_skillid(kAttackSkill);
            attack.set_skilllevel(1);
        }
        return fight;
    }

    /// One frame of `frameMs`: the engine's frame (routines), then the stage state's load or logic update.
    void Frame(bool loading)
    {
        JTime::SetJTime(static_cast<float>(frameMs) / 1000.0f);
        Engine::World::Instance().RunFrame();
        if (loading) {
            state.DoUpdateLoad();
        } else {
            state.DoUpdate(frameMs);
        }
    }

    /// The AI tree of whoever's turn runs: one attack on a random living opponent, then the turn ends. As in the
    /// game, an actor without an AI tree has nothing that ends its turn.
    void ActAsAI()
    {
        StageTurnBased* battle = manager ? manager->TurnBased() : nullptr;
        if (battle == nullptr) {
            return;
        }
        for (BaseActor* actor : {battle->CurrentPlayer(), battle->CurrentEnemy()}) {
            if (actor == nullptr || !actor->IsTurnRunning() || actor->IsDie() || actor->IsDestroy) {
                continue;
            }
            if (actor->AgentAI == nullptr || actor->AgentAI->MainTree() == nullptr) {
                continue;
            }
            const OptionalActorList targets = battle->GetAllTargetByCamp(actor, e_type_camp::Enemy);
            if (targets && !targets->empty() && actor->AgentSkill) {
                const auto size = static_cast<std::int32_t>(targets->size());
                auto* target = static_cast<BattleActor*>((*targets)[BattleRandom::Random(0, size)]);
                const auto result = ServerBattleRoomManager::Instance().DoBulletHit(
                    static_cast<BattleActor*>(actor), target, actor->AgentSkill->GetSkillById(kAttackSkill), 100);
                outcome.log += "turn " + std::to_string(battle->CurrentTurnCount()) + ": " +
                               std::to_string(actor->UniqueId) + " hits " + std::to_string(target->UniqueId);
                if (result) {
                    outcome.log += " for " + std::to_string(result->damage) + (result->isCrit() ? " crit" : "") +
                                   ", hp " + std::to_string(target->HP());
                }
                outcome.log += "\n";
            }
            actor->SetIsTurnRunning(false);
        }
    }

    /// How often the module's result screen opened.
    static std::string AwardScreens()
    {
        return HotfixMgr::Instance().CallStatciMethod("HotfixMain", "Awards", 0, nullptr).Get<std::string>();
    }

    /// Whether every hero of the local side is dead.
    bool HeroesLost() const
    {
        const auto& user = manager->ControlUser();
        return user && std::all_of(user->BattleHeroList.begin(), user->BattleHeroList.end(),
                                   [](const BaseActor* hero) { return hero == nullptr || hero->IsDie(); });
    }

    /// Enters the stage, plays it with the random source seeded by `seed` until the result screens open, and
    /// leaves it.
    Outcome Play(std::int32_t seed, int frameLimit = 4000)
    {
        outcome = {};
        Proto::FightData fightData = Fight();
        if (editFight) {
            editFight(fightData);
        }
        BattleRandom::SetRandom(seed);
        Engine::Clock::Main().SetDriven(frameMs / 1000.0);
        ServerBattleRoomManager::DestroyInstance();
        Hearth::StageState::SetStageData(StageData::CreateBattleData(&fightData, false));
        // No sound plays here: neither the stops nor the battle's opening sound find a mixer or a clip.
        Testing::LogWatch::Current().Expect("SoundManager 尚未進行INIT 無法使用");
        Testing::LogWatch::Current().Expect("要求播放 6040003 音效，但資源表中沒有這相資源。");
        // The asset layer reports the missing row first (and the missing manifest of this content).
        Testing::LogWatch::Current().Expect("找不到资源ID = 6040003");
        Testing::LogWatch::Current().Expect("mRootManifest为空!!! assetID = 6040003");
        state.DoLevelBefore(Hearth::StateDefine::STATE_WORLD, nullptr);
        manager = state.GetStageManager();
        state.DoLevelAfter();
        int frames = 0;
        while (manager->CurrentStep() == StageManager::StateStep::Loading && frames++ < frameLimit) {
            Frame(true);
        }
        loadStep = static_cast<int>(manager->GetLoadingHandler()->Step());
        loadingFlag = manager->GetLoadingHandler()->IsLoading();
        manager->StartBattle();
        int endScreens = 0;
        const auto listener =
            EventManager::EventDelegate::FromClosure([&endScreens](const EventManager::EventArgs*) { ++endScreens; });
        EventManager::Instance().AddEventListener(EventDefine::OnBattleEndUIOpen, listener);
        while (endScreens == 0 && frames++ < frameLimit) {
            Frame(false);
            ActAsAI();
            StageTurnBased* battle = manager->TurnBased();
            const bool won =
                battle != nullptr && battle->CurrentBattleState == StageTurnBased::StateTypeEnum::ShowResult;
            if (!manager->IsBattleResultRequested && (won || HeroesLost())) {
                // What the map's end node does: no wait, the outcome and the mask of the objectives met.
                manager->SetOverUIWaitTime(0);
                CClientSendMessage::SendBattleResult(won ? 1 : 0, won ? 0b101 : 0);
                outcome.won = won;
            }
        }
        EventManager::Instance().RemoveEventListener(EventDefine::OnBattleEndUIOpen, listener);
        outcome.ended = endScreens == 1;
        battleState = manager->TurnBased() ? static_cast<int>(manager->TurnBased()->CurrentBattleState) : -1;
        outcome.frames = frames;
        state.DoExit(Hearth::StateDefine::STATE_WORLD);
        manager = nullptr;
        return outcome;
    }

    Testing::GameFolders folders;
    Testing::SceneBook scenes;
    Hearth::StageState state;
    Outcome outcome;
    int heroHpValue = 3000;
    /// The fight-start notice's heroes: one or two, on the map's two stand points.
    int heroCount = 2;
    /// Changes the fight-start notice before `Play` enters the stage with it.
    std::function<void(Proto::FightData&)> editFight;
    /// The length of each played frame.
    int frameMs = 50;
    int loadStep = 0;
    bool loadingFlag = false;
    int battleState = 0;
};

} // namespace StageTesting
