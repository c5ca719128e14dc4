/*
 * Plays turn-based battles step by step and checks turn order, SP, enemy batches, results and
 * clean-up; the parser for batch text is checked on its own without a battle. The usual path is
 * Begin, then Hero and Enemy to add actors, PlaceHeroesAndStart, and Play or PlayUntilTurn to
 * advance. SetUp has already built a battle, so a test that changes the battle row or a setting
 * cleans the manager and calls Begin again. The fixture's turns and stepsAfter record who acted
 * and where each step ended. Expected log lines are registered before the call that writes them.
 */
#include "support/log_watch.h"
#include "timeline/stage_drama.h"
#include "turn_based_fixture.h"

#include <gtest/gtest.h>

namespace {

using StageTesting::TurnBasedTest;
using State = StageTurnBased::StateTypeEnum;
using Turn = StageTurnBased::TurnStep;

TEST(MonsterGroupText, SplitsBatchesAndGroups)
{
    using Group = StageTurnBased::MonsterIdGroup;
    using Batches = std::vector<StageTurnBased::MonsterBatch>;

    // A semicolon splits batches, a tilde splits groups and a comma splits the two numbers. An
    // empty piece gives a default group and is not counted as malformed, while one or three fields
    // do count: "1,2,3~~4,5" logs once, for "1,2,3". A field that is no number reads as 0 without
    // a log, as in "1001,x".
    const struct {
        const char* text;
        Batches batches;
        int malformed;
    } cases[] = {
        {"1001,11~1002,12;1003,13", {{{1001, 11}, {1002, 12}}, {{1003, 13}}}, 0},
        {"1001,11;", {{{1001, 11}}, {Group{}}}, 0},
        {"", {{Group{}}}, 0},
        {"1001,x~7", {{{1001, 0}, Group{}}}, 1},
        {"1,2,3~~4,5", {{Group{}, Group{}, {4, 5}}}, 1},
    };

    for (const auto& c : cases) {
        if (c.malformed > 0) {
            Testing::LogWatch::Current().Expect("怪物组配置出错！configString=");
        }
        // The log keeps lines from earlier rows, so only the difference belongs to this row.
        const int before = Testing::LogWatch::Current().Count("怪物组配置出错！");
        EXPECT_EQ(StageTurnBased::ParseMonsterGroup(c.text), c.batches) << c.text;
        EXPECT_EQ(Testing::LogWatch::Current().Count("怪物组配置出错！") - before, c.malformed) << c.text;
    }
}

TEST_F(TurnBasedTest, SetUpReadsTheRowAndStartsAtTurnZero)
{
    // gtest has already run SetUp once, so the values below are those of a second battle, built
    // after a teardown.
    TearDown();
    SetUp();
    EXPECT_EQ(battle->CurrentTurnCount(), 0);
    EXPECT_EQ(manager->TurnCount, 0);
    // The batch index counts from 1, so index 1 of 1 is already the last batch.
    EXPECT_EQ(battle->MonsterBatchIndex(), 1);
    EXPECT_EQ(battle->MonsterBatchMax(), 1);
    EXPECT_EQ(battle->GetMonsterBatchRemainingCount(), 0);
    EXPECT_EQ(battle->SpPerTurn(), 100);
    EXPECT_EQ(battle->BattleResult(), StageTurnBased::e_battle_result::NONE);
    EXPECT_TRUE(battle->IsAIPause()) << "actors added from now on start with their AI paused";
    EXPECT_FALSE(manager->CanPlayerMoveManually);
}

TEST_F(TurnBasedTest, ATurnIsHeroesThenEnemiesInStandPointOrderWithTwoWaits)
{
    // (step length, steps spent in the 200 ms wait after the heroes, in the 100 ms wait after the enemies)
    const struct {
        // A wait ends at the first step that reaches its length. With 30 ms steps the 200 ms wait
        // takes 7 steps (180 is short, 210 is enough) and the 100 ms wait takes 4 (90 is short,
        // 120 is enough).
        int ms, heroWait, enemyWait;
    } cases[] = {{50, 4, 2}, {20, 10, 5}, {30, 7, 4}};

    for (const auto& c : cases) {
        if (manager) {
            manager->CleanData();
        }
        // Begin empties turns but leaves stepsAfter alone.
        stepsAfter.clear();
        Begin();
        BaseActor* h1 = Hero(1);
        BaseActor* h2 = Hero(2);
        BaseActor* e11 = Enemy(101, 11);
        BaseActor* e12 = Enemy(102, 12);
        BaseActor* e13 = Enemy(103, 13);
        PlaceHeroesAndStart();
        // PosX -2 in the map file comes out as -20 here, a factor of ten.
        EXPECT_EQ(h1->Position(), VInt3(-20, 0, 0));
        EXPECT_EQ(h2->Position(), VInt3(-40, 0, 0));
        PlayUntilTurn(1, c.ms);
        // Drops the steps before turn 1, so the counts below cover the waits of one turn only.
        stepsAfter.clear();
        PlayUntilTurn(2, c.ms);
        // Enemies were added as 11, 12, 13 but act by the TurnIndex of their stand points: 12 has
        // 1, 13 has 2 and 11 has 3.
        EXPECT_EQ(turns, (std::vector<BaseActor*>{h1, h2, e12, e13, e11})) << c.ms;
        EXPECT_EQ(StepsIn(Turn::OnPlayerTurnEnd), c.heroWait) << c.ms;
        EXPECT_EQ(StepsIn(Turn::OnEnemyTurnEnd), c.enemyWait) << c.ms;
        EXPECT_EQ(user->Sp(), 5 * 100) << "SP for each of five actions";
        EXPECT_EQ(manager->TurnCount, 2);
        EXPECT_EQ(BattleTimer::Instance().TurnCount, 2);
    }
}

TEST_F(TurnBasedTest, SpGainStopsAtTheMaximum)
{
    // The battle from SetUp was made before this setting changed, so it is dropped and a new one
    // begun. Five actions at 1200 then come to 6000.
    SetSetting(SettingKey::PowerRecoverPerTurn, 1200);
    manager->CleanData();
    Begin();
    Hero(1);
    Hero(2);
    Enemy(101, 11);
    Enemy(102, 12);
    Enemy(103, 13);
    PlaceHeroesAndStart();
    PlayUntilTurn(2);
    EXPECT_EQ(user->Sp(), 5000) << "6000 capped at the pool's maximum";
}

// A slot is decided when a side's queue is built: an actor that dies afterwards keeps it and still
// yields SP, one that is dead by then gets none.
TEST_F(TurnBasedTest, DeadActorsStillTakeTheirSlot)
{
    BaseActor* h1 = Hero(1);
    BaseActor* h2 = Hero(2);
    BaseActor* e11 = Enemy(101, 11);
    BaseActor* e12 = Enemy(102, 12);
    PlaceHeroesAndStart();
    PlayUntilTurn(1);
    // Hero 1 dies during its own turn: it ends at the next step without anyone ending it.
    Play(50, h1);
    ASSERT_EQ(battle->CurrentPlayer(), h1);
    static_cast<BattleActor*>(h1)->SetDie(true, nullptr, nullptr, false);
    // Hero 2 was queued alive and dies before its turn; enemy 11 dies before the enemies queue.
    static_cast<BattleActor*>(h2)->SetDie(true, nullptr, nullptr, false);
    // Enemy 11 never enters the queue, so the SP below is 300 for hero 1, hero 2 and enemy 12, not
    // 400.
    static_cast<BattleActor*>(e11)->SetDie(true, nullptr, nullptr, false);
    PlayUntilTurn(2);
    EXPECT_EQ(turns, std::vector<BaseActor*>{e12}) << "only enemy 12 acts";
    EXPECT_EQ(user->Sp(), 3 * 100) << "both heroes' slots give SP, and the enemy's";
    // The count rises to 2 before a hero of the new turn has acted.
    EXPECT_EQ(battle->CurrentTurnStep(), Turn::CheckPlayerActionQueue);
}

TEST_F(TurnBasedTest, AnEnemyTheStageRefusesIsNotListed)
{
    Hero(1);
    Enemy(101, 12);
    Testing::LogWatch::Current().Expect("为什么重复的objId角色进入战斗，FightObjId=101");
    // Same id as the enemy above but another stand point: the id alone decides the refusal.
    Enemy(101, 11);
    EXPECT_EQ(battle->EnemyList().size(), 1u);
    PlaceHeroesAndStart();
    PlayUntilTurn(3);
    // Reaching turn 3 means two full turns of two actors; a listed duplicate would make it six.
    EXPECT_EQ(turns.size(), 4u) << "hero, enemy, hero, enemy";
}

TEST_F(TurnBasedTest, TheLastDestroyedBatchWinsAndAnExtraEmptyBatchFollowsAtOnce)
{
    // The trailing semicolon adds a second batch, which holds one default group.
    PutBattle("501,11;");
    manager->CleanData();
    Begin();
    ASSERT_EQ(battle->MonsterBatchMax(), 2);
    Hero(1);
    BaseActor* enemy = Enemy(101, 11);
    PlaceHeroesAndStart();
    // Switched on only so that the time scale check at the end has something to reset.
    manager->SetTurnBasedSpeedupTimeScale(true);
    PlayUntilTurn(1);
    EXPECT_EQ(battle->GetMonsterBatchRemainingCount(), 1);

    // Dead but not destroyed: turns stand still, the battle goes on.
    static_cast<BattleActor*>(enemy)->SetDie(true, nullptr, nullptr, false);
    Play();
    // The step above lets the stage come to rest; the two below must then change neither the actor
    // record nor the turn step.
    const std::size_t taken = turns.size();
    const Turn stopped = battle->CurrentTurnStep();
    Play();
    Play();
    EXPECT_TRUE(battle->AllMonsterIsDie());
    EXPECT_EQ(turns.size(), taken);
    EXPECT_EQ(battle->CurrentTurnStep(), stopped);
    EXPECT_EQ(battle->CurrentBattleState, State::BattleUpdate);

    // Destroyed: the next batch is a single (0, 0) group that makes nothing, so the win follows.
    Testing::LogWatch::Current().Expect("尝试加载敌人出错，monsterID <= 0");
    // Destroying the enemy, not its death, is what lets the stage move on: the next step opens
    // batch 2 and the one after it gives the win.
    ASSERT_TRUE(battle->RemoveActor(enemy));
    Play();
    EXPECT_EQ(battle->MonsterBatchIndex(), 2);
    EXPECT_EQ(battle->GetMonsterBatchRemainingCount(), 0);
    EXPECT_TRUE(battle->EnemyList().empty());
    Play();
    EXPECT_EQ(battle->BattleResult(), StageTurnBased::e_battle_result::WIN);
    EXPECT_EQ(battle->CurrentBattleState, State::ShowResult);
    EXPECT_EQ(battle->CurrentTurnStep(), Turn::None);
    EXPECT_FLOAT_EQ(Engine::Clock::Main().TimeScale(), 1.0f) << "the speed-up ends with the result";
    // Extra steps show that the result state does not move on by itself.
    for (int i = 0; i < 10; ++i) {
        Play();
    }
    EXPECT_EQ(battle->CurrentBattleState, State::ShowResult) << "a battle stage waits for the stage's end";
}

TEST_F(TurnBasedTest, BatchesThatBringNoEnemyStartNoTurn)
{
    // Two batches of a single (0, 0) group follow the first: each makes nothing, and the last one's end is the win.
    PutBattle("501,11;;");
    manager->CleanData();
    Begin();
    ASSERT_EQ(battle->MonsterBatchMax(), 3);
    Hero(1);
    BaseActor* enemy = Enemy(101, 11);
    PlaceHeroesAndStart();
    PlayUntilTurn(1);
    static_cast<BattleActor*>(enemy)->SetDie(true, nullptr, nullptr, false);
    Play();
    const std::size_t taken = turns.size();
    Testing::LogWatch::Current().Expect("尝试加载敌人出错，monsterID <= 0");
    ASSERT_TRUE(battle->RemoveActor(enemy));
    // Stops as soon as the battle leaves its update state; the limit of 10 keeps a battle that
    // never ends from looping forever.
    for (int i = 0; i < 10 && battle->CurrentBattleState == State::BattleUpdate; ++i) {
        Play();
    }
    EXPECT_EQ(battle->MonsterBatchIndex(), 3);
    EXPECT_EQ(battle->BattleResult(), StageTurnBased::e_battle_result::WIN);
    EXPECT_EQ(battle->CurrentTurnCount(), 1) << "the empty batches give the heroes no new turn";
    EXPECT_EQ(turns.size(), taken);
}

TEST_F(TurnBasedTest, CleaningUpDestroysEveryEnemyNotYetDestroyed)
{
    BaseActor* dead = Enemy(101, 11);
    BaseActor* alive = Enemy(102, 12);
    static_cast<BattleActor*>(dead)->SetDie(true, nullptr, nullptr, false);
    battle->CleanData();
    EXPECT_TRUE(dead->IsDestroy) << "a dead enemy would keep its model and HP bar";
    EXPECT_TRUE(alive->IsDestroy);
    EXPECT_EQ(battle->CurrentBattleState, State::None);
    // SetUp had switched manual movement off, so clean-up has to give it back.
    EXPECT_TRUE(manager->CanPlayerMoveManually);
}

// Each block is lifted before the next is set, so every refusal has a single cause.
TEST_F(TurnBasedTest, ActiveSkillsAreRefusedOutsideTheBattleProper)
{
    BaseActor* hero = Hero(1);
    Enemy(101, 11);
    auto skill = Skill({.id = 3001, .type = 2});
    EXPECT_FALSE(battle->UseActiveSkill(hero, skill)) << "before the battle proper";
    PlaceHeroesAndStart();
    Play();
    ASSERT_EQ(battle->CurrentBattleState, State::BattleUpdate);
    EXPECT_FALSE(battle->UseActiveSkill(hero, nullptr)) << "no skill";
    manager->SetIsLockKeyCatch(true);
    EXPECT_FALSE(battle->UseActiveSkill(hero, skill)) << "key input locked";
    manager->SetIsLockKeyCatch(false);
    hero->SetIsBanActiveSkill(true);
    EXPECT_FALSE(battle->UseActiveSkill(hero, skill)) << "banned";
    hero->SetIsBanActiveSkill(false);
    static_cast<BattleActor*>(battle->EnemyList()[0])->SetDie(true, nullptr, nullptr, false);
    EXPECT_FALSE(battle->UseActiveSkill(hero, skill)) << "every enemy dead";
    // A refused call must not leave a skill marked as running.
    EXPECT_FALSE(battle->TurnBattleSkillIsRunning());
}

} // namespace

namespace {

TEST_F(TurnBasedTest, ABattleThatCannotPlaceItsHeroesEndsInsteadOfHanging)
{
    Hero(1);
    Hero(2);
    Hero(3);
    Enemy(101, 11);
    // The state is set by hand because PlaceHeroesAndStart asserts that placing succeeds. The map
    // offers stand points 1 and 2, so the third hero finds none; point 1000 is not used for it.
    battle->CurrentBattleState = State::LoadHero;
    Testing::LogWatch::Current().Expect("该地图没有玩家站位，请检查策划配置！Id=3");
    Step();
    EXPECT_EQ(Testing::LogWatch::Current().Count("该地图没有玩家站位"), 1);
    EXPECT_EQ(manager->TurnBased(), nullptr) << "the battle is over";
    EXPECT_EQ(manager->CurrentStage(), static_cast<StageBase*>(manager->GetStageDrama()))
        << "the story stage is current again";
    EXPECT_TRUE(battle->EnemyList()[0]->IsDestroy);
    // A battle stage goes back to the town at the next step; no town state is registered here.
    Testing::LogWatch::Current().Expect("state error = STATE_WORLD");
    Step();
    EXPECT_EQ(Testing::LogWatch::Current().Count("state error = STATE_WORLD"), 1);
}

} // namespace

namespace {

TEST_F(TurnBasedTest, ABattleWithoutAnyMapEndsOnceInsteadOfRetrying)
{
    PutBattle("501,11", 700);
    manager->CleanData();
    Begin();
    // Begin builds its map from text in memory, so the reader can be replaced afterwards. It finds
    // no file, which makes both map 700 and the default map 501002 fail.
    GameMapRoom::SetDataReader([](const std::string&) { return std::optional<std::vector<std::uint8_t>>(); });
    auto& log = Testing::LogWatch::Current();
    log.Expect("LoadMap data is null, path == Data/mapData/map_700.xml");
    log.Expect("LoadMap data is null, path == Data/mapData/map_501002.xml");
    log.Expect("无法获得地图数据，MapId=700，将使用默认战斗场景");
    log.Expect("无法获得地图数据，MapId=501002");
    log.Expect("无法获得场景信息，请检查代码及表格配置！");
    log.Expect("state error = STATE_WORLD");
    battle->CurrentBattleState = State::LoadBattleScene;
    // One step would not tell ending from retrying: a retry would log the scene error again on
    // later steps, and the count below would exceed 1.
    for (int i = 0; i < 5; ++i) {
        Step();
    }
    // The reader is static, so it would otherwise stay in place for the tests that run after this
    // one.
    GameMapRoom::SetDataReader(nullptr);
    EXPECT_EQ(log.Count("无法获得场景信息"), 1);
    EXPECT_EQ(manager->TurnBased(), nullptr);
    EXPECT_EQ(log.Count("state error = STATE_WORLD"), 1) << "a battle stage goes back to the town";
}

} // namespace
