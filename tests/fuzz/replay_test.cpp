// Replays each input that once broke a reader through that reader's fuzz entry: the entry aborts on a broken
// invariant and the sanitizers report the rest.
#include "core/debug.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int SkyvaultFuzzdialogue(const std::uint8_t* data, std::size_t size);
extern "C" int SkyvaultFuzzmodel(const std::uint8_t* data, std::size_t size);
extern "C" int SkyvaultFuzzupdate(const std::uint8_t* data, std::size_t size);

namespace {

using Entry = int (*)(const std::uint8_t*, std::size_t);

struct Reader {
    const char* name;
    Entry entry;
};

const Reader kReaders[] = {
    {"dialogue", &SkyvaultFuzzdialogue},
    {"model", &SkyvaultFuzzmodel},
    {"update", &SkyvaultFuzzupdate},
};

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzReplay, InputsThatOnceBrokeAReaderReadCleanly)
{
    // The inputs are hostile by design: any error the readers log about them is expected.
    Testing::LogWatch::Current().Expect("");
    for (const Reader& reader : kReaders) {
        const std::filesystem::path folder =
            std::filesystem::path(SKYVAULT_SOURCE_DIR) / "tests/fuzz/inputs" / reader.name;
        std::size_t replayed = 0;
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            SCOPED_TRACE(file.path().filename().string());
            const std::vector<std::uint8_t> bytes = ReadFile(file.path());
            const bool printing = Debug::PrintLog();
            Debug::SetPrintLog(false);
            EXPECT_EQ(reader.entry(bytes.data(), bytes.size()), 0);
            Debug::SetPrintLog(printing);
            ++replayed;
        }
        EXPECT_GT(replayed, 0u) << reader.name;
    }
}

} // namespace
