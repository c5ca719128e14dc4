// The packed sample's battle content, followed from every stage through the game's own loaders: tables, maps,
// monster waves, fighters, skills, buffs, action and emitter files, AI, script and map-event trees, and the assets
// they name. A fault here is a stage that hangs, never ends or logs errors while it is played.

#include "actor/action/action_data.h"
#include "actor/action/action_manager.h"
#include "actor/event/attack_events.h"
#include "actor/event/base_event.h"
#include "actor/event/effect_events.h"
#include "app/data_connections.h"
#include "app/game.h"
#include "assets/asset.h"
#include "assets/asset_info.h"
#include "assets/asset_manager.h"
#include "assets/asset_reset.h"
#include "behaviour_tree/json/bt_json_convert.h"
#include "data/tables/csv_manager.h"
#include "data/tables/packing/pack_tables.h"
#include "data/tables/rows/combat_tables.h"
#include "data/tables/rows/hero_tables.h"
#include "data/tables/rows/monster_tables.h"
#include "data/tables/rows/presentation_tables.h"
#include "data/tables/rows/skill_table.h"
#include "data/tables/rows/stage_tables.h"
#include "data/tables/rows/system_tables.h"
#include "data/tables/table_index.h"
#include "emitter/data_emitter.h"
#include "emitter/fly_emitter_manager.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/clip.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/type_registry.h"
#include "engine/base/value.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/physics/collider.h"
#include "engine/platform/folders.h"
#include "engine/platform/window.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/render_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "map/game_map_room.h"
#include "map/map_room_logic_data.h"
#include "screens/debug/test_debugger.h"
#include "support/log_watch.h"
#include "support/packed_sample.h"
#include "support/temp_folder.h"
#include "support/types.h"
#include "ui/ui_config_behaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Hearth::AssetManager;
namespace fs = std::filesystem;

constexpr int IdleStatus = 1000;
constexpr int EntranceStatus = 1001;
constexpr int PassiveSkillType = 4;
constexpr int AttackSkillType = 1;
constexpr int ActiveSkillType = 2;
constexpr int FloorLayer = 14;

// Node classes that map-event files use but whose class may not be registered yet: such a node is reported by the
// tree reader and left out, which is not a fault of the content.
const std::set<std::string> kNodesOfOtherFolders = {"MEAEngGame"};

std::vector<int> Ints(std::string_view text, char separator)
{
    std::vector<int> values;
    std::stringstream stream{std::string(text)};
    std::string piece;
    while (std::getline(stream, piece, separator)) {
        values.push_back(std::stoi(piece));
    }
    return values;
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    std::stringstream stream{std::string(text)};
    std::string piece;
    while (std::getline(stream, piece, separator)) {
        pieces.push_back(piece);
    }
    return pieces;
}

void CollectNodeTypes(const Engine::Value& node, std::set<std::string>& types)
{
    const Engine::ValueMap* map = node.Map();
    if (map == nullptr) {
        return;
    }
    if (const Engine::Value* type = map->Find("NodeType")) {
        types.insert(type->TryGet<std::string>().value_or(""));
    }
    for (const auto& [key, value] : *map) {
        if (const Engine::ValueList* list = value.List()) {
            for (const Engine::Value& child : *list) {
                CollectNodeTypes(child, types);
            }
        } else if (value.Map() != nullptr) {
            CollectNodeTypes(value, types);
        }
    }
}

// The first node of that type in the document, or null.
const Engine::ValueMap* FindNode(const Engine::Value& node, std::string_view type)
{
    const Engine::ValueMap* map = node.Map();
    if (map == nullptr) {
        return nullptr;
    }
    if (const Engine::Value* found = map->Find("NodeType"); found != nullptr && found->TryGet<std::string>() == type) {
        return map;
    }
    for (const auto& [key, value] : *map) {
        if (const Engine::ValueList* list = value.List()) {
            for (const Engine::Value& child : *list) {
                if (const Engine::ValueMap* hit = FindNode(child, type)) {
                    return hit;
                }
            }
        } else if (const Engine::ValueMap* hit = FindNode(value, type)) {
            return hit;
        }
    }
    return nullptr;
}

// How a node of an AI tree can end: whether it always succeeds, and whether the fighter's turn has ended whenever it
// succeeds. Conditions and actions other than the turn's end may fail.
struct TurnEnding {
    bool alwaysSucceeds = false;
    bool endsTheTurn = false;
};

TurnEnding EndingOf(const Engine::Value& node)
{
    const Engine::ValueMap* map = node.Map();
    const Engine::Value* type = map != nullptr ? map->Find("NodeType") : nullptr;
    const std::string name = type != nullptr ? type->TryGet<std::string>().value_or("") : "";
    std::vector<TurnEnding> children;
    if (const Engine::Value* list = map != nullptr ? map->Find("ChildNodes") : nullptr; list && list->List()) {
        for (const Engine::Value& child : *list->List()) {
            children.push_back(EndingOf(child));
        }
    }
    const auto any = [&](bool TurnEnding::* flag) {
        return std::any_of(children.begin(), children.end(), [&](const TurnEnding& c) { return c.*flag; });
    };
    const auto all = [&](bool TurnEnding::* flag) {
        return !children.empty() &&
               std::all_of(children.begin(), children.end(), [&](const TurnEnding& c) { return c.*flag; });
    };
    if (name == "AIActionSetTurnEnd") {
        return {true, true};
    }
    if (name == "SequenceNode" || name == "RootNode") {
        return {all(&TurnEnding::alwaysSucceeds), any(&TurnEnding::endsTheTurn)};
    }
    if (name == "SelectorNode") {
        // A selector succeeds with the first child that does, so every child that may succeed must end the turn.
        bool ends = !children.empty();
        for (const TurnEnding& child : children) {
            ends = ends && child.endsTheTurn;
            if (child.alwaysSucceeds) {
                break;
            }
        }
        return {any(&TurnEnding::alwaysSucceeds), ends};
    }
    return {};
}

int IntField(const Engine::ValueMap& node, const char* name)
{
    const Engine::Value* value = node.Find(name);
    return value != nullptr ? static_cast<int>(value->Number().value_or(0)) : 0;
}

class SampleBattleContent : public Testing::PackedSampleTest {
protected:
    void SetUp() override
    {
        PackedSampleTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The closing stop leaves no action file of the sample cached and puts the game's own event factory back: a
        // factory that makes no events would leave later battles without their death events, stalled after the
        // first wave.
        ActionManager::Instance().SetEventFactory(&BaseEvent::GetEventFromType);
        for (const std::string& type : kNodesOfOtherFolders) {
            if (Engine::TypeRegistry::Instance().Find("QuillBehaviorTree." + type) == nullptr) {
                Testing::LogWatch::Current().Expect("names an unknown node type \"" + type + "\"");
            }
        }
    }

    // The asset loads through the asset manager, and its catalogue entry is of the expected kind.
    void ExpectAsset(int id, ResourceTypeEnum kind, const std::string& what)
    {
        SCOPED_TRACE(what + " asset " + std::to_string(id));
        const auto info = AssetInfo::GetAssetInfo(id);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->ResourceType(), kind);
        if (checkedAssets.insert(id).second) {
            EXPECT_NE(AssetManager::Instance().LoadAsset(id), nullptr);
        }
    }

    // "ATLAS,SPRITE", as table cells name a picture in an atlas for the screens.
    void ExpectAtlasSprite(const std::string& text)
    {
        SCOPED_TRACE("sprite " + text);
        const std::vector<std::string> parts = Split(text, ',');
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_NE(AssetManager::Instance().LoadSprite(std::stoi(parts[0]), parts[1]), nullptr);
    }

    std::optional<Engine::Value> ReadJson(const std::string& path)
    {
        const auto bytes = AssetManager::Instance().LoadFileData(path);
        if (!bytes) {
            ADD_FAILURE() << path << " is missing";
            return std::nullopt;
        }
        std::string error;
        auto document = Engine::ParseJson(std::string(bytes->begin(), bytes->end()), &error);
        if (!document) {
            ADD_FAILURE() << path << ": " << error;
        }
        return document;
    }

    // A tree file reads through the game's tree reader; its document is returned for a look at its nodes.
    std::optional<Engine::Value> ExpectTree(const std::string& path)
    {
        SCOPED_TRACE(path);
        EXPECT_NE(QuillBehaviorTree::LoadTreeFile(QuillBehaviorTree::DataFileSource(), path, 1), nullptr);
        return ReadJson(path);
    }

    void ExpectBuff(int buffId)
    {
        SCOPED_TRACE("buff " + std::to_string(buffId));
        const auto buff = CSVBuff::GetBuff(buffId);
        ASSERT_NE(buff, nullptr);
        ExpectAtlasSprite(buff->BuffIconID());
        EXPECT_FALSE(buff->BuffName().empty());
    }

    void ExpectSkill(int skillId, int type)
    {
        SCOPED_TRACE("skill " + std::to_string(skillId));
        const auto skill = CSVSkill::GetSkill(skillId, 1);
        ASSERT_NE(skill, nullptr);
        EXPECT_EQ(skill->SkillType(), type);
        ExpectAsset(skill->SkillIcon(), ResourceTypeEnum::Image, "skill icon");
        for (const int buff : {skill->Buff1(), skill->Buff2(), skill->Buff3()}) {
            if (buff > 0) {
                ExpectBuff(buff);
            }
        }
        if (skill->ScriptEventConfig().empty()) {
            return;
        }
        for (const std::string& entry : Split(skill->ScriptEventConfig(), ';')) {
            const std::vector<int> fields = Ints(entry, ',');
            ASSERT_EQ(fields.size(), 2u) << entry;
            ExpectTree("Data/ScriptEvent/script_event_" + std::to_string(fields[1]) + ".json");
        }
    }

    // The status plays its clip from the fighter's model and names the clip's authored length, from which its
    // playing speed follows, and a window of the clip to play: without either the clip stands still on its first
    // frame, and a fallen fighter stays upright.
    static void ExpectClip(const Engine::AnimatorController& clips, const DataActionStatus& status)
    {
        SCOPED_TRACE("status " + std::to_string(status.id) + " clip " + status.animationClip);
        const std::shared_ptr<const Engine::Clip> clip = clips.FindClip(status.animationClip);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(status.animationOriginalTime, static_cast<std::int32_t>(std::lround(clip->length * 1000.0f)));
        EXPECT_GT(status.endAniTime, status.startAniTime) << "the window of the clip that the status plays";
    }

    // The action file of the fighter: the statuses a battle plays, the clips of its model they play and the
    // emitters its attacks name.
    void ExpectActions(int actionModelId, int modelAssetId, bool isHero,
                       const std::vector<std::pair<int, int>>& skillStatuses)
    {
        const auto model = CSVActionModel::GetActionModel(actionModelId);
        ASSERT_NE(model, nullptr);
        ASSERT_NE(CSVRole::GetRole(model->RoleId()), nullptr);
        const auto weapon = CSVWeapon::GetWeapon(model->WeaponId());
        ASSERT_NE(weapon, nullptr);
        // Hits sound by the weapon's material against the struck body's (every sample body is of material 0).
        const auto hitSound = CSVSound::GetSound(weapon->Material(), 0);
        ASSERT_NE(hitSound, nullptr) << "hit sounds of material " << weapon->Material();
        for (const int sound :
             {hitSound->SoundId1(), hitSound->SoundId2(), hitSound->SoundId3(), hitSound->SoundId4()}) {
            if (sound > 0) {
                ExpectAsset(sound, ResourceTypeEnum::Audio, "hit sound");
            }
        }
        const auto group = ActionManager::Instance().GetActionGroup(model->RoleId(), model->GroupId());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->id, model->GroupId());
        EXPECT_EQ(group->defaultStatusId, IdleStatus);
        ASSERT_TRUE(group->obstructBoxMain.has_value());
        EXPECT_GT(group->obstructBoxMain->radius, 0);

        const Engine::Handle<Engine::Node> figure =
            AssetManager::Instance().LoadAssetAndInstantiate(modelAssetId, false);
        ASSERT_TRUE(figure);
        const Engine::Handle<Engine::Animator> animator = figure->GetComponent<Engine::Animator>();
        ASSERT_TRUE(animator && animator->SharedController());
        const Engine::AnimatorController& clips = *animator->SharedController();

        const auto idle = group->GetActionData(IdleStatus);
        ASSERT_NE(idle, nullptr);
        ExpectClip(clips, *idle);
        EXPECT_EQ(idle->animatorStatus, ActionCommon::eAnimatorStatusType::Idle);
        EXPECT_FALSE(idle->serverHurtBoxList.empty());
        if (isHero) {
            const auto entrance = group->GetActionData(EntranceStatus);
            ASSERT_NE(entrance, nullptr);
            EXPECT_EQ(entrance->defaultLinkStatus, IdleStatus);
            ExpectClip(clips, *entrance);
        }
        for (const int knockBack : group->s_knockBackList) {
            const auto status = group->GetActionData(knockBack);
            ASSERT_NE(status, nullptr) << "knock-back status " << knockBack;
            ExpectClip(clips, *status);
        }
        const auto dizzy = group->GetActionData(group->dizzyStatusId);
        ASSERT_NE(dizzy, nullptr) << "a control buff plays the dizzy status";
        ExpectClip(clips, *dizzy);

        FlyEmitterManager::Instance().CreateRoleEmitterData(model->RoleId(), model->GroupId());
        for (const auto& [statusId, skillType] : skillStatuses) {
            SCOPED_TRACE("status " + std::to_string(statusId));
            const auto status = group->GetActionData(statusId);
            ASSERT_NE(status, nullptr);
            EXPECT_EQ(status->animatorStatus, ActionCommon::eAnimatorStatusType::Attack);
            EXPECT_EQ(status->defaultLinkStatus, IdleStatus);
            EXPECT_GT(status->aniTime, 0);
            EXPECT_FALSE(status->serverHurtBoxList.empty());
            ExpectClip(clips, *status);
            int attacks = 0;
            for (const auto& event : status->eventList) {
                if (const auto* attack = dynamic_cast<const AttackEvent*>(event.get())) {
                    ++attacks;
                    const auto emitter = FlyEmitterManager::Instance().GetEmitterTable(
                        model->RoleId(), model->GroupId(), attack->emitterId);
                    ASSERT_NE(emitter, nullptr) << "emitter " << attack->emitterId;
                    EXPECT_GT(emitter->circleTypeMouthNum, 0);
                    EXPECT_GT(emitter->data_bullet->collider_range_param1, 0);
                    for (const int effect : {emitter->data_bullet->AssetID(), emitter->data_bullet->hurt_asset_id}) {
                        if (effect > 0) {
                            ExpectAsset(effect, ResourceTypeEnum::ParticleTemplate, "effect");
                        }
                    }
                } else if (const auto* sound = dynamic_cast<const PlaySoundEvent*>(event.get())) {
                    ExpectAsset(sound->soundId, ResourceTypeEnum::Audio, "sound");
                }
            }
            EXPECT_GT(attacks, 0) << "a status of skill type " << skillType << " hits nothing";
        }

        ASSERT_FALSE(group->dieStatusIdList.empty());
        for (const int deathId : group->dieStatusIdList) {
            const auto death = group->GetActionData(deathId);
            ASSERT_NE(death, nullptr) << "death status " << deathId;
            ExpectClip(clips, *death);
            bool leavesTheStage = false;
            for (const auto& event : death->eventList) {
                leavesTheStage = leavesTheStage || event->type == ActionCommon::eEventType::DieDestroy;
                if (const auto* sound = dynamic_cast<const PlaySoundEvent*>(event.get())) {
                    ExpectAsset(sound->soundId, ResourceTypeEnum::Audio, "sound");
                }
            }
            // A monster that never leaves keeps its batch from ending; a hero that leaves cannot be revived.
            EXPECT_EQ(leavesTheStage, !isHero) << "death status " << deathId;
        }
    }

    // The base AI attacks with the fighter's own attack and ends the turn; the active-skill AI uses the skill.
    void ExpectAI(int aiId, int attackSkill, int activeSkillAiId)
    {
        const auto base = ExpectTree("Data/AI/ai_" + std::to_string(aiId) + ".json");
        ASSERT_TRUE(base);
        const Engine::ValueMap* attack = FindNode(*base, "AIActionUseBaseAttack");
        ASSERT_NE(attack, nullptr);
        EXPECT_EQ(IntField(*attack, "SkillId"), attackSkill);
        const auto row = CSVSkill::GetSkill(attackSkill, 1);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(IntField(*attack, "StatusId"), row->ActionStatusId());
        EXPECT_NE(FindNode(*base, "AIConSelectTarget"), nullptr);
        // A turn that no path ends hangs the battle.
        const Engine::Value* root = base->Map() != nullptr ? base->Map()->Find("RootNode") : nullptr;
        ASSERT_NE(root, nullptr);
        const TurnEnding ending = EndingOf(*root);
        EXPECT_TRUE(ending.alwaysSucceeds && ending.endsTheTurn) << "AI " << aiId << " can leave its turn running";
        if (activeSkillAiId > 0) {
            const auto active = ExpectTree("Data/AI/ai_" + std::to_string(activeSkillAiId) + ".json");
            ASSERT_TRUE(active);
            EXPECT_NE(FindNode(*active, "AIConSelectActiveSkillTarget"), nullptr);
            EXPECT_NE(FindNode(*active, "AIActionUseActiveSkill"), nullptr);
        }
    }

    void ExpectCounterType(int id)
    {
        const auto counter = CSVCounterType::GetCounterType(id);
        ASSERT_NE(counter, nullptr) << "counter type " << id;
        ExpectAtlasSprite(counter->IconBig());
        EXPECT_NE(CSVCounterType::GetCounterType(counter->ConterID()), nullptr);
    }

    void ExpectHero(int heroId)
    {
        if (!checkedHeroes.insert(heroId).second) {
            return;
        }
        SCOPED_TRACE("hero " + std::to_string(heroId));
        const auto hero = CSVHero::GetHero(heroId);
        ASSERT_NE(hero, nullptr);
        EXPECT_GE(hero->Grade(), 1);
        EXPECT_LE(hero->Grade(), 4);
        ASSERT_NE(CSVHeroLevel::GetHeroLevel(heroId, 1), nullptr);
        ASSERT_NE(CSVHeroOffset::GetHeroOffset(heroId), nullptr);
        ExpectAsset(hero->AssetId(), ResourceTypeEnum::HeroModelTemplate, "model");
        ExpectAsset(hero->BigIcon(), ResourceTypeEnum::Image, "portrait");
        ExpectAsset(hero->LittleBg(), ResourceTypeEnum::Image, "card background");
        ExpectAtlasSprite(hero->LittleIcon());
        ExpectCounterType(hero->CounterType());
        ExpectSkill(hero->AttackSkill(), AttackSkillType);
        ExpectSkill(hero->ActiveSkill(), ActiveSkillType);
        ExpectSkill(hero->PassiveSkill(), PassiveSkillType);
        const auto attack = CSVSkill::GetSkill(hero->AttackSkill(), 1);
        const auto active = CSVSkill::GetSkill(hero->ActiveSkill(), 1);
        ASSERT_TRUE(attack && active);
        EXPECT_GT(active->Consume(), 0) << "a hero's active skill costs SP";
        ExpectActions(hero->ActionModelId(), hero->AssetId(), true,
                      {{attack->ActionStatusId(), AttackSkillType}, {active->ActionStatusId(), ActiveSkillType}});
        ExpectAI(hero->AiId(), hero->AttackSkill(), hero->ActiveSkillAiId());
    }

    void ExpectMonster(int monsterId)
    {
        if (!checkedMonsters.insert(monsterId).second) {
            return;
        }
        SCOPED_TRACE("monster " + std::to_string(monsterId));
        const auto monster = CSVMonster::GetMonster(monsterId);
        ASSERT_NE(monster, nullptr);
        ExpectAsset(monster->AssetId(), ResourceTypeEnum::NPCModelTemplate, "model");
        ExpectCounterType(monster->CounterType());
        std::vector<std::pair<int, int>> statuses;
        int attackSkill = 0;
        for (const int skillId : monster->Skill) {
            const auto skill = CSVSkill::GetSkill(skillId, 1);
            ASSERT_NE(skill, nullptr) << "skill " << skillId;
            ExpectSkill(skillId, skill->SkillType());
            if (skill->SkillType() == AttackSkillType) {
                attackSkill = skillId;
            }
            if (skill->SkillType() != PassiveSkillType) {
                statuses.emplace_back(skill->ActionStatusId(), skill->SkillType());
            }
        }
        ASSERT_GT(attackSkill, 0) << "a monster without an attack cannot take its turn";
        ExpectActions(monster->ActionModelId(), monster->AssetId(), false, statuses);
        ExpectAI(monster->Ai(), attackSkill, 0);
    }

    // The map file, its grid and its scene; with `battle`, the stand points heroes and monsters are placed at.
    std::shared_ptr<GameMapRoom> ExpectMap(int mapId)
    {
        SCOPED_TRACE("map " + std::to_string(mapId));
        auto room = GameMapRoom::Load(mapId);
        if (room == nullptr) {
            ADD_FAILURE() << "map " << mapId << " does not load";
            return nullptr;
        }
        const MapRoomLogicData* data = room->LogicData();
        EXPECT_TRUE(data->HasValidGridCounts());
        EXPECT_EQ(room->GetGridLogicData().size(), static_cast<std::size_t>(data->GridNum()));
        int controlled = 0;
        for (const auto& actor : data->ActorDataList) {
            controlled += actor->IsMainControlActor ? 1 : 0;
            if (actor->mType == MapRoomDataForActor::NpcType::Hero) {
                ExpectHero(actor->TableId);
            } else {
                ExpectMonster(actor->TableId);
            }
        }
        // A story map is walked by one hero; a battle map places its fighters at stand points instead.
        EXPECT_EQ(controlled, data->ActorDataList.empty() ? 0 : 1);
        ExpectAsset(room->SceneAssetID(), ResourceTypeEnum::Scene, "scene");
        if (checkedScenes.insert(room->SceneAssetID()).second) {
            ExpectScene(AssetInfo::GetAssetInfo(room->SceneAssetID())->assetName());
        }
        return room;
    }

    // The scene loads with its nested models and holds a collider on the floor layer for ground tests.
    void ExpectScene(const std::string& name)
    {
        Engine::Scene* scene = Engine::World::Instance().LoadScene(name, Engine::SceneLoadMode::Additive);
        ASSERT_NE(scene, nullptr) << name;
        bool floor = false;
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            floor = floor || (root->Layer() == FloorLayer && root->GetComponent<Engine::Collider>());
        }
        EXPECT_TRUE(floor) << "scene " << name << " has no collider on the floor layer";
    }

    void ExpectObjectives(const std::string& text)
    {
        if (text.empty()) {
            return;
        }
        for (const std::string& group : Split(text, ';')) {
            const std::vector<int> values = Ints(group, ',');
            ASSERT_FALSE(values.empty()) << text;
            EXPECT_NE(CSVStageTarget::GetStageTarget(values[0]), nullptr) << group;
        }
    }

    // Win and defeat trees of the stage's map events, each ending the game. A story stage with a cut-scene is won
    // by the cut-scene's way home; a map-event win would end it in the middle of the cut-scene's battle.
    void ExpectMapEvents(int scriptId, bool wonByCutScene = false)
    {
        const std::string path = "Data/MapEvent/map_event_" + std::to_string(scriptId) + ".json";
        SCOPED_TRACE(path);
        const auto document = ReadJson(path);
        ASSERT_TRUE(document && document->Map());
        EXPECT_NE(document->Map()->Find("id"), nullptr);
        EXPECT_NE(document->Map()->Find("Des"), nullptr);
        const Engine::Value* trees = document->Map()->Find("_MapBehaviourTrees");
        ASSERT_TRUE(trees != nullptr && trees->List() != nullptr);
        std::set<int> endings;
        for (const Engine::Value& record : *trees->List()) {
            const Engine::Value* tree = record.Map() != nullptr ? record.Map()->Find("BehaviourTree") : nullptr;
            ASSERT_NE(tree, nullptr);
            EXPECT_NE(QuillBehaviorTree::BTJsonConvert::FromValue(*tree, path), nullptr);
            std::set<std::string> types;
            CollectNodeTypes(*tree, types);
            for (const std::string& type : types) {
                const bool known = Engine::TypeRegistry::Instance().Find("QuillBehaviorTree." + type) != nullptr;
                EXPECT_TRUE(known || kNodesOfOtherFolders.contains(type)) << "node type " << type;
            }
            if (const Engine::ValueMap* end = FindNode(*tree, "MEAEngGame")) {
                endings.insert(IntField(*end, "endGameType"));
            }
        }
        if (wonByCutScene) {
            EXPECT_EQ(endings, (std::set<int>{0})) << "a story stage with a cut-scene needs only a way to be lost (0)";
        } else {
            EXPECT_EQ(endings, (std::set<int>{0, 1})) << "a stage needs a way to be won (1) and one to be lost (0)";
        }
    }

    void ExpectBattle(int battleId, int heroCount)
    {
        SCOPED_TRACE("battle " + std::to_string(battleId));
        const auto battle = CSVStageTurnBased::GetStageTurnBased(battleId);
        ASSERT_NE(battle, nullptr);
        const auto room = ExpectMap(battle->MapId());
        ASSERT_NE(room, nullptr);
        MapRoomLogicData* data = room->LogicData();
        for (int point = 1; point <= heroCount; ++point) {
            const auto* stand = data->GetPlayerStandPoint(point);
            ASSERT_NE(stand, nullptr) << "player stand point " << point;
            EXPECT_EQ(stand->TargetTeamID(), 1);
        }
        EXPECT_NE(data->GetPlayerStandPoint(1000), nullptr);
        const std::vector<std::string> batches = Split(battle->MonsterGroup(), ';');
        EXPECT_GE(batches.size(), 2u) << "a battle of one wave";
        for (const std::string& batch : batches) {
            for (const std::string& entry : Split(batch, '~')) {
                const std::vector<int> monster = Ints(entry, ',');
                ASSERT_EQ(monster.size(), 2u) << entry;
                ExpectMonster(monster[0]);
                const auto* stand = data->GetEnemyStandPoint(monster[1]);
                ASSERT_NE(stand, nullptr) << "enemy stand point " << monster[1];
                EXPECT_EQ(stand->TargetTeamID(), 2);
                EXPECT_GE(stand->TurnIndex(), 0);
            }
        }
    }

    std::set<int> checkedAssets;
    std::set<int> checkedHeroes;
    std::set<int> checkedMonsters;
    std::set<int> checkedScenes;
};

TEST_F(SampleBattleContent, EveryTableSourcePacks)
{
    Testing::TempFolder output;
    std::ostringstream errors;
    EXPECT_TRUE(PackTables(fs::path(SKYVAULT_SOURCE_DIR) / "sample" / "tables", output.Path(), errors)) << errors.str();
    EXPECT_EQ(errors.str(), "");

    // Every packed table of the sample decodes row by row through its row class.
    int tables = 0;
    for (const TableEntry& entry : AllTables()) {
        if (!fs::exists(fs::path(SKYVAULT_SOURCE_DIR) / "sample" / "tables" /
                        (std::string(entry.spec->name) + ".csv"))) {
            continue;
        }
        SCOPED_TRACE(entry.spec->name);
        ++tables;
        entry.instance().LoadCSVTable();
        const auto& rows = entry.instance().GetAllCSVBytesData();
        EXPECT_FALSE(rows.empty());
        for (const auto& [key, bytes] : rows) {
            EXPECT_NE(entry.get(key), nullptr) << "row " << key;
        }
    }
    EXPECT_GE(tables, 20);
}

TEST_F(SampleBattleContent, EveryStageLeadsToContentThatLoads)
{
    const auto chapter = CSVChapter::GetChapter(1);
    ASSERT_NE(chapter, nullptr);
    ASSERT_FALSE(chapter->StageList.empty());
    const auto stages = CSVStage::GetAllDic(false);
    ASSERT_NE(stages, nullptr);
    std::set<int> types;
    for (const auto& [key, stage] : *stages) {
        ASSERT_NE(stage, nullptr);
        SCOPED_TRACE("stage " + std::to_string(stage->StageId()));
        EXPECT_NE(std::find(chapter->StageList.begin(), chapter->StageList.end(), stage->StageId()),
                  chapter->StageList.end())
            << "a stage that no chapter lists cannot be picked";
        EXPECT_FALSE(stage->StageName().empty());
        types.insert(stage->StageType());
        ExpectMap(stage->MapId());
        ExpectMapEvents(stage->StageScriptId(), stage->StageType() == 1 && stage->TimeLineID() > 0);
        ExpectObjectives(stage->BattleTarget());
        ASSERT_FALSE(stage->BattleHeroArray.empty());
        for (const int id : stage->BattleHeroArray) {
            // A story stage fields its heroes from StageHero rows, whose keys are hero ids as well.
            if (stage->StageType() == 1) {
                EXPECT_NE(CSVStageHero::GetStageHero(id), nullptr) << "stage hero " << id;
            }
            ExpectHero(id);
        }
        ExpectBattle(stage->TurnedBaseBattleStageID(), static_cast<int>(stage->BattleHeroArray.size()));
    }
    EXPECT_TRUE(types.contains(1) && types.contains(2)) << "the sample has a story stage and battle stages";
}

TEST_F(SampleBattleContent, TheFallbackBattleMapLoads)
{
    const auto room = ExpectMap(501002);
    ASSERT_NE(room, nullptr);
    EXPECT_NE(room->LogicData()->GetPlayerStandPoint(1), nullptr);
}

/// The main camera as a battle leaves it: the sample start scene's rig snaps it to the rig's battle offsets, and
/// the battle's fade-out then moves it by (0, 1.3, -2.5).
Engine::Handle<Engine::Camera> BattleView()
{
    const std::optional<std::string> text =
        Engine::Files::Read(fs::path(SKYVAULT_SOURCE_DIR) / "sample" / "resources" / "Scenes" / "Start.scene");
    const std::optional<Engine::Value> start = text ? Engine::ParseJson(*text) : std::nullopt;
    if (!start) {
        ADD_FAILURE() << "the sample has no readable start scene";
        return {};
    }
    const Engine::Value* rig = nullptr;
    for (const Engine::Value& node : *start->Map()->Find("nodes")->List()) {
        for (const Engine::Value& component : *node.Map()->Find("components")->List()) {
            if (component.Map()->Find("type")->Get<std::string>() == "SimpleCamera") {
                rig = &component;
            }
        }
    }
    if (rig == nullptr) {
        ADD_FAILURE() << "the start scene's main camera has no rig";
        return {};
    }
    const auto vec3 = [rig](std::string_view key) {
        const Engine::ValueList& list = *rig->Map()->Find(key)->List();
        return glm::vec3(*list[0].Number(), *list[1].Number(), *list[2].Number());
    };
    Engine::Handle<Engine::Node> node = Engine::Node::Create("Battle View");
    node->SetPosition(vec3("m_positionOffsetInTurnBattle") + glm::vec3(0.0f, 1.3f, -2.5f));
    node->SetEulerAngles(vec3("m_rotateOffsetInTurnBattle"));
    Engine::Handle<Engine::Camera> camera = node->AddComponent<Engine::Camera>();
    camera->fieldOfView = static_cast<float>(*rig->Map()->Find("m_FieldViewInTurnBattle")->Number());
    return camera;
}

/// The relative luminance of an sRGB colour, from 0 for black to 1 for white.
float Luminance(const glm::vec4& colour)
{
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(colour.x) + 0.7152f * linear(colour.y) + 0.0722f * linear(colour.z);
}

/// How far apart two colours stand to the eye: from 1 for equal luminance to 21 for black against white.
float Contrast(const glm::vec4& a, const glm::vec4& b)
{
    const float lighter = std::max(Luminance(a), Luminance(b));
    const float darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05f) / (darker + 0.05f);
}

// The SP cost on a skill button reads whether the button shows its gold ready frame or not: an opaque outline sets
// the digits off from whatever lies behind them, or else their colour stands apart from the frame and the button.
TEST_F(SampleBattleContent, TheSkillCostReadsOnItsButtonReadyOrNot)
{
    constexpr float kReadable = 3.0f;
    const Engine::Handle<Engine::Node> hud = AssetManager::Instance().LoadTemplate(20401);
    ASSERT_TRUE(hud);
    int costs = 0;
    for (const auto& text : hud->GetComponentsInChildren<Engine::Text>(true)) {
        if (text->GetNode().Name() != "CostValue") {
            continue;
        }
        ++costs;
        const Engine::Handle<Engine::Node> button = text->GetNode().Parent();
        ASSERT_TRUE(button);
        const Engine::Handle<Engine::Node> frame = button->Find("SkillActiveZone");
        ASSERT_TRUE(frame && frame->GetComponent<Engine::Image>());
        ASSERT_TRUE(button->GetComponent<Engine::Image>());
        const glm::vec4 digits = text->Color();
        if (const auto outline = text->GetNode().GetComponent<Engine::Outline>()) {
            EXPECT_GE(outline->effectColor.w, 1.0f) << "the outline is opaque";
            EXPECT_GE(Contrast(digits, outline->effectColor), kReadable) << "the digits against their outline";
            continue;
        }
        EXPECT_GE(Contrast(digits, frame->GetComponent<Engine::Image>()->Color()), kReadable) << "on the frame";
        EXPECT_GE(Contrast(digits, button->GetComponent<Engine::Image>()->Color()), kReadable) << "on the button";
    }
    EXPECT_EQ(costs, 1) << "the skill panel's button template shows one cost";
}

// The speed and Auto toggles show at a glance that they are on: the on-state face is opaque, stands apart from the
// button's own colour, and the label still reads on it.
TEST_F(SampleBattleContent, TheBattleTogglesShowTheirOnStateAtAGlance)
{
    const Engine::Handle<Engine::Node> hud = AssetManager::Instance().LoadTemplate(20401);
    ASSERT_TRUE(hud);

    const struct {
        const char* button;
        const char* face;
        const char* label;
    } toggles[] = {{"SpeedButton", "SpeedActivate", "SpeedText"}, {"AutoButton", "AutoActivate", "AutoText"}};

    for (const auto& toggle : toggles) {
        SCOPED_TRACE(toggle.button);
        Engine::Handle<Engine::Node> button;
        for (const auto& image : hud->GetComponentsInChildren<Engine::Image>(true)) {
            if (image->GetNode().Name() == toggle.button) {
                button = image->GetNode().Self();
            }
        }
        ASSERT_TRUE(button);
        const Engine::Handle<Engine::Node> face = button->Find(toggle.face);
        const Engine::Handle<Engine::Node> label = button->Find(toggle.label);
        ASSERT_TRUE(face && face->GetComponent<Engine::Image>());
        ASSERT_TRUE(label && label->GetComponent<Engine::Text>());
        const glm::vec4 on = face->GetComponent<Engine::Image>()->Color();
        EXPECT_GE(on.w, 1.0f) << "the on-state face is opaque";
        EXPECT_GE(Contrast(on, button->GetComponent<Engine::Image>()->Color()), 1.5f) << "on against off";
        EXPECT_GE(Contrast(label->GetComponent<Engine::Text>()->Color(), on), 3.0f) << "the label on the face";
    }
}

// The catalogue calls a template a screen template exactly when its root configures a screen: the screen types of
// the UI framework are these asset ids, and the tools list the screens by this kind.
TEST_F(SampleBattleContent, EveryScreenTemplateIsCataloguedAsOne)
{
    int screens = 0;
    for (const auto& [id, info] : AssetInfo::GetEnumerator()) {
        if (info->suffix() != ".prefab" ||
            (info->ResourceType() != ResourceTypeEnum::UITemplate && !info->folderPath().starts_with("UI"))) {
            continue;
        }
        SCOPED_TRACE("asset " + std::to_string(id) + " " + info->resourcesPath());
        const Engine::Handle<Engine::Node> root = AssetManager::Instance().LoadTemplate(id);
        ASSERT_TRUE(root);
        const bool isScreen = static_cast<bool>(root->GetComponent<UIConfigBehaviour>());
        EXPECT_EQ(info->ResourceType() == ResourceTypeEnum::UITemplate, isScreen);
        screens += isScreen ? 1 : 0;
    }
    EXPECT_GE(screens, 40);
}

// Every screen that the client opens itself has its template in the sample, the debugging ones too: the console
// that the "GMFloat" switch opens is the debugger's window.
TEST_F(SampleBattleContent, EveryScreenTheClientOpensHasItsTemplate)
{
    constexpr int kNativeScreens[] = {206,   10000, 10001, 10002, 10003, 10004, 10005, 10008, 10012, 20001,
                                      20002, 20014, 20399, 20400, 20401, 20406, 20407, 20408, 20409, 20410,
                                      20502, 20701, 22132, 22135, 22149, 22150, 22173, 22176, 22182};
    for (const int type : kNativeScreens) {
        SCOPED_TRACE("screen " + std::to_string(type));
        const std::shared_ptr<const AssetInfo> info = AssetInfo::GetAssetInfo(type);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->ResourceType(), ResourceTypeEnum::UITemplate);
        const Engine::Handle<Engine::Node> root = AssetManager::Instance().LoadTemplate(type);
        ASSERT_TRUE(root);
        EXPECT_TRUE(root->GetComponent<UIConfigBehaviour>());
    }
    const Engine::Handle<Engine::Node> console = AssetManager::Instance().LoadTemplate(10002);
    ASSERT_TRUE(console);
    EXPECT_EQ(console->GetComponent<UIConfigBehaviour>()->handleName, "UIGameConsole");
    EXPECT_TRUE(console->GetComponent<TestDebugger::Debugger>());
}

// The main camera in a battle frames every stand point of each battle map, the arena's and the story stages', so
// that no fighter stands outside the picture, and no hero stands behind the row of hero cards along the bottom of the
// screen: neither at its place nor at the point it steps to for an active skill. With a GL context the battle of the
// second stage is drawn too, to be looked at.
TEST_F(SampleBattleContent, TheBattleCameraFramesEveryStandPoint)
{
    const auto room = GameMapRoom::Load(501001);
    ASSERT_NE(room, nullptr);
    Engine::Scene* scene = Engine::World::Instance().LoadScene("Battle", Engine::SceneLoadMode::Additive);
    ASSERT_NE(scene, nullptr);
    for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
        EXPECT_FALSE(root->GetComponent<Engine::Camera>()) << root->Name() << ": the main camera draws the battle";
    }
    const Engine::Handle<Engine::Camera> camera = BattleView();
    ASSERT_TRUE(camera);
    Engine::Screen::SetSize(1334, 750);
    const auto at = [](MapRoomDataForStandPoint& point) {
        const VInt3 position = point.Position();
        return glm::vec3(position.x, position.y, position.z) * 0.001f;
    };
    // The middle of the bottom of the screen, in viewport fractions, which the battle's row of hero cards covers;
    // the outer points stand beside the row.
    constexpr float kCardRowLeft = 0.3f;
    constexpr float kCardRowRight = 0.7f;
    constexpr float kCardRowTop = 0.3f;
    // The point that the attacker of an active skill steps to.
    constexpr int kSkillStandPoint = 1000;
    for (const int mapId : {501001, 501002, 1, 2}) {
        const auto battleMap = GameMapRoom::Load(mapId);
        ASSERT_NE(battleMap, nullptr) << "map " << mapId;
        for (const auto& point : battleMap->LogicData()->TotalStandPointList) {
            SCOPED_TRACE("map " + std::to_string(mapId) + ", stand point " + std::to_string(point->XMLID()));
            if ((point->XMLID() >= 1 && point->XMLID() <= 5) || point->XMLID() == kSkillStandPoint) {
                const glm::vec3 feet = camera->WorldToViewportPoint(at(*point));
                EXPECT_FALSE(feet.x > kCardRowLeft && feet.x < kCardRowRight && feet.y < kCardRowTop)
                    << "a hero here stands behind the cards: " << feet.x << ", " << feet.y;
            }
            // The feet and the head of a fighter two units tall.
            for (const float height : {0.0f, 2.0f}) {
                const glm::vec3 seen = camera->WorldToViewportPoint(at(*point) + glm::vec3(0.0f, height, 0.0f));
                EXPECT_GT(seen.z, 0.0f);
                EXPECT_TRUE(seen.x > 0.05f && seen.x < 0.95f && seen.y > 0.05f && seen.y < 0.95f)
                    << seen.x << ", " << seen.y;
            }
        }
    }

    std::string windowError;
    auto window = Engine::Window::Open({.size = {667, 375}}, &windowError);
    if (window == nullptr) {
        GTEST_SKIP() << "No GL context here, so no picture: " << windowError;
    }
    Engine::Shader::ResetAll();
    Engine::RenderSettings::Reset();
    Engine::Screen::SetSize(667, 375);
    Engine::RenderDevice::Instance().Start(*window);

    const struct {
        int assetId;
        int standPoint;
    } fighters[] = {{100101, 1}, {100102, 2},  {100103, 3},  {100104, 4},
                    {100101, 5}, {100202, 11}, {100204, 12}, {100202, 13}};

    for (const auto& fighter : fighters) {
        auto* point = room->LogicData()->GetStandPoint(fighter.standPoint);
        ASSERT_NE(point, nullptr);
        const auto node = AssetManager::Instance().LoadAssetAndInstantiate(fighter.assetId, false);
        ASSERT_TRUE(node);
        node->SetPosition(at(*point));
    }
    Engine::World::Instance().RunFrame();
    Engine::RenderAllCameras();
    const Engine::FrameImage image = window->ReadPixels();
    const fs::path folder = fs::path(SKYVAULT_SOURCE_DIR) / "build" / "pictures";
    Engine::Files::CreateFolders(folder);
    EXPECT_TRUE(Engine::SavePng(image, folder / "sample_battle.png"));
    Engine::World::Reset();
    Engine::RenderDevice::Instance().Stop();
    Engine::Shader::ResetAll();
}

} // namespace
