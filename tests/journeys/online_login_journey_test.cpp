#include "journeys/journey.h"
#include "journeys/online_journey.h"
#include "support/log_watch.h"

#include <string>
#include <vector>

namespace {

using Testing::Journey;
using Testing::OnlineWorld;

/// The message-table texts of the refusal's box, which are shown as stored.
constexpr std::string_view kRefused = "账号或密码错误";
constexpr std::string_view kOk = "确定";
/// The box of a game server that finds the client's data out of date.
constexpr std::string_view kNeedsUpdate = "需要更新资源，请点击确定开始更新";
/// The toast of a tap on a server under maintenance.
constexpr std::string_view kInMaintenance = "This server is under maintenance. Come back later.";

/// Every file the game wrote under the folder, read whole.
std::string WrittenFiles(const std::filesystem::path& folder)
{
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            all += Engine::Files::Read(entry.path()).value_or("");
        }
    }
    return all;
}

// A player of the online game: the logo, the update check against the update server (nothing new), the login
// screen with the account typed in, the day's notice, the server list with each server's state, the game server's
// login, and the town. A server under maintenance says so and is not entered. The requests go out in the order the
// servers expect, and neither the password nor the login token is ever written to the log or the writable folder.
TEST_F(Journey, OnlineLogin)
{
    OnlineWorld online;
    ASSERT_TRUE(StartOn(online.Content(), OnlineWorld::kFramePause));
    ASSERT_TRUE(SubmitAccount(OnlineWorld::kAccount, OnlineWorld::kPassword));
    ASSERT_TRUE(CloseNotice());
    EXPECT_TRUE(FindText("Free").has_value());
    EXPECT_TRUE(FindText("Maintenance").has_value());
    ASSERT_TRUE(Tap(Testing::StandInServer::kClosedServerName));
    EXPECT_TRUE(WaitFor([] { return FindText(kInMaintenance).has_value(); }, "the maintenance toast", 2.0f));
    EXPECT_EQ(online.server.Socket().Accepted(), 2) << "the server under maintenance is not connected to";
    ASSERT_TRUE(Tap(Testing::StandInServer::kServerName));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    EXPECT_TRUE(WaitFor([] { return FindText("Town").has_value(); }, "the town's title"));
    EXPECT_FALSE(FindText("Choose a server").has_value()) << "the server list does not stay over the town";

    EXPECT_EQ(online.updates.Requests("/list"), 1);
    const std::vector<std::int32_t> opening{10101, 10102, 10105, 20301, 20701, 20601, 20307};
    const std::vector<std::int32_t> received = online.server.ReceivedIds();
    ASSERT_GE(received.size(), opening.size());
    EXPECT_EQ(std::vector<std::int32_t>(received.begin(), received.begin() + opening.size()), opening);
    EXPECT_EQ(online.server.Socket().Accepted(), 3) << "the check, the account login and the game login connect";

    application.Stop();
    for (const std::string& line : Testing::LogWatch::Current().Lines()) {
        EXPECT_EQ(line.find(OnlineWorld::kPassword), std::string::npos) << line;
        EXPECT_EQ(line.find(Testing::StandInServer::kToken), std::string::npos) << line;
    }
    const std::string written = WrittenFiles(userFolder.Path());
    EXPECT_NE(written.find(OnlineWorld::kAccount), std::string::npos) << "the account is remembered";
    EXPECT_EQ(written.find(OnlineWorld::kPassword), std::string::npos);
    EXPECT_EQ(written.find(Testing::StandInServer::kToken), std::string::npos);
}

// The server list's Back returns to the login screen, whose fields keep what was typed: Start logs in again and
// offers the list once more, and the server chosen there is entered.
TEST_F(Journey, OnlineLoginBacksOutOfTheServerList)
{
    OnlineWorld online;
    ASSERT_TRUE(StartOn(online.Content(), OnlineWorld::kFramePause));
    ASSERT_TRUE(SubmitAccount(OnlineWorld::kAccount, OnlineWorld::kPassword));
    ASSERT_TRUE(CloseNotice());
    ASSERT_TRUE(Tap("Back"));
    ASSERT_TRUE(WaitFor([] { return !FindText("Choose a server").has_value(); }, "the list to close", 5.0f));
    ASSERT_TRUE(Tap("Start"));
    ASSERT_TRUE(Tap(Testing::StandInServer::kServerName));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    EXPECT_EQ(online.server.Count(10102), 2);
    EXPECT_EQ(online.server.Count(20301), 1);
    application.Stop();
}

// A wrong password is refused by the login server: the player is told so, stays at the login screen, and nothing
// of it is saved.
TEST_F(Journey, OnlineLoginWithAWrongPasswordIsToldSoAndStaysAtTheLogin)
{
    OnlineWorld online;
    ASSERT_TRUE(StartOn(online.Content(), OnlineWorld::kFramePause));
    Testing::LogWatch::Current().Expect("登录失败！Message=301030");
    ASSERT_TRUE(SubmitAccount(OnlineWorld::kAccount, "not-the-password"));
    ASSERT_TRUE(WaitFor([] { return FindText(kRefused).has_value(); }, "the refusal", 5.0f));
    ASSERT_TRUE(Tap(kOk));
    EXPECT_TRUE(WaitFor([] { return !FindText(kRefused).has_value(); }, "the box to close", 5.0f));
    EXPECT_EQ(Hearth::StateManager::Instance().GetCurrentState(), Hearth::StateDefine::STATE_LOGIN);
    EXPECT_EQ(online.server.Count(10102), 1);
    EXPECT_EQ(online.server.Count(20301), 0);
    application.Stop();
    EXPECT_EQ(WrittenFiles(userFolder.Path()).find("not-the-password"), std::string::npos);
}

// A game server that finds the client's data out of date says so at the player login: its box's OK takes the game
// back through the update check, whose list is asked again, to the login screen. Logged in once more, with the data
// now found current, the player reaches the town.
TEST_F(Journey, OnlineLoginWithOutdatedDataChecksForUpdatesAgain)
{
    OnlineWorld online;
    online.server.RequireUpdate(1);
    ASSERT_TRUE(StartOn(online.Content(), OnlineWorld::kFramePause));
    ASSERT_TRUE(LogIn(OnlineWorld::kAccount, OnlineWorld::kPassword));
    ASSERT_TRUE(WaitFor([] { return FindText(kNeedsUpdate).has_value(); }, "the update-needed box"));
    EXPECT_EQ(Hearth::StateManager::Instance().GetCurrentState(), Hearth::StateDefine::STATE_LOGIN)
        << "only the box's OK moves the game on";
    EXPECT_EQ(online.updates.Requests("/list"), 1);

    ASSERT_TRUE(Tap(kOk));
    ASSERT_TRUE(
        WaitFor([] { return Hearth::StateManager::Instance().GetCurrentState() == Hearth::StateDefine::STATE_CHECK; },
                "the update check"));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_LOGIN));
    EXPECT_EQ(online.updates.Requests("/list"), 2) << "the update check ran again";
    EXPECT_EQ(online.server.Count(10101), 2) << "and asked the login server for the update addresses again";
    EXPECT_FALSE(FindText(kNeedsUpdate).has_value());

    ASSERT_TRUE(LogIn(OnlineWorld::kAccount, OnlineWorld::kPassword, "Start", Notice::SeenToday));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    EXPECT_TRUE(WaitFor([] { return FindText("Town").has_value(); }, "the town's title"));
    EXPECT_EQ(online.server.Count(20301), 2);
    application.Stop();
}

} // namespace
