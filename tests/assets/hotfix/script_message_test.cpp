/*
 * Runs messages whose size, writing and reading are Lua functions through the same C++ calls that
 * take generated protobuf messages, and compares the resulting bytes. The fixture loads one Lua
 * module before each test. Tests then create an adaptor around a script object, set its state by
 * calling script methods by name, and serialize it, build a frame from it or send it to a loopback
 * server. Size and writing are separate script functions, so the two must agree for a message to
 * be accepted. Static script functions cover the other direction, where Lua parses and edits
 * generated messages and returns a text summary for comparison.
 */
#include "assets/hotfix/hotfix_mgr.h"
#include "assets/hotfix/script_message.h"
#include "assets/hotfix/script_streams.h"
#include "net/game_frame.h"
#include "net/net_fixture.h"
#include "net/service.h"
#include "protocol/Recruit.pb.h"
#include "support/loopback_server.h"
#include "support/module_text.h"
#include "support/types.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <typeinfo>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A request of the recruitment screens written by the module, and probes of each field kind the streams write.
constexpr const char* kMessageModule = R"lua(
local Out = Native("CodedOutputStream")

local DrawOne = Class("ScriptPoolDrawOne", "IMessage")
DrawOne:Method("Ctor", 0, function(self) self.poolId = 0 end)
DrawOne:Method("SetPoolId", 1, function(self, id) self.poolId = id end)
DrawOne:Method("PoolId", 0, function(self) return self.poolId end)
DrawOne:Method("CalculateSize", 0, function(self)
    if self.poolId == 0 then return 0 end
    return Out.ComputeTagSize(1) + Out.ComputeInt32Size(self.poolId)
end)
DrawOne:Method("WriteTo", 1, function(self, output)
    if self.poolId ~= 0 then
        output:WriteTag(1, 0)
        output:WriteInt32(self.poolId)
    end
end)
-- Declared first, so that the look-up by exact parameter list, not by count, tells the two apart.
DrawOne:Method("MergeFrom", {"ScriptObject"}, function(self, other) self.poolId = other.poolId + 1000 end)
DrawOne:Method("MergeFrom", {"CodedInputStream"}, function(self, input)
    local tag = input:ReadTag()
    while tag ~= 0 do
        if tag == 8 then self.poolId = input:ReadInt32() else input:SkipLastField() end
        tag = input:ReadTag()
    end
end)
DrawOne:Method("get_Descriptor", 0, function(self)
    return Native("MessageDescriptor").Find("Proto.C2SPoolDrawOne")
end)

local Inner = Class("Inner")
Inner:Method("CalculateSize", 0, function(self) return 2 end)
Inner:Method("WriteTo", 1, function(self, output) output:WriteTag(1, 0) output:WriteInt32(3) end)

local function award()
    local a = Message("Proto.Award")
    a.type = 401
    a.id = 7
    a.num = 1
    return a
end

-- Each probe: the size its fields take, and how it writes them.
Probes = {
    int32 = {function() return Out.ComputeTagSize(1) + Out.ComputeInt32Size(-1) end,
             function(o) o:WriteTag(1, 0) o:WriteInt32(-1) end},
    int64 = {function() return Out.ComputeTagSize(2) + Out.ComputeInt64Size(300) end,
             function(o) o:WriteTag(2, 0) o:WriteInt64(300) end},
    uint32 = {function() return Out.ComputeTagSize(3) + Out.ComputeUInt32Size(4294967295) end,
              function(o) o:WriteTag(3, 0) o:WriteUInt32(4294967295) end},
    uint64 = {function() return Out.ComputeTagSize(4) + Out.ComputeUInt64Size(-1) end,
              function(o) o:WriteTag(4, 0) o:WriteUInt64(-1) end},
    bool = {function() return Out.ComputeTagSize(5) + Out.ComputeBoolSize(true) end,
            function(o) o:WriteTag(5, 0) o:WriteBool(true) end},
    string = {function() return Out.ComputeTagSize(6) + Out.ComputeStringSize("hi") end,
              function(o) o:WriteTag(6, 2) o:WriteString("hi") end},
    fixed32 = {function() return Out.ComputeTagSize(7) + Out.ComputeFixed32Size(1) end,
               function(o) o:WriteTag(7, 5) o:WriteFixed32(1) end},
    fixed64 = {function() return Out.ComputeTagSize(8) + Out.ComputeFixed64Size(-2) end,
               function(o) o:WriteTag(8, 1) o:WriteFixed64(-2) end},
    generated = {function() return Out.ComputeTagSize(9) + Out.ComputeMessageSize(award()) end,
                 function(o) o:WriteTag(9, 2) o:WriteMessage(award()) end},
    script = {function() return Out.ComputeTagSize(10) + Out.ComputeMessageSize(Inner:New()) end,
              function(o) o:WriteTag(10, 2) o:WriteMessage(Inner:New()) end},
    wideTag = {function() return Out.ComputeTagSize(16) + Out.ComputeBoolSize(true) end,
               function(o) o:WriteTag(16, 0) o:WriteBool(true) end},
    -- Writing itself reaches its own running "WriteTo", which gives none: an empty body.
    nested = {function() return 2 end, function(o) o:WriteTag(1, 2) o:WriteMessage(Current) end},
    overlong = {function() return 1 end, function(o) o:WriteTag(1, 0) o:WriteInt32(3) end},
    failing = {function() return 1 end, function(o) error("the probe cannot write") end},
}

local Probe = Class("Probe", "IMessage")
Probe:Method("Use", 1, function(self, name) self.name = name end)
Probe:Method("CalculateSize", 0, function(self) return Probes[self.name][1]() end)
Probe:Method("WriteTo", 1, function(self, output)
    Current = self
    Probes[self.name][2](output)
end)

local NoSize = Class("NoSize", "IMessage")
NoSize:Method("WriteTo", 1, function(self, output) end)

local BadSizes = Class("BadSizes", "IMessage")
BadSizes:Method("Use", 1, function(self, answer) self.answer = answer end)
BadSizes:Method("CalculateSize", 0, function(self)
    if self.answer == "none" then return nil end
    if self.answer == "huge" then return 1 << 40 end
    if self.answer == "negative" then return -1 end
    return self.answer
end)
BadSizes:Method("get_Descriptor", 0, function(self) return 12 end)

local Recruit = Class("RecruitProbe")
Recruit:Static("Draw", 2, function(one, pool)
    local send = Native("CClientSendMessage")
    if one then return send.SendRecruitOne(pool) end
    return send.SendRecruitTen(pool)
end)
Recruit:Static("Read", 0, function()
    local award = "\x0A\x07\x08\x91\x03\x10\x07\x18\x01"
    local draw = Message("Proto.S2CPoolDrawOne")
    assert(draw:Parse(award .. award))
    local awards = draw.Award
    local list = Message("Proto.S2CPoolList")
    assert(list:Parse("\x0A\x00"))
    local pool = Message("Proto.PoolData")
    return #awards .. ":" .. awards[1].Type .. "," .. awards[2].type .. "|" .. #list.PoolDatas .. ":" ..
        list.PoolDatas[1].PoolId .. "|" .. pool.PoolIdFieldNumber .. pool.RemainTimeFieldNumber ..
        pool.DrawDatasFieldNumber .. draw.AwardFieldNumber .. "|" .. draw.Descriptor:FullName() .. "," ..
        Native("MessageDescriptor").Find("Proto.FightHero"):FullName() .. "," .. draw:TypeName()
end)
Recruit:Static("SubMessage", 0, function()
    local look = Message("Proto.S2CLookHeroLife")
    local absent = tostring(look.HeroLife) .. "," .. #look:Serialize()
    look.HeroLife = Message("Proto.HeroLife")
    local present = #look:Serialize()
    look.HeroLife.HeroId = 4
    local filled = #look:Serialize()
    look.heroLife = nil
    return absent .. "|" .. present .. "," .. filled .. "|" .. tostring(look.HeroLife) .. "," .. #look:Serialize()
end)
Recruit:Static("MapKeys", 0, function()
    -- A hero whose common attributes came with the keys 24, 22, 21 and 23, in that order.
    local hero = Message("Proto.Hero")
    assert(hero:Parse("\x1A\x04\x08\x18\x10\x01\x1A\x04\x08\x16\x10\x02\x1A\x04\x08\x15\x10\x03" ..
        "\x1A\x04\x08\x17\x10\x04"))
    local keys = {}
    for _, entry in ipairs(hero.CommonAttrs) do keys[#keys + 1] = entry.key end
    return table.concat(keys, ",") .. "|" .. hero:At("commonAttrs", 1).key
end)
)lua";

// Gives two uppercase digits per byte with single spaces between, so the bytes 8 and 3 become "08
// 03" and an empty string stays empty. Expected strings must use exactly this form, because they
// are compared as text.
std::string Hex(const std::string& bytes)
{
    std::string text;
    // Reading each byte as unsigned keeps values from 0x80 up positive, so 0xFF prints as FF
    // whether or not plain char is signed.
    for (const unsigned char byte : bytes) {
        text += fmt::format("{}{:02X}", text.empty() ? "" : " ", byte);
    }
    return text;
}

// GoogleTest builds a new fixture object for each test, so script objects, the server and its
// received frames start afresh, while HotfixMgr and Service are reached through Instance() and are
// not members here.
class ScriptMessages : public Testing::NetFixture {
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        // The module's first statement already calls Native("CodedOutputStream") while it loads,
        // so registration comes before the load.
        Testing::EnsureTypesRegistered();
        // The module is a raw literal: escapes such as \x00 inside it are still plain text here
        // and are decoded by Lua. The conversion from const char* therefore meets no early
        // terminator.
        Testing::LoadModuleText(std::string(kMessageModule));
    }

    // Creates a script object by class name and hands it back as the adaptor that C++ message code
    // can use.
    static std::shared_ptr<Adapt_IMessage::Adaptor> Make(std::string_view className)
    {
        auto message = HotfixMgr::Instance().CreateInstance<Adapt_IMessage::Adaptor>(className);
        // ASSERT_NE cannot be used in a function that returns a value, so a failed creation is
        // recorded here and the null pointer still goes back to the test.
        EXPECT_NE(message, nullptr) << className;
        return message;
    }

    // Calls a script method on the object behind the adaptor. The argument count is part of the
    // look-up, so {3} finds a method declared with one parameter and {} one declared with none.
    // The two "MergeFrom" methods both take one parameter, which is why the tests reach them
    // through the adaptor's own functions instead.
    static Engine::Value Call(const std::shared_ptr<Adapt_IMessage::Adaptor>& message, std::string_view method,
                              Engine::ValueList args)
    {
        return HotfixMgr::Instance().CallMethod(message->GetTypeName(), method, static_cast<int>(args.size()),
                                                Engine::Value::FromObject(message), &args);
    }

    // Each test that connects uses this server's port.
    Testing::LoopbackServer server;
};

// Checks one request three ways: against literal bytes, against the frame of the equivalent
// generated message, and as received over a real connection.
TEST_F(ScriptMessages, AScriptMessageLeavesThroughTheClientAsTheGeneratedOneWould)
{
    const auto drawOne = Make("ScriptPoolDrawOne");
    Call(drawOne, "SetPoolId", {3});

    // The frame as the client builds it: length 10 big-endian, id 20802 and request 7 little-endian, poolId 3.
    BufferWriter writer;
    // The length 10 counts the id (4), the request number (4) and the body (2), but not its own
    // four bytes. The id 20802 is 0x5142, hence 42 51 00 00. The frame is held in its own Bytes
    // object, so using the writer again below cannot change it.
    const Bytes frame = GameFrame::Build(writer, 20802, 7, drawOne.get());
    EXPECT_EQ(frame, (Bytes{0x00, 0x00, 0x00, 0x0A, 0x42, 0x51, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x08, 0x03}));
    Proto::C2SPoolDrawOne generated;
    generated.set_poolid(3);
    EXPECT_EQ(GameFrame::Build(writer, 20802, 7, &generated), frame);

    ASSERT_TRUE(ConnectTo(server.Port()));
    // The next message sent takes the number after this one, so 6 here gives the 7 expected below.
    Service::Instance().SetUniquePackId(6);
    ASSERT_TRUE(Service::Instance().SendNetMessage(20802, drawOne, nullptr, false));
    // The frame crosses a socket, so the test waits for it to arrive before it reads the received
    // list.
    ASSERT_TRUE(server.WaitForFrames(1));
    const auto received = server.Received().at(0);
    EXPECT_EQ(received.msgId, 20802);
    EXPECT_EQ(received.uniqueId, 7);
    EXPECT_EQ(received.body, (Bytes{0x08, 0x03}));

    // Pool 0 is the default: nothing is written, and the script is not asked to write an empty body.
    Call(drawOne, "SetPoolId", {0});
    // Without a body the length falls to 8: four bytes of id and four of request number.
    EXPECT_EQ(GameFrame::Build(writer, 20802, 8, drawOne.get()),
              (Bytes{0x00, 0x00, 0x00, 0x08, 0x42, 0x51, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00}));
}

// Runs the script's probes one by one. Each expected string starts with the tag, which is the
// field number times 8 plus the wire type: field 7 with type 5 gives 61, or 3D, and field 16 with
// type 0 gives 128, which no longer fits seven bits and becomes 80 01.
TEST_F(ScriptMessages, EachFieldKindIsWrittenAsTheWireCarriesIt)
{
    // Each name must be a key of the module's Probes table. A negative int32 is widened to 64 bits
    // first, so -1 takes ten bytes after its tag. 300 splits into the low seven bits 44, sent with
    // the continuation bit as AC, and then 02. In "generated", 07 is the length of the award's
    // body, in which 401 is 91 03.
    const struct {
        const char* probe;
        const char* bytes;
    } cases[] = {
        {"int32", "08 FF FF FF FF FF FF FF FF FF 01"},
        {"int64", "10 AC 02"},
        {"uint32", "18 FF FF FF FF 0F"},
        {"uint64", "20 FF FF FF FF FF FF FF FF FF 01"},
        {"bool", "28 01"},
        {"string", "32 02 68 69"},
        {"fixed32", "3D 01 00 00 00"},
        {"fixed64", "41 FE FF FF FF FF FF FF FF"},
        {"generated", "4A 07 08 91 03 10 07 18 01"},
        {"script", "52 02 08 03"},
        {"wideTag", "80 01 01"},
        {"nested", "0A 00"},
    };

    // One object serves all cases, so state left over from one probe would show up in the next.
    const auto probe = Make("Probe");
    for (const auto& c : cases) {
        Call(probe, "Use", {c.probe});
        EXPECT_EQ(Hex(probe->SerializeAsString()), c.bytes) << c.probe;
        // The running flags were cleared: the same probe writes the same bytes again.
        EXPECT_EQ(Hex(probe->SerializeAsString()), c.bytes) << c.probe << ", again";
    }
}

// Covers errors raised by the script, sizes that cannot be used and operations the adaptor
// refuses, each with the exception type a caller sees.
TEST_F(ScriptMessages, FailuresReachTheCallerAndLeaveTheMessageUsable)
{
    // A class without "CalculateSize" says which method it lacks.
    const auto noSize = Make("NoSize");
    // A try block is used here because the text of the error is checked as well as its type.
    try {
        noSize->ByteSizeLong();
        ADD_FAILURE() << "a size without CalculateSize";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "can't find the method: NoSize.CalculateSize:IMessage, paramCount=0");
    }

    const auto probe = Make("Probe");
    // This probe reports a size of 1 on purpose: with size 0 the body would count as empty and the
    // failing writer would never be called.
    Call(probe, "Use", {"failing"});
    BufferWriter writer;
    EXPECT_THROW(GameFrame::Build(writer, 20802, 1, probe.get()), ScriptError);
    Call(probe, "Use", {"int64"});
    EXPECT_EQ(Hex(probe->SerializeAsString()), "10 AC 02") << "the failure left WriteTo switched off";
    // More bytes than the size would overrun the frame's buffer: refused before anything is copied.
    Call(probe, "Use", {"overlong"});
    // The probe announces one byte but writes two, 08 03.
    EXPECT_THROW(GameFrame::Build(writer, 20802, 1, probe.get()), std::length_error);

    const auto badSizes = Make("BadSizes");
    // In turn the script answers with nil, with 2 to the power 40, which does not fit an int, with
    // -1, with the text "three" and with a fraction. None of them is usable as a size.
    for (const Engine::Value& answer : {Engine::Value("none"), Engine::Value("huge"), Engine::Value("negative"),
                                        Engine::Value("three"), Engine::Value(2.5)}) {
        Call(badSizes, "Use", {answer});
        EXPECT_THROW(badSizes->CalculateSize(), std::invalid_argument) << answer.ToString();
    }
    // A floating-point answer is accepted when it is a whole number, so 4.0 becomes 4 while 2.5
    // above is refused.
    Call(badSizes, "Use", {4.0});
    EXPECT_EQ(badSizes->CalculateSize(), 4);
    // The script's get_Descriptor returns the number 12, which cannot be turned into a descriptor.
    EXPECT_THROW(badSizes->Descriptor(), std::bad_cast);

    // Equals is refused both for another message and for a script object, which are separate
    // arguments to cover.
    EXPECT_THROW(probe->Equals(*probe), std::logic_error);
    EXPECT_THROW(probe->Equals(probe->Instance()), std::logic_error);
    EXPECT_THROW(probe->Clone(), std::logic_error);
    // Merging from a message is refused, unlike merging from a script object, which the next test
    // uses.
    EXPECT_THROW(probe->MergeFrom(*probe), std::logic_error);
}

// Follows the reading side: bytes go through the script's tag loop, which ends at tag 0, the end
// of the input.
TEST_F(ScriptMessages, TheScriptReadsItsFieldsAndNamesItsDescriptor)
{
    const auto drawOne = Make("ScriptPoolDrawOne");
    // Compares pointers: the script's look-up by full name must return the very descriptor object
    // of the generated class.
    EXPECT_EQ(drawOne->Descriptor(), Proto::C2SPoolDrawOne::descriptor());

    // poolId 5, then a field 2 the script does not know, which it skips.
    drawOne->MergeFromBytes(std::string("\x08\x05\x10\x07", 4));
    EXPECT_EQ(Call(drawOne, "PoolId", {}), Engine::Value(5));
    // The tag 08 announces a number, but the input ends before it.
    EXPECT_THROW(drawOne->MergeFromBytes(std::string("\x08", 1)), ScriptError);
    // The tag 12 is field 2 with a length. It promises five bytes and one follows, so the script's
    // skip of the unknown field fails.
    EXPECT_THROW(drawOne->MergeFromBytes(std::string("\x12\x05\x01", 3)), ScriptError);

    // The other "MergeFrom" takes a script object.
    const auto other = Make("ScriptPoolDrawOne");
    Call(other, "SetPoolId", {9});
    drawOne->MergeFrom(other->Instance());
    // The script-object variant adds 1000 to the other's 9, a mark that the stream variant could
    // not leave.
    EXPECT_EQ(Call(drawOne, "PoolId", {}), Engine::Value(1009));
}

// Sends both kinds of draw from Lua, then reads replies there. In the text from "Read", 1231 is
// four field numbers side by side: 1, 2 and 3 from PoolData and 1 from the draw reply. Awards are
// read as both Type and type, so either spelling must work. "MapKeys" ends with the entry at
// position 1, which is key 21 because positions count from one in sorted order.
TEST_F(ScriptMessages, TheRecruitmentScreensDrawAndReadTheRepliesByTheirPropertyNames)
{
    ASSERT_TRUE(ConnectTo(server.Port()));
    Service::Instance().SetUniquePackId(6);
    HotfixMgr& host = HotfixMgr::Instance();
    // True selects the single draw, here for pool 3. False below selects the draw of ten for pool
    // 0.
    const Engine::ValueList drawOne{true, 3};
    EXPECT_EQ(host.CallStatciMethod("RecruitProbe", "Draw", 2, &drawOne), Engine::Value(true));
    const Engine::ValueList drawTen{false, 0};
    EXPECT_EQ(host.CallStatciMethod("RecruitProbe", "Draw", 2, &drawTen), Engine::Value(true));
    ASSERT_TRUE(server.WaitForFrames(2));
    const auto frames = server.Received();
    EXPECT_EQ(frames.at(0).msgId, 20802);
    EXPECT_EQ(frames.at(0).uniqueId, 7);
    EXPECT_EQ(frames.at(0).body, (Bytes{0x08, 0x03}));
    // Pool 0 is the default and is not written.
    EXPECT_EQ(frames.at(1).msgId, 20803);
    // The number goes up by one per message across different ids, so the second frame carries 8.
    EXPECT_EQ(frames.at(1).uniqueId, 8);
    EXPECT_TRUE(frames.at(1).body.empty());

    // Two equal awards stay two; an all-default pool still counts as one element.
    EXPECT_EQ(host.CallStatciMethod("RecruitProbe", "Read", 0, nullptr),
              Engine::Value("2:401,401|1:0|1231|S2CPoolDrawOne,FightHero,Proto.S2CPoolDrawOne"));
    // A map reads by ascending key, the order it is written in.
    EXPECT_EQ(host.CallStatciMethod("RecruitProbe", "MapKeys", 0, nullptr), Engine::Value("21,22,23,24|21"));
}

// The size grows from 2 to 4 after the script sets HeroId through look.HeroLife, so that read must
// give the part itself and not a copy. The part is assigned as HeroLife and cleared as heroLife,
// two spellings of one field.
TEST_F(ScriptMessages, AnAbsentPartReadsAsNoneAndAssigningNoneMakesItAbsent)
{
    // Absent: none, no bytes. Present and empty: 0A 00; with heroId 4: 0A 02 08 04. Cleared: none, no bytes.
    EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("RecruitProbe", "SubMessage", 0, nullptr),
              Engine::Value("nil,0|2,4|nil,0"));
}

} // namespace
