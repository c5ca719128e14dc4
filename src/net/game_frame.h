#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace google::protobuf {
class MessageLite;
}

/// Builds frames as the servers read them: a big-endian length of the rest, then the message id and the request
/// id, both little-endian, then the message's body. The mixed byte order and the absence of a cipher are the
/// peers' wire, kept as they are.
class BufferWriter {
public:
    BufferWriter() = default;

    explicit BufferWriter(std::size_t capacity) { mStream.reserve(capacity); }

    /// Appends the value in its natural width, little-endian; floating-point values in IEEE 754 form.
    template <typename T>
        requires std::is_arithmetic_v<T>
    BufferWriter& Write(T value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        if constexpr (std::endian::native == std::endian::big) {
            std::reverse(std::begin(bytes), std::end(bytes));
        }
        mStream.insert(mStream.end(), std::begin(bytes), std::end(bytes));
        return *this;
    }

    /// Appends a 2-byte little-endian count, then the bytes. Throws `std::length_error` above 65,535 bytes, which
    /// the count cannot hold; nothing is appended then.
    BufferWriter& Write(std::span<const std::uint8_t> bytes);

    /// Serialises the message at the end of the stream.
    void WriteMessage(const google::protobuf::MessageLite& message);

    void Clear() { mStream.clear(); }

    const std::vector<std::uint8_t>& stream() const { return mStream; }

    std::vector<std::uint8_t>& stream() { return mStream; }

private:
    std::vector<std::uint8_t> mStream;
};

/// One cut frame: its two ids and its body.
class BufferReader {
public:
    BufferReader(std::int32_t cmdId, std::int32_t uniqueId) : mCmdId(cmdId), mUniqueId(uniqueId) {}

    /// Appends `size` bytes of `data` from `index`. Throws `std::out_of_range` when they are not all inside `data`.
    void Load(std::span<const std::uint8_t> data, std::ptrdiff_t index, std::ptrdiff_t size);

    void Load(std::span<const std::uint8_t> data) { Load(data, 0, static_cast<std::ptrdiff_t>(data.size())); }

    std::int32_t CmdID() const { return mCmdId; }

    std::int32_t UniqueId() const { return mUniqueId; }

    std::int64_t Length() const { return static_cast<std::int64_t>(mStream.size()); }

    std::span<const std::uint8_t> stream() const { return mStream; }

private:
    std::vector<std::uint8_t> mStream;
    std::int32_t mCmdId;
    std::int32_t mUniqueId;
};

/// The frame's fixed sizes and the two operations on whole frames.
namespace GameFrame {

/// The length word.
inline constexpr std::size_t mPackHeadSize = 4;
/// The two ids after the length word.
inline constexpr std::size_t mPackExentDataSize = 8;
/// The receive buffer of a connection; a frame of more bytes, length word included, can never arrive whole.
inline constexpr std::size_t MaxFrameSize = 512'000;

/// A frame that cannot be cut: a length below 8 or one whose frame would not fit the receive buffer.
class MalformedFrame : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The frame's bytes on `writer` (cleared first); no message gives an empty body.
std::vector<std::uint8_t> Build(BufferWriter& writer, std::int32_t msgId, std::int32_t uniqueId,
                                const google::protobuf::MessageLite* message);

/// Cuts the whole frames at the start of `data`, hands each to `sink` in order, and returns the number of bytes
/// they took. A length below 8, or above what the receive buffer holds, throws `MalformedFrame`; the frames before
/// it have reached the sink.
std::size_t Cut(std::span<const std::uint8_t> data, const std::function<void(std::unique_ptr<BufferReader>)>& sink);

} // namespace GameFrame
