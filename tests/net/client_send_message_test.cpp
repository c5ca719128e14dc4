/*
 * Checks two sides of CClientSendMessage: when a battle result is refused, and what text goes out
 * over the wire. The first test needs no connection, as the refusals are told apart by their
 * warnings. The second sends through a real loopback server and parses the received bodies back
 * into protobuf messages.
 */
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "net/client_send_message.h"
#include "net/net_fixture.h"
#include "protocol/Barrage.pb.h"
#include "protocol/Chapter.pb.h"
#include "support/log_watch.h"
#include "support/loopback_server.h"

#include <functional>
#include <string>

namespace {

using Testing::LogWatch;

class ClientSendMessageTest : public Testing::NetFixture {
protected:
    void TearDown() override
    {
        // The battle instance is global, so it is cleared even when a test stopped early, and
        // before the base fixture goes.
        Global::SetBattleInstance(nullptr);
        NetFixture::TearDown();
    }

    Testing::LoopbackServer server;
};

} // namespace

TEST_F(ClientSendMessageTest, AnOutcomeIsRefusedWithoutAStageRecordFirstAndThenWhenAlreadySent)
{
    // Each row is one state of the battle and the warning it must give. The second row has both a
    // missing record and the flag set, which fixes the order of the checks. In the last three,
    // values 0 and 2 are logged by name, while 7 has no name and is logged as a number.
    const struct {
        bool manager;
        bool record;
        std::int32_t targetType;
        const char* warning;
    } cases[] = {
        {false, false, 1, "SendBattleResult battle is null"},
        {true, false, 1, "SendBattleResult battleData is null"}, // the record is asked for before the flag
        {true, true, 2, "SendBattleResult() 重复请求了战斗结算，为什么还请求！type=Dogfall"},
        {true, true, 0, "SendBattleResult() 重复请求了战斗结算，为什么还请求！type=Defeat"},
        {true, true, 7, "SendBattleResult() 重复请求了战斗结算，为什么还请求！type=7"},
    };

    // These two belong to setting up the rows, not to the refusals counted below: one row group
    // has no record, the other uses stage id 31.
    LogWatch::Current().Expect("Battle.CreateDrama() ERROR, battleData is null!");
    LogWatch::Current().Expect("Stage 表 key 31");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        std::shared_ptr<StageManager> stage;
        if (c.manager) {
            std::shared_ptr<StageData> data;
            if (c.record) {
                data = std::make_shared<StageData>();
                data->StageId = 31;
            }
            stage = std::make_shared<StageManager>(data);
            stage->IsBattleResultRequested = true;
        }
        Global::SetBattleInstance(stage);
        LogWatch::Current().Expect(c.warning, Engine::LogChannel::Warning);
        // Comparing with the count taken just before shows that this call warned exactly once,
        // whatever was logged earlier.
        const int before = LogWatch::Current().Count(c.warning, Engine::LogChannel::Warning);
        EXPECT_FALSE(CClientSendMessage::SendBattleResult(c.targetType, 5));
        EXPECT_EQ(LogWatch::Current().Count(c.warning, Engine::LogChannel::Warning), before + 1);
        Global::SetBattleInstance(nullptr);
    }
}

TEST_F(ClientSendMessageTest, PlayerTextLeavesAsValidUtf8SoThePeerCanParseIt)
{
    ASSERT_TRUE(ConnectTo(server.Port()));
    // The byte 0xFF cannot occur in UTF-8, and protobuf string fields have to hold valid UTF-8.
    // The text grows from 5 bytes to 7, since U+FFFD takes three.
    const std::string typed = "好\xFF!";        // a stray byte among what the player typed
    const std::string sent = "好\xEF\xBF\xBD!"; // the stray byte becomes U+FFFD; the rest stays
    const std::function<bool()> sends[] = {
        [&] { return CClientSendMessage::SendWriteRealTimeComment(3, 800003, 1500, typed); },
        [&] { return CClientSendMessage::SendWriteNewChapterComment(2, typed, 5); },
    };
    for (const auto& send : sends) {
        ASSERT_TRUE(send());
    }
    // Sending returns before the server has read anything, so the frames are awaited before being
    // looked at. They are then matched to the messages by the order of the sends.
    ASSERT_TRUE(server.WaitForFrames(2));
    const auto frames = server.Received();

    Proto::C2SBarrageSent barrage;
    ASSERT_TRUE(barrage.ParseFromArray(frames.at(0).body.data(), static_cast<int>(frames.at(0).body.size())));
    EXPECT_EQ(barrage.content(), sent);
    EXPECT_EQ(barrage.relativetime(), 1500);

    Proto::C2SCommitComment comment;
    ASSERT_TRUE(comment.ParseFromArray(frames.at(1).body.data(), static_cast<int>(frames.at(1).body.size())));
    EXPECT_EQ(comment.content(), sent);
    EXPECT_EQ(comment.star(), 5);
}
