#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Hearth {

/// A byte transform of data files. The file path is carried for later ciphers; today's ignore it.
class IEncrypt {
public:
    virtual ~IEncrypt() = default;
    virtual std::string Encrypt(std::string_view bytes, std::string_view filePath) = 0;
    virtual std::string Decrypt(std::string_view bytes, std::string_view filePath) = 0;
};

/// The data-file cipher of the update folder: the first and the last third of the bytes are reversed, and every
/// byte is XORed with the first byte of the key. It is its own inverse.
class CustomEncrypt final : public IEncrypt {
public:
    /// The key is shared with the packer that enciphers the files; only its first byte has any effect.
    explicit CustomEncrypt(std::string keyString);

    std::string Encrypt(std::string_view bytes, std::string_view filePath) override;

    std::string Decrypt(std::string_view bytes, std::string_view filePath) override { return Encrypt(bytes, filePath); }

private:
    static constexpr int B_SIZE = 1;

    std::string keyString;
};

/// The build's bundle prefixer: three marker bytes in front. Bundles are opened as stored, so there is no way back.
class ABEncrypt final : public IEncrypt {
public:
    std::string Encrypt(std::string_view bytes, std::string_view filePath) override;
    /// Throws `std::logic_error`: not implemented.
    std::string Decrypt(std::string_view bytes, std::string_view filePath) override;
};

/// The one place the data-file cipher and the bundle prefixer are reached from.
class EncryptTool {
public:
    /// The key the packer and the client use unless the settings give another (setup.xml "dataKey").
    static constexpr std::string_view DefaultKey = "pqz9071826gjhkyt";

    /// Replaces the cipher's key (start-up calls it with the settings' key when they give one).
    static void SetKey(std::string key);

    static std::string Encrypt(std::string_view bytes, std::string_view filePath);
    static std::string Decrypt(std::string_view bytes, std::string_view filePath);
    static std::string ABEncrypt(std::string_view bytes, std::string_view filePath);

    /// Appends a non-empty text and a line feed to the kept log and writes it to the error log.
    static void Log(std::string_view text);
    static const std::string& LogText();

    /// "长度：N" and a line feed, then "b|" for each byte (decimal, or binary without leading zeros). Without
    /// `showAll`, 50 bytes or more list only the first and last 25.
    static std::string GetStrByByteList(std::string_view bytes, bool showAll, bool binary);
};

} // namespace Hearth
