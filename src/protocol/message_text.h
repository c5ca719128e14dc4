#pragma once

#include <google/protobuf/message.h>

#include <string>

namespace Protocol {

/// The message as proto3 JSON for logs: fields by their schema names, defaults left out, 64-bit integers quoted,
/// enumeration values by name. Passwords and login tokens (`password`, `sdkToken`, `loginToken`, at any depth) read
/// "***" when set. The message itself and what it writes to the wire are unchanged.
std::string LogText(const google::protobuf::Message& message);

} // namespace Protocol
