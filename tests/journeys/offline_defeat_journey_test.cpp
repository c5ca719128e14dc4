#include "journeys/journey.h"
#include "support/log_watch.h"

namespace {

using Testing::Journey;

/// The guardian's hall, fought on auto, is lost well within this.
constexpr float kBattlePatience = 300.0f;

// The road of a player who enters the guardian's hall too early: the party falls, the defeat is uploaded once for
// the enemy's team, the result screen shows, and the way back leads to the town. Nothing on the way logs an error.
TEST_F(Journey, OfflineDefeat)
{
    ASSERT_TRUE(EnterTown());
    ASSERT_TRUE(EnterStage("Hall of the Guardian"));

    ASSERT_TRUE(WaitFor([] { return FindText("Back to town").has_value(); }, "the result screen", kBattlePatience));
    EXPECT_TRUE(FindText("Defeat").has_value());
    const Testing::LogWatch& log = Testing::LogWatch::Current();
    EXPECT_EQ(log.Count("###收到消息 - 战斗结算请求回应", Engine::LogChannel::Warning), 1);
    EXPECT_EQ(log.Count("【发送消息 - 战斗结束】TeamId=2", Engine::LogChannel::Info), 1) << "the enemy's team won";
    EXPECT_EQ(log.Count("IsWin = false", Engine::LogChannel::Warning), 1);

    ASSERT_TRUE(Tap("Back to town"));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD, 60.0f));
    EXPECT_TRUE(WaitFor([] { return FindText("Town").has_value(); }, "the town's title"));
}

} // namespace
