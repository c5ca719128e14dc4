// Feeds arbitrary bytes to the readers of a hot update: the list reply's JSON reader, and the package unpacker
// into a folder of its own. Any crash, sanitizer report, hang or file written outside the target folder is a fault.
#include "assets/update/zip_util.h"
#include "engine/base/json.h"
#include "fuzz/support/fuzz_entry.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

using Testing::Fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Testing::Fuzz::QuietLog();
    static const std::filesystem::path base = [] {
        const auto folder =
            std::filesystem::temp_directory_path() / ("skyvault_fuzz_update_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "out");
        return folder;
    }();

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto list = Engine::ParseJson(bytes, &error);
    Require(list.has_value() || !error.empty());

    const std::filesystem::path out = base / "out" / "res";
    const std::string result = Hearth::ZipUtil::UnZipFileByBytes(bytes, out);
    // Success is the empty text, a failure a reason in parentheses (an empty package has its own plain text).
    Require(result.empty() || size == 0 || (result.front() == '(' && result.back() == ')'));
    for (const auto& entry : std::filesystem::directory_iterator(base)) {
        Require(entry.path().filename() == "out");
    }
    for (const auto& entry : std::filesystem::directory_iterator(base / "out")) {
        Require(entry.path().filename() == "res");
    }
    std::filesystem::remove_all(out);
    return 0;
}
