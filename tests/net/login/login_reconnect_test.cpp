/*
 * Checks when a player login that arrives during a stage lets the stage go on quietly and when it
 * shows the tip, message 301021. For each case a new StageManager for room 42 becomes the battle
 * instance, the loopback server answers 20301 with the room of that case, and log totals from
 * before and after the login show whether a tip was added. A QuietState registered as STATE_STAGE
 * puts the client inside a stage without setting up a real one.
 */
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "core/settings/setting_manager.h"
#include "core/state/i_state.h"
#include "core/state/state_manager.h"
#include "net/login/login_manager.h"
#include "net/net_fixture.h"
#include "protocol/Player.pb.h"
#include "support/game_folders.h"
#include "support/log_watch.h"
#include "support/loopback_server.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Testing::LogWatch;

using Testing::QuietState;

/// A player login that lands while a stage of room 42 runs.
class LoginReconnectTest : public Testing::NetFixture {
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        folders.Connect();
        ASSERT_TRUE(SettingManager::Instance().Init());
        SettingManager::Instance().SetLocal(false);
        EventManager::Instance().AddEventListener(
            EventDefine::OnLoginGameServerSuccess,
            EventManager::EventDelegate::FromClosure([this](const EventManager::EventArgs*) { ++logins; }));
        Hearth::StateManager::Instance().Register(Hearth::StateDefine::STATE_STAGE, std::make_shared<QuietState>());
        Hearth::StateManager::Instance().SetActiveState(Hearth::StateDefine::STATE_STAGE);
    }

    void TearDown() override
    {
        // A failed ASSERT leaves the test before the reset at the end of its loop, so the stage is
        // taken out here as well, ahead of the base teardown.
        Global::SetBattleInstance(nullptr);
        NetFixture::TearDown();
    }

    Testing::LoopbackServer server;
    // No network entry is needed: the test passes the address and port to LoginGameServer
    // directly.
    Testing::GameFolders folders{Testing::SetupXml("", "")};
    int logins = 0;
};

} // namespace

TEST_F(LoginReconnectTest, OnlyTheRunningRoomBeforeItsResultKeepsTheStageWithoutTheTip)
{
    const struct {
        std::optional<std::int64_t> room; // the login reply's open fight room
        bool resultRequested;
        bool tip;
    } cases[] = {
        {42, false, false}, // the same room goes on
        {42, true, true},   // its result was already asked for
        {43, false, true},  // another room
        {std::nullopt, false, true},
    };

    LogWatch::Current().Expect("Stage 表 key 31");
    LogWatch::Current().Expect("no screens to show message 301021", Engine::LogChannel::Warning);
    for (const auto& c : cases) {
        // Names the room in failure messages, with -1 for a reply that has none. The two cases for
        // room 42 read alike there.
        SCOPED_TRACE(c.room.value_or(-1));
        auto data = std::make_shared<StageData>();
        data->StageId = 31;
        data->ServerRoomID = 42;
        const auto stage = std::make_shared<StageManager>(data);
        stage->IsBattleResultRequested = c.resultRequested;
        Global::SetBattleInstance(stage);

        server.SetResponder([&c](const Testing::ServerFrame& request) {
            Proto::S2CPlayerLogin reply;
            if (request.msgId == 20301 && c.room) {
                reply.mutable_fightinfo()->set_roomid(*c.room);
            }
            const std::string body = request.msgId == 20301 ? reply.SerializeAsString() : std::string();
            return std::vector<Bytes>{
                Testing::MakeFrame(request.msgId, request.uniqueId, Bytes(body.begin(), body.end()))};
        });
        // Logins and tips add up over the loop, so a case is compared with the totals from before
        // its own login.
        const int before = logins;
        const int tips = LogWatch::Current().Count("no screens to show message 301021", Engine::LogChannel::Warning);
        LoginManager::Instance().LoginGameServer("127.0.0.1", server.Port(), 1);
        ASSERT_TRUE(RunUntil([&] { return logins > before; }));
        EXPECT_EQ(LogWatch::Current().Count("no screens to show message 301021", Engine::LogChannel::Warning),
                  tips + (c.tip ? 1 : 0));
        // Compared with 0 and not with an earlier total, since none of the cases may ask for the
        // world.
        EXPECT_EQ(LogWatch::Current().Count("场景转换：state = [STATE_WORLD]", Engine::LogChannel::Info), 0)
            << "inside a stage the login itself moves nowhere";
        Global::SetBattleInstance(nullptr);
    }
}
