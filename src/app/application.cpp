#include "app/application.h"

#include "app/game.h"
#include "app/main_manager.h"
#include "core/settings/game_platform.h"
#include "engine/audio/audio_device.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "engine/platform/input.h"
#include "engine/platform/preferences.h"
#include "engine/platform/secret_store.h"
#include "engine/platform/services.h"
#include "engine/platform/window.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/render_device.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"

namespace Skyvault {

namespace {

/// The packaged scenes ("Resources/Scenes/NAME.scene"), until the asset manager serves them.
Engine::World::SceneSource FolderScenes(std::filesystem::path folder)
{
    return [folder = std::move(folder)](std::string_view name, std::string* error) -> std::optional<Engine::Value> {
        const std::filesystem::path file = folder / (std::string(name) + ".scene");
        const std::optional<std::string> text = Engine::Files::Read(file, error);
        if (!text) {
            return std::nullopt;
        }
        std::string reason;
        std::optional<Engine::Value> scene = Engine::ParseJson(*text, &reason);
        if (!scene) {
            // Said here, since the built-in start scene stands in for this one without a word.
            Engine::Log::Error("Scene {} does not read: {}", file.string(), reason);
            if (error != nullptr) {
                *error = file.string() + ": " + reason;
            }
        }
        return scene;
    };
}

} // namespace

Application::Application() = default;

Application::~Application()
{
    Stop();
}

bool Application::Start(const ApplicationOptions& options)
{
    // The process's input outlives a run: the close that ended the last one, or a key it left held, would reach this
    // one, which then quit at its first frame.
    Engine::Input::Main().Reset();
    Engine::Folders::Configure(options.content, options.userDir);
    if (options.seed) {
        Engine::Random::SetProcessSeed(*options.seed);
    }
    if (options.drivenClock) {
        Engine::Clock::Main().SetDriven(Engine::Clock::FixedFrameSeconds);
    }
    Engine::WindowOptions windowOptions;
    windowOptions.size = options.size;
    windowOptions.headless = options.headless;
    std::string error;
    mWindow = Engine::Window::Open(windowOptions, &error);
    if (mWindow == nullptr) {
        Engine::Log::Error("{}", error);
        return false;
    }
    mOpen = true;
    const glm::ivec2 drawable = mWindow->DrawableSize();
    Engine::Screen::SetSize(drawable.x, drawable.y);
    if (Engine::Folders::EnsureWritable()) {
        Engine::Device::SetMain(Engine::Device::ReadDesktop(*mWindow, Engine::Folders::Writable()));
    }
    Engine::RenderDevice::Instance().Start(*mWindow);
    Engine::AddRenderSystem();
    if (options.headless) {
        Engine::AudioDevice::OpenSilent();
    } else {
        Engine::AudioDevice::Open();
    }
    Engine::SecretStore* secrets = options.secrets;
    if (secrets == nullptr) {
        mDesktopSecrets = Engine::SecretStore::CreateDesktop();
        secrets = mDesktopSecrets.get();
    }
    Engine::CrashReporter* crashReporter = options.crashReporter;
    if (crashReporter == nullptr) {
        mDesktopCrashReporter = std::make_unique<Engine::DesktopCrashReporter>();
        crashReporter = mDesktopCrashReporter.get();
    }
    GamePlatform::SetDevice(&Engine::Device::Main());
    GamePlatform::SetSecrets(secrets);
    GamePlatform::SetCrashReporter(crashReporter);
    MainManager::SetStartWithDebugConfig(options.debugConfig);
    mGameStarted = true;
    mGameRunning = StartGame(FolderScenes(Engine::Folders::Content() / "Resources" / "Scenes"));
    return mGameRunning;
}

bool Application::Frame(const std::function<void(Engine::Input&)>& feed)
{
    Engine::World& world = Engine::World::Instance();
    Engine::Input& input = Engine::Input::Main();
    input.BeginFrame();
    mWindow->PumpEvents(input);
    if (feed) {
        feed(input);
    }
    // Passwords looked up on the secret service's worker arrive here, never blocking a frame.
    GamePlatform::Secrets().Poll();
    if (const auto resized = input.Resized()) {
        Engine::Screen::SetSize(resized->x, resized->y);
        Engine::Device::Main().SetScreenSize(*resized);
    }
    if (input.QuitRequested() || world.QuitRequested()) {
        return false;
    }
    world.RunFrame();
    return true;
}

double Application::SecondsUntilNextFrame() const
{
    return Engine::World::Instance().GetClock().SecondsUntilNextFrame();
}

void Application::Stop()
{
    if (!mOpen) {
        return;
    }
    mOpen = false;
    // The game goes before the services it uses, and they before the sound device.
    if (mGameRunning) {
        Engine::World::Instance().NotifyQuit();
    }
    if (mGameStarted) {
        mExitCode = Skyvault::ExitCode();
        StopGame();
    }
    mGameStarted = false;
    mGameRunning = false;
    // The game has saved its preferences; the next start may have another writable folder, whose store it reads.
    Engine::PreferenceStore::ResetShared();
    GamePlatform::SetSecrets(nullptr);
    GamePlatform::SetCrashReporter(nullptr);
    GamePlatform::SetDevice(nullptr);
    Engine::AudioDevice::Close();
    Engine::RenderDevice::Instance().Stop();
    mDesktopSecrets.reset();
    mDesktopCrashReporter.reset();
    mWindow.reset();
}

int Application::ExitCode() const
{
    return mOpen ? Skyvault::ExitCode() : mExitCode;
}

} // namespace Skyvault
