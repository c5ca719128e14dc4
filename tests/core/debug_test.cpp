/*
 * Tests the logging front end and its line drawing by what arrives further on: the log watch
 * counts entries, a sink collects their context ids, and a drawn line is read back from the
 * renderer's list. The print switch is shared by all tests, so those that turn it off turn it on
 * again before they end. An error that a test provokes is announced to the watch with Expect
 * before it is logged.
 */
#include "core/debug.h"
#include "engine/render/debug_lines.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

TEST(Debug, PublicBuildSilencesInformationButNotErrors)
{
    Debug::SetPrintLog(false);
    Debug::Log("quiet info");
    Debug::LogWarning("quiet warning");
    Testing::LogWatch::Current().Expect("loud error");
    Debug::LogError("loud error");
    Debug::SetPrintLog(true);

    auto& watch = Testing::LogWatch::Current();
    EXPECT_EQ(watch.Count("quiet info", Engine::LogChannel::Info), 0);
    EXPECT_EQ(watch.Count("quiet warning", Engine::LogChannel::Warning), 0);
    EXPECT_EQ(watch.Count("loud error"), 1);
}

namespace {

// Collects the context ids that reach the engine's sinks while it lives.
class ContextSink {
public:
    // The callback captures this, so the object must stay at its address until the destructor
    // removes the sink. ids is declared before mId and is therefore ready before the first entry
    // can arrive.
    ContextSink() : mId(Engine::Log::AddSink([this](const Engine::LogEntry& entry) { ids.push_back(entry.contextId); }))
    {}

    ~ContextSink() { Engine::Log::RemoveSink(mId); }

    std::vector<std::int64_t> ids;

private:
    int mId;
};

} // namespace

TEST(Debug, FormatsOnlyWhereTheChannelIsOn)
{
    auto& watch = Testing::LogWatch::Current();
    Debug::SetPrintLog(false);
    // With printing off the text is never formatted, so neither the unclosed brace nor the index 5
    // with one argument raises. Errors ignore the switch, so the same unclosed brace does raise
    // there.
    EXPECT_NO_THROW(Debug::LogFormat("{0", 1));
    EXPECT_NO_THROW(Debug::LogWarningFormat("{5}", 1));
    EXPECT_THROW(Debug::LogErrorFormat("{0", 1), Engine::FormatError);
    watch.Expect("hp 05/10");
    // The format 00 pads 5 to two digits, which gives "hp 05/10".
    Debug::LogErrorFormat("hp {0:00}/{1}", 5, 10);
    Debug::SetPrintLog(true);
    EXPECT_EQ(watch.Count("hp 05/10"), 1);

    Debug::LogFormat("speed {0} {1}", 1.5f, true);
    const std::array<Engine::FormatArg, 2> args{"a", 2};
    Debug::LogWarningFormat("{0}{1}", args);
    EXPECT_EQ(watch.Count("speed 1.5 True", Engine::LogChannel::Info), 1);
    EXPECT_EQ(watch.Count("a2", Engine::LogChannel::Warning), 1);
    EXPECT_THROW(Debug::LogFormat("{0", 1), Engine::FormatError);
}

TEST(Debug, ContextAndExceptionsReachTheEngineLog)
{
    auto& watch = Testing::LogWatch::Current();
    watch.Expect("bad actor");
    watch.Expect("broken", Engine::LogChannel::Exception);
    ContextSink sink;
    Debug::LogWarning("odd actor", Debug::Context(42));
    Debug::LogError("bad actor", Debug::Context(43));
    Debug::LogException(std::runtime_error("broken"));
    Debug::SetPrintLog(false);
    Debug::LogWarning("quiet actor", Debug::Context(44));
    Debug::SetPrintLog(true);
    // The exception was logged without a context and shows up as 0; 44 is absent because printing
    // was off.
    EXPECT_EQ(sink.ids, (std::vector<std::int64_t>{42, 43, 0}));
    EXPECT_EQ(watch.Count("broken", Engine::LogChannel::Exception), 1);
}

TEST(Debug, ALineGoesToTheRenderersDebugLines)
{
    // The list is shared, so a line left by earlier code would spoil the size check and the index
    // 0 below.
    Engine::DebugLines::Clear();
    Debug::DrawLine({1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, 2.0f, false);
    ASSERT_EQ(Engine::DebugLines::Lines().size(), 1u);
    const Engine::DebugLines::Line& line = Engine::DebugLines::Lines()[0];
    EXPECT_EQ(line.start, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(line.end, glm::vec3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(line.colour, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_FALSE(line.depthTest);
    Engine::DebugLines::Clear();
}
