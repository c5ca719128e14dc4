#pragma once

#include "app/data_connections.h"
#include "app/game.h"
#include "assets/asset_manager.h"
#include "engine/base/clock.h"
#include "engine/platform/folders.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Testing {

/// The packed sample as the game reads it: its tables and assets connected, an empty update folder of its own and a
/// clock that steps one fixed frame at a time.
class PackedSampleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(sample / "setup.xml")) << "the sample is not packed at " << sample;
        EnsureTypesRegistered();
        Skyvault::StopGame();
        Engine::Clock::Main().SetDriven(Engine::Clock::FixedFrameSeconds);
        Engine::Folders::Configure(sample, user.Path());
        Skyvault::ConnectGameData();
        // Every data file is read from the packaged folder; the update folder is empty.
        LogWatch::Current().Expect("热更目录下没有这个文件", Engine::LogChannel::Warning);
        Hearth::AssetManager::AssetManager::Instance().Init();
    }

    void TearDown() override
    {
        Skyvault::StopGame();
        Engine::Folders::Configure(std::nullopt, std::nullopt);
    }

    const std::filesystem::path sample = SKYVAULT_SAMPLE_DIR;
    TempFolder user;
};

} // namespace Testing
