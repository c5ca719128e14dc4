#pragma once

#include "app/application.h"
#include "app/game.h"
#include "core/state/state_manager.h"
#include "core/state/state_transform.h"
#include "engine/platform/secret_store.h"
#include "engine/platform/services.h"
#include "engine/scene/world.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string_view>

namespace Testing {

/// Plays the real game on the packed sample, as a player would: headless, on a clock that moves 1/60 s a frame, with
/// a writable folder of its own and no secret service. A journey only looks at what a player could see and only
/// does what a player could do.
class Journey : public ::testing::Test {
protected:
    static constexpr float DefaultPatience = 30.0f;

    void SetUp() override
    {
        const std::filesystem::path sample = SKYVAULT_SAMPLE_DIR;
        ASSERT_TRUE(std::filesystem::exists(sample / "setup.xml")) << "the sample is not packed at " << sample;
        // A journey starts as a fresh process does, whatever earlier tests of this program left behind.
        Skyvault::StopGame();
        Skyvault::ApplicationOptions options;
        options.content = sample;
        options.userDir = userFolder.Path();
        options.headless = true;
        options.drivenClock = true;
        options.secrets = &secrets;
        options.crashReporter = &crashReporter;
        ASSERT_TRUE(application.Start(options));
    }

    void TearDown() override { application.Stop(); }

    /// Runs frames until `done` holds; fails, naming `what`, after `seconds` of game time or when the game quits.
    bool WaitFor(const std::function<bool()>& done, std::string_view what, float seconds = DefaultPatience)
    {
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int frame = 0; frame < frames; ++frame) {
            if (done()) {
                return true;
            }
            if (!application.Frame()) {
                ADD_FAILURE() << "the game quit while waiting for " << what;
                return false;
            }
        }
        ADD_FAILURE() << "no " << what << " after " << seconds << " s";
        return false;
    }

    /// Waits until the game has settled in `state`: the state is current and no scene change is under way.
    bool WaitForState(Hearth::StateDefine state, float seconds = DefaultPatience)
    {
        return WaitFor(
            [state] {
                return Hearth::StateManager::Instance().GetCurrentState() == state &&
                       !Hearth::StateTransform::IsTransform();
            },
            Hearth::StateName(state), seconds);
    }

    TempFolder userFolder;
    Engine::MemorySecretStore secrets;
    Engine::FakeCrashReporter crashReporter;
    Skyvault::Application application;
};

} // namespace Testing
