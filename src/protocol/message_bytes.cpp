/*
 * Serialises messages to a string or to a caller's buffer; both paths switch the coded stream to
 * deterministic output before writing.
 */
#include "protocol/message_bytes.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message_lite.h>

#include <climits>

namespace Protocol {

std::string Encode(const google::protobuf::MessageLite& message)
{
    std::string bytes;
    {
        // The inner scope destroys the coded stream first, which gives back its unused buffer
        // space; only then does `bytes` have its final length.
        google::protobuf::io::StringOutputStream output(&bytes);
        google::protobuf::io::CodedOutputStream stream(&output);
        stream.SetSerializationDeterministic(true);
        message.SerializePartialToCodedStream(&stream);
    }
    return bytes;
}

bool EncodeInto(const google::protobuf::MessageLite& message, std::uint8_t* target, std::size_t size)
{
    if (size > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    google::protobuf::io::ArrayOutputStream output(target, static_cast<int>(size));
    google::protobuf::io::CodedOutputStream stream(&output);
    stream.SetSerializationDeterministic(true);
    message.SerializeWithCachedSizes(&stream);
    // Flushes what the stream still buffers, so that an overrun shows in `HadError`.
    stream.Trim();
    return !stream.HadError() && static_cast<std::size_t>(stream.ByteCount()) == size;
}

} // namespace Protocol
