#include "assets/encrypt_tool.h"

#include "core/debug.h"

#include <stdexcept>

namespace Hearth {

CustomEncrypt::CustomEncrypt(std::string key) : keyString(std::move(key)) {}

std::string CustomEncrypt::Encrypt(std::string_view bytes, std::string_view /*filePath*/)
{
    const std::size_t n = bytes.size();
    const std::size_t a = n / 3;
    std::string out(n, '\0');
    // An empty key leaves the bytes unmasked rather than reading past it.
    const char mask = keyString.empty() ? '\0' : keyString[0 % B_SIZE];
    for (std::size_t j = 0; j < n; ++j) {
        char byte = 0;
        if (j < a) {
            byte = bytes[a - 1 - j];
        } else if (j >= 2 * a && j < 3 * a) {
            byte = bytes[5 * a - 1 - j];
        } else {
            byte = bytes[j];
        }
        out[j] = static_cast<char>(byte ^ mask);
    }
    return out;
}

std::string ABEncrypt::Encrypt(std::string_view bytes, std::string_view /*filePath*/)
{
    std::string out("\x00\x09\x08", 3);
    out.append(bytes);
    return out;
}

std::string ABEncrypt::Decrypt(std::string_view /*bytes*/, std::string_view /*filePath*/)
{
    throw std::logic_error("ABEncrypt.Decrypt is not implemented");
}

namespace {

struct Tools {
    std::unique_ptr<IEncrypt> encryptAlg = std::make_unique<CustomEncrypt>(std::string(EncryptTool::DefaultKey));
    std::unique_ptr<IEncrypt> abEncrypt = std::make_unique<class ABEncrypt>();
    std::string log;
};

Tools& State()
{
    static Tools tools;
    return tools;
}

} // namespace

void EncryptTool::SetKey(std::string key)
{
    State().encryptAlg = std::make_unique<CustomEncrypt>(std::move(key));
}

std::string EncryptTool::Encrypt(std::string_view bytes, std::string_view filePath)
{
    return State().encryptAlg->Encrypt(bytes, filePath);
}

std::string EncryptTool::Decrypt(std::string_view bytes, std::string_view filePath)
{
    return State().encryptAlg->Decrypt(bytes, filePath);
}

std::string EncryptTool::ABEncrypt(std::string_view bytes, std::string_view filePath)
{
    return State().abEncrypt->Encrypt(bytes, filePath);
}

void EncryptTool::Log(std::string_view text)
{
    if (text.empty()) {
        return;
    }
    State().log.append(text);
    State().log.push_back('\n');
    Debug::LogError(std::string(text) + "\n");
}

const std::string& EncryptTool::LogText()
{
    return State().log;
}

std::string EncryptTool::GetStrByByteList(std::string_view bytes, bool showAll, bool binary)
{
    constexpr std::size_t shown = 25;
    std::string text = fmt::format("长度：{}\n", bytes.size());
    auto append = [&](std::size_t index) {
        const auto byte = static_cast<unsigned char>(bytes[index]);
        text += binary ? fmt::format("{:b}|", byte) : fmt::format("{}|", byte);
    };
    if (bytes.size() >= 2 * shown && !showAll) {
        for (std::size_t i = 0; i < shown; ++i) {
            append(i);
        }
        for (std::size_t i = bytes.size() - shown; i < bytes.size(); ++i) {
            append(i);
        }
        return text;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        append(i);
    }
    return text;
}

} // namespace Hearth
