#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace google::protobuf {
class MessageLite;
} // namespace google::protobuf

namespace Protocol {

// Every message leaves the client through these. The runtime's maps iterate in an order of their own that changes
// from one map to the next, so these write map entries by ascending key: the same content always gives the same
// bytes, also inside embedded messages.

/// The message's encoding.
std::string Encode(const google::protobuf::MessageLite& message);

/// Writes the encoding into the `size` bytes at `target`, which must be the size the message's `ByteSizeLong` just
/// gave. False when the message wrote another number of bytes.
bool EncodeInto(const google::protobuf::MessageLite& message, std::uint8_t* target, std::size_t size);

} // namespace Protocol
