/*
 * Gives settings tests a closed-off place to run in: temporary content and user folders, a device
 * built from editable facts, an in-memory secret store and a fake crash reporter. SetUp hands them
 * to process-wide classes and TearDown withdraws them, so the order of both matters. In between, a
 * test edits the facts and calls ApplyDevice, writes a setup file into the content folder, or
 * calls ResetManagers again to act out a restart.
 */
#pragma once

#include "app/game.h"
#include "core/debug.h"
#include "core/language/language_manager.h"
#include "core/preferences/data_manager.h"
#include "core/preferences/quality_setting_data.h"
#include "core/settings/game_platform.h"
#include "core/settings/setting_manager.h"
#include "core/settings/setting_types.h"
#include "core/state/recording_state.h"
#include "core/state/state_manager.h"
#include "engine/base/files.h"
#include "engine/platform/builtin_resources.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "engine/platform/secret_store.h"
#include "engine/platform/services.h"
#include "support/setup_xml.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Testing {

/// Folders in a fresh temporary place, a device and services the test controls, and fresh managers.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The paths are set before the managers are reset, so whatever looks up a folder from here
        // on lands in the temporary one.
        Engine::Folders::Configure(mFolder / "content", mFolder / "user");
        Engine::Files::CreateFolders(mFolder / "content");
        Engine::Files::CreateFolders(mFolder / "user");
        ResetManagers();
        facts.language = Engine::SystemLanguage::ChineseSimplified;
        facts.systemMemoryMb = 4096;
        facts.screenSize = {1280, 720};
        facts.uniqueId = "device-1";
        ApplyDevice();
        GamePlatform::SetSecrets(&secrets);
        GamePlatform::SetCrashReporter(&crashReporter);
    }

    void TearDown() override
    {
        Skyvault::StopGame();
        Engine::PreferenceStore::ResetShared();
        // GamePlatform was given plain pointers to members of this fixture, which die with it.
        // They are cleared after the game has stopped and before those members are destroyed.
        GamePlatform::SetDevice(nullptr);
        GamePlatform::SetSecrets(nullptr);
        GamePlatform::SetCrashReporter(nullptr);
        Engine::BuiltinResources::Clear();
        Engine::Folders::Configure(std::nullopt, std::nullopt);
        Debug::SetPrintLog(true);
    }

    /// Managers and the shared preference store as a new process finds them (the game stopped), with quality rows 3
    /// and 4.
    static void ResetManagers()
    {
        Skyvault::StopGame();
        Engine::PreferenceStore::ResetShared();
        // The row follows from the level: 3 gives texture quality 30, resolution 3, frame rate 30
        // and no status flags, 4 gives 40, 4, 60 and both flags. Other levels have no row, so a
        // test can ask for a missing one too.
        QualitySettingData::SetTableSource([](std::int32_t level) -> std::optional<QualitySettingData> {
            if (level != 3 && level != 4) {
                return std::nullopt;
            }
            QualitySettingData row;
            row.TextureQualitySetting = level * 10;
            row.ResolutionSetting = level;
            row.FrameRateSetting = level == 4 ? 60 : 30;
            row.qualitySetting =
                level == 4 ? (QualitySettingData::Status_Hdr | QualitySettingData::Status_Antialiasing) : 0;
            return row;
        });
    }

    /// A CHECK state that records what it is asked, for the transition a language change requests.
    static void RegisterCheckState()
    {
        Hearth::StateManager::Instance().Register(Hearth::StateDefine::STATE_CHECK,
                                                  std::make_shared<Testing::RecordingState>("CHECK"));
    }

    void ApplyDevice()
    {
        // The assignment destroys the device GamePlatform pointed to, so the new pointer has to be
        // handed over right after it.
        mDevice = std::make_unique<Engine::Device>(facts);
        GamePlatform::SetDevice(mDevice.get());
    }

    void WriteSetup(const std::string& text)
    {
        // A failed assertion here leaves this helper but not the calling test, which goes on with
        // the failure recorded.
        ASSERT_TRUE(Engine::Files::WriteAtomic(ContentFile("setup.xml"), text));
    }

    std::filesystem::path ContentFile(const std::string& name) const { return mFolder / "content" / name; }

    std::string PreferenceFileText() const
    {
        // A file that cannot be read gives the same empty text as an empty file.
        return Engine::Files::Read(Engine::PreferenceStore::Shared().File()).value_or("");
    }

    TempFolder mFolder;
    Engine::DeviceFacts facts;
    std::unique_ptr<Engine::Device> mDevice;
    Engine::MemorySecretStore secrets;
    Engine::FakeCrashReporter crashReporter;
};

} // namespace Testing
