/*
 * Turns protobuf messages into length-prefixed frames and cuts received bytes back into one reader
 * per frame. Build assembles a frame in a BufferWriter with a zero length and patches the length
 * once the size is known; Cut reads the same layout and gives each BufferReader its own copy of
 * the body. Cut keeps nothing between calls, so a caller must present the bytes after the returned
 * count again, with later ones appended.
 */
#include "net/game_frame.h"

#include "core/debug.h"
#include "protocol/message_bytes.h"

#include <google/protobuf/message_lite.h>

#include <limits>
#include <string>

BufferWriter& BufferWriter::Write(std::span<const std::uint8_t> bytes)
{
    // The count is two bytes; a longer array would write a wrapped count and then more bytes than it says.
    if (bytes.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw std::length_error("BufferWriter.Write: " + std::to_string(bytes.size()) +
                                " bytes do not fit a 2-byte count");
    }
    // The cast sets the width of the count on the wire: uncast, the template would write all the
    // bytes of a size_t.
    Write(static_cast<std::uint16_t>(bytes.size()));
    mStream.insert(mStream.end(), bytes.begin(), bytes.end());
    return *this;
}

void BufferWriter::WriteMessage(const google::protobuf::MessageLite& message)
{
    const std::size_t size = message.ByteSizeLong();
    const std::size_t start = mStream.size();
    mStream.resize(start + size);
    // An empty encoding needs no call. On failure the stream is cut back to its former length, so
    // what was written before stays intact.
    if (size > 0 && !Protocol::EncodeInto(message, mStream.data() + start, size)) {
        mStream.resize(start);
        throw std::runtime_error("BufferWriter: the message could not be serialised");
    }
}

void BufferReader::Load(std::span<const std::uint8_t> data, std::ptrdiff_t index, std::ptrdiff_t size)
{
    // The subtraction comes after the index check, so it cannot wrap, and no sum of index and size
    // can overflow. With 10 bytes and index 8, a size of 3 exceeds the 2 left and throws.
    if (index < 0 || size < 0 || static_cast<std::size_t>(index) > data.size() ||
        static_cast<std::size_t>(size) > data.size() - static_cast<std::size_t>(index)) {
        throw std::out_of_range("BufferReader.Load: " + std::to_string(size) + " bytes at " + std::to_string(index) +
                                " of " + std::to_string(data.size()));
    }
    mStream.insert(mStream.end(), data.begin() + index, data.begin() + index + size);
}

namespace GameFrame {

namespace {

std::uint32_t ReadBigEndian(const std::uint8_t* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) |
           std::uint32_t(bytes[3]);
}

std::int32_t ReadLittleEndian(const std::uint8_t* bytes)
{
    return static_cast<std::int32_t>(std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) |
                                     (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[3]) << 24));
}

} // namespace

std::vector<std::uint8_t> Build(BufferWriter& writer, std::int32_t msgId, std::int32_t uniqueId,
                                const google::protobuf::MessageLite* message)
{
    writer.Clear();
    writer.Write(std::int32_t{0});
    writer.Write(msgId).Write(uniqueId);
    if (message != nullptr) {
        writer.WriteMessage(*message);
    }
    std::vector<std::uint8_t> frame = writer.stream();
    // The length leaves out its own four bytes: an empty body gives 12 - 4 = 8, the least Cut
    // accepts, and a 300-byte body gives 308, written 00 00 01 34.
    const auto length = static_cast<std::uint32_t>(frame.size() - mPackHeadSize);
    frame[0] = static_cast<std::uint8_t>(length >> 24);
    frame[1] = static_cast<std::uint8_t>(length >> 16);
    frame[2] = static_cast<std::uint8_t>(length >> 8);
    frame[3] = static_cast<std::uint8_t>(length);
    return frame;
}

std::size_t Cut(std::span<const std::uint8_t> data, const std::function<void(std::unique_ptr<BufferReader>)>& sink)
{
    std::size_t p = 0;
    while (data.size() - p >= mPackHeadSize) {
        const std::uint32_t length = ReadBigEndian(data.data() + p);
        // The length is judged before anything else is read, so that a short or oversized frame never reads beyond
        // itself and a frame that could never fit the receive buffer ends the stream at once.
        if (length < mPackExentDataSize) {
            if (length == 0) {
                Debug::LogError("Service.OnParse() (head - PACK_HEAD_SIZE) <= 0 !!!!!!!!!!!!!!!, head == 0");
            }
            throw MalformedFrame("frame length " + std::to_string(length) + " leaves no room for its ids");
        }
        if (length > MaxFrameSize - mPackHeadSize) {
            Debug::LogError("Service.OnParse() frame of {} bytes exceeds the receive buffer of {}",
                            length + mPackHeadSize, MaxFrameSize);
            throw MalformedFrame("frame length " + std::to_string(length) + " exceeds the receive buffer");
        }
        // A frame not yet complete stays for the next call. In 30 bytes holding lengths 8 and 20,
        // the first frame takes 12, the second needs 24 of the 18 left, and 12 is returned.
        if (data.size() - p - mPackHeadSize < length) {
            break;
        }
        const std::uint8_t* ids = data.data() + p + mPackHeadSize;
        auto reader = std::make_unique<BufferReader>(ReadLittleEndian(ids), ReadLittleEndian(ids + 4));
        reader->Load(data, static_cast<std::ptrdiff_t>(p + mPackHeadSize + mPackExentDataSize),
                     static_cast<std::ptrdiff_t>(length - mPackExentDataSize));
        sink(std::move(reader));
        p += mPackHeadSize + length;
    }
    return p;
}

} // namespace GameFrame
