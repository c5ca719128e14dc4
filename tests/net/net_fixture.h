#pragma once

#include "core/global/core_reset.h"
#include "core/state/i_state.h"
#include "data/player/user_player.h"
#include "engine/base/clock.h"
#include "net/msg_handler.h"
#include "net/service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace Testing {

/// A game state that does nothing, so that a test can stand in any state without its scenes.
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

/// A fresh network client on a clock that moves only when the test advances it.
class NetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetCore();
        Engine::Clock::Main().SetDriven(0.0);
        UserPlayer::ClearMyUserPlayer();
        MsgHandler::Instance().Init();
    }

    void TearDown() override
    {
        UserPlayer::ClearMyUserPlayer();
        UserPlayer::SetOfflineMode(false);
        ResetCore();
    }

    /// One frame of the client.
    static void Frame()
    {
        Engine::Clock::Main().StartFrame();
        MsgHandler::Instance().DoProcess();
    }

    /// Runs frames until the condition holds; false after five seconds of real time.
    static bool RunUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            Frame();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    /// Connects to the port as the given server and waits for the result.
    static bool ConnectTo(int port, Service::ServerTypeEnum type = Service::ServerTypeEnum::Game)
    {
        bool done = false;
        bool result = false;
        Service::Instance().Connect("127.0.0.1", port, type, [&](bool ok) {
            done = true;
            result = ok;
        });
        return RunUntil([&] { return done; }) && result;
    }
};

} // namespace Testing
