/*
 * Plays a hero's active skill as an interlude inside a turn battle and checks its status,
 * remaining time, SP and the hero's place step by step. The fixture gives the hero skill 3001,
 * plays into the battle proper and notes the hero's home position. A test then starts the
 * interlude with UseActiveSkill and drives it with Play, in 50 ms steps, through target selection,
 * use, events, end wait and finish; a group attack skips the selection. Each test makes the skill
 * before it enters the battle and announces the expected log messages before the call that starts
 * the interlude.
 */
#include "assets/asset_info.h"
#include "battle/combat/turn_battle_skill_manager.h"
#include "battle/turn_based_fixture.h"
#include "data/tables/rows/presentation_tables.h"
#include "screens/battle/ui_select_target_handler.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace {

using Status = TurnBattleSkillManager::TurnBattleSkillStatus;

/// A battle in its battle proper with one hero (SP 5000) facing two enemies; the hero's active skill 3001 costs
/// SP and has no action status, so its events end at once.
class InterludeTest : public StageTesting::TurnBasedTest {
protected:
    void SetUp() override
    {
        TurnBasedTest::SetUp();
        // The selection screen is looked up in the asset catalogue, which does not hold it here.
        auto asset = Testing::EmptyRow(CSVAssets::kSpec);
        asset[int(ECSVAssets::Id)] = 1;
        asset[int(ECSVAssets::Name)] = std::string("Readme");
        PutRows(CSVAssets::kSpec, {asset});
        // Loaded only after the row is in place, so the catalogue holds this one asset and the
        // lookup of the selection screen misses in a known way.
        Hearth::AssetManager::AssetInfo::Load(true);
        hero = Hero(1);
        Enemy(101, 11);
        target = Enemy(102, 12);
    }

    void TearDown() override
    {
        // The catalogue is reached through static calls and outlives the fixture, so what SetUp
        // loaded is cleared here before the base class tears down.
        Hearth::AssetManager::AssetInfo::Clear();
        TurnBasedTest::TearDown();
    }

    /// Skill 3001: an active skill of the enemy side paid with SP, a group attack or not, cooling for turns.
    std::shared_ptr<BattleSkill> ActiveSkill(bool groupAttack, int coolTurn = 0)
    {
        auto row = Testing::EmptyRow(CSVSkill::kSpec);
        row[int(ECSVSkill::SkillId)] = 3001;
        row[int(ECSVSkill::Level)] = 1;
        row[int(ECSVSkill::SkillType)] = static_cast<int>(ESkillType::ActiveSkill);
        row[int(ECSVSkill::UseType)] = static_cast<int>(e_type_skill_use_type::SP);
        row[int(ECSVSkill::Consume)] = 1000;
        row[int(ECSVSkill::CoolTurn)] = coolTurn;
        row[int(ECSVSkill::Target)] = static_cast<int>(ESkillTargetFirstType::Enemy);
        row[int(ECSVSkill::IsGroupAttack)] = groupAttack;
        // No action status 77 is put in any table here; ExpectMissingStatus names this same id, so
        // the two must change together.
        row[int(ECSVSkill::ActionStatusId)] = 77;
        PutRows(CSVSkill::kSpec, {row});
        // Drops tables that are already loaded, so that CreateSkill looks up the row just put.
        CSVManager::Instance().UnLoadALl();
        auto skill = BattleSkill::CreateSkill(3001, 1);
        auto* battleHero = static_cast<BattleActor*>(hero);
        // A fresh agent replaces the hero's own, which leaves 3001 as the one skill it is given
        // here.
        battleHero->AgentSkill = std::make_shared<PlayerSkillAgent>(battleHero);
        battleHero->AgentSkill->AddSkill(skill);
        return skill;
    }

    /// Places the heroes and plays into the battle proper.
    void Enter()
    {
        PlaceHeroesAndStart();
        Play();
        // ASSERT_EQ needs a function without a return value, which is why Enter hands its results
        // over through the fixture's fields.
        ASSERT_EQ(battle->CurrentBattleState, StageTurnBased::StateTypeEnum::BattleUpdate);
        user->SetSp(5000);
        // Taken after the placement, as the position to which the interlude must bring the hero
        // back.
        home = hero->Position();
    }

    /// The errors of a skill whose action status is missing, for one pass of its events.
    static void ExpectMissingStatus()
    {
        Testing::LogWatch::Current().Expect("技能对应的动编数据无法获取，技能Id=3001，ActionStatusId=77");
        Testing::LogWatch::Current().Expect("has no animation time, the pass ends at once");
    }

    /// Opening the target selection without screens logs the screen system's refusal.
    static void ExpectNoSelectionScreen()
    {
        Testing::LogWatch::Current().Expect("mRootManifest为空!!! assetID = 20410");
        Testing::LogWatch::Current().Expect("找不到资源ID = 20410");
        Testing::LogWatch::Current().Expect("CreateUI() ERROR, uiObj is null!!!!");
    }

    TurnBattleSkillManager& Interlude() { return *battle->SkillManager(); }

    /// Steps until the interlude ends; the number of steps.
    int PlayInterlude(int limit = 200)
    {
        int steps = 0;
        // The limit keeps a stuck interlude from hanging the test: 200 steps of 50 ms are 10 s,
        // twice the selection countdown. An interlude that is already over gives 0.
        while (Interlude().IsRunning() && steps < limit) {
            Play();
            ++steps;
        }
        return steps;
    }

    BaseActor* hero = nullptr;
    BaseActor* target = nullptr;
    VInt3 home;
};

// The price starts at 1000 and grows by 1000 per use. The fourth use would cost 4000 but is held
// at 3000, which is 60 percent of 5000.
TEST_F(InterludeTest, TheSpPriceRisesByAThousandUpToSixtyPercentOfTheMaximum)
{
    auto skill = ActiveSkill(true);
    Enter();
    std::vector<std::int32_t> paid;
    for (int use = 0; use < 4; ++use) {
        // Refilled before each use, so the price can be read as 5000 minus what is left and no use
        // fails for lack of SP.
        user->SetSp(5000);
        ExpectMissingStatus();
        ASSERT_TRUE(battle->UseActiveSkill(hero, skill));
        EXPECT_EQ(Interlude().Status(), Status::UseSkill) << "a group attack selects no target";
        Play();
        // Read after a single step, which shows that the SP goes when the skill is used and not
        // when the interlude finishes.
        paid.push_back(5000 - user->Sp());
        EXPECT_EQ(PlayInterlude(), 3) << "events, end wait, finish";
    }
    EXPECT_EQ(paid, (std::vector<std::int32_t>{1000, 2000, 3000, 3000}));
    EXPECT_EQ(manager->UseActiveSkillList.size(), 4u);
    EXPECT_EQ(hero->Position(), home);
}

TEST_F(InterludeTest, NoTargetWithinFiveSecondsPaysNothingAndTurnsWait)
{
    auto skill = ActiveSkill(false);
    Enter();
    const StageTurnBased::TurnStep turnStep = battle->CurrentTurnStep();
    const int turn = battle->CurrentTurnCount();
    ExpectMissingStatus();
    ExpectNoSelectionScreen();
    ASSERT_TRUE(battle->UseActiveSkill(hero, skill));
    EXPECT_EQ(Interlude().Status(), Status::SelectTarget);
    EXPECT_TRUE(BattleTimer::Instance().IsRealTimePause) << "cool-downs in ms stand still";
    EXPECT_FALSE(battle->UseActiveSkill(hero, skill)) << "one interlude at a time";

    // While the countdown is paused it keeps its value.
    manager->SetPauseSelectTargetTime(true);
    // Ten running steps would have taken the countdown from 5000 to 4500.
    for (int i = 0; i < 10; ++i) {
        Play();
    }
    EXPECT_EQ(Interlude().Time(), 5000);
    manager->SetPauseSelectTargetTime(false);

    // 99 steps of 50 ms use 4950 ms and leave 50, so the interlude still runs and the next step
    // ends it.
    for (int i = 0; i < 99; ++i) {
        Play();
    }
    EXPECT_TRUE(Interlude().IsRunning());
    EXPECT_EQ(battle->CurrentTurnStep(), turnStep) << "turns did not advance meanwhile";
    EXPECT_EQ(battle->CurrentTurnCount(), turn);
    EXPECT_EQ(PlayInterlude(), 1) << "5000 ms of 50 ms steps in all";
    // Running out of time leaves no trace: no SP paid, no use recorded, no cool-down begun, and
    // the real-time timer goes on.
    EXPECT_EQ(user->Sp(), 5000);
    EXPECT_TRUE(manager->UseActiveSkillList.empty());
    EXPECT_FALSE(skill->IsInCoolDown());
    EXPECT_FALSE(BattleTimer::Instance().IsRealTimePause);
}

TEST_F(InterludeTest, TheAttackerUsesTheSkillFromItsStandPointAndComesBack)
{
    auto skill = ActiveSkill(false);
    Enter();
    const VInt3 facing = hero->Forward();
    ExpectMissingStatus();
    ExpectNoSelectionScreen();
    ASSERT_TRUE(battle->UseActiveSkill(hero, skill));
    // 4650 ms pass; the target arrives before the step that leaves 300 ms.
    for (int i = 0; i < 93; ++i) {
        Play();
    }
    // 5000 - 93 x 50 = 350.
    ASSERT_EQ(Interlude().Time(), 350);
    battle->SetInitiativeSkillTarget(target);
    Play();
    EXPECT_EQ(Interlude().Status(), Status::UseSkill);
    // The step that takes up the target still counts down its own 50 ms; the 300 left is where the
    // end wait later starts.
    EXPECT_EQ(Interlude().Time(), 300);
    // In this one step the hero is moved and turned and the SP is paid.
    Play();
    EXPECT_EQ(Interlude().Status(), Status::PlayEvents);
    EXPECT_EQ(hero->Position(), VInt3(30, 0, 10)) << "at stand point 1000";
    EXPECT_EQ(hero->Forward(), VInt3(1000, 0, 0)) << "turned by its face angle of 90 degrees";
    EXPECT_EQ(user->Sp(), 4000);
    Play();
    ASSERT_EQ(Interlude().Status(), Status::EndWait);
    int waited = 0;
    while (Interlude().Status() == Status::EndWait) {
        Play();
        ++waited;
    }
    // Four steps: 350, 400, 450, 500.
    EXPECT_EQ(waited, 4) << "the end wait runs from the countdown's 300 ms to 500";
    // Reaching 500 only leaves the end wait; it takes one more step to finish and to put the hero
    // back with its old facing.
    Play();
    EXPECT_FALSE(Interlude().IsRunning());
    EXPECT_EQ(hero->Position(), home);
    EXPECT_EQ(hero->Forward(), facing);
}

TEST_F(InterludeTest, ANullTargetCancelsAndATargetOutsideSelectionIsIgnored)
{
    auto skill = ActiveSkill(false);
    Enter();
    Testing::LogWatch::Current().Expect("不在选择目标状态为什么会设置选择目标？mStatus=0");
    // No interlude runs yet, so the target is refused with a log entry and must not count for the
    // skill started below.
    battle->SetInitiativeSkillTarget(target);
    ExpectMissingStatus();
    ExpectNoSelectionScreen();
    ASSERT_TRUE(battle->UseActiveSkill(hero, skill));
    // The cancel works inside the call: the status is None before another step is played.
    battle->SetInitiativeSkillTarget(nullptr);
    EXPECT_FALSE(Interlude().IsRunning());
    EXPECT_EQ(Interlude().Status(), Status::None);
    // One more step, to show that no price is charged late.
    Play();
    EXPECT_EQ(user->Sp(), 5000);
}

TEST_F(InterludeTest, ATapOnTheTargetScreensMaskCancelsTheSkillAndPaysNothing)
{
    auto skill = ActiveSkill(false);
    Enter();
    ExpectMissingStatus();
    ExpectNoSelectionScreen();
    ASSERT_TRUE(battle->UseActiveSkill(hero, skill));
    ASSERT_EQ(Interlude().Status(), Status::SelectTarget);
    // The screen cannot open here, so the handler is built by hand and given button names
    // directly; its cancel still reaches the running battle.
    const auto screen = std::make_shared<UISelectTargetHandler>();
    screen->OnClickBtn("Background", {});
    EXPECT_EQ(Interlude().Status(), Status::SelectTarget) << "only the mask cancels";
    screen->OnClickBtn("Mask", {});
    EXPECT_FALSE(Interlude().IsRunning());
    EXPECT_EQ(Interlude().Status(), Status::None);
    Play();
    EXPECT_EQ(user->Sp(), 5000);
    EXPECT_EQ(hero->Position(), home);
}

TEST_F(InterludeTest, TwoCoolTurnsUsedInTurnThreeAreOverInTurnSix)
{
    auto skill = ActiveSkill(true, 2);
    Enter();
    PlayUntilTurn(3);
    ExpectMissingStatus();
    ASSERT_TRUE(battle->UseActiveSkill(hero, skill));
    PlayInterlude();

    // The turn of use does not count towards the two cool turns: used in turn 3, the skill cools
    // through 4 and 5 and is ready in 6. The rows must rise by turn, because the loop plays one
    // battle forward.
    const struct {
        int turn;
        bool cooling;
    } cases[] = {{3, true}, {4, true}, {5, true}, {6, false}};

    for (const auto& c : cases) {
        PlayUntilTurn(c.turn);
        EXPECT_EQ(skill->IsInCoolDown(), c.cooling) << "turn " << c.turn;
    }
}

} // namespace
