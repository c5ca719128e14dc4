#include "engine/base/files.h"
#include "support/temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace {

using Engine::Files::CreateFolders;
using Engine::Files::List;
using Engine::Files::Read;
using Engine::Files::WriteAtomic;

std::vector<std::string> Names(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : List(folder)) {
        names.push_back(entry.filename().string());
    }
    return names;
}

TEST(Files, WriteAtomicRoundTripsBytesAndLeavesOnlyTheFile)
{
    Testing::TempFolder folder;
    const std::string bytes("a\0b\r\n\xff", 6);
    ASSERT_TRUE(WriteAtomic(folder / "data.bin", bytes));
    EXPECT_EQ(Read(folder / "data.bin"), bytes);
    ASSERT_TRUE(WriteAtomic(folder / "data.bin", "shorter"));
    EXPECT_EQ(Read(folder / "data.bin"), "shorter");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"data.bin"});
}

TEST(Files, ReadReturnsEveryByteWhateverTheFileTellsOfItsSize)
{
    Testing::TempFolder folder;
    // Larger than a read block and not a multiple of one, with every byte value, so a block lost, doubled or cut
    // at the told size shows.
    std::string big(200 * 1024 + 7, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>(i * 31 % 251);
    }

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"one byte", "x"},
        {"large", big},
    };

    for (const auto& c : cases) {
        ASSERT_TRUE(WriteAtomic(folder / "file", c.bytes)) << c.name;
        EXPECT_EQ(Read(folder / "file"), c.bytes) << c.name;
    }

    // A file of the kernel's tells a size of 0 and still has content, read to its end.
    const std::optional<std::string> status = Read("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(status->find("VmRSS:"), std::string::npos);
}

TEST(Files, WriteAtomicReplacesTheFileInsteadOfRewritingIt)
{
    Testing::TempFolder folder;
    ASSERT_TRUE(WriteAtomic(folder / "prefs", "old content"));
    // A reader that opened the file before the write keeps reading the old content whole: the new bytes went to
    // another file, which was renamed over the name.
    std::ifstream reader(folder / "prefs", std::ios::binary);
    ASSERT_TRUE(WriteAtomic(folder / "prefs", "new"));
    const std::string seen{std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>()};
    EXPECT_EQ(seen, "old content");
    EXPECT_EQ(Read(folder / "prefs"), "new");
}

TEST(Files, WriteAtomicKeepsThePermissionsOfTheFileItReplaces)
{
    Testing::TempFolder folder;
    ASSERT_TRUE(WriteAtomic(folder / "private", "one"));
    std::filesystem::permissions(folder / "private",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(WriteAtomic(folder / "private", "two"));
    EXPECT_EQ(std::filesystem::status(folder / "private").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

/// A process that has already ended and been reaped, so that its id names nobody.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(Files, WriteAtomicSweepsTheTemporaryFilesOfEndedWritersOnlyInItsFolder)
{
    Testing::TempFolder folder;
    ASSERT_TRUE(CreateFolders(folder / "other"));
    const pid_t ended = EndedProcess();
    // Another client on the same folder, alive while the write happens.
    const pid_t living = ::fork();
    if (living == 0) {
        ::pause();
        ::_exit(0);
    }
    const std::string dead = std::to_string(ended);
    const std::string own = std::to_string(::getpid());
    const std::string alive = std::to_string(living);
    const std::vector<std::string> kept = {".record.txt.tmp-" + alive + "-3", ".record.txt.tmp-" + own + "-9",
                                           "record.txt.tmp-" + dead + "-0",   ".record.txt.tmp-" + dead + "-x",
                                           ".record.txt.tmp-" + dead,         ".notes.tmp-abc-1"};
    // Written plainly: each atomic write would already sweep the ones before it.
    const auto leave = [](const std::filesystem::path& path) { std::ofstream(path) << "part"; };
    for (const std::string& name : kept) {
        leave(folder / name);
    }
    leave(folder / (".record.txt.tmp-" + dead + "-0"));
    leave(folder / (".a b.tmp-" + dead + "-12"));
    leave(folder / "other" / (".record.txt.tmp-" + dead + "-1"));

    ASSERT_TRUE(WriteAtomic(folder / "record.txt", "whole"));
    ::kill(living, SIGKILL);
    ::waitpid(living, nullptr, 0);

    std::vector<std::string> expected = kept;
    expected.push_back("other");
    expected.push_back("record.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(folder.Path()), expected);
    EXPECT_EQ(Names(folder / "other"), std::vector<std::string>{".record.txt.tmp-" + dead + "-1"});
}

TEST(Files, WriteAtomicKeepsATemporaryFileWhileItsWriterHoldsIt)
{
    // A client in another container or on another machine names itself by an id that names nobody here; its write
    // is still running as long as it holds its file.
    Testing::TempFolder folder;
    const std::filesystem::path foreign = folder / (".record.txt.tmp-" + std::to_string(EndedProcess()) + "-4");
    std::ofstream(foreign) << "part";
    const int held = ::open(foreign.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(WriteAtomic(folder / "record.txt", "first"));
    EXPECT_TRUE(std::filesystem::exists(foreign)) << "a file being written is left alone";

    ::close(held);
    ASSERT_TRUE(WriteAtomic(folder / "record.txt", "second"));
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"record.txt"}) << "once let go, it is swept";
    EXPECT_EQ(Read(folder / "record.txt"), "second");
}

TEST(Files, FailedWritesReportWhyAndLeaveNothingBehind)
{
    Testing::TempFolder folder;
    std::filesystem::create_directories(folder / "occupied" / "inside");

    const struct {
        const char* name;
        std::filesystem::path target;
    } cases[] = {
        {"a folder of that name", folder / "occupied"},
        {"a missing parent", folder / "missing" / "file"},
    };

    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WriteAtomic(c.target, "x", &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "occupied" / "inside"));
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"occupied"});
}

TEST(Files, ReadGivesNothingForWhatIsNotAReadableFile)
{
    Testing::TempFolder folder;
    for (const auto& path : {folder / "missing", folder.Path()}) {
        std::string error;
        EXPECT_EQ(Read(path, &error), std::nullopt) << path;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
    ASSERT_TRUE(WriteAtomic(folder / "empty", ""));
    EXPECT_EQ(Read(folder / "empty"), "");
}

TEST(Files, ListIsSortedAndEmptyForAMissingFolder)
{
    Testing::TempFolder folder;
    for (const char* name : {"b", "a", "c"}) {
        ASSERT_TRUE(WriteAtomic(folder / name, name));
    }
    ASSERT_TRUE(CreateFolders(folder / "d" / "e"));
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(List(folder / "missing").empty());
}

TEST(Files, CreateFoldersFailsOverAFile)
{
    Testing::TempFolder folder;
    ASSERT_TRUE(WriteAtomic(folder / "file", "x"));
    std::string error;
    EXPECT_FALSE(CreateFolders(folder / "file" / "sub", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(CreateFolders(folder / "new" / "deeper"));
    EXPECT_TRUE(CreateFolders(folder / "new" / "deeper"));
}

} // namespace
