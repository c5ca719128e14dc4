#include "core/debug.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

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
