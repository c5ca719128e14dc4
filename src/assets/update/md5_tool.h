#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Hearth::HotUpdate {

/// MD5 digests as 32 lower-case hexadecimal digits.
class MD5Tool {
public:
    /// The digest of the bytes; none, after the error "GetMD5() fail, error:..." in the log, when it cannot be made.
    static std::optional<std::string> GetMD5(std::string_view bytes);

    /// The digest of a file's bytes, read in blocks; none when it cannot be read.
    static std::optional<std::string> GetFileMD5(const std::filesystem::path& path);

    /// A digest made piece by piece, for bytes that arrive over time.
    class Stream {
    public:
        Stream();
        ~Stream();
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;

        void Update(std::string_view bytes);
        /// The digest of everything given; none when it failed. Ends the stream.
        std::optional<std::string> Finish();

    private:
        struct Context;
        std::unique_ptr<Context> mContext;
    };
};

} // namespace Hearth::HotUpdate
