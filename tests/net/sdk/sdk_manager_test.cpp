#include "core/preferences/data_manager.h"
#include "core/time/jtime.h"
#include "data/player/user_player.h"
#include "net/net_fixture.h"
#include "net/net_thread.h"
#include "net/sdk/callback_manager.h"
#include "net/sdk/device_bridges.h"
#include "net/sdk/sdk_manager.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

#include <asio.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

/// Records the activity calls and answers "GetSDKParam" with a set text.
class FakeActivity : public SdkActivity {
public:
    void Call(const std::string& method, const std::optional<std::string>& argument) override
    {
        calls.push_back(method + (argument ? "(" + *argument + ")" : ""));
    }

    void RunOnUiThread(const std::string& method, const std::optional<std::string>& argument) override
    {
        calls.push_back("ui:" + method + (argument ? "(" + *argument + ")" : ""));
    }

    std::string CallForText(const std::string& method) override
    {
        calls.push_back(method);
        return answer;
    }

    std::vector<std::string> calls;
    std::string answer;
};

class SdkManagerTest : public Testing::NetFixture {
protected:
    // A login success connects to the platform's address, where nobody listens here. The network thread is held
    // until that attempt is closed, so that its refusal is never reported while the test runs, whatever its speed.
    void SetUp() override
    {
        NetFixture::SetUp();
        asio::post(NetThread::Instance().Context(), [held = mRelease.get_future()] { held.wait(); });
    }

    void TearDown() override
    {
        Service::Instance().Close();
        mRelease.set_value();
        SDKManager::Instance().SetBridge(std::make_unique<MoSDKBase>());
        NetFixture::TearDown();
    }

private:
    std::promise<void> mRelease;
};

TEST_F(SdkManagerTest, InitPutsTheAndroidBridgeOverThePlatformsActivityWhereThereIsOne)
{
    SDKManager::Instance().Init();
    EXPECT_EQ(SDKManager::Instance().GETSDKParam().md_id, 0) << "the desktop keeps the base bridge";

    auto activity = std::make_shared<FakeActivity>();
    activity->answer = R"({"md_id":"200000","cch_id":"12","app_id":"1234567"})";
    SDKManager::SetPlatformActivity(activity);
    SDKManager::Instance().Init();
    SDKManager::SetPlatformActivity(nullptr);
    EXPECT_EQ(SDKManager::Instance().GETSDKParam().md_id, 200000);
    EXPECT_EQ(activity->calls, (std::vector<std::string>{"GetSDKParam"}));
}

TEST_F(SdkManagerTest, TheBaseBridgeDoesNothingAndHasNoParameters)
{
    SDKManager::Instance().SetBridge(std::make_unique<MoSDKBase>());
    SDKManager::Instance().UserLogin();
    SDKManager::Instance().ExitGame();
    const auto info = SDKManager::Instance().GETSDKParam();
    EXPECT_EQ(info.md_id, 0);
    EXPECT_EQ(info.cch_id, 0);
    EXPECT_EQ(info.app_id, "");
}

TEST_F(SdkManagerTest, TheAndroidBridgeCallsTheActivityAndReadsItsParameters)
{
    auto activity = std::make_shared<FakeActivity>();
    SDKManager::Instance().Init(activity);
    SDKManager::Instance().UserLogin();
    SDKManager::Instance().Logout();
    SDKManager::Instance().MoSDK().RoleCreate("{}");
    SDKManager::Instance().MoSDK().Init();
    EXPECT_EQ(activity->calls,
              (std::vector<std::string>{"ui:MoUserLogin", "ui:MoUserSwitch", "ui:RoleCreate({})", "InitSDK"}));

    const struct {
        const char* answer;
        std::int32_t md, cch;
        const char* app;
    } cases[] = {
        {R"({"md_id":"200000","cch_id":"12","app_id":"1234567"})", 200000, 12, "1234567"},
        {R"({"md_id":"x1","cch_id":"7","app_id":"abc"})", 0, 7, "abc"}, // not a number: 0; the app id stays text
    };

    for (const auto& c : cases) {
        activity->answer = c.answer;
        const auto info = SDKManager::Instance().GETSDKParam();
        EXPECT_EQ(info.md_id, c.md) << c.answer;
        EXPECT_EQ(info.cch_id, c.cch) << c.answer;
        EXPECT_EQ(info.app_id, c.app) << c.answer;
    }
    activity->answer = R"({"md_id":"1","cch_id":"2"})";
    EXPECT_THROW(SDKManager::Instance().GETSDKParam(), std::runtime_error);
}

TEST_F(SdkManagerTest, RepliesAreLoggedByFunctionOnlyAndBadOnesIgnored)
{
    MoSDKBase& sdk = SDKManager::Instance().MoSDK();
    Testing::LogWatch::Current().Expect("the SDK reply is not a JSON object");
    sdk.OnHandleMsgCallBack("{not json");
    Testing::LogWatch::Current().Expect("onLoginSuccess without a token");
    sdk.OnHandleMsgCallBack(R"({"function":"onLoginSuccess"})");
    EXPECT_FALSE(sdk.isLoginSDK());

    sdk.OnHandleMsgCallBack(R"({"function":"onLoginSuccess","token":"sdk-secret-789"})");
    EXPECT_TRUE(sdk.isLoginSDK());
    EXPECT_EQ(sdk.token(), "sdk-secret-789");
    EXPECT_EQ(Testing::LogWatch::Current().Count("OnHandleMsgCallBack onLoginSuccess", Engine::LogChannel::Info), 2);
    for (const std::string& line : Testing::LogWatch::Current().Lines()) {
        EXPECT_EQ(line.find("sdk-secret-789"), std::string::npos) << line;
    }

    Testing::LogWatch::Current().Expect("state error = STATE_LOGIN");
    sdk.OnHandleMsgCallBack(R"({"function":"onLogoutSuccess"})");
    EXPECT_FALSE(sdk.isLoginSDK());
    EXPECT_TRUE(sdk.isLogout());
    EXPECT_EQ(sdk.token(), "");
}

TEST_F(SdkManagerTest, TheRoleJsonCarriesTheProfileInTheSdksKeyOrder)
{
    auto activity = std::make_shared<FakeActivity>();
    SDKManager::Instance().Init(activity);
    auto player = std::make_shared<UserPlayer>();
    player->Name = "Ada";
    player->SetAttribute(UserPlayer::LevelAttr, 4);
    UserPlayer::SetMyUserPlayer(player);
    ServerInfo server;
    server.ServerID = 3;
    server.Name = "North";
    DataManager::Instance().SetLastSelectServerInfo(server);
    const std::string now = std::to_string(JTime::ServerTime_Java());
    const std::string role = R"({"RoleId":)" + std::to_string(player->PlayerID()) +
                             R"(,"RoleName":"Ada","RoleLevel":4,"ServerId":3,"ServerName":"North","TimeCreate":)" + now;

    SDKManager::Instance().EnterGame();
    SDKManager::Instance().RoleCreate();
    SDKManager::Instance().RoleUpgrade();
    EXPECT_EQ(activity->calls,
              (std::vector<std::string>{"ui:RoleEnterGame(" + role + "})", "ui:RoleCreate(" + role + "})",
                                        "ui:RoleUpgrade(" + role + ",\"TimeUpgrade\":" + now + "})"}));
    DataManager::Instance().SetLastSelectServerInfo(std::nullopt);
}

TEST_F(SdkManagerTest, TheOwnBridgeOpensTheSdkScreensButHasNoParameters)
{
    auto activity = std::make_shared<FakeActivity>();
    SDKManager::Instance().SetBridge(std::make_unique<MorvelAndroid>(activity));
    activity->answer = R"({"md_id":"1","cch_id":"2","app_id":"3"})";
    SDKManager::Instance().ExitGame();
    SDKManager::Instance().MoOpenSDKCustomerService();
    const auto info = SDKManager::Instance().GETSDKParam();
    EXPECT_EQ(info.md_id, 0);
    EXPECT_EQ(info.app_id, "");
    EXPECT_EQ(activity->calls, (std::vector<std::string>{"ui:MoDoExitGame", "ui:MoOpenSDKCustomerService"}));
}

TEST_F(SdkManagerTest, RepliesAddressedToTheMainObjectReachTheActiveBridge)
{
    CallbackManager callbacks;
    callbacks.SDKtoGameMessage(R"({"function":"onUserSwitchSuccess","token":"t-42"})");
    EXPECT_TRUE(SDKManager::Instance().MoSDK().isLoginSDK());
    EXPECT_EQ(SDKManager::Instance().MoSDK().token(), "t-42");
    // A failed login leaves the login as it was.
    callbacks.SDKtoGameMessage(R"({"function":"onLoginFail","message":"no"})");
    EXPECT_TRUE(SDKManager::Instance().MoSDK().isLoginSDK());
}

TEST(DeviceBridges, OffAndroidEachCallAnswersAtOnceAndTheCopyStillMakesItsFolder)
{
    AndroidInterface::SetTool(nullptr);
    EXPECT_EQ(AndroidInterface::GetFreeStorage(), std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(AndroidInterface::FileExist("Data", "a.bytes"));
    EXPECT_FALSE(AndroidInterface::LoadFileFromStreamAssets("a.bytes").has_value());
    EXPECT_FALSE(AndroidInterface::GetFileList("Data").has_value());
    EXPECT_EQ(Q6DeviveExterns::GetFreeStorage(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(IOSInterface::GetFreeStorage(), 2147483647);
    EXPECT_EQ(Q6DeviveExterns::IsLowMemory(), Q6DeviveExterns::GetSystemMemorySize() < 800);

    const Testing::TempFolder folder;
    const std::filesystem::path destination = folder.Path() / "sd" / "Data" / "a.bytes";
    AndroidInterface::CopyAssetFilesToSDCard(destination.string(), "Data/a.bytes");
    EXPECT_TRUE(std::filesystem::is_directory(destination.parent_path()));
    EXPECT_FALSE(std::filesystem::exists(destination));
}

} // namespace
