/*
 * Checks what a connected client does when its network reachability changes, against a loopback
 * server whose answers each test can choose. Enter puts the client in a state and logs it on, and
 * ChangeReachability then switches the fake reachability and runs the frames in which the change
 * is noticed. In the world state this starts a connection check that ends with a heartbeat reply,
 * a player login or a timeout of five seconds. In the login state no check starts.
 */
#include "core/state/state_manager.h"
#include "engine/platform/services.h"
#include "net/login/login_manager.h"
#include "net/msg_handler.h"
#include "net/net_fixture.h"
#include "net/network_waiting.h"
#include "protocol/Player.pb.h"
#include "support/log_watch.h"
#include "support/loopback_server.h"

namespace {

using Testing::QuietState;

/// Logged on to a game server, in the given state, on a reachability the test changes.
class ConnectivityCheckTest : public Testing::NetFixture {
protected:
    // The fake reachability is handed over before InitConnType and stays shared with the test, so
    // changing its field later is enough to simulate a switch. A failed assertion in here returns
    // only from this helper, not from the test that called it.
    void Enter(Hearth::StateDefine state)
    {
        Hearth::StateManager::Instance().Register(state, std::make_shared<QuietState>());
        Hearth::StateManager::Instance().SetActiveState(state);
        MsgHandler::Instance().SetReachability(reachability);
        ASSERT_TRUE(ConnectTo(server.Port()));
        Service::Instance().LoginSuccess();
        MsgHandler::Instance().InitConnType();
    }

    /// The change is read at the next heartbeat and acted on in the frame after it.
    void ChangeReachability()
    {
        reachability->reachability = Engine::Reachability::ViaCarrier;
        Engine::Clock::Main().Advance(10.5);
        Frame();
        Frame();
    }

    std::shared_ptr<Engine::FakeNetworkReachability> reachability = std::make_shared<Engine::FakeNetworkReachability>();
    Testing::LoopbackServer server;
};

} // namespace

TEST_F(ConnectivityCheckTest, InTheTownAnUnansweredCheckClosesAfterFiveSeconds)
{
    // An empty list of frames means no answer, so neither the heartbeat nor the probe can end the
    // check.
    server.SetResponder([](const Testing::ServerFrame&) { return std::vector<std::vector<std::uint8_t>>{}; });
    Enter(Hearth::StateDefine::STATE_WORLD);
    ChangeReachability();
    EXPECT_TRUE(MsgHandler::Instance().IsCheckConnect());
    EXPECT_TRUE(NetworkWaiting::Instance().IsOpen());
    ASSERT_TRUE(server.WaitForFrames(2));
    EXPECT_EQ(server.Received().at(1).msgId, 20305) << "the check's probe after the heartbeat";

    // 4.9 seconds stay below the limit and the connection holds. Another 0.2 make 5.1, and the
    // check fails, closes the connection and shows the network error.
    Engine::Clock::Main().Advance(4.9);
    Frame();
    EXPECT_TRUE(Service::Instance().HasConnection());
    Engine::Clock::Main().Advance(0.2);
    Frame();
    EXPECT_FALSE(MsgHandler::Instance().IsCheckConnect());
    EXPECT_FALSE(Service::Instance().HasConnection());
    EXPECT_EQ(MsgHandler::Instance().ShownErrors(), (std::vector<std::int32_t>{MsgHandler::NetworkError}));
}

TEST_F(ConnectivityCheckTest, AHeartbeatReplyEndsTheCheck)
{
    Enter(Hearth::StateDefine::STATE_WORLD);
    ChangeReachability();
    // Waiting for the reply takes real time while the driven clock stands still, so the check
    // cannot end by its own timeout here.
    ASSERT_TRUE(RunUntil([] { return !MsgHandler::Instance().IsCheckConnect(); }));
    EXPECT_TRUE(Service::Instance().HasConnection());
    EXPECT_TRUE(MsgHandler::Instance().ShownErrors().empty());
}

TEST_F(ConnectivityCheckTest, OutsideTheGameAChangeIsOnlyAccepted)
{
    Enter(Hearth::StateDefine::STATE_LOGIN);
    ChangeReachability();
    EXPECT_FALSE(MsgHandler::Instance().IsCheckConnect());
    ASSERT_TRUE(server.WaitForFrames(1));
    // Gives a probe twenty frames in which it could be sent. The clock does not move, so no second
    // heartbeat falls due and one received frame is the exact count.
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_EQ(server.Received().size(), 1u) << "the heartbeat alone";
}

TEST_F(ConnectivityCheckTest, APlayerLoginTakesTheReachabilityAsItIsAndEndsARunningCheck)
{
    // Heartbeats go unanswered, so only the login can end the check.
    server.SetResponder([](const Testing::ServerFrame& request) {
        std::vector<std::vector<std::uint8_t>> frames;
        if (request.msgId == 20301) {
            const std::string body = Proto::S2CPlayerLogin().SerializeAsString();
            // Repeats the request's unique id, by which the client matches a reply to the callback
            // waiting for it.
            frames.push_back(Testing::MakeFrame(20301, request.uniqueId, {body.begin(), body.end()}));
        }
        return frames;
    });
    Enter(Hearth::StateDefine::STATE_WORLD);
    ChangeReachability();
    ASSERT_TRUE(MsgHandler::Instance().IsCheckConnect());

    Testing::LogWatch::Current().Expect("state error = STATE_WORLD");
    LoginManager::Instance().LoginGameServer("127.0.0.1", server.Port(), 1);
    ASSERT_TRUE(RunUntil([] { return UserPlayer::MyUserPlayer() != nullptr; }));
    EXPECT_FALSE(MsgHandler::Instance().IsCheckConnect());
    // Six seconds are more than the check's five, so a check that survived the login would now
    // close the connection and show an error.
    Engine::Clock::Main().Advance(6.0);
    Frame();
    Frame();
    EXPECT_TRUE(Service::Instance().HasConnection()) << "no check is left to fail";
    EXPECT_TRUE(MsgHandler::Instance().ShownErrors().empty());
}
