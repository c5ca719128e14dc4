#include "engine/base/clock.h"
#include "journeys/journey.h"

#include <filesystem>
#include <optional>
#include <string>

namespace {

using Testing::Journey;

// A fresh machine: the packed sample starts, shows the logo, checks for updates (offline: none) and settles at the
// login, with no error on the way.
TEST_F(Journey, FirstStartReachesTheLogin)
{
    EXPECT_TRUE(WaitForState(Hearth::StateDefine::STATE_LOGIN));
    EXPECT_EQ(Hearth::StateTransform::Instance().CurrentSceneName(), "Login");
}

} // namespace

namespace {

// The player taps the login screen's one button and lands in the town, offline.
TEST_F(Journey, TheStartButtonLogsInOfflineAndOpensTheTown)
{
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_LOGIN));
    ASSERT_TRUE(Tap("Start"));
    EXPECT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    EXPECT_TRUE(WaitFor([] { return FindText("Town").has_value(); }, "the town's title"));
}

} // namespace

namespace {

// A wait's patience is game time. The frames in which the clock stands still, held for an answer from another
// thread, cost none of it, however many they are; once the clock runs again the patience goes on from where it was.
TEST_F(Journey, WaitsBearWithAClockHeldForAnAnswer)
{
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_LOGIN));
    constexpr int kHeldFrames = 180;
    constexpr int kRunningFrames = 20;
    std::optional<Engine::Clock::Hold> hold{std::in_place, Engine::Clock::Main()};
    const double start = Engine::Clock::Main().UnscaledTime();
    int frames = 0;
    EXPECT_TRUE(WaitFor(
        [&] {
            if (++frames == kHeldFrames) {
                hold.reset();
            }
            return frames > kHeldFrames + kRunningFrames;
        },
        "the answer", 1.0f));
    // The frame after the release is the first that moves the clock.
    EXPECT_NEAR(Engine::Clock::Main().UnscaledTime() - start, (kRunningFrames + 1) / 60.0, 0.5 / 60.0)
        << "only the frames after the release took time";
}

} // namespace

namespace {

// A scene file that nests far past what the readers take, as a damaged or hostile download would: the start names
// the file in the log and the game goes on, frame after frame, instead of dying of an exhausted stack.
TEST_F(Journey, ASceneNestedPastTheBoundIsNamedAndTheGameGoesOn)
{
    constexpr std::size_t kDepth = 200'000;
    for (const std::string scene : {"Start", "Logo"}) {
        SCOPED_TRACE(scene);
        const Testing::TempFolder content;
        std::filesystem::copy(SKYVAULT_SAMPLE_DIR, content.Path(), std::filesystem::copy_options::recursive);
        const std::filesystem::path file = content.Path() / "Resources" / "Scenes" / (scene + ".scene");
        ASSERT_TRUE(std::filesystem::exists(file));
        ASSERT_TRUE(Engine::Files::WriteAtomic(file, std::string(kDepth, '[') + std::string(kDepth, ']')));
        const std::string named = "Scenes/" + scene;
        Testing::LogWatch::Current().Expect(named);
        // What follows from a scene that is not there.
        Testing::LogWatch::Current().Expect("No such scene");
        Testing::LogWatch::Current().Expect("is empty!");

        ASSERT_TRUE(StartOn(content.Path()));
        for (int frame = 0; frame < 300; ++frame) {
            ASSERT_TRUE(application.Frame()) << "frame " << frame;
        }
        EXPECT_GE(Testing::LogWatch::Current().Count(named), 1);
        application.Stop();
    }
}

} // namespace
