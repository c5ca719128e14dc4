/*
 * Checks how StageDrama steps its actors, counts pause requests, splits time between running and
 * paused, and drives the cut-scene player. The actors write a line to one shared journal at each
 * step and at their destruction, so a test compares order and flags as a plain list of strings.
 * The fixture first lets its base prepare assets and game state, then builds a stage holding
 * actor1 and actor2. Battle timer, main clock, cut-scene player and own user are reached through
 * static calls, so tests read effects there as well as on the stage.
 */
#include "actor/base_actor.h"
#include "battle/battle_timer.h"
#include "battle/stage_base.h"
#include "core/time/time_scale_manager.h"
#include "data/player/user_player.h"
#include "engine/base/clock.h"
#include "protocol/Barrage.pb.h"
#include "timeline/stage_drama.h"
#include "timeline/timeline_fixture.h"

#include <string>
#include <vector>

namespace Testing {
namespace {

/// An actor that notes its steps and its end.
class StepActor : public BaseActor {
public:
    StepActor(std::vector<std::string>& journal, std::string name) : mJournal(journal), mName(std::move(name)) {}

    void DoUpdate(float, std::int32_t ms, float, std::int32_t, bool isBattleEnd, bool isBattleTimePause) override
    {
        // The flags become suffixes, so a normal step of actor1 gives "actor1" and one after the
        // battle's end gives "actor1 end".
        mJournal.push_back(mName + (isBattleEnd ? " end" : "") + (isBattleTimePause ? " timepause" : ""));
    }

    std::int32_t GetLayer() const override { return 0; }

    void DoDestroy() override
    {
        mJournal.push_back(mName + " destroyed");
        BaseActor::DoDestroy();
    }

private:
    std::vector<std::string>& mJournal;
    std::string mName;
};

class StageDramaTest : public TimelineTest {
protected:
    void SetUp() override
    {
        TimelineTest::SetUp();
        drama = StageDrama::CreateDrama(std::make_shared<StageData>());
        ASSERT_NE(drama, nullptr);
        for (int i = 1; i <= 2; ++i) {
            auto actor = std::make_shared<StepActor>(journal, "actor" + std::to_string(i));
            // Ids follow the order of adding, which the step and clean-up tests rely on.
            actor->UniqueId = i;
            drama->AddActor(actor);
        }
    }

    // Passes one step both in seconds and in milliseconds, so 50 arrives as 0.05 and 50.
    void Step(std::int32_t ms) { drama->DoUpdate(static_cast<float>(ms) / 1000.0f, ms, 0.05f, 50); }

    // Must stay declared before drama: members are destroyed in reverse order, and the actors hold
    // a reference to this vector.
    std::vector<std::string> journal;
    std::shared_ptr<StageDrama> drama;
};

// Requests nest: two pauses need two releases, and a further release leaves the count at 0. In the
// last row force clears a count of 2 at once, even though pause is true.
TEST_F(StageDramaTest, PauseAllCountsRequests)
{
    const struct {
        bool pause;
        bool force;
        int count;
    } cases[] = {{true, false, 1},  {true, false, 2}, {false, false, 1}, {false, false, 0},
                 {false, false, 0}, {true, false, 1}, {true, false, 2},  {true, true, 0}};

    for (const auto& c : cases) {
        drama->PauseAll(c.pause, c.force);
        const bool paused = c.count > 0;
        EXPECT_EQ(drama->PauseCount(), c.count);
        EXPECT_EQ(drama->IsBattlePause(), paused);
        EXPECT_EQ(drama->IsBattleTimePause(), paused);
        EXPECT_EQ(BattleTimer::Instance().IsRealTimePause, paused);
        EXPECT_FLOAT_EQ(Engine::Clock::Main().TimeScale(), paused ? 0.0f : 1.0f) << "after count " << c.count;
    }
}

// A battle-time pause does not stop the actors. It only hands them the flag and books the second
// 50 ms under PauseTime, so RunningTime stays at 50.
TEST_F(StageDramaTest, StepUpdatesActorsLastFirstAndCountsTime)
{
    Step(50);
    EXPECT_EQ(journal, (std::vector<std::string>{"actor2", "actor1"}));
    EXPECT_EQ(drama->RunningTime(), 50);
    drama->SetIsBattleTimePause(true);
    journal.clear();
    Step(50);
    EXPECT_EQ(journal, (std::vector<std::string>{"actor2 timepause", "actor1 timepause"}));
    EXPECT_EQ(drama->PauseTime(), 50);
    EXPECT_EQ(drama->RunningTime(), 50);
}

// Unlike a battle-time pause, PauseAll skips the actors and moves neither time counter, yet the
// cut-scene still gains the full 0.05 s.
TEST_F(StageDramaTest, PausedStageStillAdvancesTheCutScene)
{
    ASSERT_TRUE(TimeLineManager::Ins().Load(kStory, false));
    ASSERT_TRUE(TimeLineManager::Ins().PlayCurrent());
    drama->PauseAll(true, false);
    Step(50);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(drama->PauseTime() + drama->RunningTime(), 0);
    EXPECT_NEAR(TimeLineManager::Ins().CurrentTime(), 0.05, 1e-6);
}

// Ending the battle keeps the started flag set. The actors go on stepping with the end flag, while
// running time and cut-scene both stay at 0.
TEST_F(StageDramaTest, EndedStageStepsActorsButNotTheCutScene)
{
    ASSERT_TRUE(TimeLineManager::Ins().Load(kStory, false));
    ASSERT_TRUE(TimeLineManager::Ins().PlayCurrent());
    drama->DoStart();
    drama->DoBattleEnd();
    EXPECT_TRUE(drama->IsBattleStart());
    EXPECT_TRUE(drama->IsBattleEnd());
    Step(50);
    EXPECT_EQ(journal, (std::vector<std::string>{"actor2 end", "actor1 end"}));
    EXPECT_EQ(drama->RunningTime(), 0);
    EXPECT_DOUBLE_EQ(TimeLineManager::Ins().CurrentTime(), 0.0);
}

TEST_F(StageDramaTest, CommentsReplaceEarlierOnesUnlessEmpty)
{
    auto me = std::make_shared<UserPlayer>();
    me->SetPlayerID(77);
    UserPlayer::SetMyUserPlayer(me);
    Proto::BarrageInfo mine;
    mine.set_playerid(77);
    mine.set_relativetime(1500);
    mine.set_content("hello");
    Proto::BarrageInfo theirs;
    theirs.set_playerid(12);
    theirs.set_relativetime(250);

    // The second list replaces the first rather than adding to it, and the empty third one leaves
    // the two entries in place. Milliseconds become seconds, so 1500 reads back as 1.5, and
    // IsPlayer is set where the id equals 77.
    drama->AddRealTimeCommentData(kStory, {&theirs});
    drama->AddRealTimeCommentData(kStory, {&mine, &theirs});
    drama->AddRealTimeCommentData(kStory, {});
    const auto* comments = drama->GetRealTimeCommentDataList(kStory);
    ASSERT_NE(comments, nullptr);
    ASSERT_EQ(comments->size(), 2u);
    EXPECT_TRUE((*comments)[0].IsPlayer);
    EXPECT_EQ((*comments)[0].ContentStr, "hello");
    EXPECT_FLOAT_EQ((*comments)[0].RelativeTime, 1.5f);
    EXPECT_FALSE((*comments)[1].IsPlayer);
    EXPECT_FLOAT_EQ((*comments)[1].RelativeTime, 0.25f);
    EXPECT_EQ(drama->GetRealTimeCommentDataList(kShort), nullptr);
    drama->RemoveRealTimeCommentData(kStory);
    EXPECT_EQ(drama->GetRealTimeCommentDataList(kStory), nullptr);
    UserPlayer::ClearMyUserPlayer();
}

TEST_F(StageDramaTest, CleanDataDestroysActorsFirstToLast)
{
    EXPECT_TRUE(drama->SetMyActor(drama->GetAllObjects()[0]));
    // Choosing the actor that is already set reports false.
    EXPECT_FALSE(drama->SetMyActor(drama->GetAllObjects()[0]));
    drama->LogConversation("Ann", "Hi {0}", "1001");
    ASSERT_EQ(drama->GetConversationList().size(), 1u);
    EXPECT_EQ(drama->GetConversationList()[0].HeadIconAssetIDStr(), "1001");
    drama->CleanData();
    // Clean-up runs in the order of adding, the reverse of the step order.
    EXPECT_EQ(journal, (std::vector<std::string>{"actor1 destroyed", "actor2 destroyed"}));
    EXPECT_TRUE(drama->GetAllObjects().empty());
}

TEST(StageDrama, CreationWithoutStageDataIsLogged)
{
    LogWatch::Current().Expect("Battle.CreateDrama() ERROR, battleData is null!");
    EXPECT_EQ(StageDrama::CreateDrama(nullptr), nullptr);
    LogWatch::Current().Expect("尝试初始化 BATTLE 但是 BattleData 为空！");
    // Direct construction with null logs its own message but still gives a usable object, whereas
    // CreateDrama returns null.
    const StageDrama drama(nullptr);
    EXPECT_FALSE(drama.IsBattleStart());
}

} // namespace
} // namespace Testing
