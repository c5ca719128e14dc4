#include "core/settings/setting_manager.h"
#include "data/player/user_player.h"
#include "engine/base/files.h"
#include "engine/canvas/image.h"
#include "engine/platform/window.h"
#include "journeys/journey.h"
#include "journeys/online_journey.h"
#include "screens/debug/test_debugger.h"
#include "support/log_watch.h"
#include "support/panel_opacity.h"
#include "support/temp_folder.h"
#include "ui/ui_manager.h"
#include "ui/ui_types.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Hearth::StateDefine;

/// A journey on an offscreen window, started with the given options on top of the usual ones; skipped without GL
/// when `drawn`.
class DebugToolsJourney : public Testing::Journey {
protected:
    void SetUp() override {}

    bool Launch(bool debugConfig, bool drawn)
    {
        Skyvault::ApplicationOptions options = Options(SKYVAULT_SAMPLE_DIR, !drawn);
        options.debugConfig = debugConfig;
        if (!application.Start(options)) {
            Testing::LogWatch::Current().Expect("");
            return false;
        }
        return true;
    }

    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame) {
            application.Frame();
        }
    }

    void Picture(const std::string& name) { SavePicture("pictures/" + name + ".png"); }
};

// The tester picks offline play before the logo; the next start of the game offers the same choice again.
TEST_F(DebugToolsJourney, OfflineChosenBeforeTheLogoIsOfferedAgainAfterARestart)
{
    ASSERT_TRUE(Launch(true, false));
    ASSERT_TRUE(WaitForState(StateDefine::STATE_DEBUG_CONFIG));
    ASSERT_TRUE(Tap("Loopback"));
    ASSERT_TRUE(Tap("Offline"));
    ASSERT_TRUE(Tap("Enter the game"));
    ASSERT_TRUE(WaitForState(StateDefine::STATE_LOGIN));
    EXPECT_TRUE(SettingManager::Instance().Local());
    EXPECT_TRUE(UserPlayer::IsOfflineMode());
    application.Stop();

    ASSERT_TRUE(Launch(true, false));
    ASSERT_TRUE(WaitForState(StateDefine::STATE_DEBUG_CONFIG));
    EXPECT_TRUE(FindText("Offline").has_value());
    EXPECT_FALSE(FindText("Loopback").has_value());
}

/// A port of this machine on which nothing listens: one the system handed out a moment ago and took back.
int ClosedPort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(probe);
    return bound ? ntohs(address.sin_port) : 0;
}

// The tester picks the loopback server where none runs. Start with a field left empty names what is missing, in the
// interface's language; the attempt to log in ends in the connection error box, not in silence, and its OK brings
// the login back with the fields as they were typed, so Start alone tries again. The box hides the login under it,
// and its lone OK stands in the middle of it.
TEST_F(DebugToolsJourney, AServerThatIsNotThereIsReportedToThePlayer)
{
    Testing::TempFolder content;
    const std::filesystem::path sample = SKYVAULT_SAMPLE_DIR;
    for (const auto& entry : std::filesystem::directory_iterator(sample)) {
        if (entry.path().filename() != "setup.xml") {
            std::filesystem::create_symlink(entry.path(), content / entry.path().filename());
        }
    }
    std::string setup = Engine::Files::Read(sample / "setup.xml").value_or("");
    const std::string loopback = R"(port="7001")";
    ASSERT_NE(setup.find(loopback), std::string::npos);
    const int closedPort = ClosedPort();
    ASSERT_NE(closedPort, 0);
    setup.replace(setup.find(loopback), loopback.size(), "port=\"" + std::to_string(closedPort) + "\"");
    ASSERT_TRUE(Engine::Files::WriteAtomic(content / "setup.xml", setup));

    Skyvault::ApplicationOptions options = Options(content.Path(), true);
    options.debugConfig = true;
    ASSERT_TRUE(application.Start(options));
    ASSERT_TRUE(WaitForState(StateDefine::STATE_DEBUG_CONFIG));
    ASSERT_TRUE(FindText("Loopback").has_value()) << "the first start offers the loopback server";
    ASSERT_TRUE(Tap("Enter the game"));
    Testing::LogWatch::Current().Expect("Connect Callback Error");
    ASSERT_TRUE(WaitForState(StateDefine::STATE_LOGIN));
    const auto connectionError = [] {
        return Testing::FindTextWhere(
                   [](const std::string& text) { return text.find("连接失败") != std::string::npos; })
            .has_value();
    };
    ASSERT_TRUE(Tap("Start"));
    ASSERT_TRUE(WaitFor([] { return FindText("Type your account and password.").has_value(); }, "the ask for both"));
    ASSERT_TRUE(Tap("Password") && Type("secret") && Tap("Start"));
    ASSERT_TRUE(WaitFor([] { return FindText("Type your account.").has_value(); }, "the ask for the account"));
    ASSERT_TRUE(Tap("Account") && Type("tester") && Tap("Start"));
    ASSERT_TRUE(WaitFor(connectionError, "the connection error"));
    {
        const UIHandler::Ptr box = UIManager::Instance().GetUI(eUIType::MessageBox);
        ASSERT_NE(box, nullptr);
        const Engine::Handle<Engine::Node> panel = box->GetUIObject()->Find("Panel");
        ASSERT_TRUE(panel);
        EXPECT_GE(Testing::LeastOpacityInside(*panel->GetComponent<Engine::Image>()), 0.999f)
            << "the figures and the fields show through the box";
        EXPECT_FALSE(box->GetBindObject("btn_cancel")->ActiveInHierarchy());
        const Engine::Handle<Engine::Node> ok = box->GetBindObject("btn_sure");
        ASSERT_TRUE(ok && ok->ActiveInHierarchy());
        const glm::vec2 okAt = Testing::CentreOf(*ok->GetComponent<Engine::RectTransform>());
        const glm::vec2 panelAt = Testing::CentreOf(*panel->GetComponent<Engine::RectTransform>());
        EXPECT_NEAR(okAt.x, panelAt.x, 1.0f) << "the lone OK stands off the middle of the box";
        EXPECT_LT(okAt.y, panelAt.y) << "the OK stands under the text";
    }

    // The box's OK enters the login state again, which opens a new login screen.
    const std::weak_ptr<UIHandler> firstScreen = UIManager::Instance().GetUI(eUIType::Login);
    ASSERT_FALSE(firstScreen.expired());
    ASSERT_TRUE(Tap("确定"));
    ASSERT_TRUE(WaitFor(
        [&] {
            const UIHandler::Ptr shown = UIManager::Instance().GetUI(eUIType::Login);
            return shown != nullptr && shown != firstScreen.lock() && !Hearth::StateTransform::IsTransform() &&
                   !UIManager::Instance().IsFadeInOutPlaying() && !connectionError();
        },
        "the login again"));
    EXPECT_TRUE(FindText("tester").has_value()) << "the account stays typed";
    EXPECT_TRUE(FindText("******").has_value()) << "the password stays typed";
    ASSERT_TRUE(Tap("Start"));
    EXPECT_TRUE(WaitFor(connectionError, "the connection error of the second attempt"));
    EXPECT_FALSE(FindText("Type your account.").has_value());
    EXPECT_FALSE(FindText("Type your account and password.").has_value());
}

// A build set up for offline play, where the tester picks the loopback server: the update check that follows asks
// that server for the update addresses and reads its update list, and the player logs in there.
TEST_F(DebugToolsJourney, AServerChosenOverAnOfflineSetupRunsTheUpdateCheckAgainstIt)
{
    Testing::OnlineWorld online;
    const std::filesystem::path setupFile = online.Content() / "setup.xml";
    std::string setup = Engine::Files::Read(setupFile).value_or("");
    const std::string onlinePlay = R"(local="false")";
    ASSERT_NE(setup.find(onlinePlay), std::string::npos);
    setup.replace(setup.find(onlinePlay), onlinePlay.size(), R"(local="true")");
    ASSERT_TRUE(Engine::Files::WriteAtomic(setupFile, setup));

    realTimePerFrame = Testing::OnlineWorld::kFramePause;
    Skyvault::ApplicationOptions options = Options(online.Content(), true);
    options.debugConfig = true;
    ASSERT_TRUE(application.Start(options));
    ASSERT_TRUE(WaitForState(StateDefine::STATE_DEBUG_CONFIG));
    ASSERT_TRUE(FindText("Loopback").has_value()) << "the first start offers the loopback server";
    ASSERT_TRUE(Tap("Enter the game"));
    ASSERT_TRUE(WaitForState(StateDefine::STATE_LOGIN));
    EXPECT_EQ(online.updates.Requests("/list"), 1);
    const std::vector<std::int32_t> received = online.server.ReceivedIds();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.front(), 10101) << "the update check's address request";
    ASSERT_TRUE(SubmitAccount(Testing::OnlineWorld::kAccount, Testing::OnlineWorld::kPassword));
    EXPECT_TRUE(CloseNotice());
}

// The town offers no test tool; the debugger's environment page opens the level-up test screen and the test scene,
// whose tool bar Escape shows.
TEST_F(DebugToolsJourney, TheTestToolsOpenFromTheDebuggerNotFromTheTown)
{
    if (!Launch(false, true)) {
        GTEST_SKIP() << "no GL context here: the pictures are not taken";
    }
    ASSERT_TRUE(EnterTown());
    EXPECT_FALSE(FindText("Test").has_value());
    EXPECT_FALSE(FindText("Test scene").has_value());
    TestDebugger::Debugger::OpenLevelUpTest();
    ASSERT_TRUE(WaitFor([] { return FindText("Level-up display test").has_value(); }, "the level-up test"));
    ASSERT_TRUE(Tap("Player level-up"));
    Frames(12);
    Picture("debug_level_up_test");
    ASSERT_TRUE(Tap("X"));
    ASSERT_TRUE(WaitFor([] { return !FindText("Level-up display test").has_value(); }, "the test screen to close"));

    ASSERT_TRUE(TestDebugger::Debugger::OpenTestScene());
    ASSERT_TRUE(WaitFor([] { return Engine::World::Instance().FindScene("TestScene") != nullptr; }, "the test scene"));
    Frames(3);
    application.Frame([](Engine::Input& input) { input.PressKey(Engine::Keys::Escape); });
    application.Frame([](Engine::Input& input) { input.ReleaseKey(Engine::Keys::Escape); });
    Frames(12);
    Picture("debug_test_scene");
}

} // namespace
