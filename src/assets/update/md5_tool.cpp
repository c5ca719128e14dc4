/*
 * Computes MD5 digests with OpenSSL's EVP interface, for bytes at hand, a file or a stream of
 * pieces. GetMD5 and GetFileMD5 are both built on Stream: Update feeds the context, and Finish
 * closes it and spells out the digest. A failed start or update is only remembered in the
 * context's `ok`, so the caller learns of it from Finish.
 */
#include "assets/update/md5_tool.h"

#include "core/debug.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <cstdio>
#include <vector>

namespace Hearth::HotUpdate {
namespace {

constexpr std::size_t FileBlockBytes = 256 * 1024;

std::string OpenSslError()
{
    // Takes the oldest error off the thread's queue; an empty queue gives 0, and the text stays
    // "unknown".
    const unsigned long code = ERR_get_error();
    char text[256] = "unknown";
    if (code != 0) {
        ERR_error_string_n(code, text, sizeof text);
    }
    return text;
}

} // namespace

struct MD5Tool::Stream::Context {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // Uses `context`, which must therefore be declared first.
    bool ok = context != nullptr && EVP_DigestInit_ex(context, EVP_md5(), nullptr) == 1;

    ~Context() { EVP_MD_CTX_free(context); }
};

MD5Tool::Stream::Stream() : mContext(std::make_unique<Context>()) {}

// Defined here because unique_ptr needs the complete Context to destroy it.
MD5Tool::Stream::~Stream() = default;

void MD5Tool::Stream::Update(std::string_view bytes)
{
    if (mContext->ok && !bytes.empty()) {
        mContext->ok = EVP_DigestUpdate(mContext->context, bytes.data(), bytes.size()) == 1;
    }
}

std::optional<std::string> MD5Tool::Stream::Finish()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!mContext->ok || EVP_DigestFinal_ex(mContext->context, digest, &length) != 1) {
        mContext->ok = false;
        Debug::LogError("GetMD5() fail, error:{}", OpenSslError());
        return std::nullopt;
    }
    // A finalised context takes no more data: a later Update now does nothing and a later Finish
    // returns none.
    mContext->ok = false;
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0x3F becomes "3f".
        text += Digits[digest[i] >> 4];
        text += Digits[digest[i] & 0xF];
    }
    return text;
}

std::optional<std::string> MD5Tool::GetMD5(std::string_view bytes)
{
    Stream stream;
    stream.Update(bytes);
    return stream.Finish();
}

std::optional<std::string> MD5Tool::GetFileMD5(const std::filesystem::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    Stream stream;
    std::vector<char> block(FileBlockBytes);
    bool failed = false;
    while (true) {
        const std::size_t read = std::fread(block.data(), 1, block.size(), file);
        stream.Update(std::string_view(block.data(), read));
        // A short read means the end or an error, which ferror tells apart. A 600 KiB file arrives
        // as 256, 256 and 88 KiB; one of exactly 512 KiB needs a third, empty read.
        if (read < block.size()) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    std::fclose(file);
    if (failed) {
        return std::nullopt;
    }
    return stream.Finish();
}

} // namespace Hearth::HotUpdate
