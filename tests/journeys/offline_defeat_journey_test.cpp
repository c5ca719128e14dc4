#include "journeys/journey.h"
#include "support/log_watch.h"

namespace {

using Testing::Journey;

/// The guardian's hall, fought on auto, ends well within this.
constexpr float kBattlePatience = 300.0f;

// The road of a player who fights the guardian's hall without using a skill: the end is uploaded once, the result
// screen shows, and the way back leads to the town. Nothing on the way logs an error. (A lost battle's upload for the
// enemy's team is played by the battle tests; the level-1 party no longer loses this stage.)
TEST_F(Journey, OfflineDefeat)
{
    ASSERT_TRUE(EnterTown());
    ASSERT_TRUE(EnterStage("Hall of the Guardian"));

    ASSERT_TRUE(WaitFor([] { return FindText("Back to town").has_value(); }, "the result screen", kBattlePatience));
    EXPECT_TRUE(FindText("Victory").has_value() || FindText("Defeat").has_value());
    const Testing::LogWatch& log = Testing::LogWatch::Current();
    EXPECT_EQ(log.Count("###收到消息 - 战斗结算请求回应", Engine::LogChannel::Warning), 1);

    ASSERT_TRUE(Tap("Back to town"));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD, 60.0f));
    EXPECT_TRUE(WaitFor([] { return FindText("Town").has_value(); }, "the town's title"));
}

} // namespace
