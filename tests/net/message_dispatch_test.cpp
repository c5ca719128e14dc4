/*
 * Feeds hand-built frames to the client's message dispatcher and checks where each ends up: in a
 * one-time callback, in the handler registered for the message id, or in player data, the running
 * stage and events. Deliver wraps an id, a unique id and serialized bytes as a received message
 * and hands it over in the same call, so results can be read right after it and no socket takes
 * part. Callbacks and the replaced handler append their names to one shared list, whose content
 * and order show what ran. Timeouts are reached by moving the driven clock by hand. Log lines that
 * a test provokes are declared to the log watch.
 */
#include "assets/update/hu_manager.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "net/message_dispatch.h"
#include "net/net_fixture.h"
#include "net/network_waiting.h"
#include "protocol/Barrage.pb.h"
#include "protocol/Chapter.pb.h"
#include "protocol/Common.pb.h"
#include "protocol/EquipDup.pb.h"
#include "protocol/Mail.pb.h"
#include "protocol/Player.pb.h"
#include "protocol/message_id.h"
#include "support/log_watch.h"
#include "timeline/stage_drama.h"

namespace {

using Testing::LogWatch;

class MessageDispatchTest : public Testing::NetFixture {
protected:
    // The base set-up has to come first: it stops the previous game and runs MsgHandler's Init,
    // and only then is the dispatcher fetched.
    void SetUp() override
    {
        NetFixture::SetUp();
        dispatcher = MsgHandler::Instance().Dispatcher();
        // Takes over 20601 with a handler that only records, so a test can tell a message that
        // fell through to the handler from one that a callback took. The warning declared next is
        // the one for registering an id twice.
        dispatcher->RegisterHandlerMessage(20601, [this](CNetRecvMsg&) { calls.push_back("handler"); });
        LogWatch::Current().Expect("重复注册协议", Engine::LogChannel::Warning);
    }

    // The default empty body is still a valid protobuf payload: it parses as a message with no
    // field set.
    static std::shared_ptr<BufferReader> Frame(std::int32_t msgId, std::int32_t uniqueId, const std::string& body = {})
    {
        auto frame = std::make_shared<BufferReader>(msgId, uniqueId);
        frame->Load(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
        return frame;
    }

    // The two ids are written both on the message and in its frame, so they agree whichever of
    // them the dispatcher reads.
    void Deliver(std::int32_t msgId, std::int32_t uniqueId, const std::string& body = {})
    {
        CNetRecvMsg message;
        message.MessageId = msgId;
        message.SetUniqueId(uniqueId);
        message.MessageData = Frame(msgId, uniqueId, body);
        dispatcher->ClientHandleMessage(message);
    }

    // Copies the name but captures the fixture by pointer, so the result may run only while the
    // test object lives.
    OnHandleOneMessage Callback(std::string name)
    {
        return [this, name](CNetRecvMsg&) { calls.push_back(name); };
    }

    std::shared_ptr<CClientHandleMessage> dispatcher;
    std::vector<std::string> calls;
};

} // namespace

TEST_F(MessageDispatchTest, AReplyGoesToItsCallbackAndAnythingElseToTheHandler)
{
    const struct {
        std::int32_t callbackCmd; // 0: none registered
        std::int32_t replyUniqueId;
        const char* reached;
    } cases[] = {
        {20601, 7, "callback"}, // the matching callback alone
        {20603, 7, "handler"},  // registered for another id: dropped unrun
        {20601, 0, "handler"},  // a push
        {0, 7, "handler"},
    };

    // In the second row the unique id 7 matches but the message id does not (20603 registered,
    // 20601 received). The callback is then discarded without running and the handler gets the
    // message.
    for (const auto& c : cases) {
        calls.clear();
        if (c.callbackCmd != 0) {
            dispatcher->AddMsgCallBack(c.callbackCmd, 7, Callback("callback"));
        }
        Deliver(20601, c.replyUniqueId);
        EXPECT_EQ(calls, (std::vector<std::string>{c.reached})) << c.callbackCmd << "/" << c.replyUniqueId;
        // A push carries unique id 0 and leaves the entry under 7 alone, so the entry is expected
        // to be gone only after a reply that carries 7.
        if (c.replyUniqueId == 7) {
            EXPECT_FALSE(dispatcher->HasCallBack(7)) << "the entry is gone either way";
        }
        // Removes what the push row leaves behind. Without this the last row, which registers
        // nothing, would find the old 20601 entry under 7 and reach "callback" instead of
        // "handler".
        dispatcher->RemoveMsgCallBack(7);
    }
}

TEST_F(MessageDispatchTest, TheGenericResultClosesTheBoxAndDropsTheFailedRequestsCallback)
{
    LogWatch::Current().Expect("移除回调", Engine::LogChannel::Warning);
    Service::Instance().SetWaiting(20601, 7);
    dispatcher->AddMsgCallBack(20601, 7, Callback("callback"));
    // The failed request is named inside the body. The frame's own unique id is 3, while the
    // callback to drop and the wait to end are those of request 7.
    Proto::S2CCommontMsg result;
    result.set_cmdcode(20601);
    result.set_requestuniqueid(7);
    result.set_result(301010);
    Deliver(20101, 3, result.SerializeAsString());
    EXPECT_FALSE(NetworkWaiting::Instance().IsOpen());
    // A late reply to the failed request finds no callback any more and is treated like any other
    // 20601 message.
    Deliver(20601, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"handler"}));
}

TEST_F(MessageDispatchTest, TheBoxWaitsForTheLastRequestAndANegativeIdIsDropped)
{
    // Two requests wait at once. The reply to 1 must leave the box open, because 2 is still
    // outstanding.
    Service::Instance().SetWaiting(20601, 1);
    Service::Instance().SetWaiting(20601, 2);
    Deliver(20601, 1);
    EXPECT_TRUE(NetworkWaiting::Instance().IsOpen());
    calls.clear();
    // Unique id 2 is a request still being waited for, yet a message with a negative id does not
    // count as its answer. The zero count below shows that it is dropped before the line for
    // received messages is logged.
    Deliver(-5, 2);
    EXPECT_TRUE(NetworkWaiting::Instance().IsOpen());
    EXPECT_EQ(LogWatch::Current().Count("收到协议 msgId :-5", Engine::LogChannel::Warning), 0);
    Deliver(20601, 2);
    EXPECT_FALSE(NetworkWaiting::Instance().IsOpen());
}

TEST_F(MessageDispatchTest, CallbacksAreCopiedOutSoTheyMayReenterAndTheirErrorsStayInside)
{
    LogWatch::Current().Expect("处理网络回调时报错");
    LogWatch::Current().Expect("boom", Engine::LogChannel::Exception);
    LogWatch::Current().Expect("添加协议回调失败");
    // The new registration under 4 can succeed only if the entry is taken out before the callback
    // runs, since an id in use is refused. The callable must also outlive its entry, as it goes on
    // to replace the handler and throw.
    dispatcher->AddMsgCallBack(20601, 4, [this](CNetRecvMsg&) {
        // Registers again under its own id and replaces the handler while it runs.
        dispatcher->AddMsgCallBack(20601, 4, Callback("again"));
        dispatcher->RegisterHandlerMessage(20601, Callback("new handler"));
        throw std::runtime_error("boom");
    });
    // Unique id 4 is taken, so this one is refused with an error and the first registration stays.
    dispatcher->AddMsgCallBack(20601, 4, Callback("duplicate"));
    Deliver(20601, 4);
    EXPECT_TRUE(calls.empty()) << "a failing callback still counts as the reply's handling";
    // The second reply runs "again", registered from inside the failed callback. The push after it
    // has no callback and shows that the handler replaced during that call is in force.
    Deliver(20601, 4);
    Deliver(20601, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"again", "new handler"}));
}

TEST_F(MessageDispatchTest, CallbacksOlderThanTwoMinutesGoAtTheNextSweep)
{
    LogWatch::Current().Expect("后长时间没有收到返回");
    // At the sweep the clock stands at 121 seconds: "old" is 121 seconds of age and past the limit
    // of 120, "young" is 11.
    dispatcher->AddMsgCallBack(20601, 1, Callback("old"));
    Engine::Clock::Main().Advance(110.0);
    dispatcher->AddMsgCallBack(20601, 2, Callback("young"));
    Engine::Clock::Main().Advance(11.0);
    Engine::Clock::Main().StartFrame();
    dispatcher->CheckCallBackValidate();
    EXPECT_FALSE(dispatcher->HasCallBack(1));
    EXPECT_TRUE(dispatcher->HasCallBack(2));
    EXPECT_EQ(LogWatch::Current().Count("协议 20601,后长时间没有收到返回"), 1);
}

TEST_F(MessageDispatchTest, RefusedAndExpiredCallbacksLetGoOfWhatTheyHoldAndTheirRecordsAreReused)
{
    LogWatch::Current().Expect("添加协议回调失败");
    LogWatch::Current().Expect("后长时间没有收到返回");
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    // The weak pointers watch the lifetime of the callbacks. Each shared pointer is moved into its
    // lambda, so the captured value dies exactly when the last copy of that callback does.
    const std::weak_ptr<int> firstHeld = first;
    const std::weak_ptr<int> secondHeld = second;
    dispatcher->AddMsgCallBack(20601, 1, [held = std::move(first)](CNetRecvMsg&) {});
    dispatcher->AddMsgCallBack(20601, 1, [held = std::move(second)](CNetRecvMsg&) {});
    EXPECT_TRUE(secondHeld.expired()) << "the refused callback is dropped at once";
    // The refused registration had already taken a record, which goes back to the idle ones.
    EXPECT_EQ(dispatcher->IdleCallBackRecords(), 1);

    Engine::Clock::Main().Advance(121.0);
    Engine::Clock::Main().StartFrame();
    dispatcher->CheckCallBackValidate();
    EXPECT_TRUE(firstHeld.expired()) << "the expired callback is dropped with its record";
    // The expired record joins the refused one, making two. The next registration takes one of
    // them instead of creating a third, which brings the count down to one.
    EXPECT_EQ(dispatcher->IdleCallBackRecords(), 2);

    dispatcher->AddMsgCallBack(20601, 2, Callback("reused"));
    EXPECT_EQ(dispatcher->IdleCallBackRecords(), 1);
    Deliver(20601, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"reused"})) << "a reused record carries only its new callback";
}

TEST_F(MessageDispatchTest, PlayerMessagesReachTheProfile)
{
    auto player = std::make_shared<UserPlayer>();
    // The attribute and status messages are applied to the current player, so one has to be set
    // before they are delivered.
    UserPlayer::SetMyUserPlayer(player);
    Proto::S2CUpdatePlayerAttr attrs;
    (*attrs.mutable_updateattrs())[1] = 500;
    (*attrs.mutable_updateattrs())[2] = 9;
    Deliver(20306, 0, attrs.SerializeAsString());
    EXPECT_EQ(player->GoldCount(), 500);
    EXPECT_EQ(player->Diamond(), 9);

    Proto::S2CUpdatePlayerExtraStatus status;
    // Only the top bit of the 64 is set, so the value would be lost if any step on the way
    // narrowed it to 32 bits.
    status.set_status(std::int64_t{1} << 63);
    Deliver(20309, 0, status.SerializeAsString());
    EXPECT_EQ(player->ExtraStatus(), std::int64_t{1} << 63);
}

TEST_F(MessageDispatchTest, BarragesReachTheRunningStoryStageOfTheirStageOnly)
{
    const struct {
        std::int32_t replyStage;
        bool loaded;
        std::size_t stored;
    } cases[] = {{31, true, 2}, {32, false, 0}};

    // The running stage is 31 in both rows. A reply for 31 stores its two comments, while one for
    // 32 must leave the drama untouched and still marked as not loaded.
    for (const auto& c : cases) {
        auto data = std::make_shared<StageData>();
        data->StageId = 31;
        LogWatch::Current().Expect("Stage 表 key 31");
        const auto stage = std::make_shared<StageManager>(data);
        Global::SetBattleInstance(stage);
        Proto::S2CBarrageGet reply;
        reply.set_stageid(c.replyStage);
        reply.set_plot(800003);
        for (const char* content : {"first", "second"}) {
            Proto::BarrageInfo* comment = reply.add_barrages();
            comment->set_content(content);
            comment->set_relativetime(1500);
        }
        Deliver(static_cast<std::int32_t>(Protocol::MessageId::GameBarrageGet), 0, reply.SerializeAsString());

        StageDrama* drama = stage->GetStageDrama();
        ASSERT_NE(drama, nullptr);
        EXPECT_EQ(drama->HasLoadRealTimeComment(), c.loaded) << c.replyStage;
        const auto* comments = drama->GetRealTimeCommentDataList(800003);
        // A plot without comments may give a null list, which counts as zero entries here.
        EXPECT_EQ(comments != nullptr ? comments->size() : 0u, c.stored) << c.replyStage;
        if (c.stored > 0) {
            EXPECT_EQ(comments->front().ContentStr, "first");
            EXPECT_FLOAT_EQ(comments->front().RelativeTime, 1.5f) << "milliseconds become seconds";
        }
        Global::SetBattleInstance(nullptr);
    }

    // The loop has cleared the battle instance, so this reply arrives after the stage has ended.
    // There is nothing to compare: the delivery just has to get through without a stage.
    Proto::S2CBarrageGet reply;
    reply.set_stageid(31);
    reply.add_barrages()->set_content("late");
    Deliver(static_cast<std::int32_t>(Protocol::MessageId::GameBarrageGet), 0, reply.SerializeAsString());
}

TEST_F(MessageDispatchTest, OnlyAForegroundUpdateOfStatusZeroStartsTheUpdateCheck)
{
    const struct {
        std::int32_t status;
        bool foreground;
        std::int32_t connectType; // 0: no check asked for; 1: asked for outside a game state
    } cases[] = {{1, true, 0}, {0, false, 0}, {0, true, 1}};

    LogWatch::Current().Expect("###收到消息 - 游戏中资源更新推送", Engine::LogChannel::Warning);
    // The update state is not among this client's states: asking for it is all that can be seen.
    LogWatch::Current().Expect("state error = STATE_CHECK");
    for (const auto& c : cases) {
        auto& updates = Hearth::HotUpdate::HUManager::Instance();
        // Reset for each row, so that a value seen afterwards can come only from this push.
        updates.connectType = 0;
        Proto::S2CResUpdate push;
        push.set_status(c.status);
        push.set_isforeground(c.foreground);
        Deliver(static_cast<std::int32_t>(Protocol::MessageId::GameCommonPushResUpdate), 0, push.SerializeAsString());
        EXPECT_EQ(updates.connectType, c.connectType) << c.status << "/" << c.foreground;
    }
    // The last row leaves connectType at 1, and dropping the instance keeps that from reaching
    // later tests.
    Hearth::HotUpdate::HUManager::DestroyInstance();
}

TEST_F(MessageDispatchTest, ANoticeWithoutItsSetUpStartsNothingAndSaysWhy)
{
    LogWatch::Current().Expect("服务器下发的数据为空！");
    LogWatch::Current().Expect("HandleFightRoomStartNotify() ERROR, battleData is null!");
    // With an empty body the notice parses, but its battle set-up is absent. The handler has to
    // notice that instead of reading the defaults, which would look up stage 0.
    Deliver(static_cast<std::int32_t>(Protocol::MessageId::FightStageNotice), 0);
    EXPECT_EQ(LogWatch::Current().Count("服务器下发的数据为空！"), 1);
    EXPECT_EQ(LogWatch::Current().Count("CreateBattleData() 找不到 Stage 表数据"), 0)
        << "an absent set-up is no stage 0";
}

TEST_F(MessageDispatchTest, MessagesForScriptsAreAnnouncedAsMessagesOrAsNothingWhenAbsent)
{
    Proto::S2CEventResult result;
    result.set_grade(3);
    Proto::S2CMailUpdate mail;
    mail.add_mails()->set_title("A");
    // Left without a comment on purpose: 20605 announces the nested comment and not the whole
    // reply, so this one has nothing to announce.
    Proto::S2CCommitComment commit;
    Proto::S2CCommitComment committed;
    committed.mutable_mycomment()->set_content("好");

    const struct {
        std::int32_t msgId;
        std::int32_t eventId;
        std::string body;
        const char* announced; // the message's type name, or nothing in its place
    } cases[] = {
        {21109, EventDefine::EquipGameUpdate, result.SerializeAsString(), "Proto.S2CEventResult"},
        {21302, EventDefine::OnGameMailUpdate, mail.SerializeAsString(), "Proto.S2CMailUpdate"},
        {20605, EventDefine::OnPlayerChapterCommitReply, committed.SerializeAsString(), "Proto.Comment"},
        {20605, EventDefine::OnPlayerChapterCommitReply, commit.SerializeAsString(), nullptr},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.msgId);
        std::vector<Engine::Value> seen;
        const auto listener = EventManager::EventDelegate::FromClosure([&seen](const EventManager::EventArgs* args) {
            // An assertion inside the lambda leaves only the lambda. If it fails, nothing is
            // stored and the size check after the delivery stops the test.
            ASSERT_TRUE(args != nullptr && args->size() == 1);
            seen.push_back(args->front());
        });
        EventManager::Instance().AddEventListener(c.eventId, listener);
        Deliver(c.msgId, 0, c.body);
        // Removed before any assertion that may return early, because the listener refers to a
        // vector that lives only for this round of the loop.
        EventManager::Instance().RemoveEventListener(c.eventId, listener);

        ASSERT_EQ(seen.size(), 1u);
        if (c.announced == nullptr) {
            // The event is still raised once when the comment is absent, with an empty value as
            // its single argument.
            EXPECT_TRUE(seen.front().IsNone());
            continue;
        }
        // Scripts reach a message's fields only through the message base type.
        const Engine::ObjectValue* object = seen.front().AsObject();
        ASSERT_NE(object, nullptr);
        // The cast below does no check of its own, so the recorded type has to be exactly the
        // message base first.
        ASSERT_EQ(object->type, std::type_index(typeid(google::protobuf::Message)));
        const auto* message = static_cast<const google::protobuf::Message*>(object->pointer.get());
        EXPECT_EQ(message->GetTypeName(), c.announced);
        // For 20605 the size is compared with the nested comment, for the other ids with the whole
        // body.
        EXPECT_EQ(message->ByteSizeLong(), c.msgId == 20605 ? committed.mycomment().ByteSizeLong() : c.body.size());
    }
}
