/*
 * Holds the test program's main and the log watch that makes unexpected errors fail a test. A sink
 * passes every log entry to Record, and a listener clears the watch when a test starts and reports
 * what Unexpected returns when it ends. Expect only excuses lines; a test that needs proof that a
 * line was logged asks Count.
 */
#include "support/log_watch.h"

#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace Testing {
namespace {

// The functions below that touch the watch's lists each take this lock, and it isn't recursive, so
// none of them may call another while holding it.
std::mutex gMutex;

bool IsFailure(Engine::LogChannel channel)
{
    return channel == Engine::LogChannel::Error || channel == Engine::LogChannel::Exception;
}

} // namespace

LogWatch& LogWatch::Current()
{
    static LogWatch watch;
    return watch;
}

void LogWatch::Expect(std::string text, Engine::LogChannel channel)
{
    std::lock_guard lock(gMutex);
    mExpected.push_back({channel, std::move(text)});
}

int LogWatch::Count(const std::string& text, Engine::LogChannel channel) const
{
    std::lock_guard lock(gMutex);
    return static_cast<int>(std::count_if(mEntries.begin(), mEntries.end(), [&](const Line& line) {
        return line.channel == channel && line.text.find(text) != std::string::npos;
    }));
}

void LogWatch::Begin()
{
    std::lock_guard lock(gMutex);
    mEntries.clear();
    mLines.clear();
    mExpected.clear();
}

std::vector<std::string> LogWatch::Unexpected() const
{
    std::lock_guard lock(gMutex);
    std::vector<std::string> result;
    for (const Line& line : mEntries) {
        if (!IsFailure(line.channel)) {
            continue;
        }
        // Error and Exception stand in for each other here, so an expectation for one also covers
        // the other. Expectations aren't used up: one covers every line that contains its text.
        const bool expected = std::any_of(mExpected.begin(), mExpected.end(), [&](const Expectation& e) {
            return (e.channel == line.channel || IsFailure(e.channel)) && line.text.find(e.text) != std::string::npos;
        });
        if (!expected) {
            result.push_back(line.text);
        }
    }
    return result;
}

void LogWatch::Record(Engine::LogChannel channel, std::string text)
{
    std::lock_guard lock(gMutex);
    // This copy must come first, because the next line moves `text` away.
    mLines.push_back(std::string(Engine::Log::ChannelName(channel)) + ": " + text);
    mEntries.push_back({channel, std::move(text)});
}

/// The seed every test's random streams derive from: fixed, so that a test draws the same numbers on every run and a
/// failure can be replayed; `SKYVAULT_TEST_SEED` picks another.
static std::uint64_t TestSeed()
{
    const char* text = getenv("SKYVAULT_TEST_SEED");
    // A text that doesn't start with a number gives seed 0.
    return text != nullptr ? std::strtoull(text, nullptr, 10) : 20261229;
}

struct LogWatchInstaller : testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        // Seeding before each test keeps its numbers independent of which tests ran earlier.
        Engine::Random::SetProcessSeed(TestSeed());
        LogWatch::Current().Begin();
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        for (const std::string& line : LogWatch::Current().Unexpected()) {
            ADD_FAILURE() << "Unexpected error in the log: " << line;
        }
    }
};

} // namespace Testing

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    Engine::Log::AddSink([](const Engine::LogEntry& entry) {
        Testing::LogWatch::Current().Record(entry.channel, std::string(entry.text));
    });
    if (!getenv("SKYVAULT_TEST_LOG")) {
        Engine::Log::SetEchoToStandardError(false);
    }
    // GoogleTest owns the listener from here. It calls end events in reverse order, so this one
    // adds its failures before the default printer reports the result.
    testing::UnitTest::GetInstance()->listeners().Append(new Testing::LogWatchInstaller);
    return RUN_ALL_TESTS();
}
