/*
 * Pins the wire format in both directions. GameFrame::Build and BufferWriter are compared with
 * hand-written bytes, GameFrame::Cut is fed partial, complete and malformed streams, and
 * CNetRecvMsg turns a received body into a protobuf message. A frame is a big-endian 4-byte length
 * that does not count itself, then msgId and uniqueId as little-endian 4-byte integers, then the
 * body. Cut hands complete frames to a callback and returns how many bytes they took, so its
 * caller can keep the rest for the next receive.
 */
#include "net/game_frame.h"
#include "net/net_recv_msg.h"
#include "protocol/Chapter.pb.h"
#include "protocol/Player.pb.h"
#include "protocol/Recruit.pb.h"
#include "support/log_watch.h"
#include "support/loopback_server.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Body(const google::protobuf::MessageLite& message)
{
    const std::string text = message.SerializeAsString();
    return Bytes(text.begin(), text.end());
}

// Copies the ids and the body out of the reader, because the callback owns it and it is gone when
// the callback returns. If Cut throws, consumed keeps its former value.
std::vector<Testing::ServerFrame> CutAll(const Bytes& data, std::size_t& consumed)
{
    std::vector<Testing::ServerFrame> frames;
    consumed = GameFrame::Cut(data, [&](std::unique_ptr<BufferReader> frame) {
        const auto body = frame->stream();
        frames.push_back({frame->CmdID(), frame->UniqueId(), Bytes(body.begin(), body.end())});
    });
    return frames;
}

bool Same(const Testing::ServerFrame& a, const Testing::ServerFrame& b)
{
    return a.msgId == b.msgId && a.uniqueId == b.uniqueId && a.body == b.body;
}

} // namespace

TEST(GameFrame, BuildsTheServersByteLayout)
{
    Proto::C2SPoolDrawOne drawOne;
    drawOne.set_poolid(3);

    // The length counts the two ids and the body: 8 without a body, 10 for drawOne, whose one
    // field takes two bytes. 20305 is 0x4F51, so its id bytes are 51 4F 00 00, while the length
    // has its high byte first.
    const struct {
        std::int32_t msgId, uniqueId;
        const google::protobuf::MessageLite* message;
        Bytes bytes;
    } cases[] = {
        {20305, 5, nullptr, {0x00, 0x00, 0x00, 0x08, 0x51, 0x4F, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00}},
        {10103, 1, nullptr, {0x00, 0x00, 0x00, 0x08, 0x77, 0x27, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}},
        {20802, 7, &drawOne, {0x00, 0x00, 0x00, 0x0A, 0x42, 0x51, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x08, 0x03}},
    };

    // One writer serves the whole table, so bytes left over from an earlier Build would show up in
    // the next result.
    BufferWriter writer;
    for (const auto& c : cases) {
        EXPECT_EQ(GameFrame::Build(writer, c.msgId, c.uniqueId, c.message), c.bytes) << c.msgId;
    }
    Proto::S2CHeartBeat defaults;
    EXPECT_EQ(GameFrame::Build(writer, 20305, 9, &defaults).size(), 12u) << "a message of defaults has no body";
}

TEST(GameFrame, WriterPutsValuesLittleEndianAndRefusesCountsAboveTwoBytes)
{
    BufferWriter writer;
    // -2 is 0xFFFE and 1.0f is 0x3F800000, both stored low byte first. Nothing stands between the
    // values: 2 + 4 + 4 gives 10 bytes.
    writer.Write(std::int16_t{-2}).Write(std::uint32_t{0x01020304}).Write(1.0f);
    EXPECT_EQ(writer.stream(), (Bytes{0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F}));

    writer.Clear();
    // 65,535 is the largest count two bytes can hold: FF FF goes first, then the data, 65,537
    // bytes in total.
    const Bytes largest(65'535, 0xAB);
    writer.Write(largest);
    EXPECT_EQ(writer.stream()[0], 0xFF);
    EXPECT_EQ(writer.stream()[1], 0xFF);
    EXPECT_EQ(writer.stream().size(), 65'537u);

    writer.Clear();
    EXPECT_THROW(writer.Write(Bytes(70'000, 1)), std::length_error);
    EXPECT_TRUE(writer.stream().empty()) << "a refused array writes nothing";
}

TEST(GameFrame, AStreamCutAtEveryOffsetGivesTheSameFrames)
{
    Proto::C2SChapterInfo info;
    info.set_chapterid(300);
    Bytes stream;
    const std::vector<Testing::ServerFrame> expected{
        {20305, 1, {}}, {20601, 2, Body(info)}, {21302, 3, Bytes(300, 0x5A)}, {-5, 0, {1}}};
    for (const auto& frame : expected) {
        const Bytes bytes = Testing::MakeFrame(frame.msgId, frame.uniqueId, frame.body);
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    }
    // Both ends are included: cut 0 gives the first pass nothing to read, and a cut at the full
    // size leaves nothing for the second, which must then report 0 consumed of an empty buffer.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        // As the connection does: what a cut leaves over is kept at the front and completed by the next receive.
        Bytes buffer(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut));
        std::size_t consumed = 0;
        auto frames = CutAll(buffer, consumed);
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(consumed));
        buffer.insert(buffer.end(), stream.begin() + static_cast<std::ptrdiff_t>(cut), stream.end());
        auto rest = CutAll(buffer, consumed);
        EXPECT_EQ(consumed, buffer.size()) << cut;
        frames.insert(frames.end(), rest.begin(), rest.end());
        ASSERT_EQ(frames.size(), expected.size()) << cut;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_TRUE(Same(frames[i], expected[i])) << "cut " << cut << ", frame " << i;
        }
    }
}

TEST(GameFrame, ShortAndOversizedLengthsEndTheStreamBeforeAnythingElseIsRead)
{
    Testing::LogWatch::Current().Expect("head == 0");
    Testing::LogWatch::Current().Expect("exceeds the receive buffer");

    // A length below 8 has no room for the two ids. In the last case the 12-byte frame is
    // delivered before the length 2 behind it throws, so a caller may already have handled frames
    // when the exception arrives.
    const struct {
        Bytes data;
        std::size_t framesBefore;
    } cases[] = {
        {{0x00, 0x00, 0x00, 0x00}, 0},                      // length 0, the ids would lie beyond it
        {{0x00, 0x00, 0x00, 0x07, 1, 2, 3, 4, 5, 6, 7}, 0}, // length 7
        {{0x00, 0x00, 0x00, 0x03, 1, 2, 3}, 0},             // length 3, nothing after it
        {{0x00, 0x07, 0xCF, 0xFD}, 0},                      // 511,997: one byte past the buffer
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0},                      // the top bit set
        {{0x00, 0x00, 0x00, 0x08, 0x51, 0x4F, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0x02}, 1}, // a good frame first
    };

    for (const auto& c : cases) {
        std::size_t frames = 0;
        EXPECT_THROW(GameFrame::Cut(c.data, [&](std::unique_ptr<BufferReader>) { ++frames; }),
                     GameFrame::MalformedFrame);
        EXPECT_EQ(frames, c.framesBefore);
    }
    const Bytes largest = {0x00, 0x07, 0xCF, 0xFC}; // 511,996 + 4: exactly the buffer, so it may still come
    // Starts at a value other than 0, so the 0 expected below has to come from Cut.
    std::size_t consumed = 99;
    EXPECT_TRUE(CutAll(largest, consumed).empty());
    EXPECT_EQ(consumed, 0u);
}

TEST(NetRecvMsg, ParsesOnceAndParsesAgainForAnotherClass)
{
    Proto::S2CUpdatePhysical physical;
    physical.set_physical(7);
    physical.set_time(150);
    auto frame = std::make_shared<BufferReader>(20307, 3);
    frame->Load(Body(physical));

    CNetRecvMsg message;
    message.MessageData = frame;
    const auto first = message.DeSerializeProtocol<Proto::S2CUpdatePhysical>();
    const auto second = message.DeSerializeProtocol<Proto::S2CUpdatePhysical>();
    EXPECT_EQ(first, second) << "a handler and a callback share one parsed message";
    EXPECT_EQ(first->physical(), 7);

    Testing::LogWatch::Current().Expect("ProtoData not T!!");
    // time() gives the 7 that was written as physical, because the wire carries field numbers and
    // not names.
    const auto other = message.DeSerializeProtocol<Proto::S2CHeartBeat>();
    EXPECT_EQ(other->time(), 7) << "parsed again from the first byte";
    EXPECT_EQ(Testing::LogWatch::Current().Count("ProtoData not T!!"), 1);

    message.Dispose();
    EXPECT_EQ(message.MessageId, 0);
    EXPECT_EQ(message.UniqueId(), 0);
    EXPECT_EQ(message.ProtoData(), nullptr);
}

TEST(NetRecvMsg, ABadBodyRaisesAndAMissingOneGivesNothing)
{
    auto frame = std::make_shared<BufferReader>(21302, 0);
    frame->Load(Bytes{0x0A, 0x05, 0x01}); // a field of 5 bytes with one present
    CNetRecvMsg message;
    message.MessageData = frame;
    EXPECT_THROW(message.DeSerializeProtocol<Proto::S2CHeartBeat>(), ProtocolParseError);

    Testing::LogWatch::Current().Expect("DeSerializProtocolEnum why stream is null!!!!");
    CNetRecvMsg empty;
    EXPECT_EQ(empty.DeSerializeProtocol<Proto::S2CHeartBeat>(), nullptr);

    CNetRecvMsg offline;
    // This message has a parsed object but no MessageData. With no bytes to parse again for
    // another class, the mismatch throws, unlike in the test above.
    offline.SetProtoData(std::make_shared<Proto::S2CUpdatePhysical>());
    EXPECT_NE(offline.DeSerializeProtocol<Proto::S2CUpdatePhysical>(), nullptr);
    EXPECT_THROW(offline.DeSerializeProtocol<Proto::S2CHeartBeat>(), std::bad_cast)
        << "an offline reply of the wrong class is a checked cast";

    // 2 and 3 together reach 5, past the 4 bytes given.
    EXPECT_THROW(BufferReader(1, 1).Load(Bytes(4), 2, 3), std::out_of_range);
}
