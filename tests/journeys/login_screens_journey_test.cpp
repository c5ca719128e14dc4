#include "journeys/journey.h"
#include "journeys/online_journey.h"

#include <string>
#include <thread>

namespace {

using Testing::Journey;
using Testing::OnlineWorld;
using Testing::StandInServer;

/// The role creation's title and its reasons for refusing a name.
constexpr std::string_view kCreateRole = "Create your hero";
constexpr std::string_view kNoName = "Type a name, or roll one.";
constexpr std::string_view kTooShort = "A name needs at least 2 characters.";
constexpr std::string_view kTooLong = "A name has at most 12 characters.";

// A new account has no role on the game server: after the server list the role creation opens. A name that is
// blank, or one character once trimmed, or longer than twelve is refused with the reason and nothing is sent; the
// dice asks the server for a name, which fills the field, and Create registers it. The server completes the login
// and the town opens. The next login finds the role and goes straight to the town.
TEST_F(Journey, NewAccountCreatesItsRole)
{
    OnlineWorld online;
    online.server.RemoveRole();
    ASSERT_TRUE(StartOn(online.Content(), OnlineWorld::kFramePause));
    ASSERT_TRUE(LogIn(OnlineWorld::kAccount, OnlineWorld::kPassword));
    ASSERT_TRUE(WaitFor([] { return FindText(kCreateRole).has_value(); }, "the role creation"));
    const std::optional<glm::vec2> field = FindText("Your hero's name");
    ASSERT_TRUE(field.has_value());

    const struct {
        std::string typed;
        std::string_view reason;
    } refused[] = {{"", kNoName}, {"  K  ", kTooShort}, {"ingfisher of Stormholt", kTooLong}};

    for (const auto& c : refused) {
        if (!c.typed.empty()) {
            ASSERT_TRUE(TapAt(*field) && Type(c.typed));
        }
        ASSERT_TRUE(Tap("Create"));
        EXPECT_TRUE(WaitFor([&c] { return FindText(c.reason).has_value(); }, std::string(c.reason), 2.0f))
            << "typed " << c.typed;
    }
    EXPECT_EQ(online.server.Count(20304), 0) << "a refused name is not sent";

    ASSERT_TRUE(Tap("Roll"));
    ASSERT_TRUE(WaitFor([] { return FindText(StandInServer::kRandomNames[0]).has_value(); }, "the rolled name", 5.0f));
    EXPECT_FALSE(FindText(kTooLong).has_value()) << "a new name clears the reason";
    ASSERT_TRUE(Tap("Create"));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    EXPECT_TRUE(WaitFor([] { return FindText("Town").has_value(); }, "the town's title"));
    EXPECT_FALSE(FindText(kCreateRole).has_value()) << "the role creation does not stay over the town";
    EXPECT_EQ(online.server.RoleName(), StandInServer::kRandomNames[0]);
    EXPECT_EQ(online.server.Count(20303), 1);
    EXPECT_EQ(online.server.Count(20304), 1);

    ASSERT_TRUE(StartOn(online.Content(), OnlineWorld::kFramePause));
    ASSERT_TRUE(LogIn(OnlineWorld::kAccount, OnlineWorld::kPassword, "Start", Notice::SeenToday));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    EXPECT_FALSE(FindText(kCreateRole).has_value());
    EXPECT_EQ(online.server.Count(20304), 1);
    application.Stop();
}

// The login notice shows over the server list on the day's first login, with the server's text, and its button
// closes it. A second login on the same day shows the list without it; a new notice on the same day shows again.
TEST_F(Journey, LoginNoticeShowsOncePerDay)
{
    constexpr std::string_view kFirst = "The gate to the ruins stands open. Good hunting, traveller.";
    constexpr std::string_view kSecond = "The golem stirs in its den.";
    OnlineWorld online;
    ASSERT_TRUE(StartOn(online.Content(), OnlineWorld::kFramePause));
    ASSERT_TRUE(SubmitAccount(OnlineWorld::kAccount, OnlineWorld::kPassword));
    ASSERT_TRUE(WaitFor([&] { return FindText(kFirst).has_value(); }, "the notice's text"));
    ASSERT_TRUE(CloseNotice());
    ASSERT_TRUE(FindText(StandInServer::kServerName).has_value()) << "the list stays under the notice";

    // The notice's reply is in once the login server has had the request and the client has run on a while.
    const auto secondLogin = [&](int notices) {
        return StartOn(online.Content(), OnlineWorld::kFramePause) &&
               SubmitAccount(OnlineWorld::kAccount, OnlineWorld::kPassword) &&
               WaitForServer([&] { return online.server.Count(10105) == notices; }, "the notice request", 5.0f) &&
               WaitFor([] { return FindText(StandInServer::kServerName).has_value(); }, "the server list");
    };
    ASSERT_TRUE(secondLogin(2));
    for (int frame = 0; frame < 120; ++frame) {
        ASSERT_TRUE(application.Frame());
        std::this_thread::sleep_for(OnlineWorld::kFramePause);
        ASSERT_FALSE(FindText("Notice").has_value()) << "frame " << frame;
    }

    online.server.SetNotice(2, std::string(kSecond));
    ASSERT_TRUE(secondLogin(3));
    ASSERT_TRUE(WaitFor([&] { return FindText(kSecond).has_value(); }, "the new notice"));
    ASSERT_TRUE(CloseNotice());
    ASSERT_TRUE(Tap(StandInServer::kServerName));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    application.Stop();
}

// The three screens drawn as a new player meets them, saved under build/pictures/ for a look: the notice over the
// server list, the list, and the role creation refusing a blank name.
TEST_F(Journey, LoginScreensAreDrawn)
{
    OnlineWorld online;
    online.server.RemoveRole();
    application.Stop();
    realTimePerFrame = OnlineWorld::kFramePause;
    if (!application.Start(Options(online.Content(), false))) {
        Testing::LogWatch::Current().Expect("");
        GTEST_SKIP() << "no GL context here: the pictures are not taken";
    }
    const auto picture = [this](const std::string& name) {
        for (int frame = 0; frame < 12; ++frame) {
            application.Frame();
        }
        SavePicture("pictures/" + name + ".png");
    };
    ASSERT_TRUE(SubmitAccount(OnlineWorld::kAccount, OnlineWorld::kPassword));
    ASSERT_TRUE(WaitFor([] { return FindText("Notice").has_value(); }, "the notice"));
    picture("login_notice");
    ASSERT_TRUE(CloseNotice());
    picture("server_list");
    ASSERT_TRUE(Tap(StandInServer::kServerName));
    ASSERT_TRUE(WaitFor([] { return FindText(kCreateRole).has_value(); }, "the role creation"));
    ASSERT_TRUE(Tap("Create"));
    ASSERT_TRUE(WaitFor([] { return FindText(kNoName).has_value(); }, "the reason", 2.0f));
    picture("create_role");
    application.Stop();
}

} // namespace
