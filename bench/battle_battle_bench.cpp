/*
 * Plays whole turn-based battles from data held in memory and compares the logic time played with
 * the time it took. Helpers build an action file, a map, the tables and the fight message, tied
 * together by shared ids. Battle plugs them in, mostly through callbacks, then in each round
 * creates a stage, runs frames until loading ends, starts the battle and runs frames until the
 * result shows. ActAsAI makes the actors' moves after each battle frame. A round ends by clearing
 * the stage and the world, so the next one builds its own.
 */
#include "actor/action/action_data.h"
#include "actor/action/action_manager.h"
#include "actor/base_actor.h"
#include "actor/event/base_event.h"
#include "assets/asset_info.h"
#include "battle/battle_behaviour.h"
#include "battle/battle_random.h"
#include "battle/battle_timer.h"
#include "battle/combat/battle_skill.h"
#include "battle/combat/server_battle_room_manager.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "core/time/jtime.h"
#include "core/xml/xml_parser.h"
#include "data/player/user_player.h"
#include "data/tables/csv_helper.h"
#include "data/tables/csv_manager.h"
#include "data/tables/packing/table_writer.h"
#include "data/tables/rows/combat_tables.h"
#include "data/tables/rows/hero_tables.h"
#include "data/tables/rows/monster_tables.h"
#include "data/tables/rows/presentation_tables.h"
#include "data/tables/rows/setting_tables.h"
#include "data/tables/rows/skill_table.h"
#include "data/tables/rows/stage_tables.h"
#include "data/tables/setting_key.h"
#include "emitter/hit_result_data.h"
#include "engine/base/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "map/game_map_room.h"
#include "protocol/Fight.pb.h"
#include "protocol/FightRoom.pb.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kStageId = 10;
constexpr int kBattleId = 50;
constexpr int kMapId = 600;
constexpr int kAttackSkill = 1001;
constexpr int kActiveSkill = 1002;
constexpr int kSide = 5;

// Role 31 is found through the action model row, and the group 2 given there is part of the id it
// is registered under. Status 1019 is the one that deadthStaID names, and its event comes at the
// end of its 200 ms.
constexpr std::string_view kRole =
    R"(<role id="31"><animatorGroup name="fighter"><basicDefinition>)"
    R"(<mainDefin actorID="2" defaultStaID="1000" deadthStaID="1019"/>)"
    R"(<standAttribute><brokenType/></standAttribute><groundAttribute><brokenType/></groundAttribute>)"
    R"(<skyAttribute><brokenType/></skyAttribute></basicDefinition>)"
    R"(<status id="1000" animationTime="1000"/><status id="1001" animationTime="300"/>)"
    R"(<status id="16" animationTime="300"/>)"
    R"(<status id="1019" animationTime="200"><event type="21" percent="100"/></status>)"
    R"(</animatorGroup></role>)";

/// Five player and five enemy stand points; the enemies of team 2.
std::string MapText()
{
    std::string text = R"(<Map AssetID="900">)";
    // For i = 1 this gives player point 1 at PosX -2 and enemy point 11 at PosX 2; for i = 5,
    // points 5 and 15 at -10 and 10. The offset of 10 keeps the enemy ids apart from the player
    // ids as long as kSide is 10 or less.
    for (int i = 1; i <= kSide; ++i) {
        text += "<StandPoint ID=\"" + std::to_string(i) + "\" BelongToType=\"1\" TeamId=\"1\" PosX=\"-" +
                std::to_string(i * 2) + "\"/>";
        text += "<StandPoint ID=\"" + std::to_string(10 + i) + "\" TeamId=\"2\" TurnIndex=\"" + std::to_string(i) +
                "\" PosX=\"" + std::to_string(i * 2) + "\"/>";
    }
    return text + "</Map>";
}

/// A row with every column at its type's empty value but those named.
std::vector<CellValue> Row(const TableSpec& spec, const std::map<std::string_view, CellValue>& cells)
{
    // Cells follow the order of the spec's columns, whatever the order of the map. A name that
    // matches no column is passed over without a sign, so names must be spelled exactly as in the
    // spec.
    std::vector<CellValue> row;
    for (const ColumnSpec& column : spec.columns) {
        if (const auto found = cells.find(column.name); found != cells.end()) {
            // The given value goes in without a look at the column's type, so callers must pass
            // one of the matching type.
            row.push_back(found->second);
            continue;
        }
        switch (column.type) {
        case ColumnType::Int:
            row.emplace_back(std::in_place_type<std::int32_t>, 0);
            break;
        case ColumnType::Byte:
            row.emplace_back(std::in_place_type<std::uint8_t>, 0);
            break;
        case ColumnType::Bool:
            row.emplace_back(std::in_place_type<bool>, false);
            break;
        case ColumnType::Float:
            row.emplace_back(std::in_place_type<float>, 0.0f);
            break;
        case ColumnType::String:
        case ColumnType::Translated:
            row.emplace_back(std::in_place_type<std::string>);
            break;
        case ColumnType::IntList:
            row.emplace_back(std::in_place_type<std::vector<std::int32_t>>);
            break;
        case ColumnType::FloatList:
            row.emplace_back(std::in_place_type<std::vector<float>>);
            break;
        case ColumnType::StringList:
            row.emplace_back(std::in_place_type<std::vector<std::string>>);
            break;
        }
    }
    return row;
}

using Tables = std::map<std::string, std::vector<std::uint8_t>>;

void Put(Tables& tables, const TableSpec& spec, const std::vector<std::vector<CellValue>>& rows)
{
    TableWriter writer(spec);
    for (const auto& row : rows) {
        writer.AddRow(row);
    }
    // The key must be the path that the byte source is asked for. A table put twice keeps the
    // later bytes, and one with no rows still gets an entry.
    tables[CSVHelper::Combine(std::string(spec.name) + ".bytes")] = writer.Finish();
}

// The rows refer to each other by id: hero 11 and monster 501 share action model 7, which leads to
// role 31 and group 2, and the monster's growth group 3 leads to the one level row. A changed id
// must change in each row that uses it, and in Fight and MapText where they repeat it.
Tables BattleTables()
{
    using I = std::int32_t;
    Tables tables;
    std::vector<std::vector<CellValue>> settings;
    for (const auto& [key, value] : std::map<int, int>{{SettingKey::DEF_PARAM, 1000},
                                                       {SettingKey::COUNTER_DAMAGE, 150},
                                                       {SettingKey::UNCOUNTER_DAMAGE, 50},
                                                       {SettingKey::BattleMaxSp, 5000},
                                                       {SettingKey::BattleStartSp, 0},
                                                       {SettingKey::BattleEndWaitTime, 1500},
                                                       {SettingKey::PowerRecoverPerTurn, 100}}) {
        settings.push_back(Row(CSVSetting::kSpec, {{"SettingId", I{key}}, {"Value", I{value}}}));
    }
    Put(tables, CSVSetting::kSpec, settings);
    Put(tables, CSVCounterType::kSpec, {});
    Put(tables, CSVBuff::kSpec, {});
    Put(tables, CSVStage::kSpec,
        {Row(CSVStage::kSpec,
             {{"StageId", I{kStageId}}, {"StageType", I{2}}, {"TurnedBaseBattleStageID", I{kBattleId}}})});
    // Each part is a monster id and a stand point id: with kSide at 5 the text is
    // 501,11~501,12~501,13~501,14~501,15. The second numbers are the enemy points of MapText.
    std::string group;
    for (int i = 1; i <= kSide; ++i) {
        group += (i > 1 ? "~" : "") + std::string("501,") + std::to_string(10 + i);
    }
    Put(tables, CSVStageTurnBased::kSpec,
        {Row(CSVStageTurnBased::kSpec, {{"Id", I{kBattleId}}, {"MapId", I{kMapId}}, {"MonsterGroup", group}})});
    Put(tables, CSVActionModel::kSpec,
        {Row(CSVActionModel::kSpec, {{"Id", I{7}}, {"RoleId", I{31}}, {"GroupId", I{2}}})});
    Put(tables, CSVHero::kSpec, {Row(CSVHero::kSpec, {{"HeroId", I{11}}, {"ActionModelId", I{7}}})});
    Put(tables, CSVMonster::kSpec,
        {Row(CSVMonster::kSpec, {{"MonsterId", I{501}},
                                 {"ActionModelId", I{7}},
                                 {"GrowGroupId", I{3}},
                                 {"Hp", I{2500}},
                                 {"Atk", I{400}},
                                 {"Def", I{100}},
                                 {"CritProbability", I{2000}},
                                 {"CritHurt", I{15000}},
                                 {"HitProbability", I{10000}},
                                 {"AiPriority", I{5}},
                                 {"Skill", std::vector<I>{kAttackSkill}}})});
    Put(tables, CSVMonsterLevel::kSpec,
        {Row(CSVMonsterLevel::kSpec,
             {{"GrowGroupID", I{3}}, {"HpGrowth", I{100}}, {"AtkGrowth", I{100}}, {"DefGrowth", I{100}}})});
    Put(tables, CSVSkill::kSpec,
        {Row(CSVSkill::kSpec, {{"SkillId", I{kAttackSkill}},
                               {"Level", I{1}},
                               {"SkillType", I{1}},
                               {"SkillAttackTpye", I{1}},
                               {"Params", std::vector<I>{1, 1000}}}),
         Row(CSVSkill::kSpec, {{"SkillId", I{kActiveSkill}},
                               {"Level", I{1}},
                               {"SkillType", I{2}},
                               {"SkillAttackTpye", I{1}},
                               {"Params", std::vector<I>{1, 1500}}})});
    Put(tables, CSVAssets::kSpec,
        {Row(CSVAssets::kSpec,
             {{"Id", I{900}}, {"Dir", std::string("Scenes")}, {"Name", std::string("BattleScene")}})});
    return tables;
}

Proto::FightData Fight()
{
    Proto::FightData fight;
    fight.set_islocal(true);
    fight.set_stageid(kStageId);
    fight.set_stagetype(2);
    fight.set_monsteridindex(1000);
    Proto::FightPlayer& player = *fight.add_players();
    // The heroes differ only in their unique id, 1 to 5. Their figures come with the message, as
    // the hero row names just the action model.
    for (int id = 1; id <= kSide; ++id) {
        Proto::FightHero& hero = *player.add_fightheros();
        hero.set_uniqueid(id);
        hero.set_heroid(11);
        hero.set_level(1);
        auto& attrs = *hero.mutable_attrs();
        attrs[static_cast<int>(EAttributeType::HP)] = 5000;
        attrs[static_cast<int>(EAttributeType::HPMax)] = 5000;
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

/// Each acting actor hits a random opponent with its attack and ends its turn, as a plain AI tree would.
void ActAsAI(StageTurnBased& battle)
{
    // Either side may have no current actor, and one whose turn is over, or that is dead or
    // destroyed, is passed over. Calling this on each frame therefore strikes at most once per
    // turn.
    for (BaseActor* actor : {battle.CurrentPlayer(), battle.CurrentEnemy()}) {
        if (actor == nullptr || !actor->IsTurnRunning() || actor->IsDie() || actor->IsDestroy) {
            continue;
        }
        const OptionalActorList targets = battle.GetAllTargetByCamp(actor, e_type_camp::Enemy);
        if (targets && !targets->empty() && actor->AgentSkill) {
            // Random gets the size itself as its end, so the pick relies on that end being left
            // out; the list is known to hold something here. The cast relies on the targets being
            // BattleActor objects.
            auto* target = static_cast<BattleActor*>(
                (*targets)[BattleRandom::Random(0, static_cast<std::int32_t>(targets->size()))]);
            ServerBattleRoomManager::Instance().DoBulletHit(static_cast<BattleActor*>(actor), target,
                                                            actor->AgentSkill->GetSkillById(kAttackSkill), 100);
        }
        // The turn ends even when no target was found; otherwise the actor would keep its turn and
        // be tried again on each frame.
        actor->SetIsTurnRunning(false);
    }
}

/// A whole five-against-five battle stage at 50 ms frames, loading included, nothing drawn and no log written.
/// "realtime" is the logic time played over the wall time taken.
void Battle(benchmark::State& state)
{
    Debug::SetPrintLog(false);
    const auto tables = std::make_shared<Tables>(BattleTables());
    // Set before the code below needs a table. The callback shares ownership of the tables, so
    // they live as long as it does, and it hands out a copy of the bytes.
    CSVHelper::SetByteSource([tables](std::string_view path) -> std::optional<std::vector<std::uint8_t>> {
        const auto found = tables->find(std::string(path));
        return found != tables->end() ? std::optional(found->second) : std::nullopt;
    });
    Hearth::AssetManager::AssetInfo::Load(true);
    XMLParser parser;
    parser.Parse(std::string(kRole));
    auto role = std::make_shared<DataActionRole>();
    role->Load(parser.Root(), &BaseEvent::GetEventFromType);
    const std::string map = MapText();
    // The grid file is answered with no bytes and the map file with the text; any other path gets
    // nullopt, which tells it apart from an empty file.
    GameMapRoom::SetDataReader([map](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
        if (path == GameMapRoom::GridFilePath(kMapId)) {
            return std::vector<std::uint8_t>{};
        }
        if (path != GameMapRoom::MapFilePath(kMapId)) {
            return std::nullopt;
        }
        return std::vector<std::uint8_t>(map.begin(), map.end());
    });
    // The engine clock is driven by the same 0.05 s that JTime is given before each frame below,
    // so both count 50 ms a frame.
    Engine::Clock::Main().SetDriven(0.05);
    auto me = std::make_shared<UserPlayer>();
    me->SetPlayerID(0);
    UserPlayer::SetMyUserPlayer(me);
    const Proto::FightData fight = Fight();

    std::int64_t playedMs = 0;
    double wallSeconds = 0.0;
    // Each round takes the next seed, so rounds get different draws while a new run repeats the
    // same series 1, 2, 3.
    std::int32_t seed = 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Set again each round, since the world is reset at the end of the one before. The scene
        // it gives has an empty node list, so it brings no nodes of its own.
        Engine::World::Instance().SetSceneSource([](std::string_view, std::string*) -> std::optional<Engine::Value> {
            Engine::ValueMap scene;
            scene.Set("nodes", Engine::ValueList{});
            return Engine::Value(std::move(scene));
        });
        ActionManager::Instance().AddActionRole(ActionManager::GetRoleActionId(31, 2), role);
        auto main = Engine::Node::Create("Main");
        Engine::KeepAcrossScenes(main);
        Global::SetMainScript(main->AddComponent<BattleBehaviour>());
        BattleRandom::SetRandom(seed++);
        auto manager = std::make_shared<StageManager>(StageData::CreateBattleData(&fight, false));
        Global::SetBattleInstance(manager);
        manager->StartLoad();
        int frames = 0;
        // The limit of 1000 frames stops a load that does not finish from hanging the benchmark.
        // The counter runs on into the battle loop.
        while (manager->CurrentStep() == StageManager::StateStep::Loading && frames++ < 1000) {
            JTime::SetJTime(0.05f);
            Engine::World::Instance().RunFrame();
            manager->UpdateLoad();
        }
        manager->StartBattle();
        // Loading frames count here too, so a round ends after about 20000 frames at the latest,
        // which is 1000 s of logic time at 0.05 s each.
        while (frames++ < 20000) {
            JTime::SetJTime(0.05f);
            Engine::World::Instance().RunFrame();
            manager->NotifyLocalBattleStateUpdate();
            StageTurnBased* battle = manager->TurnBased();
            if (battle == nullptr || battle->CurrentBattleState == StageTurnBased::StateTypeEnum::ShowResult) {
                break;
            }
            ActAsAI(*battle);
        }
        // Must be read before the timer is reset below.
        playedMs += BattleTimer::Instance().PassTime();
        manager->CleanData();
        Global::CleanBattleInstance();
        Global::SetMainScript({});
        Engine::World::Reset();
        BattleTimer::Instance().Reset();
        ServerBattleRoomManager::DestroyInstance();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // With 90000 ms played in 0.3 s this gives 300. The wall time takes in loading and clearing as
    // well as the fight, so a slow load lowers the figure.
    state.counters["realtime"] = benchmark::Counter(static_cast<double>(playedMs) / 1000.0 / wallSeconds);
    state.counters["battle_s"] =
        benchmark::Counter(static_cast<double>(playedMs) / 1000.0 / static_cast<double>(state.iterations()));
    // The player, callbacks and tables set above are held outside this function, so without these
    // calls they would stay for whatever runs next in the process.
    UserPlayer::ClearMyUserPlayer();
    GameMapRoom::SetDataReader(nullptr);
    Hearth::AssetManager::AssetInfo::Clear();
    CSVManager::Instance().UnLoadALl();
    CSVHelper::SetByteSource(nullptr);
    ActionManager::DestroyInstance();
    Engine::World::Reset();
    Debug::SetPrintLog(true);
}

BENCHMARK(Battle)->Unit(benchmark::kMillisecond);

} // namespace
