#include "app/application.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "core/state/state_manager.h"
#include "core/state/state_transform.h"
#include "engine/canvas/text.h"
#include "engine/platform/folders.h"
#include "engine/platform/input.h"
#include "engine/platform/secret_store.h"
#include "engine/platform/services.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_search.h"
#include "support/allocation_count.h"
#include "timeline/timeline_manager.h"
#include "ui/ui_manager.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// The real game on the packed sample, headless on the driven clock, played from its start as a player taps.
class PlayedGame {
public:
    /// `drawn`: the frames are drawn in an offscreen window of the real size (on this machine's renderer)
    /// rather than headless.
    explicit PlayedGame(bool drawn = false)
    {
        if (drawn) {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        mUserDir = std::filesystem::temp_directory_path() / ("skyvault-bench-frame-" + std::to_string(::getpid()));
        Skyvault::ApplicationOptions options;
        options.content = Engine::Folders::DefaultContent();
        options.userDir = mUserDir;
        options.headless = !drawn;
        options.drivenClock = true;
        options.secrets = &mSecrets;
        options.crashReporter = &mCrashReporter;
        Debug::SetPrintLog(false);
        mStarted = mApplication.Start(options);
    }

    ~PlayedGame()
    {
        if (mStarted) {
            mApplication.Stop();
        }
        Debug::SetPrintLog(true);
        std::error_code ignored;
        std::filesystem::remove_all(mUserDir, ignored);
    }

    PlayedGame(const PlayedGame&) = delete;
    PlayedGame& operator=(const PlayedGame&) = delete;

    bool Frame() { return mApplication.Frame(); }

    /// From the login screen to the settled town; false where the game did not start or got stuck.
    bool EnterTown()
    {
        return mStarted && WaitFor([] { return IsSettledIn(Hearth::StateDefine::STATE_LOGIN); }) && Tap("Start") &&
               WaitFor([] { return IsSettledIn(Hearth::StateDefine::STATE_WORLD); });
    }

    /// From the town to the stage list's entry of the stage named `stage`, ready for its "Enter".
    bool ChooseStage(std::string_view stage) { return Tap("Battle") && Tap(stage); }

    /// Enters the chosen stage and plays until the HUD shows the turns of its running battle.
    bool EnterBattle()
    {
        return Tap("Enter") && WaitFor([] { return IsSettledIn(Hearth::StateDefine::STATE_STAGE); }) &&
               WaitFor(TurnsRun);
    }

    /// Enters the chosen story stage and plays until its opening cut-scene plays.
    bool EnterStory()
    {
        return Tap("Enter") && WaitFor([] { return IsSettledIn(Hearth::StateDefine::STATE_STAGE); }) &&
               WaitFor([] { return TimeLineManager::Instance().IsPlay(); });
    }

    /// The town, then the first stage of the sample as far as its turns.
    bool EnterFirstBattle() { return EnterTown() && ChooseStage("Ruin Gate") && EnterBattle(); }

    /// True once the HUD shows the turns of a running battle.
    static bool TurnsRun()
    {
        const std::shared_ptr<StageManager> stage = Global::GlobalStageManager();
        return stage != nullptr && stage->TurnBased() != nullptr && stage->TurnBased()->HasBegin();
    }

private:
    static bool IsSettledIn(Hearth::StateDefine state)
    {
        return Hearth::StateManager::Instance().GetCurrentState() == state && !Hearth::StateTransform::IsTransform() &&
               !UIManager::Instance().IsFadeInOutPlaying();
    }

    bool WaitFor(const std::function<bool()>& done)
    {
        for (int frame = 0; frame < 60 * 120; ++frame) {
            if (done()) {
                return true;
            }
            if (!mApplication.Frame()) {
                return false;
            }
        }
        return false;
    }

    static std::optional<glm::vec2> FindText(std::string_view label)
    {
        for (const Engine::Handle<Engine::Node>& root : Engine::AllRootNodes()) {
            for (const auto& text : root->GetComponentsInChildren<Engine::Text>()) {
                const auto rect = text->GetNode().GetComponent<Engine::RectTransform>();
                if (text->Enabled() && text->Content() == label && rect) {
                    const auto corners = rect->WorldCorners();
                    return glm::vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
                }
            }
        }
        return std::nullopt;
    }

    bool Tap(std::string_view label)
    {
        std::optional<glm::vec2> at;
        if (!WaitFor([&] { return (at = FindText(label)).has_value(); })) {
            return false;
        }
        const glm::vec2 point = *at;
        mApplication.Frame([point](Engine::Input& input) { input.PressMouse(Engine::MouseButton::Left, point); });
        return mApplication.Frame(
            [point](Engine::Input& input) { input.ReleaseMouse(Engine::MouseButton::Left, point); });
    }

    std::filesystem::path mUserDir;
    Engine::MemorySecretStore mSecrets;
    Engine::FakeCrashReporter mCrashReporter;
    Skyvault::Application mApplication;
    bool mStarted = false;
};

// One frame of the sample's first stage with its HUD, headless: the battle's steps, the actors, effects, the HUD's
// screens, tweens, layout and meshes, everything the frame does before it would draw. The stage plays on from
// where its turns begin; a frame after the battle has ended does not count.
void BattleFrame(benchmark::State& state)
{
    PlayedGame battle;
    if (!battle.EnterFirstBattle()) {
        state.SkipWithError("the packed sample's first stage did not reach its turns");
        return;
    }
    const std::uint64_t before = Bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (!PlayedGame::TurnsRun()) {
            state.SkipWithError("the battle ended before the measurement did");
            break;
        }
        battle.Frame();
        ++frames;
    }
    Bench::ReportAllocations(state, before, "allocs/frame", frames);
}

BENCHMARK(BattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

/// The resident set of this process in MB, from the kernel's status file; 0 where there is none.
double ResidentMegabytes(std::string_view key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(key)) {
            return std::strtod(line.c_str() + key.size(), nullptr) / 1024.0;
        }
    }
    return 0.0;
}

// The same frames drawn at 1334 x 750 in an offscreen window: what a player's machine without a graphics card
// does each frame, with the memory the whole game holds.
void BattleFrameDrawn(benchmark::State& state)
{
    PlayedGame battle(true);
    if (!battle.EnterFirstBattle()) {
        state.SkipWithError("the packed sample's first stage did not reach its turns (or no window opened)");
        return;
    }
    for (auto _ : state) {
        if (!PlayedGame::TurnsRun()) {
            state.SkipWithError("the battle ended before the measurement did");
            break;
        }
        battle.Frame();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["MB"] = ResidentMegabytes("VmRSS:");
    state.counters["peakMB"] = ResidentMegabytes("VmHWM:");
}

BENCHMARK(BattleFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

// Start-up to the town: the application's start, the login screen and its "Start", and the frames until the town
// has settled, on the driven clock (so the fades cost their frames but no waiting). Run once a process: the first
// start pays for what later ones find cached.
void StartToTown(benchmark::State& state)
{
    for (auto _ : state) {
        std::optional<PlayedGame> game;
        game.emplace();
        const bool reached = game->EnterTown();
        // The game's stop is not part of its start.
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
        if (!reached) {
            state.SkipWithError("the packed sample did not reach the town");
            break;
        }
    }
}

BENCHMARK(StartToTown)->Unit(benchmark::kMillisecond)->Iterations(1);

// Entering the first stage: from the tap on "Enter" in the stage list, through the loading screen, to the first
// frame of its battle's turns.
void EnterStage(benchmark::State& state)
{
    PlayedGame game;
    if (!game.EnterTown() || !game.ChooseStage("Ruin Gate")) {
        state.SkipWithError("the packed sample did not reach the stage list");
        return;
    }
    for (auto _ : state) {
        if (!game.EnterBattle()) {
            state.SkipWithError("the first stage did not reach its turns");
            break;
        }
    }
}

BENCHMARK(EnterStage)->Unit(benchmark::kMillisecond)->Iterations(1);

// A frame of the story stage's opening cut-scene, headless: the timeline's tracks, the speaking elder's face and
// the dialogue screen with its typewriter, from the cut-scene's start; once the line is out the cut-scene waits
// for a tap, and those frames count too, as a player reading sees them. `playing` is the share of frames in which
// the cut-scene's time ran.
void StoryFrame(benchmark::State& state)
{
    PlayedGame game;
    if (!game.EnterTown() || !game.ChooseStage("The Elder's Trial") || !game.EnterStory()) {
        state.SkipWithError("the packed sample's story stage did not start its cut-scene");
        return;
    }
    TimeLineManager& cutScene = TimeLineManager::Instance();
    const std::uint64_t before = Bench::AllocationCount();
    std::int64_t frames = 0;
    std::int64_t playing = 0;
    for (auto _ : state) {
        if (!cutScene.IsPlay()) {
            state.SkipWithError("the cut-scene ended before the measurement did");
            break;
        }
        const double time = cutScene.CurrentTime();
        game.Frame();
        playing += cutScene.CurrentTime() != time ? 1 : 0;
        ++frames;
    }
    if (frames > 0) {
        state.counters["playing"] = static_cast<double>(playing) / static_cast<double>(frames);
    }
    Bench::ReportAllocations(state, before, "allocs/frame", frames);
}

BENCHMARK(StoryFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace
