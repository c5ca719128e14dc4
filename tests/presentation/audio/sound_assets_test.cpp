/*
 * Plays sounds through the sound manager by asset id, with the clip loader left empty, so an id is
 * resolved through the asset rows that SetUp writes. One id leads to a wave file and the other to
 * a row with no file behind it, which covers both a successful play and a reported failure.
 */
#include "assets/asset_fixture.h"
#include "core/global/singleton.h"
#include "engine/audio/audio_device.h"
#include "engine/platform/preferences.h"
#include "presentation/audio/sound_manager.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace {

constexpr int BellId = 7;
constexpr int MissingId = 8;

/// The sound manager with the clips it finds by itself: "Sound/Bell.wav" (half a second) as a packaged resource.
class SoundAssets : public Testing::AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        Engine::PreferenceStore::ResetShared();
        SoundManager::SetClipLoader({});
        PutAssets({{BellId, "Sound", "Bell", ".wav"}, {MissingId, "Sound", "Nowhere", ".wav"}});
        WriteTables(PackagedBundles(), {}, {});
        // The 0.5 s expected of BGMLength comes from these 11025 samples, which makes the rate
        // 22050 a second.
        Write(content / "Resources" / "Sound" / "Bell.wav", SilentWave(11025));
        Assets().Init();
        SoundManager::Instance().Init();
    }

    void TearDown() override
    {
        AssetFixture::TearDown();
        Engine::AudioDevice::Close();
        Engine::PreferenceStore::ResetShared();
    }
};

TEST_F(SoundAssets, ClipsComeByAssetIdFromTheAssetsAndAMissingOneIsReported)
{
    SoundParamData music;
    music.SetAssetID(BellId);
    SoundManager::Instance().PlayBGM(music, 0.0f);
    EXPECT_FLOAT_EQ(SoundManager::Instance().BGMLength(), 0.5f);

    SoundParamData effect;
    effect.SetAssetID(BellId);
    EXPECT_NE(SoundManager::Instance().PlaySE(effect), nullptr);

    // The same parameter object is reused, so only the id differs from the effect that played.
    effect.SetAssetID(MissingId);
    Testing::LogWatch::Current().Expect("要求播放 8 音效");
    EXPECT_EQ(SoundManager::Instance().PlaySE(effect), nullptr);
}

} // namespace
