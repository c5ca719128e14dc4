#pragma once

#include "engine/base/log.h"

#include <string>
#include <vector>

namespace Testing {

/// Records the log while a test runs. An error or exception that no `Expect` matched fails the test when it ends.
class LogWatch {
public:
    /// The watch of the running test.
    static LogWatch& Current();

    /// Lines of `channel` (error by default) that contain `text` are expected: they no longer fail the test.
    void Expect(std::string text, Engine::LogChannel channel = Engine::LogChannel::Error);

    /// How many lines of the channel contained `text` so far.
    int Count(const std::string& text, Engine::LogChannel channel = Engine::LogChannel::Error) const;

    /// Every line of the test so far, each prefixed by its channel name and a colon.
    const std::vector<std::string>& Lines() const { return mLines; }

    void Begin();
    void Record(Engine::LogChannel channel, std::string text);
    /// The lines of error or exception channels that no expectation covered.
    std::vector<std::string> Unexpected() const;

private:
    struct Line {
        Engine::LogChannel channel;
        std::string text;
    };

    struct Expectation {
        Engine::LogChannel channel;
        std::string text;
    };

    std::vector<Line> mEntries;
    std::vector<std::string> mLines;
    std::vector<Expectation> mExpected;
};

} // namespace Testing
