/*
 * Runs the whole application inside the test process: a start that fails, a window taken away by
 * another program, and two runs in a row. Each test calls Start, then Frame until it returns false
 * or enough frames have run, then Stop. Folders, input, tweens, debug lines and render settings
 * are shared by the process, so the tests save the folder configuration first and put it back at
 * the end, and the last test checks that the rest is renewed.
 */
#include "app/application.h"
#include "app/game.h"
#include "engine/platform/folders.h"
#include "engine/platform/input.h"
#include "engine/platform/secret_store.h"
#include "engine/platform/services.h"
#include "engine/platform/window.h"
#include "engine/render/debug_lines.h"
#include "engine/render/render_settings.h"
#include "engine/tween/tweener.h"
#include "support/log_watch.h"
#include "support/scoped_variable.h"
#include "support/temp_folder.h"
#include "support/x_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

/// A start on the packed sample as a fresh process makes it: a writable folder of its own, fake platform services, a
/// driven clock, and nothing left of the games that earlier tests ran.
struct SampleStart {
    Testing::TempFolder user;
    Engine::MemorySecretStore secrets;
    Engine::FakeCrashReporter crashReporter;
    // The options hold pointers to the two services above, so this object has to outlive the
    // application started with it, and a copy would still point into the original. The tests
    // declare it before the application, which is therefore destroyed first.
    Skyvault::ApplicationOptions options;

    SampleStart()
    {
        options.content = std::filesystem::path(SKYVAULT_SAMPLE_DIR);
        options.userDir = user.Path();
        options.drivenClock = true;
        options.secrets = &secrets;
        options.crashReporter = &crashReporter;
        // Ends a game that an earlier test may have left, before the new start.
        Skyvault::StopGame();
    }
};

TEST(Application, WithoutAGlContextTheStartSaysSoAndFails)
{
    // The folders belong to the process, so their present values are kept and restored on the last
    // line for the tests that follow.
    const std::filesystem::path content = Engine::Folders::Content();
    const std::filesystem::path writable = Engine::Folders::Writable();
    Testing::TempFolder user;
    // SDL takes its video driver from this variable, and a name it does not know makes video fail
    // to start, even on a machine with a working display.
    Testing::ScopedVariable driver("SDL_VIDEODRIVER", "skyvault-no-such-driver");

    Skyvault::ApplicationOptions options;
    options.content = user / "content";
    options.userDir = user.Path();
    Testing::LogWatch::Current().Expect("no OpenGL ES 3.0 context: ");
    {
        // The program exits with 1 when its start fails.
        Skyvault::Application application;
        EXPECT_FALSE(application.Start(options));
        // Stop is called although Start failed, so it has to cope with an application that was
        // only partly set up.
        application.Stop();
    }
    EXPECT_EQ(Testing::LogWatch::Current().Count("no OpenGL ES 3.0 context: "), 1);

    Engine::Folders::Configure(content, writable);
}

// Another program may destroy the game's window or have the server drop the game's connection. The display's errors
// then arrive in the middle of a frame's drawing; the game ends as after the close button, and closes in order.
TEST(Application, AWindowEndedByAnotherProgramEndsTheGameInOrder)
{
    const std::filesystem::path sample = SKYVAULT_SAMPLE_DIR;
    ASSERT_TRUE(std::filesystem::exists(sample / "setup.xml")) << "the sample is not packed at " << sample;
    // The test uses an X server started for it, so ending a window cannot touch the user's
    // display. Where that server cannot run, the test is skipped and does not fail.
    const Testing::XServer server;
    if (!server.Running()) {
        GTEST_SKIP() << server.Problem();
    }
    // Both variables have to be set before Start, because SDL reads them when it opens the
    // display.
    Testing::ScopedVariable display("DISPLAY", server.Display().c_str());
    Testing::ScopedVariable driver("SDL_VIDEODRIVER", "x11");
    const std::filesystem::path content = Engine::Folders::Content();
    const std::filesystem::path writable = Engine::Folders::Writable();

    constexpr int kFramesBefore = 20;
    // An upper bound, so that a game which never notices the loss fails the check below and does
    // not loop for ever.
    constexpr int kFramesAllowed = 60;

    const struct {
        Testing::XServer::Ending how;
        const char* why;
    } cases[] = {
        {Testing::XServer::Ending::DestroyWindow, "another program destroyed it"},
        {Testing::XServer::Ending::KillClient, "its connection to the display broke"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SampleStart start;
        start.options.size = {320, 180};
        Skyvault::Application application;
        ASSERT_TRUE(application.Start(start.options));
        for (int frame = 0; frame < kFramesBefore; ++frame) {
            ASSERT_TRUE(application.Frame());
            // The caller presents the picture after each frame, so the loss may surface in the
            // swap as well as in the frame.
            application.Window().Swap();
        }

        ASSERT_TRUE(server.EndWindow("Skyvault", c.how));
        int frames = 0;
        // The count is tested first, so at 60 the loop ends without another Frame. A count below
        // 60 therefore means that Frame itself returned false.
        while (frames < kFramesAllowed && application.Frame()) {
            application.Window().Swap();
            ++frames;
        }
        EXPECT_LT(frames, kFramesAllowed) << "the game went on without its window";
        // Separates a lost window from an ordinary quit, which would also end the loop.
        EXPECT_TRUE(application.Window().Lost());
        application.Stop();
        EXPECT_EQ(application.ExitCode(), 0);
        // The log watch spans both cases. Counting the message together with its reason keeps them
        // apart, and 1 means the loss is reported once, not again on every later frame.
        EXPECT_EQ(Testing::LogWatch::Current().Count(std::string("The window was lost: ") + c.why,
                                                     Engine::LogChannel::Warning),
                  1);
    }
    Engine::Folders::Configure(content, writable);
}

// Tests, like a program that restarts its game, run the game more than once in a process. Nothing that the last run
// left in the engine's process-wide state reaches the next: its last frame leaves each of these behind, and the next
// run begins without it and runs its frames.
TEST(Application, EachStartBeginsWithNothingLeftOfTheLastRun)
{
    const std::filesystem::path sample = SKYVAULT_SAMPLE_DIR;
    ASSERT_TRUE(std::filesystem::exists(sample / "setup.xml")) << "the sample is not packed at " << sample;
    const std::filesystem::path content = Engine::Folders::Content();
    const std::filesystem::path writable = Engine::Folders::Writable();
    // A colour of the test's own, by which its debug line and its light can be told from those the
    // game sets itself.
    const glm::vec4 marker{1.0f, 0.0f, 1.0f, 1.0f};
    // Declared outside the table because one function stores the handle and another asks it later;
    // both capture it by reference.
    Engine::TweenHandle tween;

    // Each case pairs a way to leave something behind with a check that it is gone. The tween and
    // the debug line get a length of 1000, far beyond the few frames run here, so they cannot
    // simply expire and pass the check.
    const struct {
        const char* what;
        std::function<void(Engine::Input&)> leave;
        std::function<bool()> gone;
    } cases[] = {
        {"the quit", [](Engine::Input& input) { input.RequestQuit(); },
         [] { return !Engine::Input::Main().QuitRequested(); }},
        {"a held key", [](Engine::Input& input) { input.PressKey('w'); },
         [] { return !Engine::Input::Main().Key('w'); }},
        {"a held button and its touch",
         [](Engine::Input& input) { input.PressMouse(Engine::MouseButton::Left, {40.0f, 30.0f}); },
         [] {
             return !Engine::Input::Main().MouseButtonHeld(Engine::MouseButton::Left) &&
                    Engine::Input::Main().TouchCount() == 0;
         }},
        {"a running tween",
         [&](Engine::Input&) {
             tween = Engine::Tweener::Main().Float([] { return 0.0f; }, [](float) {}, 1.0f, 1000.0f);
         },
         [&] { return !tween.IsActive(); }},
        {"a lasting debug line",
         [&](Engine::Input&) { Engine::DebugLines::Add({0, 0, 0}, {1, 1, 1}, marker, 1000.0f, false); },
         [&] {
             return std::none_of(Engine::DebugLines::Lines().begin(), Engine::DebugLines::Lines().end(),
                                 [&](const Engine::DebugLines::Line& line) { return line.colour == marker; });
         }},
        {"the light", [&](Engine::Input&) { Engine::RenderSettings::Current().lightColor = marker; },
         [&] { return Engine::RenderSettings::Current().lightColor != marker; }},
    };

    SampleStart start;
    start.options.headless = true;
    Skyvault::Application application;
    ASSERT_TRUE(application.Start(start.options));
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_TRUE(application.Frame());
    }
    // Everything is left during one last frame, through the callback that receives the input. The
    // quit request among the cases is what makes this Frame return false.
    EXPECT_FALSE(application.Frame([&](Engine::Input& input) {
        for (const auto& c : cases) {
            c.leave(input);
        }
    })) << "the close ends the run";
    application.Stop();

    // The same application object is started again with the same options and user folder, so Stop
    // has to leave it ready for another Start.
    ASSERT_TRUE(application.Start(start.options));
    // Checked before the second run's first frame, so that a frame cannot clear a leftover and
    // hide it.
    for (const auto& c : cases) {
        EXPECT_TRUE(c.gone()) << c.what << " outlived the last run";
    }
    // A leftover quit would end this loop early. The check after it catches state that was gone at
    // the start but returns while frames run.
    for (int frame = 0; frame < 10; ++frame) {
        ASSERT_TRUE(application.Frame()) << "the second run ended at frame " << frame;
    }
    for (const auto& c : cases) {
        EXPECT_TRUE(c.gone()) << c.what << " came back in the second run";
    }
    application.Stop();
    // The folders are put back after Stop, once the application no longer runs on the sample's.
    Engine::Folders::Configure(content, writable);
}

} // namespace
