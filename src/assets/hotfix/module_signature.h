#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Ed25519 signatures over a hot-fix module's deciphered bytes. Keys travel as 64 hexadecimal digits (32 bytes);
/// a signature file holds the 64 raw signature bytes.
namespace ModuleSignature {

struct KeyPair {
    std::string privateKeyHex;
    std::string publicKeyHex;
};

/// A fresh key pair from the system's random source.
KeyPair Generate();

/// The signature of `bytes` under the private key, or nothing for a malformed key.
std::optional<std::string> Sign(std::string_view bytes, std::string_view privateKeyHex);

/// Whether `signature` is a valid signature of `bytes` under the public key. A malformed key or signature is false.
bool Verify(std::string_view bytes, std::string_view signature, std::string_view publicKeyHex);

} // namespace ModuleSignature
