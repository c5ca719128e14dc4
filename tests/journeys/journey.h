#pragma once

#include "app/application.h"
#include "app/game.h"
#include "core/state/state_manager.h"
#include "core/state/state_transform.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/canvas/text.h"
#include "engine/platform/input.h"
#include "engine/platform/secret_store.h"
#include "engine/platform/services.h"
#include "engine/platform/window.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "support/log_watch.h"
#include "support/stand_in_server.h"
#include "support/temp_folder.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Testing {

/// The loaded scenes and the persistent one, each once: every scene whose nodes a player may see.
inline std::vector<Engine::Scene*> ShownScenes()
{
    Engine::World& world = Engine::World::Instance();
    std::vector<Engine::Scene*> scenes = world.LoadedScenes();
    if (std::find(scenes.begin(), scenes.end(), &world.PersistentScene()) == scenes.end()) {
        scenes.push_back(&world.PersistentScene());
    }
    return scenes;
}

/// The enabled texts of active nodes in the shown scenes, scene by scene in tree order.
inline std::vector<Engine::Handle<Engine::Text>> ShownTexts()
{
    std::vector<Engine::Handle<Engine::Text>> shown;
    for (Engine::Scene* scene : ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& text : root->GetComponentsInChildren<Engine::Text>()) {
                if (text->Enabled() && text->GetNode().ActiveInHierarchy()) {
                    shown.push_back(text);
                }
            }
        }
    }
    return shown;
}

/// Whether the battle's Auto button shows itself switched on.
inline bool AutoShownOn()
{
    for (Engine::Scene* scene : ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& rect : root->GetComponentsInChildren<Engine::RectTransform>()) {
                if (rect->GetNode().Name() == "AutoActivate" && rect->GetNode().ActiveInHierarchy()) {
                    return true;
                }
            }
        }
    }
    return false;
}

/// The centre of a rectangle, in screen pixels from the bottom left.
inline glm::vec2 CentreOf(const Engine::RectTransform& rect)
{
    const auto corners = rect.WorldCorners();
    return glm::vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
}

/// The centre of the first shown text whose content passes `matches` (a text without a rectangle is passed over);
/// none when no such text is on screen.
inline std::optional<glm::vec2> FindTextWhere(const std::function<bool(const std::string&)>& matches)
{
    for (const auto& text : ShownTexts()) {
        const auto rect = text->GetNode().GetComponent<Engine::RectTransform>();
        if (rect && matches(text->Content())) {
            return CentreOf(*rect);
        }
    }
    return std::nullopt;
}

/// Plays the real game on the packed sample, as a player would: headless, on a clock that moves 1/60 s a frame, with
/// a writable folder of its own and no secret service. A journey only looks at what a player could see and only
/// does what a player could do.
class Journey : public ::testing::Test {
protected:
    static constexpr float DefaultPatience = 30.0f;
    /// Real time a wait bears with a clock that stands still for an answer from another thread.
    static constexpr std::chrono::seconds HeldPatience{60};

    void SetUp() override
    {
        const std::filesystem::path sample = SKYVAULT_SAMPLE_DIR;
        ASSERT_TRUE(std::filesystem::exists(sample / "setup.xml")) << "the sample is not packed at " << sample;
        ASSERT_TRUE(StartOn(sample));
    }

    void TearDown() override { application.Stop(); }

    /// Ends a running game and starts the program afresh on `content`, with the same writable folder; each waited
    /// frame then lasts at least `framePause` of real time.
    bool StartOn(const std::filesystem::path& content, std::chrono::microseconds framePause = {})
    {
        application.Stop();
        realTimePerFrame = framePause;
        return application.Start(Options(content, true));
    }

    /// Starts the program on the packed sample with an offscreen window, for pictures of what the player sees; false
    /// (the failed start's log allowed) where no GL context can be made.
    bool StartDrawn()
    {
        application.Stop();
        if (!application.Start(Options(SKYVAULT_SAMPLE_DIR, false))) {
            Testing::LogWatch::Current().Expect("");
            return false;
        }
        return true;
    }

    /// The options of a fresh start as a journey makes it. A journey starts as a fresh process does, whatever
    /// earlier tests of this program left behind.
    Skyvault::ApplicationOptions Options(const std::filesystem::path& content, bool headless)
    {
        Skyvault::StopGame();
        Skyvault::ApplicationOptions options;
        options.content = content;
        options.userDir = userFolder.Path();
        options.headless = headless;
        options.drivenClock = true;
        options.secrets = &secrets;
        options.crashReporter = &crashReporter;
        return options;
    }

    /// Saves what the window shows now as `name` (a path below the build folder, such as "pictures/town.png").
    void SavePicture(const std::filesystem::path& name)
    {
        const Engine::FrameImage image = application.Window().ReadPixels();
        ASSERT_FALSE(image.rgba.empty());
        const std::filesystem::path file = std::filesystem::path(SKYVAULT_SOURCE_DIR) / "build" / name;
        Engine::Files::CreateFolders(file.parent_path());
        std::string error;
        EXPECT_TRUE(Engine::SavePng(image, file, &error)) << error;
    }

    /// Runs frames until `done` holds; fails, naming `what`, after `seconds` of unscaled game time or when the game
    /// quits. Frames in which the driven clock stood still, held while a reply, download or worker job is awaited,
    /// use up none of the patience: how long another thread takes never decides a wait. A clock held for longer than
    /// `HeldPatience` of real time fails the wait, as a player would give up on a frozen game.
    bool WaitFor(const std::function<bool()>& done, const std::string& what, float seconds = DefaultPatience)
    {
        const Waited waited = RunFramesUntil(done, what, seconds);
        if (waited == Waited::Spent) {
            ADD_FAILURE() << "no " << what << " after " << seconds << " s";
        }
        return waited == Waited::Done;
    }

    /// Waits for what a server's thread takes in, such as a request reaching the stand-in: frames run as in
    /// `WaitFor` for `seconds` of game time, and what the game sent in them is then awaited for up to
    /// `HeldPatience` of real time without further frames, since that thread may take it late on a busy machine.
    bool WaitForServer(const std::function<bool()>& done, const std::string& what, float seconds = DefaultPatience)
    {
        const Waited waited = RunFramesUntil(done, what, seconds);
        if (waited != Waited::Spent) {
            return waited == Waited::Done;
        }
        const auto deadline = std::chrono::steady_clock::now() + HeldPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "no " << what << " after " << seconds << " s and " << HeldPatience.count()
                      << " s of real time";
        return false;
    }

    /// How a run of frames ended: `done` held, the game time ran out, or the wait failed (already reported).
    enum class Waited { Done, Spent, Failed };

    Waited RunFramesUntil(const std::function<bool()>& done, const std::string& what, float seconds)
    {
        const Engine::Clock& clock = Engine::Clock::Main();
        const double start = clock.UnscaledTime();
        // Half a frame of slack, so that sums of frame times end the wait at the frame they are meant to.
        const double end = start + static_cast<double>(seconds) - Engine::Clock::FixedFrameSeconds / 2.0;
        std::optional<std::chrono::steady_clock::time_point> stoodStill;
        while (true) {
            if (done()) {
                return Waited::Done;
            }
            const double before = clock.UnscaledTime();
            if (before >= end) {
                return Waited::Spent;
            }
            if (!application.Frame()) {
                ADD_FAILURE() << "the game quit while waiting for " << what;
                return Waited::Failed;
            }
            if (realTimePerFrame.count() > 0) {
                std::this_thread::sleep_for(realTimePerFrame);
            }
            if (clock.UnscaledTime() > before) {
                stoodStill.reset();
                continue;
            }
            const auto now = std::chrono::steady_clock::now();
            if (!stoodStill) {
                stoodStill = now;
            } else if (now - *stoodStill > HeldPatience) {
                ADD_FAILURE() << "the game's clock stood still for " << HeldPatience.count() << " s of real time "
                              << "while waiting for " << what;
                return Waited::Failed;
            }
        }
    }

    /// Waits until the game has settled in `state`: the state is current, no scene change is under way and its fade
    /// is gone, as a player waits to see the screen.
    bool WaitForState(Hearth::StateDefine state, float seconds = DefaultPatience)
    {
        return WaitFor(
            [state] {
                return Hearth::StateManager::Instance().GetCurrentState() == state &&
                       !Hearth::StateTransform::IsTransform() && !UIManager::Instance().IsFadeInOutPlaying();
            },
            std::string(Hearth::StateName(state)), seconds);
    }

    /// The centre, in screen pixels from the bottom left, of a shown text that reads `label`; none when no such
    /// text is on screen.
    static std::optional<glm::vec2> FindText(std::string_view label)
    {
        return Testing::FindTextWhere([label](const std::string& content) { return content == label; });
    }

    /// Waits for a shown text that reads `label` and taps it a frame later: a press in one frame, the release in
    /// the next.
    bool Tap(std::string_view label, float seconds = DefaultPatience)
    {
        std::optional<glm::vec2> at;
        if (!WaitFor([&] { return (at = FindText(label)).has_value(); }, "a text reading " + std::string(label),
                     seconds)) {
            return false;
        }
        // A hand reaches the text a frame after the eye saw it, by when a screen that has just opened is sorted.
        if (!application.Frame() || !(at = FindText(label))) {
            ADD_FAILURE() << "the text reading " << label << " went before the tap";
            return false;
        }
        return TapAt(*at);
    }

    /// Taps a point of the screen, in pixels from the bottom left: a press in one frame, the release in the next.
    bool TapAt(glm::vec2 point)
    {
        application.Frame([point](Engine::Input& input) { input.PressMouse(Engine::MouseButton::Left, point); });
        return application.Frame(
            [point](Engine::Input& input) { input.ReleaseMouse(Engine::MouseButton::Left, point); });
    }

    /// Types into the focused field, as a keyboard does, in one frame.
    bool Type(const std::string& text)
    {
        return application.Frame([text](Engine::Input& input) { input.AddText(text); });
    }

    /// Whether the login brings the notice: the day's first one does, and the player closes it.
    enum class Notice { Shown, SeenToday };

    /// The login screen's account form for a real server: the account field, the password field, the button that
    /// reads `button`.
    bool SubmitAccount(const std::string& account, const std::string& password, std::string_view button = "Start")
    {
        return WaitForState(Hearth::StateDefine::STATE_LOGIN) && Tap("Account") && Type(account) && Tap("Password") &&
               Type(password) && Tap(button);
    }

    /// The whole road of an account on the stand-in server: the account form, the notice when it shows, and the
    /// server on the list.
    bool LogIn(const std::string& account, const std::string& password, std::string_view button = "Start",
               Notice notice = Notice::Shown)
    {
        return SubmitAccount(account, password, button) && (notice == Notice::SeenToday || CloseNotice()) &&
               Tap(StandInServer::kServerName);
    }

    /// Waits for the login notice over the server list and closes it.
    bool CloseNotice()
    {
        return WaitFor([] { return FindText("Notice").has_value(); }, "the notice") && Tap("Close") &&
               WaitFor([] { return !FindText("Notice").has_value(); }, "the notice to close", 5.0f);
    }

    /// The login screen's road for the offline server: Start, until the town is on.
    bool EnterTown()
    {
        return WaitForState(Hearth::StateDefine::STATE_LOGIN) && Tap("Start") &&
               WaitForState(Hearth::StateDefine::STATE_WORLD);
    }

    /// The town's road into a stage: the stage list, the stage by its name, Enter, until the stage is on.
    bool EnterStage(std::string_view stage)
    {
        return Tap("Battle") && Tap(stage) && Tap("Enter") && WaitForState(Hearth::StateDefine::STATE_STAGE, 60.0f);
    }

    /// Real time that each waited frame lasts at least, so that servers on other threads can answer meanwhile
    /// (the driven clock stands still while a reply is awaited).
    std::chrono::microseconds realTimePerFrame{0};

    TempFolder userFolder;
    Engine::MemorySecretStore secrets;
    Engine::FakeCrashReporter crashReporter;
    Skyvault::Application application;
};

/// A journey drawn on an offscreen window, for pictures of what the player sees; skipped where no GL context can be
/// made.
class DrawnJourney : public Journey {
protected:
    void SetUp() override
    {
        if (!StartDrawn()) {
            GTEST_SKIP() << "no GL context here: the pictures are not taken";
        }
    }
};

} // namespace Testing
