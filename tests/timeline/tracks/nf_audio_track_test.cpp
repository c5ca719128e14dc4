/*
 * Plays a small cut-scene with one audio clip through the timeline manager and checks how the clip
 * starts, shapes and stops its sound. Play writes the timeline text, loads it and starts it; a
 * test then moves time with Manager().Update and reads the outcome through Clip, the loaded asset,
 * and Behaviour, its live counterpart in the director's graph. Both accessors need a successful
 * Play first. The sound manager's clip loader is state that outlives a single test, so the fixture
 * installs it and clears it again.
 */
#include "assets/asset_reset.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/timeline/playable_director.h"
#include "presentation/audio/audio_player.h"
#include "presentation/audio/loop_sound_processor.h"
#include "presentation/audio/sound_manager.h"
#include "timeline/timeline_runtime_data.h"
#include "timeline/tracks/nf_audio_track.h"
#include "timeline/tracks/track_fixture.h"

#include <fmt/format.h>

namespace Testing {
namespace {

// Play spells this id as a literal 7 in its JSON, so the two must change together; for another id
// the loader returns null.
constexpr int kBell = 7;

/// One audio clip of sound 7 (a 3 s silence) from 1 s on, played through the cut-scene player.
class NFAudioTrackTest : public TimelineTest {
protected:
    void SetUp() override
    {
        TimelineTest::SetUp();
        folders->WriteResource("Sound/Bell.wav", SilentWave(22050 * 3));
        // The sound manager finds its clips through the loader the game installs at start-up.
        SoundManager::SetClipLoader([](int id) -> std::shared_ptr<const Engine::AudioClip> {
            return id == kBell ? Engine::AudioClip::FromSamples("Bell", std::vector<float>(22050 * 3), 1, 22050)
                               : nullptr;
        });
    }

    void TearDown() override
    {
        // The sound manager holds the loader, not the fixture, so left in place it would serve the
        // bell to tests that run later.
        SoundManager::SetClipLoader({});
        TimelineTest::TearDown();
    }

    // `fields` is pasted straight after the asset id, so it must be empty or begin with a comma.
    // The doubled braces are fmt's escape for single ones. A failed ASSERT here leaves just this
    // helper, and the calling test runs on.
    void Play(const std::string& fields, double duration = 2.0, double clipIn = 0.0)
    {
        folders->WriteResource(
            "Timeline/Short.timeline",
            fmt::format(R"({{"duration": 6, "tracks": [{{"$type": "NFAudioTrack", "name": "Sound", "clips": [
                {{"start": 1, "duration": {}, "clipIn": {}, "asset": {{"$type": "NFAudio", "audioAssetID": 7{}}}}}]}}]}})",
                        duration, clipIn, fields));
        ASSERT_TRUE(Manager().Load(kShort, false));
        ASSERT_TRUE(Manager().PlayCurrent());
    }

    // The reference outlives the temporary cast pointer because the loaded clip shares ownership
    // of the asset; it is good for as long as that timeline stays loaded. The first clip must be
    // an NFAudio, as the cast is dereferenced directly.
    static NFAudio& Clip()
    {
        const auto& track = Manager().CurrentRuntimeData()->TimelineAsset()->tracks[0];
        return *std::dynamic_pointer_cast<NFAudio>(track->clips[0].asset);
    }

    // Null means that the director has no mixer for the track or that the mixer's first input is
    // empty.
    static NFAudioBehaviour* Behaviour()
    {
        const auto& track = Manager().CurrentRuntimeData()->TimelineAsset()->tracks[0];
        Engine::Playable* mixer = Manager().Director()->TrackMixer(track.get());
        Engine::Playable* clip = mixer != nullptr ? mixer->Input(0) : nullptr;
        return clip != nullptr ? clip->GetBehaviour<NFAudioBehaviour>() : nullptr;
    }
};

TEST_F(NFAudioTrackTest, AnEffectStartsOnceAndItsSegmentsShapeTheVolume)
{
    // Measured from each segment's own start: 0.5 at 0.75 s in a window from 0.5 s to 1 s.
    Play(R"(, "fadeDataList": [{"startTime": 0.5, "endTime": 1, "startValue": 0, "endValue": 1}])");
    Manager().Update(1.01f);
    ASSERT_NE(Behaviour(), nullptr);
    ASSERT_TRUE(Clip().BindAudioSource()) << "the clip's source is made when it starts";
    EXPECT_FALSE(Clip().BindAudioSource()->PlayOnAwake());
    const auto controller = Behaviour()->TargetController();
    ASSERT_NE(controller, nullptr) << "the sound manager plays the effect";
    ASSERT_FALSE(controller->IsReleased());

    const struct {
        float step;
        float volume;
    } cases[] = {{0.24f, 0.3f}, {0.5f, 0.5f}, {0.2f, 0.9f}};

    // Set by hand to show that a segment writes nothing before its start: 0.24 s more is 0.25 s
    // into the clip, and 0.3 stays. The next step reaches 0.75 s, halfway through the window,
    // hence 0.5; the last reaches 0.95 s, hence 0.9.
    controller->SetMaxVolume(0.3f);
    for (const auto& c : cases) {
        Manager().Update(c.step);
        EXPECT_NEAR(controller->MaxVolume(), c.volume, 2e-3f) << "at " << Manager().CurrentTime();
    }
    EXPECT_EQ(Behaviour()->TargetController(), controller) << "started once";
}

TEST_F(NFAudioTrackTest, ASegmentEndingAtZeroHoldsItsStartValueAndClipInIsNotCounted)
{
    // At 0.75 s into the clip the first segment alone would give 0.5; the second gives its start
    // value 0.25 and, being later in the list, overwrites it. Were the clip-in of 2 s counted, the
    // time would be 2.75 s, past the first window.
    Play(R"(, "fadeDataList": [{"startTime": 0.5, "endTime": 1, "startValue": 0, "endValue": 1},
                               {"startTime": 0, "endTime": 0, "startValue": 0.25, "endValue": 1}])",
         2.0, 2.0);
    Manager().Update(1.75f);
    const auto controller = Behaviour()->TargetController();
    ASSERT_NE(controller, nullptr);
    EXPECT_NEAR(controller->MaxVolume(), 0.25f, 1e-4f) << "the later segment wins in the same frame";
    EXPECT_NEAR(Clip().mCurrentPlayableTime, 2.75f, 1e-3f) << "the playable's time includes the clip-in";
}

TEST_F(NFAudioTrackTest, MusicLoopsAndStopsWithItsClip)
{
    Play(R"(, "soundType": "BackGroundMusic")");
    Manager().Update(1.1f);
    EXPECT_EQ(Behaviour()->TargetController(), nullptr) << "music has no effect player";
    EXPECT_NE(SoundManager::Instance().GetBGMSoundStep(), SoundPlayStep::None) << "the music started";
    // Time is now 3.1 s, just past the clip's end at 3 s. The 3 s bell begun at 1 s would sound
    // until 4 s, so the stop comes from the clip and not from the sound running out.
    Manager().Update(2.0f);
    EXPECT_TRUE(SoundManager::Instance().IsStopedOrStopingBGM());
    EXPECT_FALSE(Clip().BindAudioSource()) << "the source goes with the stop";
}

TEST_F(NFAudioTrackTest, AStopBeforeThreeProcessedFramesIsIgnored)
{
    // Both clips start at 1 s and end before 1.5 s, at 1.05 s and 1.2 s, so the same two updates
    // start and pass either. What differs is the number of frames processed in between: with too
    // few, the source and the frame count stay as they were; otherwise the source is dropped and
    // the count is back at 0.
    const struct {
        double duration;
        bool keepsSource;
    } cases[] = {{0.05, true}, {0.2, false}};

    for (const auto& c : cases) {
        Manager().Destroy();
        // The cut-scene's text was read once; the next one is read afresh.
        Hearth::AssetManager::AssetManager::DestroyInstance();
        Hearth::AssetManager::ResetAssetLayer();
        Hearth::AssetManager::AssetManager::Instance().Init();
        Hearth::AssetManager::AssetManager::Instance().DoStartScene();
        Play("", c.duration);
        Manager().Update(1.0f);
        Manager().Update(0.5f);
        EXPECT_EQ(static_cast<bool>(Clip().BindAudioSource()), c.keepsSource) << "clip of " << c.duration << " s";
        EXPECT_EQ(Behaviour()->ProcessTimes() > 0, c.keepsSource);
    }
}

TEST_F(NFAudioTrackTest, ASourceWithoutAMarkerIsRefused)
{
    NFAudio clip;
    const auto node = Engine::Node::Create("Loose");
    LogWatch::Current().Expect("该资源没有CommonResourceBind信息");
    clip.SetBindAudioSource(node->AddComponent<Engine::AudioSource>());
    EXPECT_FALSE(clip.BindAudioSource());
    EXPECT_EQ(clip.mAudioAssetID, 0);
}

} // namespace
} // namespace Testing
