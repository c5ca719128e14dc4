#include "assets/hotfix/hotfix_mgr.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "net/client_send_message.h"
#include "net/net_fixture.h"
#include "net/net_thread.h"
#include "net/network_waiting.h"
#include "net/service.h"
#include "protocol/Mail.pb.h"
#include "protocol/Player.pb.h"
#include "support/log_watch.h"
#include "support/loopback_server.h"
#include "support/module_text.h"
#include "support/types.h"

#include <asio.hpp>

#include <atomic>
#include <future>
#include <thread>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Testing::LogWatch;
using Testing::MakeFrame;

class ServiceTest : public Testing::NetFixture {
protected:
    Testing::LoopbackServer server;
};

int ListenerCount(std::int32_t eventId, int& counter)
{
    EventManager::Instance().AddEventListener(
        eventId, EventManager::EventDelegate::FromClosure([&counter](const EventManager::EventArgs*) { ++counter; }));
    return counter;
}

} // namespace

TEST_F(ServiceTest, ARequestLeavesAsItsFrameAndItsEchoClosesTheWaitingBox)
{
    ASSERT_TRUE(ConnectTo(server.Port()));
    EXPECT_EQ(Service::Instance().ServerType(), Service::ServerTypeEnum::Game);
    Service::Instance().SetUniquePackId(6);

    ASSERT_TRUE(CClientSendMessage::SendRecruitOne(3));
    EXPECT_TRUE(NetworkWaiting::Instance().IsOpen());
    EXPECT_EQ(Service::Instance().WaitingUniqueid(), 7);
    ASSERT_TRUE(server.WaitForFrames(1));
    const auto frame = server.Received().at(0);
    EXPECT_EQ(frame.msgId, 20802);
    EXPECT_EQ(frame.uniqueId, 7);
    EXPECT_EQ(frame.body, (Bytes{0x08, 0x03}));

    // The reply has no class: an empty frame under the request's ids is what closes the box.
    EXPECT_TRUE(RunUntil([] { return !NetworkWaiting::Instance().IsOpen(); }));
    EXPECT_EQ(Service::Instance().WaitingUniqueid(), -1);
}

TEST_F(ServiceTest, SplitRepliesReachTheirCallbacksWhole)
{
    server.SetSplit(3);
    server.SetResponder([](const Testing::ServerFrame& request) {
        Proto::S2CUpdatePhysical reply;
        reply.set_physical(request.uniqueId * 10);
        const std::string body = reply.SerializeAsString();
        return std::vector<Bytes>{MakeFrame(request.msgId, request.uniqueId, Bytes(body.begin(), body.end()))};
    });
    ASSERT_TRUE(ConnectTo(server.Port()));
    std::vector<int> physical;
    for (int i = 0; i < 3; ++i) {
        Service::Instance().SendNetMessage(
            20307, nullptr,
            [&](CNetRecvMsg& message) {
                physical.push_back(message.DeSerializeProtocol<Proto::S2CUpdatePhysical>()->physical());
            },
            false);
    }
    ASSERT_TRUE(RunUntil([&] { return physical.size() == 3; }));
    EXPECT_EQ(physical, (std::vector<int>{10, 20, 30}));
}

TEST_F(ServiceTest, ATruncatedBodyIsLoggedAndTheNextFrameIsHandled)
{
    ASSERT_TRUE(ConnectTo(server.Port()));
    ASSERT_TRUE(server.WaitForAccepted(1));
    int mailEvents = 0;
    ListenerCount(EventDefine::OnGameMailUpdate, mailEvents);
    LogWatch::Current().Expect("the body is no Proto.S2CMailUpdate", Engine::LogChannel::Exception);
    server.SendRaw(MakeFrame(21302, 0, Bytes{0x0A, 0x09, 0x08}));
    server.SendRaw(MakeFrame(21302, 0, Bytes{}));
    ASSERT_TRUE(RunUntil([&] { return mailEvents == 1; }));
    EXPECT_EQ(LogWatch::Current().Count("the body is no Proto.S2CMailUpdate", Engine::LogChannel::Exception), 1);
}

TEST_F(ServiceTest, AMailPushReachesAScriptListenerAndATruncatedOneReachesNothing)
{
    Testing::EnsureTypesRegistered();
    const std::string module = R"lua(
local heard = {}
Native("EventManager").AddEventListener(2101, function(mail)
    if mail == nil then heard[#heard + 1] = "none" return end
    heard[#heard + 1] = mail:Size("mails") .. ":" .. mail:At("mails", 1).title
end)
local Main = Class("HotfixMain")
Main:Static("Heard", 0, function() return table.concat(heard, ",") end)
)lua";
    HotfixMgr& host = HotfixMgr::Instance();
    Testing::LoadModuleText(module);
    const auto heard = [&host] { return host.CallStatciMethod("HotfixMain", "Heard", 0, nullptr).ToString(); };

    Proto::S2CMailUpdate mail;
    mail.add_mails()->set_title("Gift");
    mail.add_mails()->set_title("Notice");
    const std::string body = mail.SerializeAsString();
    const Bytes whole(body.begin(), body.end());
    ASSERT_TRUE(ConnectTo(server.Port()));
    ASSERT_TRUE(server.WaitForAccepted(1));
    server.SendRaw(MakeFrame(21302, 0, whole));
    EXPECT_TRUE(RunUntil([&] { return heard() == "2:Gift"; })) << heard();

    // A body cut inside its first mail is logged and announces nothing; the push after it is heard as usual.
    LogWatch::Current().Expect("the body is no Proto.S2CMailUpdate", Engine::LogChannel::Exception);
    server.SendRaw(MakeFrame(21302, 0, Bytes(whole.begin(), whole.begin() + 3)));
    server.SendRaw(MakeFrame(21302, 0, whole));
    EXPECT_TRUE(RunUntil([&] { return heard() == "2:Gift,2:Gift"; })) << heard();
    EXPECT_EQ(LogWatch::Current().Count("the body is no Proto.S2CMailUpdate", Engine::LogChannel::Exception), 1);
}

TEST_F(ServiceTest, BytesThatBreakTheFrameEndTheConnectionAsALostOne)
{
    LogWatch::Current().Expect("head == 0");
    LogWatch::Current().Expect("exceeds the receive buffer");
    LogWatch::Current().Expect("SendNetMessage, 网络异常了");
    const Bytes garbles[] = {{0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0x05, 1, 2}, {0x7F, 0xFF, 0xFF, 0xFF}};
    int connects = 0;
    for (const Bytes& garble : garbles) {
        ASSERT_TRUE(ConnectTo(server.Port()));
        ASSERT_TRUE(server.WaitForAccepted(++connects));
        const std::size_t shown = MsgHandler::Instance().ShownErrors().size();
        server.SendRaw(garble);
        ASSERT_TRUE(RunUntil([&] { return MsgHandler::Instance().ShownErrors().size() > shown; }));
        EXPECT_EQ(MsgHandler::Instance().ShownErrors().back(), 301010);
        EXPECT_EQ(Service::Instance().State(), Service::StateType::Error);
        EXPECT_FALSE(CClientSendMessage::SendGetStageList()) << "nothing is sent in the error state";
    }
}

TEST_F(ServiceTest, ADroppedServerIsReportedOnceAndQueuedFramesAreDropped)
{
    ASSERT_TRUE(ConnectTo(server.Port()));
    ASSERT_TRUE(server.WaitForAccepted(1));
    int mailEvents = 0;
    ListenerCount(EventDefine::OnGameMailUpdate, mailEvents);
    server.SendRaw(MakeFrame(21302, 0));
    server.DropClients();
    ASSERT_TRUE(RunUntil([] { return !MsgHandler::Instance().ShownErrors().empty(); }));
    EXPECT_EQ(MsgHandler::Instance().ShownErrors(), (std::vector<std::int32_t>{301010}));
    EXPECT_EQ(Service::Instance().ServerType(), Service::ServerTypeEnum::None);
    EXPECT_LE(mailEvents, 1);
}

// A server that never stops pushing: the read that is under way when the client moves to another server must not
// hand the old server's frames to the new connection's handlers.
TEST_F(ServiceTest, FramesOfAClosedConnectionNeverReachTheNextOne)
{
    Testing::LoopbackServer other;
    ASSERT_TRUE(ConnectTo(server.Port()));
    ASSERT_TRUE(server.WaitForAccepted(1));
    int mailEvents = 0;
    ListenerCount(EventDefine::OnGameMailUpdate, mailEvents);
    // Pushes in bursts, so that each read holds many frames and cutting them takes a while.
    Bytes burst;
    for (int i = 0; i < 2000; ++i) {
        const Bytes frame = MakeFrame(21302, 0);
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    std::atomic<bool> pushing{true};
    std::thread pusher([&] {
        while (pushing) {
            server.SendRaw(burst);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    for (int round = 0; round < 20 && !HasFailure(); ++round) {
        Service::Instance().Connect("127.0.0.1", server.Port(), Service::ServerTypeEnum::Game, [](bool) {});
        // A failure breaks out rather than returns, so that the pusher is always joined.
        if (!RunUntil([&] { return mailEvents > 0; })) {
            ADD_FAILURE() << "no frame in round " << round;
            break;
        }
        bool moved = false;
        Service::Instance().Connect("127.0.0.1", other.Port(), Service::ServerTypeEnum::Game,
                                    [&moved](bool) { moved = true; });
        mailEvents = 0;
        // The move is awaited, so that no connect to the other server is still under way when it goes.
        if (!RunUntil([&] { return moved; })) {
            ADD_FAILURE() << "no move in round " << round;
            break;
        }
        for (int frame = 0; frame < 20; ++frame) {
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_EQ(mailEvents, 0) << "round " << round;
    }
    pushing = false;
    pusher.join();
}

TEST_F(ServiceTest, RequestIdsStayPositiveAndAFailedSendStillTakesOne)
{
    Service& service = Service::Instance();
    service.SetUniquePackId(Service::MaxUniqueId - 1);
    EXPECT_EQ(service.GetUniqueId(), Service::MaxUniqueId);
    EXPECT_EQ(service.GetUniqueId(), 1);
    EXPECT_FALSE(CClientSendMessage::SendGetStageList()) << "no connection";
    EXPECT_EQ(service.GetUniqueId(), 3);

    const std::int64_t none[] = {0};
    EXPECT_FALSE(CClientSendMessage::SendSaveBattleTeam(1, 9, std::span<const std::int64_t>(none, 0)));
    LogWatch::Current().Expect("传入的数据不正确");
    EXPECT_EQ(service.GetUniqueId(), 4) << "an empty team takes no id";
}

TEST_F(ServiceTest, EachConnectAttemptReportsItsOwnResultOnce)
{
    Testing::LoopbackServer other;
    std::vector<std::string> results;
    Service::Instance().Connect("127.0.0.1", server.Port(), Service::ServerTypeEnum::Login,
                                [&](bool ok) { results.push_back(ok ? "first ok" : "first failed"); });
    Service::Instance().Connect("127.0.0.1", other.Port(), Service::ServerTypeEnum::Game,
                                [&](bool ok) { results.push_back(ok ? "second ok" : "second failed"); });
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    for (int i = 0; i < 50; ++i) {
        Frame();
    }
    EXPECT_EQ(results, (std::vector<std::string>{"second ok"}));
    EXPECT_EQ(Service::Instance().ServerType(), Service::ServerTypeEnum::Game);
}

TEST_F(ServiceTest, AConnectTimesOutAfterEightSecondsAndTheNextFailureIsAPlainOne)
{
    LogWatch::Current().Expect("连接超时");
    LogWatch::Current().Expect("Connect Callback Error");
    // The network thread is kept busy, so that the connect cannot complete before the clock says so.
    std::promise<void> release;
    asio::post(NetThread::Instance().Context(), [gate = release.get_future().share()] { gate.wait(); });

    std::vector<bool> results;
    Service::Instance().Connect("127.0.0.1", server.Port(), Service::ServerTypeEnum::Game,
                                [&](bool ok) { results.push_back(ok); });
    Engine::Clock::Main().Advance(7.9);
    Frame();
    EXPECT_TRUE(results.empty()) << "within the limit";
    Engine::Clock::Main().Advance(0.2);
    Frame();
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(Service::Instance().LastConnectError(), 301016);

    release.set_value();
    for (int i = 0; i < 50; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(results.size(), 1u) << "the abandoned connect reports nothing";

    // A port that nobody listens on: a plain failure, not a time-out.
    asio::io_context io;
    asio::ip::tcp::acceptor closed(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    const int port = closed.local_endpoint().port();
    closed.close();
    EXPECT_FALSE(ConnectTo(port));
    EXPECT_EQ(Service::Instance().LastConnectError(), 301015);
}

TEST_F(ServiceTest, LoggedOnToTheGameServerAHeartbeatGoesOutAfterMoreThanTenSeconds)
{
    ASSERT_TRUE(ConnectTo(server.Port()));
    Frame();
    EXPECT_EQ(server.Received().size(), 0u) << "no heartbeat before the login";
    Service::Instance().LoginSuccess();
    Engine::Clock::Main().Advance(9.9);
    Frame();
    EXPECT_EQ(server.Received().size(), 0u);
    Engine::Clock::Main().Advance(0.2);
    Frame();
    ASSERT_TRUE(server.WaitForFrames(1));
    EXPECT_EQ(server.Received().at(0).msgId, 20305);
    EXPECT_TRUE(server.Received().at(0).body.empty());
}

TEST_F(ServiceTest, LoggedOnToTheLoginServerTheHeartbeatIsItsOwn)
{
    ASSERT_TRUE(ConnectTo(server.Port(), Service::ServerTypeEnum::Login));
    Service::Instance().LoginSuccess();
    Engine::Clock::Main().Advance(10.5);
    Frame();
    ASSERT_TRUE(server.WaitForFrames(1));
    EXPECT_EQ(server.Received().at(0).msgId, 10103);
}

TEST_F(ServiceTest, OfflineRequestsGoToTheTransportAndTheirCallbacksRunAtOnce)
{
    std::vector<std::int32_t> sent;
    Service::Instance().SetOffline([&](std::int32_t msgId, std::int32_t uniqueId, auto) {
        sent.push_back(msgId);
        CNetRecvMsg reply;
        reply.MessageId = msgId;
        reply.SetUniqueId(uniqueId);
        reply.SetProtoData(std::make_shared<Proto::S2CUpdatePhysical>());
        Service::Instance().LogicHandleMessage()->ClientHandleMessage(reply);
    });
    bool answered = false;
    EXPECT_TRUE(Service::Instance().SendNetMessage(20307, nullptr, [&](CNetRecvMsg&) { answered = true; }, true));
    EXPECT_TRUE(answered) << "before SendNetMessage returned";
    EXPECT_FALSE(NetworkWaiting::Instance().IsOpen()) << "offline never opens the waiting box";
    EXPECT_EQ(sent, (std::vector<std::int32_t>{20307}));
}

TEST_F(ServiceTest, ALogoutLeavesBeforeTheSocketCloses)
{
    ASSERT_TRUE(ConnectTo(server.Port()));
    ASSERT_TRUE(CClientSendMessage::SendGameServerLogout());
    Service::Instance().Close(true);
    EXPECT_FALSE(Service::Instance().HasConnection());
    ASSERT_TRUE(server.WaitForFrames(1));
    EXPECT_EQ(server.Received().at(0).msgId, 20311);
}

TEST_F(ServiceTest, AnUnansweredRequestShowsTheSpinnerAfterHalfASecondAndTheCancelAfterTen)
{
    server.SetResponder([](const Testing::ServerFrame&) { return std::vector<Bytes>{}; });
    ASSERT_TRUE(ConnectTo(server.Port()));
    ASSERT_TRUE(CClientSendMessage::SendGetStageList());
    const NetworkWaiting& box = NetworkWaiting::Instance();
    Engine::Clock::Main().Advance(0.4);
    Frame();
    EXPECT_FALSE(box.IsLoadingShown());
    Engine::Clock::Main().Advance(0.1);
    Frame();
    EXPECT_TRUE(box.IsLoadingShown());
    Engine::Clock::Main().Advance(9.5);
    Frame();
    EXPECT_TRUE(box.IsCancelShown());
    EXPECT_TRUE(box.IsOpen()) << "the request is still awaited";
}
