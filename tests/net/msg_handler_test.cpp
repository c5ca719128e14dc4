#include "core/state/i_state.h"
#include "core/state/state_manager.h"
#include "engine/platform/services.h"
#include "net/msg_handler.h"
#include "net/net_fixture.h"
#include "net/network_waiting.h"
#include "support/loopback_server.h"

namespace {

class QuietState final : public Hearth::IState {
public:
    void DoLevelBefore(Hearth::StateDefine, const Engine::Value*) override {}

    void DoUpdateLoad() override {}

    void DoLevelAfter() override {}

    void DoBeforeStart() override {}

    bool DoStart(Hearth::StateDefine) override { return true; }

    void DoFixedUpdate() override {}

    void DoUpdate(std::int32_t) override {}

    void DoLateUpdate() override {}

    void DoGUI() override {}

    bool DoExit(Hearth::StateDefine) override { return true; }
};

/// Logged on to a game server, in the given state, on a reachability the test changes.
class ConnectivityCheckTest : public Testing::NetFixture {
protected:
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
    server.SetResponder([](const Testing::ServerFrame&) { return std::vector<std::vector<std::uint8_t>>{}; });
    Enter(Hearth::StateDefine::STATE_WORLD);
    ChangeReachability();
    EXPECT_TRUE(MsgHandler::Instance().IsCheckConnect());
    EXPECT_TRUE(NetworkWaiting::Instance().IsOpen());
    ASSERT_TRUE(server.WaitForFrames(2));
    EXPECT_EQ(server.Received().at(1).msgId, 20305) << "the check's probe after the heartbeat";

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
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_EQ(server.Received().size(), 1u) << "the heartbeat alone";
}
