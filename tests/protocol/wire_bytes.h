#pragma once

#include <google/protobuf/message.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace Testing {

/// Bytes from hexadecimal pairs separated by spaces: "08 01 AC 02".
inline std::string Bytes(std::string_view hex)
{
    std::string bytes;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 3) {
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)));
    }
    return bytes;
}

/// Bytes as upper-case hexadecimal pairs separated by spaces, for readable failures.
inline std::string Hex(std::string_view bytes)
{
    std::string hex;
    for (char byte : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(byte));
        if (!hex.empty()) {
            hex.push_back(' ');
        }
        hex += pair;
    }
    return hex;
}

/// The message's wire encoding as hexadecimal pairs.
inline std::string Encoded(const google::protobuf::Message& message)
{
    return Hex(message.SerializeAsString());
}

} // namespace Testing
