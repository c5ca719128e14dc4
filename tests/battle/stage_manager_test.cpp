/*
 * Runs a stage manager with a live turn battle and checks how it cuts frames into logic steps,
 * scales them, ends the stage and counts deaths. The battle is parked in ShowResult, and a probe
 * actor on its stage records the step lengths that reach it. Time comes in either as a whole frame
 * through NotifyLocalBattleStateUpdate or as a single step through Step. A listener on the
 * end-screen event counts openings, which lets the tests tell the exact step at which the stage
 * closes.
 */
#include "assets/hotfix/hotfix_mgr.h"
#include "battle/battle_result_data.h"
#include "protocol/Common.pb.h"
#include "stage_fixture.h"
#include "support/log_watch.h"
#include "support/module_text.h"
#include "support/types.h"
#include "timeline/stage_drama.h"

#include <gtest/gtest.h>

namespace {

using StageTesting::StageTest;
using StageTesting::StepProbe;

// Holds a running manager and battle for every test. The probe pointer belongs to an actor of that
// battle, so it is of use only while the battle runs.
class StageManagerTest : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        // Reset here and not just at its declaration, because one test calls TearDown and SetUp
        // itself between its cases.
        endScreens = 0;
        // Comes before StartBattle, which goes through the manager made here.
        MakeManager();
        StageTurnBased& battle = StartBattle();
        // A battle stage waits in ShowResult for the stage's end and does nothing else there.
        battle.CurrentBattleState = StageTurnBased::StateTypeEnum::ShowResult;
        auto owned = std::make_shared<StepProbe>();
        owned->UniqueId = 900;
        probe = owned.get();
        ASSERT_TRUE(battle.AddActor(owned));
        // The closure holds this fixture, so the listener must not outlive it; TearDown removes it
        // through the delegate kept in endListener.
        const auto count = [this](const EventManager::EventArgs*) { ++endScreens; };
        endListener = EventManager::EventDelegate::FromClosure(count);
        EventManager::Instance().AddEventListener(EventDefine::OnBattleEndUIOpen, endListener);
    }

    void TearDown() override
    {
        // Removed before the base class cleans up the manager, so nothing in that cleanup can
        // still raise the count.
        EventManager::Instance().RemoveEventListener(EventDefine::OnBattleEndUIOpen, endListener);
        StageTest::TearDown();
    }

    /// A won battle-stage result of the running room.
    static std::shared_ptr<BattleResultData> WonResult()
    {
        auto result = std::make_shared<BattleResultData>();
        result->BattleType = EStageType::MainBattle;
        result->IsWin = true;
        return result;
    }

    /// The result screens stop every sound; no sound device runs here.
    static void ExpectSilentSound() { Testing::LogWatch::Current().Expect("SoundManager 尚未進行INIT 無法使用"); }

    StepProbe* probe = nullptr;
    EventManager::EventDelegate endListener;
    int endScreens = 0;
};

TEST_F(StageManagerTest, FramesBecomeAtMostFourStepsOfFiftyMilliseconds)
{
    // A frame is cut into 50 ms steps, four at most: of 260 ms the last 60 are dropped. A rest of
    // 1 or 2 ms is dropped as well, and 3 ms make a step of their own. Nothing carries over to the
    // next frame: the 1 ms left from 51 plus 52 would be 53 and show a 3 ms step. An empty frame
    // still gives one step of 0.
    const struct {
        int frameMs;
        std::vector<std::int32_t> steps;
    } cases[] = {
        {0, {0}},
        {30, {30}},
        {50, {50}},
        {51, {50}},
        {52, {50}},
        {53, {50, 3}},
        {100, {50, 50}},
        {150, {50, 50, 50}},
        {200, {50, 50, 50, 50}},
        {201, {50, 50, 50, 50}},
        {260, {50, 50, 50, 50}},
    };

    for (const auto& c : cases) {
        // The probe keeps recording across cases, so its list is emptied for each one.
        probe->steps.clear();
        JTime::SetJTime(static_cast<float>(c.frameMs) / 1000.0f);
        manager->NotifyLocalBattleStateUpdate();
        EXPECT_EQ(probe->steps, c.steps) << c.frameMs << " ms";
    }
}

TEST_F(StageManagerTest, MapTimeScaleScalesEachStepWithRounding)
{
    // The scale is in thousandths: 50 x 500 / 1000 = 25. Halves round up, 1.5 to 2 and 4.5 to 5. A
    // scale of 0 or below counts as no scale and leaves the step at 50.
    const struct {
        int scale, stepMs, scaledMs;
    } cases[] = {{500, 50, 25}, {1500, 1, 2}, {1500, 3, 5}, {1000, 33, 33}, {0, 50, 50}, {-200, 50, 50}};

    for (const auto& c : cases) {
        probe->steps.clear();
        JTime::SetMapTimeScale(c.scale);
        Step(c.stepMs);
        EXPECT_EQ(probe->steps, std::vector<std::int32_t>{c.scaledMs}) << c.scale << " x " << c.stepMs;
    }
}

TEST_F(StageManagerTest, TimedTimeScaleLastsItsUnscaledDuration)
{
    // The duration is counted in scaled time, so it lasts as many unscaled milliseconds (at most 10 s). A scale so
    // small that 50 ms steps round to 0 ms still ends after its duration.
    const struct {
        // 20000 ms is cut to 10000, which is 200 steps of 50. 1000 ms at double speed is 2000
        // scaled ms, used up at 100 per step, so 20 steps. At scale 5 a step is 0.25 ms and rounds
        // to 0, yet 2000 ms still end after 40 steps.
        int duration, scale, steps;
    } cases[] = {{20000, 500, 200}, {1000, 2000, 20}, {2000, 5, 40}, {500, 1000, 10}};

    for (const auto& c : cases) {
        manager->SetTimeScale(c.duration, c.scale);
        EXPECT_EQ(JTime::MapTimeScale(), c.scale);
        int steps = 0;
        // A map time scale of 0 means that none is set, so it marks the end of the timed scale.
        // The bound of 1000 stops the loop if that never comes.
        while (JTime::MapTimeScale() != 0 && steps < 1000) {
            Step(50);
            ++steps;
        }
        EXPECT_EQ(steps, c.steps) << c.duration << " ms at " << c.scale;
        EXPECT_EQ(manager->ScaleLastTime(), 0);
    }
}

TEST_F(StageManagerTest, ResultScreensOpenWhenTheEndWaitIsOver)
{
    // (wait asked, pass time when asked, pass time of the result, timer left, steps of 50 ms until the screens)
    const struct {
        // The wait runs from the moment it is asked for: 3000 ms asked at 10000 leave 2000 when
        // the result comes at 11000, so 40 steps. 25000 is cut to 10000. Even without a wait the
        // screens need one step.
        int wait, askedAt, resultAt, left, steps;
    } cases[] = {{0, 0, 0, 0, 1}, {3000, 10000, 11000, 2000, 40}, {25000, 0, 0, 10000, 200}};

    for (const auto& c : cases) {
        // Opening the screens ends the battle, so each case needs a new manager, battle and probe.
        TearDown();
        SetUp();
        BattleTimer::Instance().DoUpdate(c.askedAt);
        manager->SetOverUIWaitTime(c.wait);
        // DoUpdate takes the time that has passed, so only the difference between the two moments
        // is added.
        BattleTimer::Instance().DoUpdate(c.resultAt - c.askedAt);
        manager->SetBattleEndResultData(WonResult());
        EXPECT_EQ(manager->CurrentStep(), StageManager::StateStep::End);
        EXPECT_TRUE(manager->IsLockKeyCatch());
        EXPECT_EQ(manager->EndTimer(), c.left) << c.wait;
        // Plays one step fewer than needed, so the checks below see the last moment before the
        // screens open.
        for (int i = 1; i < c.steps; ++i) {
            Step(50);
        }
        EXPECT_EQ(endScreens, 0) << c.wait;
        EXPECT_NE(manager->TurnBased(), nullptr);
        Testing::LogWatch::Current().Expect("no hot-fix module to open UIBattleAward");
        ExpectSilentSound();
        Step(50);
        EXPECT_EQ(endScreens, 1) << c.wait;
        EXPECT_EQ(manager->TurnBased(), nullptr) << "the battle ends with the stage";
        EXPECT_EQ(manager->CurrentStage(), static_cast<StageBase*>(manager->GetStageDrama()))
            << "back to the story stage";
    }
}

TEST_F(StageManagerTest, AResultWithoutDataOpensNothing)
{
    // Ends the stage without a result having been set. The next step logs the lack, opens nothing
    // and leaves the battle in place.
    manager->DoBattleEnd();
    Testing::LogWatch::Current().Expect("ExecuteBattleEndUI() ERROR, battleResultData is null!!");
    ExpectSilentSound();
    Step(50);
    EXPECT_EQ(endScreens, 0);
    EXPECT_NE(manager->TurnBased(), nullptr);
    EXPECT_FALSE(manager->IsEndCheck());
}

// The story award screen of a story stage's end reads the record it is handed: the first award of a hero kind
// (300 to 399), after awards of other kinds, with 1 for the opening.
TEST_F(StageManagerTest, AStoryStageHandsItsFirstHeroAwardToTheModule)
{
    Testing::EnsureTypesRegistered();
    Testing::LoadModuleText(R"lua(
local Main = Class("HotfixMain")
Main:Static("Start", 0, function() end)
local Award = Class("UIDramaAward")
local seen = "none"
Award:Static("ShowUI", 2, function(award, kind)
    seen = award.type .. "/" .. award.id .. "/" .. award.num .. "/" .. kind
end)
Award:Static("Seen", 0, function() return seen end)
)lua");
    auto result = std::make_shared<BattleResultData>();
    result->BattleType = EStageType::MainDrama;
    result->IsWin = true;
    // 201 and 400 lie outside 300 to 399 and are passed over, 301 is the first match, and 302 must
    // not replace it.
    for (const auto [type, id] : {std::pair{201, 5}, std::pair{400, 6}, std::pair{301, 103}, std::pair{302, 104}}) {
        auto award = std::make_shared<Proto::Award>();
        award->set_type(type);
        award->set_id(id);
        award->set_num(1);
        result->battleAwardItems.push_back(award);
    }
    manager->SetBattleEndResultData(result);
    ExpectSilentSound();
    Step(50);
    EXPECT_EQ(endScreens, 1);
    // Type, id, number and the opening argument, joined by slashes.
    EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("UIDramaAward", "Seen", 0, nullptr), Engine::Value("301/103/1/1"));
}

// Deaths are filed under the TurnCount at the time of the call. Turn 3 gets two, as the hero is
// not counted, and turn 4 gets one. The first monster counts again in turn 4, so the tally goes by
// calls and not by different monsters.
TEST_F(StageManagerTest, MonsterDeathsAreCountedPerTurn)
{
    manager->TurnCount = 3;
    auto first = Monster({{EAttributeType::HP, 10}});
    auto second = Monster({{EAttributeType::HP, 10}});
    first->ActorType = EActorType::Monster;
    second->ActorType = EActorType::Monster;
    auto hero = std::make_shared<BattleHero>();
    hero->ActorType = EActorType::Hero;
    manager->NotifyActorDie(nullptr, first.get(), nullptr, first.get());
    manager->NotifyActorDie(nullptr, second.get(), nullptr, second.get());
    manager->NotifyActorDie(nullptr, hero.get(), nullptr, hero.get());
    manager->TurnCount = 4;
    manager->NotifyActorDie(nullptr, first.get(), nullptr, first.get());
    EXPECT_EQ(manager->TurnMonsterDieNum, (std::map<std::int32_t, std::int32_t>{{3, 2}, {4, 1}}));
}

TEST_F(StageManagerTest, OneBattleAtATime)
{
    StageTurnBased* running = manager->TurnBased();
    Testing::LogWatch::Current().Expect("回合战斗还没有结束，又来了一个，请检查原因！");
    StartBattle();
    // The refused request leaves the running battle as the same object.
    EXPECT_EQ(manager->TurnBased(), running);

    // The running battle has to go first, or the next request would be refused for that reason and
    // not for its unknown id.
    manager->EndTurnBasedBattle();
    auto unknown = std::make_shared<TriggerBattleData>();
    unknown->TurnedBaseBattleStageID = 77;
    Testing::LogWatch::Current().Expect("StageTurnBased");
    Testing::LogWatch::Current().Expect("无法创建战斗StageTurnBased数据为null，Id是：77");
    manager->StartTurnBasedBattle(unknown);
    EXPECT_EQ(manager->TurnBased(), nullptr);
    // Without a battle the story stage runs.
    EXPECT_EQ(manager->CurrentStage(), static_cast<StageBase*>(manager->GetStageDrama()));
}

TEST_F(StageManagerTest, SpeedUpIsOneTimeScaleReasonThatTheInterludePauses)
{
    // The choice is set before InitTurnBasedSpeedup, which turns it into the clock's scale of 2.
    manager->IsTurnBasedSpeedup = true;
    manager->InitTurnBasedSpeedup();
    EXPECT_FLOAT_EQ(Engine::Clock::Main().TimeScale(), 2.0f);
    manager->PauseTurnBasedSpeedup(true);
    EXPECT_FLOAT_EQ(Engine::Clock::Main().TimeScale(), 1.0f);
    EXPECT_TRUE(manager->GetIsTurnBasedSpeedup()) << "the choice stays";
    manager->PauseTurnBasedSpeedup(false);
    EXPECT_FLOAT_EQ(Engine::Clock::Main().TimeScale(), 2.0f);
    manager->SetGamePause(true);
    EXPECT_FLOAT_EQ(Engine::Clock::Main().TimeScale(), 0.0f) << "the pause reason comes first";
    manager->SetGamePause(false);
    manager->SetTurnBasedSpeedupTimeScale(false);
    // A scale of 1 shows that both reasons are gone: a pause still held would give 0, a speed-up
    // 2.
    EXPECT_FLOAT_EQ(Engine::Clock::Main().TimeScale(), 1.0f);
}

} // namespace
