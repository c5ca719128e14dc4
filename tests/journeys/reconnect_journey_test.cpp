#include "journeys/journey.h"
#include "journeys/online_journey.h"
#include "support/log_watch.h"

#include <chrono>

namespace {

using Testing::Journey;
using Testing::OnlineWorld;

/// The message-table texts of the network boxes, which are shown as stored.
constexpr std::string_view kDisconnected = "与服务器的连接已断开";
constexpr std::string_view kReconnectQuestion = "战斗已无法继续，请点击确定离开";
constexpr std::string_view kOk = "确定";

/// Whether the waiting box covers the screen.
bool WaitingBoxShown()
{
    const UIHandler::Ptr box = UIManager::Instance().GetUI(eUIType::NetworkWaiting);
    return box != nullptr && box->IsShow();
}

// In the town the game server drops the connection. The player is told, and the box's OK logs in again on the same
// server, with the waiting box up while the server answers; the town opens again and the game goes on, with its
// heartbeats on the new connection.
TEST_F(Journey, Reconnect)
{
    OnlineWorld online;
    ASSERT_TRUE(StartOn(online.Content(), OnlineWorld::kFramePause));
    ASSERT_TRUE(LogIn(OnlineWorld::kAccount, OnlineWorld::kPassword));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    ASSERT_TRUE(WaitFor([] { return FindText("Town").has_value(); }, "the town's title"));
    ASSERT_EQ(online.server.Count(20301), 1);

    // The disconnect box also goes to the log as an error, with its title.
    Testing::LogWatch::Current().Expect("与服务器的连接已断开");
    online.server.Socket().DropClients();
    {
        // The network thread notices the drop however late it runs; the game's clock waits for it meanwhile.
        const Engine::Clock::Hold noticing(Engine::Clock::Main());
        ASSERT_TRUE(WaitFor([] { return FindText(kDisconnected).has_value(); }, "the disconnect box", 5.0f));
    }

    online.server.Socket().SetDelay(std::chrono::milliseconds(300));
    ASSERT_TRUE(Tap(kOk));
    EXPECT_TRUE(WaitFor(WaitingBoxShown, "the waiting box", 5.0f));
    ASSERT_TRUE(WaitFor([&online] { return online.server.Count(20301) == 2; }, "the second player login", 10.0f));
    online.server.Socket().SetDelay(std::chrono::milliseconds(0));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    EXPECT_TRUE(WaitFor([] { return FindText("Town").has_value(); }, "the town's title"));
    EXPECT_FALSE(WaitingBoxShown());
    EXPECT_FALSE(FindText(kDisconnected).has_value());
    EXPECT_EQ(online.server.Socket().Accepted(), 4) << "one new connection, to the game server";
    EXPECT_EQ(online.server.Count(10102), 1) << "the account is not logged in again";

    const int heartbeats = online.server.Count(20305);
    EXPECT_TRUE(WaitForServer([&] { return online.server.Count(20305) > heartbeats; }, "a heartbeat", 15.0f));
    application.Stop();
}

} // namespace

namespace {

/// A fight of the sample's first stage on auto lasts well under this.
constexpr float kBattlePatience = 240.0f;
/// The fight room that the stand-in opens for the stage.
constexpr std::int64_t kRoomId = 70001;

// In a stage the game server drops the connection. The game logs in again by itself, under the waiting box and with
// no question asked; the server names the same fight room, so the battle goes on to its result, which is reported
// once.
TEST_F(Journey, ReconnectInAStage)
{
    OnlineWorld online;
    ASSERT_TRUE(StartOn(online.Content(), OnlineWorld::kFramePause));
    ASSERT_TRUE(LogIn(OnlineWorld::kAccount, OnlineWorld::kPassword));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    online.server.SetFight(Testing::StandInFight(1, kRoomId));
    ASSERT_TRUE(EnterStage("Ruin Gate"));
    ASSERT_EQ(online.server.OpenRoom(), kRoomId);
    for (int frame = 0; frame < 180; ++frame) {
        ASSERT_TRUE(application.Frame());
    }

    online.server.Socket().SetDelay(std::chrono::milliseconds(300));
    online.server.Socket().DropClients();
    {
        // The network thread notices the drop however late it runs; the game's clock waits for it meanwhile.
        const Engine::Clock::Hold noticing(Engine::Clock::Main());
        EXPECT_TRUE(WaitFor(WaitingBoxShown, "the waiting box", 5.0f));
    }
    ASSERT_TRUE(WaitFor([&online] { return online.server.Count(20301) == 2; }, "the second player login", 10.0f));
    online.server.Socket().SetDelay(std::chrono::milliseconds(0));
    EXPECT_TRUE(WaitFor([] { return !WaitingBoxShown(); }, "the waiting box to close", 30.0f));
    EXPECT_EQ(online.server.Socket().Accepted(), 4);
    EXPECT_EQ(Hearth::StateManager::Instance().GetCurrentState(), Hearth::StateDefine::STATE_STAGE);
    EXPECT_FALSE(FindText(kDisconnected).has_value());
    EXPECT_FALSE(FindText(kReconnectQuestion).has_value());

    ASSERT_TRUE(WaitFor([] { return FindText("Back to town").has_value(); }, "the result screen", kBattlePatience));
    EXPECT_EQ(online.server.Count(20301), 2) << "the battle logs in again only after the drop";
    EXPECT_EQ(online.server.Count(300003), 1);
    EXPECT_EQ(online.server.OpenRoom(), 0);
    application.Stop();
}

} // namespace
