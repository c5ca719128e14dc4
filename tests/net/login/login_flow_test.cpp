/*
 * Drives the login from the start-up check to the world, over a loopback socket and through the
 * offline replies. LoginFlowTest points the network settings at its LoopbackServer; a test can
 * install a responder that maps a received frame to reply frames, start a LoginManager call and
 * use RunUntil to wait until an event counter or a log text shows that the reply was handled.
 * OfflineFlowTest needs no such wait, as its replies are dispatched inside the send. The code
 * under test keeps its state in singletons such as DataManager and UserInfo, and the log counts
 * are running totals.
 */
#include "assets/hotfix/hotfix_mgr.h"
#include "assets/update/hu_manager.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "core/preferences/data_manager.h"
#include "core/settings/setting_manager.h"
#include "core/state/state_manager.h"
#include "core/state/state_transform.h"
#include "engine/base/files.h"
#include "engine/platform/preferences.h"
#include "net/client_send_message.h"
#include "net/login/login_manager.h"
#include "net/login/user_info.h"
#include "net/net_fixture.h"
#include "net/network_waiting.h"
#include "net/offline/local_net.h"
#include "protocol/Account.pb.h"
#include "protocol/FightRoom.pb.h"
#include "protocol/Notice.pb.h"
#include "protocol/Player.pb.h"
#include "support/game_folders.h"
#include "support/log_watch.h"
#include "support/loopback_server.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Testing::MakeFrame;

Bytes Body(const google::protobuf::Message& message)
{
    const std::string text = message.SerializeAsString();
    return Bytes(text.begin(), text.end());
}

/// The moves to WORLD requested so far (the states themselves are not set up here).
int WorldRequests()
{
    // The count is a running total, so a second move is checked as 2, as
    // LoginStageAndLeaveWithoutASocket does after leaving the stage.
    Testing::LogWatch::Current().Expect("state error = STATE_WORLD");
    return Testing::LogWatch::Current().Count("场景转换：state = [STATE_WORLD]", Engine::LogChannel::Info);
}

std::string Network(int port)
{
    return R"(<Network active="1">
    <NetworkSetting id="1" name="loop" ip="127.0.0.1" port=")" +
           std::to_string(port) + R"(" res_version="1" all_remove_res="0" child_remove_res="0"/>
  </Network>)";
}

class LoginFlowTest : public Testing::NetFixture {
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        ASSERT_TRUE(SettingManager::Instance().Init());
        SettingManager::Instance().SetLocal(false);
        // The bare login replies make a player of level 0, whose energy check (run each frame once a player exists)
        // finds no level row: whether a frame runs before the login is reported depends on the machine's speed.
        Testing::LogWatch::Current().Expect("PlayerLevel 表 key 0 出错了");
        EventManager::Instance().AddEventListener(
            EventDefine::OnLoginGateSuccess,
            EventManager::EventDelegate::FromClosure([this](const EventManager::EventArgs* args) {
                // A count and not a flag, so a test with several logins can wait for the second or
                // third. gateReply is replaced with each event and is null when there are no
                // arguments or the first one is not a message.
                ++gateSuccess;
                // Script screens read the reply by reflection, which needs it as a message.
                gateReply = args != nullptr && !args->empty()
                                ? (*args)[0].TryGet<std::shared_ptr<google::protobuf::Message>>().value_or(nullptr)
                                : nullptr;
            }));
        EventManager::Instance().AddEventListener(
            EventDefine::OnLoginGameServerSuccess,
            EventManager::EventDelegate::FromClosure([this](const EventManager::EventArgs*) { ++gameSuccess; }));
    }

    std::vector<std::int32_t> ReceivedIds() const
    {
        std::vector<std::int32_t> ids;
        for (const auto& frame : server.Received()) {
            ids.push_back(frame.msgId);
        }
        return ids;
    }

    // Must stay declared before folders: members are initialised in declaration order, and the
    // initialiser of folders reads server.Port().
    Testing::LoopbackServer server;
    Testing::GameFolders folders{Testing::SetupXml("", Network(server.Port()))};
    int gateSuccess = 0;
    int gameSuccess = 0;
    std::shared_ptr<google::protobuf::Message> gateReply;
};

// Plays the server for the whole way in. playerLoginId belongs to the caller and carries the
// unique id of the 20301 request over to the 20304 case, which sends the second login reply under
// it. Requests without a case of their own get an empty frame with the same ids, which is enough
// for 20701, 20601 and 20307.
std::vector<Bytes> Answer(const Testing::ServerFrame& request, int& playerLoginId)
{
    switch (request.msgId) {
    case 10101: {
        Proto::S2CLoginServerCheck reply;
        reply.set_contactinfo("help@skyvault.test");
        reply.set_isiosinexamine(true);
        return {MakeFrame(10101, request.uniqueId, Body(reply))};
    }
    case 10102: {
        Proto::S2CAccountLogin reply;
        reply.set_result(0);
        reply.set_accountid(77);
        reply.set_logintoken("tok-secret-123");
        reply.add_areas()->set_serverid(1);
        return {MakeFrame(10102, request.uniqueId, Body(reply))};
    }
    case 10105: {
        Proto::S2CLoginNoticeGet reply;
        reply.mutable_loginnotice()->set_uniqueid(5);
        return {MakeFrame(10105, request.uniqueId, Body(reply))};
    }
    case 20301: {
        playerLoginId = request.uniqueId;
        Proto::S2CPlayerLogin reply;
        // Status 2 stands for a player without a role: the login success event waits until
        // RegisterPlayer has sent 20304 and the status 1 reply is in.
        reply.set_status(2);
        return {MakeFrame(20301, request.uniqueId, Body(reply))};
    }
    case 20304: {
        // The role is created: the echo closes the waiting box and the login reply follows under the login's id.
        Proto::S2CPlayerLogin reply;
        reply.set_status(1);
        reply.set_time(1000);
        return {MakeFrame(20304, request.uniqueId), MakeFrame(20301, playerLoginId, Body(reply))};
    }
    default:
        return {MakeFrame(request.msgId, request.uniqueId)};
    }
}

TEST_F(LoginFlowTest, FromTheStartUpCheckToTheWorldWithARoleCreatedOnTheWay)
{
    int playerLoginId = 0;
    server.SetResponder(
        [&playerLoginId](const Testing::ServerFrame& request) { return Answer(request, playerLoginId); });
    LoginManager& login = LoginManager::Instance();

    ASSERT_TRUE(login.DoGameStartServerCheck());
    ASSERT_TRUE(RunUntil([] { return !Service::Instance().HasConnection(); })) << "the check reply closes";
    EXPECT_TRUE(UserInfo::Instance().IsAppStoreTestServer());
    // Dropping the instance makes the next Instance() call build a new one, so the text has to
    // come from somewhere that outlives the object.
    UserInfo::DestroyInstance();
    EXPECT_EQ(UserInfo::Instance().UpdateFailContactInfo(), "help@skyvault.test") << "kept across a restart";

    login.SendLogin_LoginServer("alice", "pw-secret-456");
    ASSERT_TRUE(RunUntil([this] { return gateSuccess == 1; }));
    EXPECT_EQ(login.AccountID(), 77);
    EXPECT_EQ(login.LoginToken(), "tok-secret-123");
    const auto* gate = dynamic_cast<const Proto::S2CAccountLogin*>(gateReply.get());
    ASSERT_NE(gate, nullptr) << "the login event carries the reply as a message";
    EXPECT_EQ(gate->areas_size(), 1);
    // The third frame is the notice request 10105. Waiting for it before going to the game server
    // keeps the order of ids checked below fixed.
    ASSERT_TRUE(server.WaitForFrames(3));

    login.LoginGameServer("127.0.0.1", server.Port(), 1);
    // The fourth frame shows no more than that 20301 reached the server. The closed waiting box
    // shows that the client has handled the reply too, so the role can be created.
    ASSERT_TRUE(RunUntil([this] { return server.Received().size() >= 4 && !NetworkWaiting::Instance().IsOpen(); }));
    login.RegisterPlayer("Hero");
    ASSERT_TRUE(RunUntil([this] { return gameSuccess == 1; }));
    // Five requests lead up to the login, then 20701, 20601 and 20307 follow. The success event
    // does not tell whether the server has received them yet.
    ASSERT_TRUE(server.WaitForFrames(8));

    EXPECT_EQ(ReceivedIds(), (std::vector<std::int32_t>{10101, 10102, 10105, 20301, 20304, 20701, 20601, 20307}));
    // Two 20301 replies came in, and the one with status 2 must not move to the world.
    EXPECT_EQ(WorldRequests(), 1);
    ASSERT_TRUE(UserPlayer::MyUserPlayer());

    for (const std::string& line : Testing::LogWatch::Current().Lines()) {
        EXPECT_EQ(line.find("pw-secret-456"), std::string::npos) << line;
        EXPECT_EQ(line.find("tok-secret-123"), std::string::npos) << line;
    }
    // Writes the store out first, so the file read next holds what this login put there. If there
    // is no file, there is nothing to search.
    Engine::PreferenceStore::Shared().Save();
    const auto file = Engine::Files::Read(Engine::PreferenceStore::Shared().File());
    if (file) {
        EXPECT_EQ(file->find("pw-secret-456"), std::string::npos);
        EXPECT_EQ(file->find("tok-secret-123"), std::string::npos);
    }
}

TEST(LoginRules, ResourceAddressesAndNoticeKeys)
{
    // An empty address passes. Otherwise http or https has to be spelled out: the form without a
    // scheme is refused just as file and ftp are.
    const struct {
        const char* url;
        bool accepted;
    } urls[] = {{"", true},
                {"http://cdn.test/res", true},
                {"https://cdn.test/res", true},
                {"file:///etc/passwd", false},
                {"ftp://cdn.test", false},
                {"//cdn.test", false}};

    for (const auto& c : urls) {
        EXPECT_EQ(LoginManager::IsAcceptedResourceUrl(c.url), c.accepted) << c.url;
    }
    // 2026 + 12 + 18 = 2056, then an underscore and the last argument. Both keys compared below
    // come from the sum 2029.
    EXPECT_EQ(LoginManager::AnnouncementKey(2026, 12, 18, 9), "2056_9");
    // 2 February and 1 March share a sum, and so a key.
    EXPECT_EQ(LoginManager::AnnouncementKey(2026, 2, 1, 9), LoginManager::AnnouncementKey(2026, 1, 2, 9));
}

} // namespace

namespace {

class OfflineFlowTest : public Testing::NetFixture {
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        folders.Connect();
        UserPlayer::SetOfflineMode(true);
        MsgHandler::Instance().Init();
        EventManager::Instance().AddEventListener(
            EventDefine::OnLoginGameServerSuccess,
            EventManager::EventDelegate::FromClosure([this](const EventManager::EventArgs*) { ++gameSuccess; }));
    }

    void TearDown() override
    {
        // Takes the offline hooks out before the base teardown, so none of it runs with the
        // offline replies still connected.
        Service::Instance().SetOffline(nullptr);
        LocalNet::Instance().SetLogicHandleMessage(nullptr);
        NetFixture::TearDown();
    }

    Testing::GameFolders folders;
    int gameSuccess = 0;
};

TEST_F(OfflineFlowTest, LoginStageAndLeaveWithoutASocket)
{
    LoginManager::Instance().LoginLocalGameServer();
    EXPECT_EQ(gameSuccess, 1) << "the offline reply is dispatched inside the send";
    ASSERT_TRUE(UserPlayer::MyUserPlayer());
    EXPECT_EQ(UserPlayer::MyUserPlayer()->Level(), 1);
    // The same three requests follow the login as over the socket. The offline side does not
    // handle them and warns once for each, so a count of 2 would mean a request sent twice.
    for (const char* id : {"20701", "20601", "20307"}) {
        EXPECT_EQ(Testing::LogWatch::Current().Count(std::string("警告：单机版不处理协议 = ") + id,
                                                     Engine::LogChannel::Warning),
                  1)
            << id;
    }
    EXPECT_EQ(WorldRequests(), 1);

    int results = 0;
    EventManager::Instance().AddEventListener(
        EventDefine::BattleResultSendResponse,
        EventManager::EventDelegate::FromClosure([&results](const EventManager::EventArgs*) { ++results; }));
    Testing::LogWatch::Current().Expect("Stage 表 key 999 出错了");
    // the offline notice of an unknown stage carries no set-up: no stage record, no stage
    Testing::LogWatch::Current().Expect("服务器下发的数据为空！");
    Testing::LogWatch::Current().Expect("HandleFightRoomStartNotify() ERROR, battleData is null!");
    // True comes back although no stage starts: 999 has no Stage row, and the log lines expected
    // above belong to the start being given up.
    EXPECT_TRUE(CClientSendMessage::SendEnterBattleRoom(999));
    auto upload = std::make_shared<Proto::C2SStageEndUpload>();
    // Team 1 is reported as a win: the log line counted below reads IsWin = true.
    upload->set_teamid(1);
    Service::Instance().SendNetMessage(300003, upload, nullptr, false);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(Testing::LogWatch::Current().Count("###收到消息 -战斗结束 IsWin = true", Engine::LogChannel::Warning), 1);

    CClientSendMessage::SendLeaveStage();
    EXPECT_EQ(WorldRequests(), 2);
    EXPECT_FALSE(Service::Instance().HasConnection());
}

TEST_F(OfflineFlowTest, ALoginDropsTheJumpsKeptBeforeIt)
{
    // GetInstance makes a new object on each call, so the number of CleanData calls is kept in a
    // local of the module, where Cleaned can read it whichever object was cleaned.
    folders.WriteModule(R"lua(
local Main = Class("HotfixMain")
Main:Static("Start", 0, function() end)
local Jump = Class("HFCodeJump")
local cleaned = 0
Jump:Static("GetInstance", 0, function() return Jump:New() end)
Jump:Method("CleanData", 0, function(self) cleaned = cleaned + 1 end)
Jump:Static("Cleaned", 0, function() return cleaned end)
)lua");
    HotfixMgr::Instance().Init();
    LoginManager::Instance().LoginLocalGameServer();
    EXPECT_EQ(gameSuccess, 1);
    EXPECT_EQ(WorldRequests(), 1);
    EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("HFCodeJump", "Cleaned", 0, nullptr), Engine::Value(1));
}

} // namespace

namespace {

TEST_F(LoginFlowTest, AReconnectLogsInAgainOnTheSelectedServer)
{
    int playerLoginId = 0;
    server.SetResponder([&playerLoginId](const Testing::ServerFrame& request) {
        if (request.msgId == 20301) {
            playerLoginId = request.uniqueId;
            Proto::S2CPlayerLogin reply;
            reply.set_status(0);
            return std::vector<Bytes>{MakeFrame(20301, request.uniqueId, Body(reply))};
        }
        return std::vector<Bytes>{MakeFrame(request.msgId, request.uniqueId)};
    });
    // ReconnectGameServer takes no address, so the server's address and port have to come from
    // this stored selection.
    ServerInfo selected;
    selected.ServerID = 3;
    selected.Url = "127.0.0.1";
    selected.Port = server.Port();
    DataManager::Instance().SetLastSelectServerInfo(selected);

    LoginManager::Instance().ReconnectGameServer();
    ASSERT_TRUE(RunUntil([this] { return gameSuccess == 1; }));
    // The first frame is the game login itself: no 10101 check and no 10102 account login come
    // before it.
    EXPECT_EQ(server.Received().at(0).msgId, 20301);
    EXPECT_EQ(WorldRequests(), 1);
    DataManager::Instance().SetLastSelectServerInfo(std::nullopt);
}

} // namespace

namespace {

TEST_F(LoginFlowTest, ARedirectBackToAnAddressAlreadyTriedEndsTheCheck)
{
    // Both names reach the same server, so one responder can play two redirecting servers by
    // looking at the address the client is using now.
    server.SetResponder([](const Testing::ServerFrame& request) {
        Proto::S2CLoginServerCheck reply;
        // The first check is sent to 127.0.0.1, which names localhost; localhost names 127.0.0.1 again.
        reply.set_iosinexamineserverurl(SettingManager::Instance().PlatormIp() == "127.0.0.1" ? "localhost"
                                                                                              : "127.0.0.1");
        return std::vector<Bytes>{MakeFrame(request.msgId, request.uniqueId, Body(reply))};
    });
    Testing::LogWatch::Current().Expect("redirects to 127.0.0.1 again");
    LoginManager::Instance().DoGameStartServerCheck();
    ASSERT_TRUE(RunUntil([] { return Testing::LogWatch::Current().Count("redirects to 127.0.0.1 again") == 1; }));
    EXPECT_EQ(server.Received().size(), 2u);
    EXPECT_FALSE(Service::Instance().HasConnection());
}

TEST_F(LoginFlowTest, AnSdkLoginSavesTheLastAccountLoginOfThisRunOrEmptyTexts)
{
    server.SetResponder([](const Testing::ServerFrame& request) {
        if (request.msgId != 10102) {
            return std::vector<Bytes>{MakeFrame(request.msgId, request.uniqueId)};
        }
        Proto::S2CAccountLogin reply;
        reply.set_logintoken("t");
        reply.add_areas()->set_serverid(1);
        return std::vector<Bytes>{MakeFrame(10102, request.uniqueId, Body(reply))};
    });
    // bob stands for an account saved earlier. He must not survive the SDK login below, which
    // saves the names of the last SendLogin_LoginServer call in this run, or empty texts if there
    // was none.
    DataManager& accounts = DataManager::Instance();
    accounts.SetUserName("bob");
    accounts.SetPassward("old");
    accounts.SaveLoginAccountData();
    LoginManager& login = LoginManager::Instance();

    login.SendLogin_LoginServerSDK("sdk-token");
    ASSERT_TRUE(RunUntil([this] { return gateSuccess == 1; }));
    EXPECT_EQ(accounts.UserName(), "") << "no account login yet in this run";
    EXPECT_EQ(accounts.Passward(), "");
    ASSERT_TRUE(server.WaitForFrames(1));
    Proto::C2SAccountLogin sent;
    ASSERT_TRUE(sent.ParseFromArray(server.Received().at(0).body.data(),
                                    static_cast<int>(server.Received().at(0).body.size())));
    EXPECT_EQ(sent.logintype(), 1);
    EXPECT_EQ(sent.sdktoken(), "sdk-token");

    login.SendLogin_LoginServer("carol", "carol-pass");
    ASSERT_TRUE(RunUntil([this] { return gateSuccess == 2; }));
    // Changes the current values without a login, so carol can come back only from what was kept
    // of her account login.
    accounts.SetUserName("someone-else");
    accounts.SetPassward("other");
    login.SendLogin_LoginServerSDK("sdk-token");
    ASSERT_TRUE(RunUntil([this] { return gateSuccess == 3; }));
    EXPECT_EQ(accounts.UserName(), "carol");
    EXPECT_EQ(accounts.Passward(), "carol-pass");
    EXPECT_EQ(Engine::PreferenceStore::Shared().Text("username"), "carol");
}

} // namespace

namespace {

TEST_F(LoginFlowTest, TheServerListWindowNamesTheSelectedServerForACheck)
{
    LoginManager& login = LoginManager::Instance();
    UserInfo& info = UserInfo::Instance();
    // Without a selection the CHECK request fails before it sets the window: the end stays 0 and
    // does not become 8.
    EXPECT_FALSE(login.DoGetServerList(4, 8, UserInfo::e_type_serverList::CHECK)) << "no server is selected";
    EXPECT_EQ(info.ServerIndexEnd(), 0);

    ServerInfo selected;
    selected.ServerID = 3;
    UserInfo::Instance().SetLastSelectServerInfo(selected);
    login.DoLoginPlatformServer(LoginManager::autoConnectType::LoginGameServer);
    EXPECT_EQ(login.ReconnectType(), LoginManager::autoConnectType::LoginGameServer);
    // The selected server's id becomes both ends of the window, so the check asks about that one
    // server.
    EXPECT_EQ(info.ServerIndexStart(), 3);
    EXPECT_EQ(info.ServerIndexEnd(), 3);
    EXPECT_EQ(info.ServerReqType(), UserInfo::e_type_serverList::CHECK);

    // A NORMAL request uses the numbers it is given, 5 and 9, and also puts the pending
    // LoginGameServer type back to None.
    EXPECT_TRUE(login.DoGetServerList(5, 9, UserInfo::e_type_serverList::NORMAL));
    EXPECT_EQ(login.ReconnectType(), LoginManager::autoConnectType::None);
    EXPECT_EQ(info.ServerIndexStart(), 5);
    EXPECT_EQ(info.ServerIndexEnd(), 9);
    UserInfo::Instance().SetLastSelectServerInfo(std::nullopt);
}

TEST_F(LoginFlowTest, TheLoginCheckOpensTheServerListOnlyWithoutASelectedServer)
{
    // There are no screens here, so an attempt to open the list shows up as this warning. The
    // total reaches 1 at the first check and must stay there for the other two.
    const auto listsOpened = [] {
        return Testing::LogWatch::Current().Count("no screens to open 20003", Engine::LogChannel::Warning);
    };
    LoginManager& login = LoginManager::Instance();
    UserInfo::Instance().SetResVersion(5);
    // Equal versions, 5 and 5, count as current resources, so the check goes on to the choice of a
    // server.
    Hearth::HotUpdate::HUManager::Instance().resVersion = 5;
    // Asks for a type other than None, so that the None expected after the check shows a change.
    login.DoLoginPlatformServer(LoginManager::autoConnectType::LoginGameServer);

    // The test content has no text table: the tip names its missing row.
    Testing::LogWatch::Current().Expect("获取文字错误。请检查Text表。id:100006");
    login.DoUserLoginCheck();
    EXPECT_EQ(listsOpened(), 1) << "the resources are current and no server is selected";
    EXPECT_EQ(login.ReconnectType(), LoginManager::autoConnectType::None);

    ServerInfo selected;
    selected.ServerID = 3;
    UserInfo::Instance().SetLastSelectServerInfo(selected);
    login.DoUserLoginCheck();
    EXPECT_EQ(listsOpened(), 1) << "a selected server needs no list";

    // Takes the selection away again, which leaves offline mode as the reason why no list opens.
    UserInfo::Instance().SetLastSelectServerInfo(std::nullopt);
    UserPlayer::SetOfflineMode(true);
    login.DoUserLoginCheck();
    EXPECT_EQ(listsOpened(), 1) << "offline there is no list";
}

TEST_F(LoginFlowTest, InAStageALoginGoesOnOnlyInTheSameUnfinishedRoom)
{
    constexpr std::int64_t kRoom = 41;

    // boxes is how many tips, message 301021, the login adds. Room 41 is the running one: it goes
    // on without a tip while its result has not been requested, and the other three cases show
    // one.
    const struct {
        bool hasFight;
        std::int64_t roomId;
        bool resultRequested;
        int boxes;
    } cases[] = {{false, 0, false, 1}, {true, kRoom, false, 0}, {true, kRoom, true, 1}, {true, 42, false, 1}};

    Hearth::StateManager::Instance().Register(Hearth::StateDefine::STATE_STAGE,
                                              std::make_shared<Testing::QuietState>());
    Hearth::StateManager::Instance().SetActiveState(Hearth::StateDefine::STATE_STAGE);
    auto data = std::make_shared<StageData>();
    data->ServerRoomID = kRoom;
    // A bare stage record: no stage row and no map events.
    Testing::LogWatch::Current().Expect("地图房间事件加载失败,Id:0");
    Testing::LogWatch::Current().Expect("Stage 表 key 0 出错了");
    auto stage = std::make_shared<StageManager>(data);
    // The login compares its reply with this stage. One object serves the four cases, with just
    // IsBattleResultRequested changed between them.
    Global::SetBattleInstance(stage);

    const std::string box = "no screens to show message 301021";
    int logins = 0;
    for (const auto& c : cases) {
        // Replaced before each login, so the reply is built from the current case. c refers to an
        // element of cases, which outlives the loop.
        server.SetResponder([&c](const Testing::ServerFrame& request) {
            if (request.msgId != 20301) {
                return std::vector<Bytes>{MakeFrame(request.msgId, request.uniqueId)};
            }
            Proto::S2CPlayerLogin reply;
            if (c.hasFight) {
                reply.mutable_fightinfo()->set_roomid(c.roomId);
            }
            return std::vector<Bytes>{MakeFrame(20301, request.uniqueId, Body(reply))};
        });
        stage->IsBattleResultRequested = c.resultRequested;
        const int before = Testing::LogWatch::Current().Count(box, Engine::LogChannel::Warning);
        LoginManager::Instance().LoginGameServer("127.0.0.1", server.Port(), 1);
        ++logins;
        // gameSuccess adds up over the cases. Waiting for a plain 1 would be met at once from the
        // second case on, before its reply is in.
        ASSERT_TRUE(RunUntil([&] { return gameSuccess == logins; }));
        EXPECT_EQ(Testing::LogWatch::Current().Count(box, Engine::LogChannel::Warning) - before, c.boxes)
            << c.hasFight << " room " << c.roomId << " requested " << c.resultRequested;
        EXPECT_EQ(Hearth::StateManager::Instance().GetCurrentState(), Hearth::StateDefine::STATE_STAGE);
    }
    stage->CleanData();
}

} // namespace
