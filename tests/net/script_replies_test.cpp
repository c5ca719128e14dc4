#include "assets/hotfix/hotfix_mgr.h"
#include "net/message_dispatch.h"
#include "net/net_fixture.h"
#include "net/service.h"
#include "protocol/Recruit.pb.h"
#include "support/log_watch.h"
#include "support/loopback_server.h"
#include "support/module_text.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The module's side of the recruitment, equipment and mail screens: handlers that read the replies as the screens
// would, each writing what it read into `Seen`.
constexpr const char* kReplyModule = R"lua(
local Main = Class("HotfixMain")
Main:Static("Start", 0, function() end)

Seen = {}
local function see(text) Seen[#Seen + 1] = text end

local Parser = Native("MessageParser")
local drawOne = Parser.Of("Proto.S2CPoolDrawOne")
local mailList = Parser.Of("Proto.S2CMailList")
local equipList = Parser.Of("Proto.S2CEquipList")

local function readDraw(msg)
    local reply = msg:DeSerializeProtocol(drawOne)
    local text = msg.MessageId .. "/" .. msg:UniqueId() .. ":"
    for _, award in ipairs(reply.Award) do
        text = text .. award.Type .. "," .. award.Id .. "," .. award.Num .. ";"
    end
    -- A second read of the same class is the same message, not a second parse.
    if msg:DeSerializeProtocol(drawOne) ~= reply then text = text .. "parsed twice" end
    return text
end

local Replies = Class("ScriptReplies")
Replies:Static("Listen", 0, function()
    Native("Service").LogicHandleMessage():RegisterHandlerMessages({
        [20802] = function(msg) see(readDraw(msg)) end,
        [20803] = function(msg) error("the draw screen is gone") end,
        [21301] = function(msg)
            local mail = msg:DeSerializeProtocol(mailList).Mails[1]
            local before = mail.MailUniqueIdId .. "," .. mail.Title .. "," .. mail.Status
            mail.Status = 2
            see("21301:" .. before .. "->" .. msg:DeSerializeProtocol(mailList).Mails[1].Status)
        end,
        [21001] = function(msg)
            local equip = msg:DeSerializeProtocol(equipList).Equips[1]
            see("21001:" .. equip.EquipUniqueId .. "," .. equip.EquipId .. "," .. equip.Level .. "," ..
                tostring(equip.Lock))
        end,
    })
end)
Replies:Static("Replace", 0, function()
    local logic = Native("Service").LogicHandleMessage()
    logic:RegisterHandlerMessage(20802, function(msg) see("first") end)
    logic:RegisterHandlerMessages({[20802] = function(msg) see("second:" .. readDraw(msg)) end})
end)
Replies:Static("Draw", 1, function(pool)
    local request = Message("Proto.C2SPoolDrawOne")
    request.PoolId = pool
    return Native("Service").SendNetMessage(20802, request, function(msg) see("reply:" .. readDraw(msg)) end, false)
end)
Replies:Static("Dungeon", 0, function()
    local Send = Native("CClientSendMessage")
    local sent = {
        Send.SendEnterEquipDup(function(msg) see("dungeon:" .. msg.MessageId .. "/" .. msg:UniqueId()) end),
        Send.SendSelectEquipDupHard(3),
        Send.SendEnterEquipDupFight(4, 2),
        Send.SendSaveBattleTeam(1, 9, {11, 12}),
        Send.SendSaveBattleTeam(1, 9, {}),
    }
    local answers = {}
    for i = 1, #sent do answers[i] = tostring(sent[i]) end
    return table.concat(answers, ",")
end)
Replies:Static("Misuse", 1, function(which)
    local logic = Native("Service").LogicHandleMessage()
    local ok, error = pcall(function()
        if which == "key" then logic:RegisterHandlerMessages({[20801] = function() end, draw = function() end}) end
        if which == "handler" then logic:RegisterHandlerMessages({[20801] = function() end, [20802] = 5}) end
        if which == "parser" then Parser.Of("Proto.NoSuchReply") end
    end)
    return tostring(ok) .. ":" .. tostring(error)
end)
Replies:Static("ReadWithoutParser", 0, function()
    Native("Service").LogicHandleMessage():RegisterHandlerMessage(20804, function(msg)
        see("20804:" .. tostring(msg:DeSerializeProtocol(nil)))
    end)
end)
Replies:Static("Server", 0, function()
    local service = Native("Service")
    return service.ServerType() .. "," .. tostring(service.isLogon())
end)
Replies:Static("Seen", 0, function() return table.concat(Seen, "|") end)
)lua";

class ScriptReplies : public Testing::NetFixture {
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        Testing::EnsureTypesRegistered();
        Testing::LoadModuleText(std::string(kReplyModule));
    }

    static Engine::Value Call(std::string_view method, Engine::ValueList args = {})
    {
        return HotfixMgr::Instance().CallStatciMethod("ScriptReplies", method, static_cast<int>(args.size()),
                                                      args.empty() ? nullptr : &args);
    }

    static std::string Seen() { return *Call("Seen").TryGet<std::string>(); }

    static bool SeenCount(std::size_t count)
    {
        const std::string seen = Seen();
        return !seen.empty() && static_cast<std::size_t>(std::count(seen.begin(), seen.end(), '|')) + 1 >= count;
    }

    static CClientHandleMessage& Dispatcher()
    {
        return dynamic_cast<CClientHandleMessage&>(*Service::Instance().LogicHandleMessage());
    }

    Testing::LoopbackServer server;
};

// Two awards: type 401 id 7 num 1, then type 301 (AD 02) id 2 with num 0, which is not written.
const Bytes kDrawOne{0x0A, 0x07, 0x08, 0x91, 0x03, 0x10, 0x07, 0x18, 0x01, 0x0A, 0x05, 0x08, 0xAD, 0x02, 0x10, 0x02};

TEST_F(ScriptReplies, TheModulesHandlersReadTheRepliesAndAFailingOneStopsOnlyItself)
{
    Call("Listen");
    for (const std::int32_t id : {20802, 20803, 21301, 21001}) {
        EXPECT_TRUE(Dispatcher().HasHandler(id)) << id;
    }
    ASSERT_TRUE(ConnectTo(server.Port()));
    // Bytes sent before the server has taken the connection would reach nobody.
    ASSERT_TRUE(server.WaitForAccepted(1));

    // The truncated draw and the raising handler are each logged; every frame after them is still handled.
    Testing::LogWatch::Current().Expect("the body is no Proto.S2CPoolDrawOne", Engine::LogChannel::Exception);
    Testing::LogWatch::Current().Expect("the draw screen is gone", Engine::LogChannel::Exception);
    Bytes stream;
    const auto append = [&stream](const Bytes& frame) { stream.insert(stream.end(), frame.begin(), frame.end()); };
    append(Testing::MakeFrame(20802, 0, kDrawOne));
    append(Testing::MakeFrame(20802, 0, {0x0A, 0x07, 0x08}));
    append(Testing::MakeFrame(20803, 0, {}));
    // Mail 9, title "hi", status 1.
    append(Testing::MakeFrame(21301, 0, {0x0A, 0x08, 0x08, 0x09, 0x2A, 0x02, 0x68, 0x69, 0x40, 0x01}));
    // Equipment 5 of kind 1001 (E9 07), level 3, locked.
    append(Testing::MakeFrame(21001, 0, {0x0A, 0x09, 0x08, 0x05, 0x10, 0xE9, 0x07, 0x18, 0x03, 0x30, 0x01}));
    server.SendRaw(stream);

    ASSERT_TRUE(RunUntil([] { return SeenCount(3); })) << Seen();
    EXPECT_EQ(Seen(), "20802/0:401,7,1;301,2,0;|21301:9,hi,1->2|21001:5,1001,3,true");
    EXPECT_EQ(Testing::LogWatch::Current().Count("the body is no Proto.S2CPoolDrawOne", Engine::LogChannel::Exception),
              1);
    EXPECT_EQ(Testing::LogWatch::Current().Count("the draw screen is gone", Engine::LogChannel::Exception), 1);
}

TEST_F(ScriptReplies, ARequestFromTheModuleGetsItsReplyThroughItsCallback)
{
    ASSERT_TRUE(ConnectTo(server.Port()));
    server.SetResponder([](const Testing::ServerFrame& request) {
        return std::vector<Bytes>{Testing::MakeFrame(request.msgId, request.uniqueId, kDrawOne)};
    });
    Service::Instance().SetUniquePackId(6);
    ASSERT_EQ(Call("Draw", {3}), Engine::Value(true));

    ASSERT_TRUE(server.WaitForFrames(1));
    EXPECT_EQ(server.Received().at(0).msgId, 20802);
    EXPECT_EQ(server.Received().at(0).uniqueId, 7);
    EXPECT_EQ(server.Received().at(0).body, (Bytes{0x08, 0x03}));
    ASSERT_TRUE(RunUntil([] { return SeenCount(1); }));
    // The callback took the reply, and no handler was asked.
    EXPECT_EQ(Seen(), "reply:20802/7:401,7,1;301,2,0;");
    EXPECT_FALSE(Dispatcher().HasCallBack(7));
}

TEST_F(ScriptReplies, TheDungeonAndTeamScreensSendThroughTheGamesRequestBuilders)
{
    ASSERT_TRUE(ConnectTo(server.Port()));
    server.SetResponder([](const Testing::ServerFrame& request) {
        return request.msgId == 21101 ? std::vector<Bytes>{Testing::MakeFrame(21101, request.uniqueId, {})}
                                      : std::vector<Bytes>{};
    });
    Service::Instance().SetUniquePackId(6);
    Testing::LogWatch::Current().Expect("传入的数据不正确");
    // An empty team is refused before anything is sent.
    EXPECT_EQ(Call("Dungeon"), Engine::Value("true,true,true,true,false"));

    ASSERT_TRUE(server.WaitForFrames(4));
    const auto& frames = server.Received();
    std::vector<std::int32_t> ids;
    for (const auto& frame : frames) {
        ids.push_back(frame.msgId);
    }
    EXPECT_EQ(ids, (std::vector<std::int32_t>{21101, 21102, 21103, 207004}));
    EXPECT_EQ(frames.at(1).body, (Bytes{0x08, 0x03})) << "hardId 3";
    EXPECT_EQ(frames.at(2).body, (Bytes{0x08, 0x04, 0x10, 0x02})) << "pointId 4, bit 2";
    ASSERT_TRUE(RunUntil([] { return SeenCount(1); }));
    EXPECT_EQ(Seen(), "dungeon:21101/7") << "the reply reached the function handed over";
}

TEST_F(ScriptReplies, AHandlerRegisteredTwiceIsReplacedWithAWarning)
{
    Call("Replace");
    EXPECT_EQ(
        Testing::LogWatch::Current().Count("重复注册协议 CmdId : 20802,覆盖原有CMDID", Engine::LogChannel::Warning), 1);

    // An offline reply arrives as the message itself; the module reads it through the same parser.
    auto reply = std::make_shared<Proto::S2CPoolDrawOne>();
    Proto::Award* award = reply->add_award();
    award->set_type(401);
    award->set_id(7);
    award->set_num(1);
    CNetRecvMsg message;
    message.MessageId = 20802;
    message.SetProtoData(reply);
    Dispatcher().ClientHandleMessage(message);
    EXPECT_EQ(Seen(), "second:20802/0:401,7,1;");

    // An offline reply of another class is refused, not misread.
    CNetRecvMsg other;
    other.MessageId = 20802;
    other.SetProtoData(std::make_shared<Proto::S2CPoolList>());
    EXPECT_THROW(Dispatcher().ClientHandleMessage(other), std::exception);
    EXPECT_EQ(Seen(), "second:20802/0:401,7,1;");
}

TEST_F(ScriptReplies, AReadWithoutAParserIsLoggedAndGivesNothing)
{
    Call("ReadWithoutParser");
    Testing::LogWatch::Current().Expect("Try DeSerializProtocolEnum : [Message] , but parser is empty!");
    CNetRecvMsg message;
    message.MessageId = 20804;
    auto body = std::make_shared<BufferReader>(20804, 0);
    body->Load(kDrawOne);
    message.MessageData = body;
    Dispatcher().ClientHandleMessage(message);
    EXPECT_EQ(Seen(), "20804:nil");
    EXPECT_EQ(Testing::LogWatch::Current().Count("but parser is empty!", Engine::LogChannel::Error), 1);
}

TEST_F(ScriptReplies, TheModuleSeesTheServerKindAndTheLoginState)
{
    EXPECT_EQ(Call("Server"), Engine::Value("0,false"));
    ASSERT_TRUE(ConnectTo(server.Port(), Service::ServerTypeEnum::Login));
    EXPECT_EQ(Call("Server"), Engine::Value("1,false"));
    ASSERT_TRUE(ConnectTo(server.Port()));
    Service::Instance().LoginSuccess();
    EXPECT_EQ(Call("Server"), Engine::Value("2,true"));
}

TEST_F(ScriptReplies, AMalformedTableRegistersNothing)
{
    const struct {
        const char* misuse;
        const char* error;
    } cases[] = {
        {"key", "a handler table's key is no message id: draw"},
        {"handler", "RegisterHandlerMessages takes a function, given"},
        {"parser", "no message Proto.NoSuchReply"},
    };

    for (const auto& c : cases) {
        const std::string answer = *Call("Misuse", {std::string(c.misuse)}).TryGet<std::string>();
        EXPECT_TRUE(answer.starts_with("false:")) << c.misuse << ": " << answer;
        EXPECT_NE(answer.find(c.error), std::string::npos) << c.misuse << ": " << answer;
    }
    EXPECT_FALSE(Dispatcher().HasHandler(20801));
}

} // namespace
