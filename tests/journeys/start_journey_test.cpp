#include "journeys/journey.h"

namespace {

using Testing::Journey;

// A fresh machine: the packed sample starts, shows the logo, checks for updates (offline: none) and settles at the
// login, with no error on the way.
TEST_F(Journey, FirstStartReachesTheLogin)
{
    EXPECT_TRUE(WaitForState(Hearth::StateDefine::STATE_LOGIN));
    EXPECT_EQ(Hearth::StateTransform::Instance().CurrentSceneName(), "Login");
}

} // namespace

namespace {

// The player taps the login screen's one button and lands in the town, offline.
TEST_F(Journey, TheStartButtonLogsInOfflineAndOpensTheTown)
{
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_LOGIN));
    ASSERT_TRUE(Tap("Start"));
    EXPECT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    EXPECT_TRUE(WaitFor([] { return FindText("Town").has_value(); }, "the town's title"));
}

} // namespace
