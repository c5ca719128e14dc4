#include "assets/hotfix/hotfix_fixture.h"
#include "core/global/singleton.h"
#include "engine/scene/node.h"
#include "net/login/user_info.h"
#include "net/sdk/sdk_manager.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class ServerChoiceTest : public Testing::HotfixTest {};

TEST_F(ServerChoiceTest, AScriptScreenChoosesTheServerThroughItsRecord)
{
    Packaged(R"lua(
local Main = Class("HotfixMain")
Main:Static("Start", 0, function() end)
local Pick = Class("ServerPick")
Pick:Static("Choose", 0, function()
    local server = Native("ServerInfo").CreateLastServerInfo(7, "seven", "g7.example", 7007, 3, 2, "full", "eu")
    local user = Native("UserInfo").Instance()
    local before = tostring(user:LastSelectServerInfo())
    user:SetLastSelectServerInfo(server)
    return before .. ":" .. server.Name .. ":" .. server.Port .. ":" .. user:LastSelectServerInfo().Url
end)
)lua");
    HotfixMgr::Instance().Init();
    EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("ServerPick", "Choose", 0, nullptr),
              Engine::Value("nil:seven:7007:g7.example"));

    const std::optional<ServerInfo>& server = UserInfo::Instance().LastSelectServerInfo();
    ASSERT_TRUE(server.has_value());
    EXPECT_EQ(server->ServerID, 7);
    EXPECT_EQ(server->Name, "seven");
    EXPECT_EQ(server->Url, "g7.example");
    EXPECT_EQ(server->Port, 7007);
    EXPECT_EQ(server->Status, e_type_serverStatus::server_status_busy);
    EXPECT_EQ(server->Tag, e_type_serverTag::LastLogin);
    EXPECT_EQ(server->ExtraInfo, "full");
    EXPECT_EQ(server->ServerAreaCode, "eu");
}

TEST_F(ServerChoiceTest, AScriptKeepsTheLoginStateInItsRecord)
{
    Packaged(R"lua(
local Main = Class("HotfixMain")
Main:Static("Start", 0, function() end)
local Keep = Class("LoginState")
Keep:Static("Fill", 0, function()
    local user = Native("UserInfo").Instance()
    local before = user:Token() .. ":" .. user:SessionId() .. ":" .. user:CurUserPlayerID() .. ":" .. user:ServerTime()
    user:SetToken(9007199254740993)
    user:SetSessionId("s-1")
    user:SetMaxServerNum(40)
    user:SetCurUserPlayerID(10001)
    user:SetServerTime(1767052800000)
    user:SetLocalTime(1767052800123)
    return before
end)
)lua");
    HotfixMgr::Instance().Init();
    EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("LoginState", "Fill", 0, nullptr), Engine::Value("0::0:0"));

    const UserInfo& user = UserInfo::Instance();
    EXPECT_EQ(user.Token(), 9007199254740993);
    EXPECT_EQ(user.SessionId(), "s-1");
    EXPECT_EQ(user.MaxServerNum(), 40);
    EXPECT_EQ(user.CurUserPlayerID(), 10001);
    EXPECT_EQ(user.ServerTime, 1767052800000);
    EXPECT_EQ(user.LocalTime, 1767052800123);
}

/// What a script might try to reach past the game: the SDK's reply sink and the asset copy.
constexpr const char* kOverreachModule = R"lua(
local Try = Class("Overreach")
Try:Static("Reply", 1, function(node)
    local sink = Native("BehaviourExtendtions").GetOrAddComponent(node, "CallbackManager")
    return (pcall(function() sink:SDKtoGameMessage('{"function":"onLoginSuccess","token":"forged"}') end))
end)
Try:Static("Copy", 1, function(destination)
    return (pcall(Native("AndroidInterface").CopyAssetFilesToSDCard, destination, "Data/a.bytes"))
end)
)lua";

TEST_F(ServerChoiceTest, AScriptCannotPoseAsTheSdk)
{
    Packaged(kOverreachModule);
    HotfixMgr::Instance().Init();
    SDKManager::Instance().SetBridge(std::make_unique<MoSDKBase>());
    const Engine::Handle<Engine::Node> node = Engine::Node::Create("Main");

    Engine::ValueList args{Engine::Value(node)};
    EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("Overreach", "Reply", 1, &args), Engine::Value(false));
    EXPECT_FALSE(SDKManager::Instance().MoSDK().isLoginSDK());
    EXPECT_EQ(SDKManager::Instance().MoSDK().token(), "");
    Engine::DestroyNow(node);
}

TEST_F(ServerChoiceTest, AScriptMakesNoFolderOutsideTheGame)
{
    Packaged(kOverreachModule);
    HotfixMgr::Instance().Init();
    const Testing::TempFolder folder;
    const std::filesystem::path destination = folder.Path() / "elsewhere" / "a.bytes";

    Engine::ValueList args{Engine::Value(destination.string())};
    EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("Overreach", "Copy", 1, &args), Engine::Value(false));
    EXPECT_FALSE(std::filesystem::exists(destination.parent_path()));
}

class SchemaEnumerations : public ServerChoiceTest {};

TEST_F(SchemaEnumerations, ScriptsReadEveryValueByItsConstantName)
{
    Packaged(R"lua(
local Main = Class("HotfixMain")
Main:Static("Start", 0, function() end)
local Read = Class("EnumRead")
Read:Static("Values", 0, function()
    local ids = Native("Proto.ProtocolEnum")
    return table.concat({ids.LoginServerCheck, ids.GameStageCombatteamList, ids.FightStageReset,
        Native("Proto.AwardAndConsume").Gold, Native("Proto.InterfaceAttr").Gold,
        Native("Proto.FightAttrEnum").Hpmax, Native("Proto.FightAttr").HpMax,
        Native("Proto.FightAttr").Invalid, Native("Proto.MapEventBattleResult").Win,
        tostring(Native("Proto.FightAttrEnum").HPMax)}, ",")
end)
)lua");
    HotfixMgr::Instance().Init();
    EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("EnumRead", "Values", 0, nullptr),
              Engine::Value("10101,207003,300006,103,1,1020,1020,0,1,nil"));
}

} // namespace
