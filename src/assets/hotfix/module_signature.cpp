/*
 * Makes Ed25519 key pairs, signs byte strings and checks signatures through OpenSSL. Keys are
 * passed as hex text and signatures as raw 64-byte strings, so what Generate returns goes back
 * through FromHex in Sign and Verify. No state is kept between calls. Generate throws on failure,
 * while Sign returns nullopt and Verify returns false, so a malformed key looks the same to the
 * caller as a failed OpenSSL call.
 */
#include "assets/hotfix/module_signature.h"

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace {

constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kSignatureBytes = 64;

// Lets unique_ptr release the OpenSSL object on early returns and throws as well as on success.
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};

struct ContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Context = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

std::string ToHex(const unsigned char* bytes, std::size_t size)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        // High nibble first: 0x3A becomes "3a".
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text;
}

std::optional<std::array<unsigned char, kKeyBytes>> FromHex(std::string_view text)
{
    // Key text may end in a line break or spaces, which would otherwise fail the exact length test
    // below. Leading whitespace and tabs are not removed, so they make the key invalid.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    if (text.size() != kKeyBytes * 2) {
        return std::nullopt;
    }
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    };
    std::array<unsigned char, kKeyBytes> bytes{};
    for (std::size_t i = 0; i < kKeyBytes; ++i) {
        const int high = digit(text[2 * i]);
        const int low = digit(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // For "a7", high is 10 and low is 7, giving 10 * 16 + 7 = 167.
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return bytes;
}

} // namespace

ModuleSignature::KeyPair ModuleSignature::Generate()
{
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    if (key == nullptr) {
        throw std::runtime_error("no Ed25519 key could be made");
    }
    std::array<unsigned char, kKeyBytes> privateKey{};
    std::array<unsigned char, kKeyBytes> publicKey{};
    std::size_t privateSize = privateKey.size();
    std::size_t publicSize = publicKey.size();
    // Each size goes in as the buffer's capacity and comes back as the number of bytes written,
    // which ToHex then uses.
    if (EVP_PKEY_get_raw_private_key(key.get(), privateKey.data(), &privateSize) != 1 ||
        EVP_PKEY_get_raw_public_key(key.get(), publicKey.data(), &publicSize) != 1) {
        throw std::runtime_error("the Ed25519 key could not be read");
    }
    return {ToHex(privateKey.data(), privateSize), ToHex(publicKey.data(), publicSize)};
}

std::optional<std::string> ModuleSignature::Sign(std::string_view bytes, std::string_view privateKeyHex)
{
    const auto raw = FromHex(privateKeyHex);
    if (!raw) {
        return std::nullopt;
    }
    Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, raw->data(), raw->size()));
    Context context(EVP_MD_CTX_new());
    if (key == nullptr || context == nullptr ||
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        return std::nullopt;
    }
    std::string signature(kSignatureBytes, '\0');
    std::size_t size = signature.size();
    // Ed25519 takes the whole message in one call, with no digest named at init; OpenSSL's update
    // and final steps don't support it.
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1) {
        return std::nullopt;
    }
    signature.resize(size);
    return signature;
}

bool ModuleSignature::Verify(std::string_view bytes, std::string_view signature, std::string_view publicKeyHex)
{
    const auto raw = FromHex(publicKeyHex);
    if (!raw || signature.size() != kSignatureBytes) {
        return false;
    }
    Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw->data(), raw->size()));
    Context context(EVP_MD_CTX_new());
    if (key == nullptr || context == nullptr ||
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        return false;
    }
    // Compare with 1 exactly: a mismatch gives 0, but other errors can give a negative value,
    // which would count as true.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == 1;
}
