#pragma once

#include "core/global/core_reset.h"
#include "data/player/user_player.h"
#include "engine/base/clock.h"
#include "net/msg_handler.h"
#include "net/service.h"
#include "support/quiet_state.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace Testing {

/// A fresh network client on a clock that moves only when the test advances it.
class NetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Skyvault::StopGame();
        Engine::Clock::Main().SetDriven(0.0);
        MsgHandler::Instance().Init();
    }

    void TearDown() override { Skyvault::StopGame(); }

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
