/*
 * Plays whole battles through the stage code and checks how they end: who won, what was uploaded,
 * and which screens and scenes are left. The tests that call Play get back an outcome with the
 * log, the frame count and the uploads, and compare those. The story battle is stepped by hand
 * instead: load the stage, start it, send the trigger, then run frames until TurnBased is null
 * again. Tables and the stage row are put in place before the battle that is to read them.
 */
#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "battle_play_fixture.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace {

using StageTesting::BattlePlayTest;

/// FNV-1a over the text: one number for a whole battle log.
std::uint64_t Fingerprint(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // The cast keeps bytes of 0x80 and above, as in UTF-8 text, from being sign-extended into
        // the upper bits where char is signed, which would make the number depend on the platform.
        // The product wraps modulo 2^64, as unsigned arithmetic does.
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

TEST_F(BattlePlayTest, AWonBattleStageUploadsOnceAndOpensItsResult)
{
    const auto outcome = Play(7);
    ASSERT_TRUE(outcome.ended) << outcome.frames << " frames, loading step " << loadStep << " " << loadingFlag
                               << ", battle state " << battleState << "\n"
                               << outcome.log;
    EXPECT_TRUE(outcome.won);
    // ASSERT, not EXPECT: the lines below index uploads[0], so the test must stop here when
    // nothing was uploaded.
    ASSERT_EQ(outcome.uploads.size(), 1u);
    EXPECT_EQ(outcome.uploads[0].teamid(), 1);
    EXPECT_EQ(outcome.uploads[0].star(), 0b101);
    EXPECT_EQ(outcome.uploads[0].roomid(), 0);
    // Monsters count on from the record's index: the first batch is 1001 and 1002, the second 1003.
    for (const char* hit : {"hits 1001", "hits 1002", "hits 1003"}) {
        EXPECT_NE(outcome.log.find(hit), std::string::npos) << hit << "\n" << outcome.log;
    }
    EXPECT_EQ(AwardScreens(), "1") << "the result screen opened once";
    EXPECT_EQ(Hearth::StageState::StaticStageData(), nullptr) << "leaving for the town drops the stage data";
}

} // namespace

namespace {

TEST_F(BattlePlayTest, ALostBattleUploadsTeamTwo)
{
    // Seed 7 is the won battle's seed too, so the loss comes from the tables put here and not from
    // another seed.
    PutContentTables(100, 5000, 100000);
    const auto outcome = Play(7);
    ASSERT_TRUE(outcome.ended) << outcome.log;
    EXPECT_FALSE(outcome.won);
    ASSERT_EQ(outcome.uploads.size(), 1u);
    EXPECT_EQ(outcome.uploads[0].teamid(), 2);
    EXPECT_EQ(outcome.uploads[0].star(), 0);
    EXPECT_EQ(AwardScreens(), "1") << "a lost battle opens the same screen";
}

TEST_F(BattlePlayTest, OneSeedPlaysOneBattle)
{
    const auto first = Play(42);
    // The second battle runs in the same fixture as the first, so state left behind by the first
    // would show as a difference in the log or the frame count.
    const auto second = Play(42);
    ASSERT_TRUE(first.ended);
    EXPECT_EQ(first.log, second.log);
    EXPECT_EQ(first.frames, second.frames);
    // Every hit with its crit draw and HP, the same in every build type.
    EXPECT_EQ(Fingerprint(first.log), 3333252124056876434u) << first.log;
}

TEST_F(BattlePlayTest, ManySeededBattlesEndCleanly)
{
    for (std::int32_t seed = 1; seed <= 12; ++seed) {
        const auto outcome = Play(seed);
        EXPECT_TRUE(outcome.ended) << "seed " << seed;
        EXPECT_EQ(outcome.uploads.size(), 1u) << "seed " << seed;
    }
    EXPECT_EQ(AwardScreens(), "12");
}

} // namespace

namespace {

TEST_F(BattlePlayTest, AStoryBattleHandsTheStoryBackAndRevivesItsHeroesAtOneHp)
{
    PutStage(EStageType::MainDrama);
    scenes.Install({"Story", "BattleScene"});
    Engine::World::Instance().LoadScene("Story");
    const auto storyRoot = Engine::Node::Create("StoryRoot");
    auto fight = Fight();
    fight.set_stagetype(static_cast<int>(EStageType::MainDrama));
    Hearth::StageState::SetStageData(StageData::CreateBattleData(&fight, false));
    Testing::LogWatch::Current().Expect("SoundManager 尚未進行INIT 無法使用");
    Testing::LogWatch::Current().Expect("要求播放 6040003 音效，但資源表中沒有這相資源。");
    // The asset layer reports the missing row first (and the missing manifest of this content).
    Testing::LogWatch::Current().Expect("找不到资源ID = 6040003");
    Testing::LogWatch::Current().Expect("mRootManifest为空!!! assetID = 6040003");
    // The story stage's screen breaks are not in this catalogue.
    Testing::LogWatch::Current().Expect("找不到资源ID = 300004");
    Testing::LogWatch::Current().Expect("找不到资源ID = 300005");
    state.DoLevelBefore(Hearth::StateDefine::STATE_WORLD, nullptr);
    manager = state.GetStageManager();
    state.DoLevelAfter();
    for (int i = 0; i < 100 && manager->CurrentStep() == StageManager::StateStep::Loading; ++i) {
        Frame(true);
    }
    EXPECT_EQ(manager->TurnBased(), nullptr) << "a story stage starts no battle while it loads";
    manager->StartBattle();
    Frame(false);

    // A map trigger starts the battle.
    TriggerBattleData request;
    request.TurnedBaseBattleStageID = kBattleId;
    ASSERT_TRUE(CClientSendMessage::SendTriggerBattle(request));
    StageTurnBased* battle = manager->TurnBased();
    ASSERT_NE(battle, nullptr);
    BaseActor* fallen = nullptr;
    bool hidden = false;
    int turnsEnded = 0;
    // Kept in a variable because the same delegate has to be handed to RemoveEventListener. The
    // closure holds a reference to turnsEnded, so it must be removed before this test returns.
    const auto listener =
        EventManager::EventDelegate::FromClosure([&turnsEnded](const EventManager::EventArgs*) { ++turnsEnded; });
    EventManager::Instance().AddEventListener(EventDefine::OnTurnBasedStageReadyToEnd, listener);
    for (int frame = 0; frame < 4000 && manager->TurnBased() != nullptr; ++frame) {
        Frame(false);
        // The frame just run may have ended the battle, and then neither the state check nor
        // ActAsAI below should run.
        if (manager->TurnBased() == nullptr) {
            break;
        }
        // Sticky: one frame with the root inactive is enough, since the root is active again by
        // the end.
        hidden = hidden || !storyRoot->ActiveSelf();
        // The null check makes this happen once, on the first frame seen in ShowResult. The hero
        // is then down as the battle closes, so the 1 HP checked later must come from the revival.
        if (fallen == nullptr && battle->CurrentBattleState == StageTurnBased::StateTypeEnum::ShowResult) {
            // Hero 2 falls with the last blow and is not destroyed.
            fallen = battle->PlayerList()[1];
            static_cast<BattleActor*>(fallen)->SetDie(true, nullptr, nullptr, false);
        }
        ActAsAI();
    }
    EventManager::Instance().RemoveEventListener(EventDefine::OnTurnBasedStageReadyToEnd, listener);
    ASSERT_EQ(manager->TurnBased(), nullptr) << "the battle ends by itself in a story stage";
    EXPECT_EQ(turnsEnded, 1);
    EXPECT_TRUE(hidden) << "the story scene was hidden during the battle";
    EXPECT_TRUE(storyRoot->ActiveSelf());
    EXPECT_EQ(Engine::World::Instance().ActiveScene().Name(), "Story");
    EXPECT_EQ(Engine::World::Instance().FindScene("BattleScene"), nullptr) << "the battle scene is unloaded";
    ASSERT_NE(fallen, nullptr);
    EXPECT_FALSE(fallen->IsDie());
    EXPECT_EQ(fallen->HP(), 1);
    // The default kind: the role's default status 1000, not a status whose id happens to be 16.
    for (const BaseActor* hero : battle->PlayerList()) {
        ASSERT_NE(hero->AgentState->CurAction(), nullptr);
        EXPECT_EQ(hero->AgentState->CurAction()->id, 1000);
    }
    EXPECT_FALSE(manager->IsBattleResultRequested) << "a story battle uploads nothing by itself";
    EXPECT_TRUE(manager->CanPlayerMoveManually);
}

} // namespace

namespace {

TEST_F(BattlePlayTest, AnEntranceLongerThanTenSecondsHoldsTheTurnsNoLonger)
{
    PutContentTables(5000, 400, 2500, 8);
    // Once for each batch; the turns then go on.
    Testing::LogWatch::Current().Expect("怪物出厂动作等待时间超过10s，请检查！");
    const auto outcome = Play(7);
    EXPECT_TRUE(outcome.ended);
    EXPECT_TRUE(outcome.won);
    EXPECT_EQ(Testing::LogWatch::Current().Count("怪物出厂动作等待时间超过10s"), 2);
}

} // namespace
