/*
 * Checks that the behaviour tree's sound nodes reach the SoundManager once ConnectTreeSounds has
 * joined the two. The nodes are run directly, without a tree, on a silent audio device, and the
 * manager is then asked what plays.
 */
#include "app/game.h"
#include "app/sound_connections.h"
#include "behaviour_tree/json/sound_nodes.h"
#include "core/global/singleton.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "engine/scene/world.h"
#include "presentation/audio/sound_manager.h"
#include "support/temp_folder.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SoundConnectionsTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        Engine::Folders::Configure(mFolder / "content", mFolder / "user");
        // Clears what an earlier test left running before the device, loader and manager are set
        // up anew.
        Skyvault::StopGame();
        Engine::PreferenceStore::ResetShared();
        Engine::AudioDevice::OpenSilent();
        Engine::World::Instance().GetClock().SetInjectedFrameTime(1.0 / 60.0);
        // 48000 samples at 48000 a second make one second of sound. Only id 7 has a clip.
        const auto clip = Engine::AudioClip::FromSamples("tone", std::vector<float>(48000, 0.25f), 1, 48000);
        SoundManager::SetClipLoader([clip](int id) { return id == 7 ? clip : nullptr; });
        SoundManager::Instance().Init();
        Skyvault::ConnectTreeSounds();
    }

    void TearDown() override
    {
        // Gives the clock back its real time and undoes the other process-wide settings.
        Engine::World::Instance().GetClock().SetInjectedFrameTime(std::nullopt);
        Skyvault::StopGame();
        Engine::AudioDevice::Close();
        SoundManager::SetClipLoader({});
        Engine::PreferenceStore::ResetShared();
        Engine::Folders::Configure(std::nullopt, std::nullopt);
    }

    Testing::TempFolder mFolder;
};

} // namespace

TEST_F(SoundConnectionsTest, TreeSoundNodesPlayAndStopThroughTheSoundManager)
{
    QuillBehaviorTree::QBTAPlaySound effect;
    effect.id = 7;
    effect.Excute(0.0f, {});
    EXPECT_EQ(SoundManager::Instance().Pool().activeCount(), 1) << "a sound effect took a player";

    QuillBehaviorTree::QBTAPlaySound music;
    music.id = 7;
    // Sound type 1 is the background music; the effect above keeps the default type.
    music.soundType = 1;
    music.Excute(0.0f, {});
    // Five frames are 5/60 s, far less than the clip's second.
    for (int frame = 0; frame < 5; ++frame) {
        Engine::World::Instance().RunFrame();
    }
    EXPECT_FALSE(SoundManager::Instance().IsStopedOrStopingBGM()) << "the music plays";

    QuillBehaviorTree::QBTAStopSound stop;
    stop.soundType = 1;
    stop.Excute(0.0f, {});
    EXPECT_TRUE(SoundManager::Instance().IsStopedOrStopingBGM());
}
