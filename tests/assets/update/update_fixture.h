#pragma once

#include "app/game.h"
#include "assets/asset_path_define.h"
#include "assets/packing/bundle_writer.h"
#include "assets/update/app_info.h"
#include "assets/update/hu_manager.h"
#include "assets/update/hu_states.h"
#include "assets/update/hu_thread_manager.h"
#include "assets/update/hu_tool.h"
#include "assets/update/hu_ui_message.h"
#include "assets/update/md5_tool.h"
#include "assets/update/update_platform.h"
#include "core/event/event_manager.h"
#include "core/global/singleton.h"
#include "core/language/language_manager.h"
#include "core/settings/setting_manager.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/platform/folders.h"
#include "engine/platform/services.h"
#include "engine/scene/world.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"
#include "support/types.h"
#include "support/update_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

/// A content folder, a writable folder, an update server on loopback, texts "#<id>" (with the arguments of the few
/// texts that take them), fakes for the network kind and the browser, and the update's singletons as at process
/// start. The clock is driven at 60 frames a second. The login server's check reply is in: the list is at "/list",
/// the packages under "/cdn".
class UpdateFixture : public ::testing::Test {
protected:
    using Entries = std::map<std::string, std::string>;

    /// The package's hot-update switch, which every new start reads (the game's stop puts it back).
    bool hotUpdateMode = true;

    struct Prompt {
        std::string text;
        Engine::ValueFunction action;
    };

    void SetUp() override
    {
        EnsureTypesRegistered();
        Engine::Clock::Main().SetDriven(Engine::Clock::FixedFrameSeconds);
        Engine::Folders::Configure(folder / "content", folder / "user");
        Engine::Files::CreateFolders(folder / "content");
        Engine::Files::CreateFolders(folder / "user");
        Hearth::HotUpdate::HUTool::isLog = false;
        Hearth::HotUpdate::UpdatePlatform::SetReachability(reachability);
        Hearth::HotUpdate::UpdatePlatform::SetBrowser(browser);
        NewProcess();
    }

    void TearDown() override
    {
        // The server's answers read the test's members, which go before the server itself.
        server.Stop();
        if (Hearth::HotUpdate::HUManager::HasInstance()) {
            Hearth::HotUpdate::HUManager::Instance().OnDestory();
        }
        Skyvault::StopGame();
        Hearth::HotUpdate::HUClientResState::outState = {};
        Hearth::HotUpdate::HUGetUrlState::outState = {};
        Hearth::HotUpdate::HURequestListState::outState = {};
        Hearth::HotUpdate::HUNewAppDownState::outState = {};
        Hearth::HotUpdate::HUResUpdateState::outState = {};
        Hearth::HotUpdate::UpdatePlatform::SetReachability(nullptr);
        Hearth::HotUpdate::UpdatePlatform::SetBrowser(nullptr);
        Engine::Folders::Configure(std::nullopt, std::nullopt);
    }

    /// Everything in memory as a new start finds it (the game stopped), with the build of application version 100,
    /// packaged resource version 5 and all-remove-res counter `allRemoveRes`; the record is read from the writable
    /// folder.
    void NewProcess(std::int32_t allRemoveRes = 1)
    {
        if (Hearth::HotUpdate::HUManager::HasInstance()) {
            Hearth::HotUpdate::HUManager::Instance().OnDestory();
        }
        Skyvault::StopGame();
        Hearth::GameSetting::hotUpdateMode = hotUpdateMode;
        prompts.clear();
        Hearth::AppInfo::Setup(100, 5, allRemoveRes, 22);
        Hearth::AppInfo::Init();
        LanguageManager::Instance().SetTextSource(&Texts);
        auto& messages = Hearth::HotUpdate::HUUIMessage::Instance();
        messages.Setup();
        messages.SetServerCheck([this] {
            ++serverChecks;
            return true;
        });
        messages.OnResponse(server.Url("/list"), server.Url("/cdn"), "");
        ListenToPrompts();
    }

    /// A new process whose login server has not answered.
    void NewProcessWithoutAnswer()
    {
        Skyvault::StopGame();
        Hearth::GameSetting::hotUpdateMode = hotUpdateMode;
        prompts.clear();
        LanguageManager::Instance().SetTextSource(&Texts);
        auto& messages = Hearth::HotUpdate::HUUIMessage::Instance();
        messages.Setup();
        messages.SetServerCheck([this] {
            ++serverChecks;
            return true;
        });
        ListenToPrompts();
    }

    void ListenToPrompts()
    {
        EventManager::Instance().AddEventListener(
            EventDefine::OnHotUpdateShowErrorTips,
            EventManager::EventDelegate::FromClosure([this](const EventManager::EventArgs* args) {
                Prompt prompt{(*args)[0].Get<std::string>(), {}};
                if (args->size() > 1) {
                    prompt.action = (*args)[1].TryGet<Engine::ValueFunction>().value_or(Engine::ValueFunction());
                }
                prompts.push_back(std::move(prompt));
            }));
    }

    static std::optional<std::string> Texts(std::int32_t id)
    {
        static const std::map<std::int32_t, std::string> withArguments = {
            {101001, "{0}"},  {101006, "unzip {0}/{1}"}, {101012, "{0} {1}"}, {101013, "v{0} r{1}"},
            {100063, "{0}m"}, {100064, "{0}h"},          {100066, "{0}s"},
        };
        const auto found = withArguments.find(id);
        return found != withArguments.end() ? found->second : "#" + std::to_string(id);
    }

    static Hearth::HotUpdate::HUManager& Driver() { return Hearth::HotUpdate::HUManager::Instance(); }

    /// One frame: the driver's call, then the engine's frame (routines).
    static bool Frame()
    {
        const bool done = Driver().UpdateStateMachine();
        Engine::World::Instance().RunFrame();
        // Loopback replies and the worker need a moment of real time.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        return done;
    }

    /// Frames until `done` holds; false after `frames`.
    static bool RunUntil(const std::function<bool()>& done, int frames = 4000)
    {
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }

    /// Frames until the driver reports the update done.
    static bool RunToEnd(int frames = 4000)
    {
        for (int i = 0; i < frames; ++i) {
            if (Frame()) {
                return true;
            }
        }
        return false;
    }

    static std::string ZipBytes(const Entries& entries)
    {
        const TempFolder scratch;
        const auto path = scratch / "package.zip";
        std::string error;
        EXPECT_TRUE(Hearth::AssetManager::WriteBundle(path, entries, &error)) << error;
        return Engine::Files::Read(path).value_or("");
    }

    static std::string Md5(const std::string& bytes) { return Hearth::HotUpdate::MD5Tool::GetMD5(bytes).value_or(""); }

    static std::string ReadFile(const std::filesystem::path& path)
    {
        return Engine::Files::Read(path).value_or("<none>");
    }

    static bool Exists(const std::filesystem::path& path)
    {
        std::error_code ignored;
        return std::filesystem::exists(path, ignored);
    }

    std::filesystem::path Content() const { return folder / "content"; }

    std::filesystem::path User() const { return folder / "user"; }

    std::filesystem::path UpdateFolder() const { return User() / "http_res"; }

    std::filesystem::path ZipCache() const { return User() / "zip_cache"; }

    void WritePackagedData(const Entries& entries)
    {
        Engine::Files::CreateFolders(Content() / "Data");
        ASSERT_TRUE(Engine::Files::WriteAtomic(Content() / "Data" / "HUData.zip", ZipBytes(entries)));
    }

    void WriteRecord(std::string_view text) { ASSERT_TRUE(Engine::Files::WriteAtomic(User() / "record.txt", text)); }

    TempFolder folder;
    UpdateServer server;
    std::shared_ptr<Engine::FakeNetworkReachability> reachability = std::make_shared<Engine::FakeNetworkReachability>();
    std::shared_ptr<Engine::FakeWebView> browser = std::make_shared<Engine::FakeWebView>();
    std::vector<Prompt> prompts;
    int serverChecks = 0;
};

} // namespace Testing
