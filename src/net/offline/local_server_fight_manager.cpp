/*
 * Builds the battle data that an offline stage starts from and reports the battle's end.
 * EnterFight has CreateBattleData turn a stage row into a fight with one player and sends it as a
 * notice. The heroes come either from stage hero rows or from hero rows joined with their level
 * rows, and both routes end in AddHero. DoFightRoomUploadResult acknowledges the upload and then
 * sends the result, taken from the request and the current stage since no battle is stored here.
 */
#include "net/offline/local_server_fight_manager.h"

#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "core/state/state_transform.h"
#include "data/player/user_player.h"
#include "data/tables/rows/hero_tables.h"
#include "data/tables/rows/stage_tables.h"
#include "engine/base/random.h"
#include "net/offline/local_server.h"
#include "protocol/FightRoom.pb.h"
#include "protocol/message_id.h"

#include <vector>

namespace {

using Protocol::MessageId;

constexpr std::int32_t StoryStageType = 1;
constexpr std::int32_t OfflineMonsterIdIndex = 1000;
constexpr std::int32_t PlayerTeam = 1;
constexpr std::int32_t WinningTeam = 1;

enum FightAttr : std::int32_t {
    HpMax = 1020,
    Hp = 1010,
    Atk = 2000,
    Def = 2010,
    CritProbability = 2020,
    CritHurt = 2030,
    HitProbability = 2040,
    ResistEffect = 2050,
};

/// The eight base attributes and the skills of one fighter, wherever its row comes from.
struct HeroSource {
    std::int32_t hp, atk, def, critProbability, critHurt, hitProbability, resistEffect;
    std::int32_t activeSkill, passiveSkill, attackSkill;
    // Refers to the table row's own vector, so the row must outlive the HeroSource; the callers
    // hold it across the AddHero call.
    const std::vector<std::int32_t>& otherSkills;
};

void AddSkill(Proto::FightSkill& skill, std::int32_t id)
{
    skill.set_skillid(id);
    skill.set_skilllevel(1);
}

void AddHero(Proto::FightPlayer& player, std::int32_t position, std::int32_t heroId, const HeroSource& source)
{
    Proto::FightHero& hero = *player.add_fightheros();
    // The id is the index in the source array and gaps are kept: ids {101, 0, 103} give heroes
    // with unique ids 0 and 2.
    hero.set_uniqueid(position);
    hero.set_heroid(heroId);
    hero.set_level(1);
    auto& attrs = *hero.mutable_attrs();
    attrs[HpMax] = source.hp;
    // Current and maximum health start equal, so the hero enters at full health.
    attrs[Hp] = source.hp;
    attrs[Atk] = source.atk;
    attrs[Def] = source.def;
    attrs[CritProbability] = source.critProbability;
    attrs[CritHurt] = source.critHurt;
    attrs[HitProbability] = source.hitProbability;
    attrs[ResistEffect] = source.resistEffect;
    // An id of 0 or below means no skill, and the field then stays unset instead of holding skill
    // 0.
    if (source.activeSkill > 0) {
        AddSkill(*hero.mutable_activeskill(), source.activeSkill);
    }
    // Passive, attack and the table's other skills share one list in this order: passive 0, attack
    // 7 and others {8, 9} give 7, 8, 9.
    for (const std::int32_t id : {source.passiveSkill, source.attackSkill}) {
        if (id > 0) {
            AddSkill(*hero.add_otherskills(), id);
        }
    }
    for (const std::int32_t id : source.otherSkills) {
        AddSkill(*hero.add_otherskills(), id);
    }
}

} // namespace

void LocalServerFightManager::EnterFight(std::int32_t uniqueId, const Proto::C2SEnterStage& request)
{
    auto notice = std::make_shared<Proto::S2CStageStartNotice>();
    // For an unknown stage the notice still goes out, but without fight data.
    if (auto fight = CreateBattleData(request.stageid())) {
        *notice->mutable_fightdata() = std::move(*fight);
    }
    // The message id is the notice's, not the request's; the uniqueId is what ties it to the
    // request.
    LocalServer::Instance().SendResposeToClient(static_cast<std::int32_t>(MessageId::FightStageNotice), uniqueId,
                                                notice);
}

void LocalServerFightManager::DoFightRoomUploadResult(std::int32_t msgId, std::int32_t uniqueId,
                                                      const Proto::C2SStageEndUpload& request)
{
    // Dispatched before the result is built, so whatever a handler does to the current stage here
    // already shows in the fight type read below.
    LocalServer::Instance().SendResposeToClient(msgId, uniqueId, std::make_shared<Proto::S2CStageEndUpload>());
    auto result = std::make_shared<Proto::S2CStageEnd>();
    result->set_roomid(request.roomid());
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    const std::shared_ptr<StageData> data = stage ? stage->CurrentStageData() : nullptr;
    // Falls back to 0 when there is no stage manager or no current stage data.
    result->set_fighttype(data ? static_cast<std::int32_t>(data->BattleType) : 0);
    // The uploaded team decides the outcome: team 1, which CreateBattleData gives to the player,
    // counts as a win.
    result->set_iswin(request.teamid() == WinningTeam);
    // The upload's uniqueId went out with the acknowledgement, so the result carries 0.
    LocalServer::Instance().SendResposeToClient(static_cast<std::int32_t>(MessageId::FightStageResult), 0, result);
}

void LocalServerFightManager::LeaveFight()
{
    Hearth::StateTransform::Instance().TransformState(Hearth::StateDefine::STATE_WORLD,
                                                      Hearth::StateTransform::TransformType::FadeInOut, true, nullptr);
}

std::shared_ptr<Proto::FightData> LocalServerFightManager::CreateBattleData(std::int32_t stageId)
{
    const auto stage = CSVStage::GetStage(stageId);
    if (!stage) {
        return nullptr;
    }
    auto fight = std::make_shared<Proto::FightData>();
    fight->set_islocal(true);
    fight->set_issingle(true);
    fight->set_monsteridindex(OfflineMonsterIdIndex);
    fight->set_serverroomid(0);
    fight->set_stagetype(stage->StageType());
    fight->set_monlevel(stage->StageLv());
    // Keeps the low 32 bits and reads them as signed, so the seed can be negative.
    fight->set_randomseed(static_cast<std::int32_t>(static_cast<std::uint32_t>(Engine::Random::Main().NextBits())));
    fight->set_stageid(stageId);
    fight->set_isautofight(true);

    Proto::FightPlayer& player = *fight->add_players();
    player.set_playerid(0);
    player.set_teamid(PlayerTeam);
    // Story stages bring their own heroes from the stage row; other types use the team the player
    // has prepared, if there is a user player.
    if (stage->StageType() == StoryStageType) {
        AddDramaBattleHeroData(player, stage->BattleHeroArray);
    } else if (const auto& me = UserPlayer::MyUserPlayer()) {
        AddBattleHeroData(player, me->PrepareBattleHeroIDArray());
    }
    // Reached when the chosen source yields no hero: no user player, an empty team, or ids without
    // rows. A story stage then has the same ids looked up again, this time in the hero tables. The
    // list can still end up empty.
    if (player.fightheros_size() == 0) {
        AddBattleHeroData(player, stage->BattleHeroArray);
    }
    return fight;
}

void LocalServerFightManager::AddDramaBattleHeroData(Proto::FightPlayer& player, std::span<const std::int32_t> ids)
{
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Skipped entries still advance the index, so the heroes after them keep their positions.
        if (ids[i] <= 0) {
            continue;
        }
        const auto row = CSVStageHero::GetStageHero(ids[i]);
        if (!row) {
            continue;
        }
        // A stage hero row holds both attributes and skills, so this route needs no level row.
        AddHero(player, static_cast<std::int32_t>(i), ids[i],
                {row->Hp(), row->Atk(), row->Def(), row->CritProbability(), row->CritHurt(), row->HitProbability(),
                 row->ResistEffect(), row->ActiveSkill(), row->PassiveSkill(), row->AttackSkill(), row->OtherSkill});
    }
}

void LocalServerFightManager::AddBattleHeroData(Proto::FightPlayer& player, std::span<const std::int32_t> ids)
{
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] <= 0) {
            continue;
        }
        const auto hero = CSVHero::GetHero(ids[i]);
        if (!hero) {
            continue;
        }
        // A hero without a level-1 row has nothing to fight with; it is left out like one without a row.
        const auto level = CSVHeroLevel::GetHeroLevel(ids[i], 1);
        if (!level) {
            continue;
        }
        // Attributes come from the level row and skills from the hero row. The level looked up
        // must match the level 1 that AddHero writes.
        AddHero(player, static_cast<std::int32_t>(i), ids[i],
                {level->Hp(), level->Atk(), level->Def(), level->CritProbability(), level->CritHurt(),
                 level->HitProbability(), level->ResistEffect(), hero->ActiveSkill(), hero->PassiveSkill(),
                 hero->AttackSkill(), hero->OtherSkill});
    }
}
