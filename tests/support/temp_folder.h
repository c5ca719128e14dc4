/*
 * Gives a test its own folder under gtest's temp directory, named from the test, the process id
 * and a counter, so that parallel runs and several folders in one test stay apart. The constructor
 * clears leftovers of that name, and the destructor deletes the folder.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace Testing {

/// A fresh, empty folder for one test, removed with everything in it when the test ends.
class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<int> counter{0};
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string(test != nullptr ? test->name() : "test") + "-" +
                                 std::to_string(::getpid()) + "-" + std::to_string(counter++);
        mPath = std::filesystem::path(testing::TempDir()) / "skyvault" / name;
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }

    ~TempFolder()
    {
        // The overloads with an error code do not throw on a file error. Owner rights come back
        // first, since a folder without them cannot be emptied.
        std::error_code ignored;
        std::filesystem::permissions(mPath, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(mPath, ignored);
    }

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

    std::filesystem::path operator/(const std::filesystem::path& name) const { return mPath / name; }

private:
    std::filesystem::path mPath;
};

} // namespace Testing
