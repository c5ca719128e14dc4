/*
 * Drives the sound manager, its pooled effect players, the mixer and the music source one frame at
 * a time, with the clock fixed at 1/60 s so that fades and clip ends fall on countable frames.
 * Clips are generated tones held in a map and handed over by an injected loader, so no asset is
 * read. The loopback tests also render each frame's samples and compare their levels, while the
 * others read volumes, steps and pool counts. The world, the preferences, the loader and the audio
 * device are shared by the whole process, so the fixture sets them up and puts them back around
 * each test.
 */
#include "core/global/singleton.h"
#include "core/preferences/data_manager.h"
#include "data/tables/rows/presentation_tables.h"
#include "data/tables/table_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/type_registry.h"
#include "engine/base/value.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "presentation/audio/audio_player.h"
#include "presentation/audio/sound_loop_controller.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/audio/sound_player.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 48000;
// The share of one frame at the injected 1/60 s: 48000 / 60 = 800 samples.
constexpr int kFrameSamples = kRate / 60;
// Must stay out of the clips map, so that the loader answers null for it.
constexpr int kMissing = 999;

// A mono 440 Hz sine with a peak of 0.5, so its level is about 0.35 whatever its length. All clips
// are equally loud, which lets a test compare the level of one id with that of another.
std::shared_ptr<const Engine::AudioClip> Tone(float seconds)
{
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * static_cast<float>(i) / kRate);
    }
    return Engine::AudioClip::FromSamples("tone", samples, 1, kRate);
}

// The level scales in proportion to the gain, so the ratio of two levels is the ratio of their
// gains. The sum is kept in double to limit rounding, and no samples count as silence instead of
// dividing by zero.
float Rms(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

SoundParamData Sound(int assetId, float volume = 1.0f)
{
    SoundParamData param;
    param.SetAssetID(assetId);
    param.CurrentVolume = volume;
    return param;
}

class SoundManagerTest : public Testing::TableFixture {
protected:
    void SetUp() override
    {
        Testing::TableFixture::SetUp();
        Testing::EnsureTypesRegistered();
        Engine::Folders::Configure(mFolder / "content", mFolder / "user");
        Engine::PreferenceStore::ResetShared();
        // Sixty frames are one second of game time however fast the test really runs.
        Engine::World::Instance().GetClock().SetInjectedFrameTime(1.0 / 60.0);
        // Ids 1 and 2 end after 30 frames, so tests can wait for them to finish. Ids 3 and 4 last
        // 600 frames, longer than any test here runs, and end only when stopped.
        clips[1] = Tone(0.5f);
        clips[2] = Tone(0.5f);
        clips[3] = Tone(10.0f);
        clips[4] = Tone(10.0f);
        // The loader captures this fixture, so it must be removed before the fixture goes away. An
        // id that is not in the map gives null, which the manager has to treat as a missing sound.
        SoundManager::SetClipLoader([this](int id) -> std::shared_ptr<const Engine::AudioClip> {
            const auto found = clips.find(id);
            return found != clips.end() ? found->second : nullptr;
        });
    }

    void TearDown() override
    {
        Engine::World::Reset();
        Engine::AudioDevice::Close();
        // The loader holds a pointer to this fixture and would dangle in the next test if it
        // stayed.
        SoundManager::SetClipLoader({});
        // The clock is shared too, so the fixed frame time is taken off again for the tests that
        // follow.
        Engine::World::Instance().GetClock().SetInjectedFrameTime(std::nullopt);
        Testing::TableFixture::TearDown();
        Engine::PreferenceStore::ResetShared();
        Engine::Folders::Configure(std::nullopt, std::nullopt);
    }

    // Tests take the manager from here before they play anything, because this call also
    // initialises it and fills the pool with its twenty idle players.
    static SoundManager& Manager()
    {
        SoundManager& manager = SoundManager::Instance();
        manager.Init();
        return manager;
    }

    static void Frame() { Engine::World::Instance().RunFrame(); }

    static int PlayersAlive()
    {
        const auto& pool = SoundManager::Instance().Pool();
        return pool.activeCount() + pool.freeCount();
    }

    Testing::TempFolder mFolder;
    std::map<int, std::shared_ptr<const Engine::AudioClip>> clips;
};

// Each clip lasts 30 frames and the effects start one frame apart, so the first is still playing
// when the 21st starts. The pool then has no idle player left and has to grow.
TEST_F(SoundManagerTest, TheTwentyFirstEffectGrowsThePoolAndTwentyStayIdle)
{
    SoundManager& sound = Manager();
    EXPECT_EQ(sound.Pool().freeCount(), 20);
    for (int i = 0; i < 21; ++i) {
        // One id plays once a frame, so each effect gets its own frame.
        ASSERT_NE(sound.PlaySE(Sound(1)), nullptr) << i;
        Frame();
    }
    EXPECT_EQ(sound.Pool().activeCount(), 21);
    // The pool grows by twenty at once: 21 active and 19 idle players make 40.
    EXPECT_EQ(PlayersAlive(), 40);
    // Sixty frames outlast the last effect by far. As players come back, the pool keeps twenty
    // idle ones and gives up the rest, so 40 shrink to 20.
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_EQ(sound.Pool().activeCount(), 0);
    EXPECT_EQ(sound.Pool().freeCount(), 20);
    Frame();
    EXPECT_EQ(sound.GetNode().ChildCount(), 2u + 20u) << "the listener, the music and twenty idle players";
}

TEST_F(SoundManagerTest, OneIdStartsOnceAFrame)
{
    SoundManager& sound = Manager();
    auto first = sound.PlaySE(Sound(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sound.PlaySE(Sound(1)), nullptr);
    EXPECT_NE(sound.PlaySE(Sound(2)), nullptr) << "another id plays in the same frame";
    Frame();
    EXPECT_NE(sound.PlaySE(Sound(1)), nullptr) << "the next frame plays it again";
    // A looping effect is not de-duplicated.
    EXPECT_FALSE(sound.PlayLoopSE(Sound(1))->IsReleased());
}

// A specific click in frame N silences common clicks in N, N+1, N+2 and N+3; the first one heard
// is in N+4. The loop runs one frame for each row, so the frame column has to count up from 0
// without gaps.
TEST_F(SoundManagerTest, ASpecificClickMutesTheCommonOneForFourFrames)
{
    constexpr int kCommon = 1;
    constexpr int kSpecific = 2;
    std::vector<std::vector<CellValue>> rows;
    for (int id : {kCommon, kSpecific}) {
        auto row = Testing::EmptyRow(CSVAssets::kSpec);
        row[int(ECSVAssets::Id)] = id;
        rows.push_back(row);
    }
    // PlayClickSound looks its id up in this table. Id 77 at the end of the test has no row, and
    // both expected messages come from that.
    PutRows(CSVAssets::kSpec, rows);
    SoundManager& sound = Manager();

    // Frame N has both clicks; common clicks are asked for in each frame after.
    const struct {
        int frame;
        bool commonHeard;
    } cases[] = {{0, false}, {1, false}, {2, false}, {3, false}, {4, true}, {5, true}};

    for (const auto& c : cases) {
        if (c.frame == 0) {
            sound.PlayClickSound(kSpecific, false, 0.5f);
            // Same id and same frame at another volume: this request is dropped and does not
            // change the 0.5 of the one before it.
            sound.PlayClickSound(kSpecific, false, 0.9f);
        }
        sound.PlayClickSound(kCommon, true);
        Frame();
        bool commonPlaying = false;
        for (const auto& player : sound.Pool().GetActiveList()) {
            if (player->AssetID() == kCommon) {
                commonPlaying = true;
            }
            if (player->AssetID() == kSpecific) {
                EXPECT_FLOAT_EQ(player->CurrentVolume(), 0.5f) << "the first request of a frame wins";
            }
        }
        EXPECT_EQ(commonPlaying, c.commonHeard) << "frame N+" << c.frame;
        // A click lasts 30 frames, so without this stop one from an earlier row would still be in
        // the active list and be counted for the next. Stopping the effects does not lift the
        // mute.
        sound.StopAllSE(0.0f);
    }
    Testing::LogWatch::Current().Expect("Assets 表 key 77");
    Testing::LogWatch::Current().Expect("输入的ID : [77] 无效");
    sound.PlayClickSound(77, true);
}

TEST_F(SoundManagerTest, AMissingSoundLogsOnceAndPlayGoesOn)
{
    SoundManager& sound = Manager();
    Testing::LogWatch::Current().Expect("要求播放 999 音效");
    EXPECT_EQ(sound.PlaySE(Sound(kMissing)), nullptr);
    Frame();
    Frame();
    auto playing = sound.PlaySE(Sound(1));
    ASSERT_NE(playing, nullptr);
    Frame();
    EXPECT_FALSE(playing->IsReleased());
    Testing::LogWatch::Current().Expect("要求播放 999 音效");
    // For a missing clip PlayLoopSE returns a controller that is already released, where PlaySE
    // returns null, so the result can be used here without a null check.
    EXPECT_TRUE(sound.PlayLoopSE(Sound(kMissing))->IsReleased());
}

TEST_F(SoundManagerTest, ASoundSixAndAQuarterUnitsAwayIsHalf3D)
{
    SoundManager& sound = Manager();

    // The blend is flat up to 2.5 units and fully 3D from 10 units on. In between the values fit a
    // straight rise: (6.25 - 2.5) / (10 - 2.5) = 0.5.
    const struct {
        float distance;
        float blend;
    } cases[] = {{1.0f, 0.0f}, {2.5f, 0.0f}, {6.25f, 0.5f}, {10.0f, 1.0f}, {20.0f, 1.0f}};

    int id = 3;
    for (const auto& c : cases) {
        auto target = Engine::Node::Create("speaker");
        target->SetPosition(glm::vec3(0.0f, 0.0f, c.distance));
        auto handle = sound.PlaySE(Sound(id), target);
        ASSERT_NE(handle, nullptr);
        Frame();
        ASSERT_FALSE(handle->IsReleased());
        EXPECT_NEAR(handle->TargetAudioPlayer()->TargetAudioSource()->SpatialBlend(), c.blend, 1e-5f) << c.distance;
        // A stop without a fade releases the player inside the call, so no frame is needed before
        // the check, and the next distance starts with nothing else playing.
        handle->Stop(0.0f);
        EXPECT_TRUE(handle->IsReleased());
    }
    // A follow target destroyed meanwhile leaves the player where it stood.
    auto target = Engine::Node::Create("speaker");
    target->SetPosition(glm::vec3(0.0f, 0.0f, 5.0f));
    auto handle = sound.PlaySE(Sound(4), target);
    Frame();
    // The player has followed its target for a frame by now, so the 5.0 checked below is the last
    // place it was led to.
    Engine::DestroyNow(target);
    Frame();
    ASSERT_FALSE(handle->IsReleased());
    EXPECT_FLOAT_EQ(handle->TargetAudioPlayer()->GetNode().Position().z, 5.0f);
}

TEST_F(SoundManagerTest, EachMixerLimitFadesOnItsOwn)
{
    SoundManager& sound = Manager();
    // The music fade takes 60 frames and the effect fade 30, and they overlap. The shorter one
    // ending must not cut off the longer one; 70 frames are enough for both.
    sound.SetMaxMixerBGMVolume(0.0f, 1.0f);
    sound.SetMaxMixerSEVolume(2.0f, 0.5f);
    for (int i = 0; i < 70; ++i) {
        Frame();
    }
    // Starts at a value that neither check expects, so a read that leaves it untouched cannot
    // pass.
    float decibels = 1.0f;
    ASSERT_TRUE(sound.Mixer()->GetFloat("BGMVolume", decibels));
    // A linear volume of 0 has no finite decibel value, so silence is held at -80 dB.
    EXPECT_FLOAT_EQ(decibels, -80.0f) << "the music fade is not stranded by the effect fade";
    ASSERT_TRUE(sound.Mixer()->GetFloat("SEVolume", decibels));
    EXPECT_FLOAT_EQ(decibels, 0.0f) << "a value above 1 is 1";
    EXPECT_FLOAT_EQ(sound.GetMaxLinerBGMVolume(), 0.0f);

    // Half-way through a 1 s fade from -80 dB to 0 dB.
    sound.SetMaxMixerBGMVolume(1.0f, 1.0f);
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    ASSERT_TRUE(sound.Mixer()->GetFloat("BGMVolume", decibels));
    // The fade runs in decibels: half of the way from -80 to 0 is -40. Run in linear volume, the
    // middle would be 0.5, which is about -6 dB.
    EXPECT_NEAR(decibels, -40.0f, 0.1f);
}

TEST_F(SoundManagerTest, ThePreferencesReachTheMixerAndTheSwitches)
{
    SoundManager& sound = Manager();
    // Started before the switch is turned off, to show that the setting also reaches a sound that
    // is already playing.
    auto playing = sound.PlayLoopSE(Sound(3));
    DataManager& preferences = DataManager::Instance();
    preferences.SetIsOpenSE(false);
    EXPECT_TRUE(sound.IsSoundMute());
    EXPECT_TRUE(playing->Mute());
    preferences.SetIsOpenBGM(false);
    EXPECT_TRUE(sound.BGMSource()->Mute());
    preferences.SetMaxSoundEffectVolume(0.1f);
    preferences.SetMaxLinerBGMVolume(0.01f);
    // A full second and one frame more, so that the new limits have been reached. Linear volume
    // becomes decibels as 20 x log10(v): 0.1 gives -20 and 0.01 gives -40.
    for (int i = 0; i < 61; ++i) {
        Frame();
    }
    float decibels = 0.0f;
    ASSERT_TRUE(sound.Mixer()->GetFloat("SEVolume", decibels));
    EXPECT_NEAR(decibels, -20.0f, 1e-4f);
    ASSERT_TRUE(sound.Mixer()->GetFloat("BGMVolume", decibels));
    EXPECT_NEAR(decibels, -40.0f, 1e-4f);
}

TEST_F(SoundManagerTest, StoppingEveryEffectReleasesEachOnce)
{
    SoundManager& sound = Manager();
    std::vector<std::shared_ptr<AudioPlayerController>> handles;
    // Three different ids, because a second request for one id in the same frame would return
    // null.
    for (int id : {1, 2, 3}) {
        handles.push_back(sound.PlaySE(Sound(id)));
    }
    // This five-second fade is still running when the player is released. It is there to catch
    // fade state that survives the trip through the pool.
    handles[0]->FadeVolume(0.0f, 5.0f);
    sound.StopAllSE(0.0f);
    EXPECT_EQ(sound.Pool().activeCount(), 0);
    EXPECT_EQ(sound.Pool().freeCount(), 20);
    for (const auto& handle : handles) {
        EXPECT_TRUE(handle->IsReleased());
    }
    // The player that was fading is handed out again without the old fade.
    auto again = sound.PlaySE(Sound(4, 0.7f));
    // If the old fade towards 0 were still at work, ten frames would be enough to move the volume
    // off 0.7 by far more than the tolerance.
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_NEAR(again->CurrentVolume(), 0.7f, 1e-5f);

    // Music cannot play on an effect player; the player goes back.
    Testing::LogWatch::Current().Expect("背景音不在这里处理");
    Testing::LogWatch::Current().Expect("初始化出错，请检查！");
    EXPECT_EQ(sound.PlaySE(Sound(1), {}, SoundTypeEnum::BackGroundMusic), nullptr);
    // The one active player is that of id 4; the refused request took a player and returned it.
    EXPECT_EQ(sound.Pool().activeCount(), 1);
}

// After a first stop, IsStopedOrStopingBGM and the source's IsPlaying can disagree, so code that
// needs to know whether music is heard now has to ask the source.
TEST_F(SoundManagerTest, OnceStoppedTheMusicCountsAsStoppingEvenWhenItStartsAgain)
{
    SoundManager& sound = Manager();
    auto music = SoundManager::LoopSoundParam();
    music.SetAssetID(3);
    sound.PlayBGM(music, 0.0f);
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_FALSE(sound.IsStopedOrStopingBGM());
    sound.StopBGM(0.0f);
    EXPECT_TRUE(sound.IsStopedOrStopingBGM());
    // The request names the same asset as before, so it carries the flag that lets the same track
    // start over.
    music.SetIsForecePlayIfSame(true);
    sound.PlayBGM(music, 0.0f);
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_TRUE(sound.BGMSource()->IsPlaying()) << "the music plays again";
    EXPECT_TRUE(sound.IsStopedOrStopingBGM()) << "no operation takes back a stop";
}

// The processor is stepped by hand here, without the manager or any frame, so its state changes
// only through Start, SetMaxVolume, Stop and Update.
TEST_F(SoundManagerTest, AProcessorStartsOnItsFirstUpdateKeepsItsCapAndStopsOnce)
{
    const auto source = Engine::Node::Create("source")->AddComponent<Engine::AudioSource>();
    LoopSoundProcessor processor;
    SoundParamData param = Sound(3, 0.8f);
    param.SetPlayStartTime(20.0f); // beyond the 10 s clip: played from its start
    processor.Start(source, clips[3], param);
    // Start only prepares the sound. The source stays silent until the first Update, so a caller
    // must keep updating after Start.
    EXPECT_EQ(processor.CurrentStep(), SoundPlayStep::CurrentSoundPlay);
    EXPECT_FALSE(source->IsPlaying());
    processor.Update(0.1f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.0f, 1e-4f);
    EXPECT_NEAR(source->Volume(), 0.8f, 1e-6f) << "no fade-in: the playing volume at once";

    processor.SetMaxVolume(0.5f);
    EXPECT_NEAR(source->Volume(), 0.5f, 1e-6f) << "a lower cap turns the source down at once";
    // The cap has to survive later updates as well: the record asks for 0.8, and the source stays
    // at 0.5.
    processor.Update(0.1f);
    processor.Update(0.1f);
    EXPECT_EQ(processor.CurrentStep(), SoundPlayStep::Playing);
    EXPECT_NEAR(source->Volume(), 0.5f, 1e-6f);

    int stops = 0;
    processor.Stop(1.0f, [&stops] { ++stops; });
    // Adds ten instead of one, so that a callback from this ignored stop would show in the final
    // count of 1.
    processor.Stop(0.0f, [&stops] { stops += 10; });
    EXPECT_EQ(processor.CurrentStep(), SoundPlayStep::ProcessFadeOut) << "a second stop is ignored";
    processor.Update(0.5f);
    // The fade starts from the capped 0.5, so half of the second leaves 0.25. Starting from the
    // record's 0.8 would leave 0.4.
    EXPECT_NEAR(source->Volume(), 0.25f, 1e-5f) << "halfway from what was heard to silence";
    processor.Update(0.5f);
    // The fade has used up its whole second by now; this extra update gives the processor the
    // chance to finish and call back.
    processor.Update(0.1f);
    EXPECT_EQ(processor.CurrentStep(), SoundPlayStep::None);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(source->IsPlaying());

    // A stop without a fade ends inside the call.
    processor.Start(source, clips[3], param);
    processor.Update(0.1f);
    processor.Stop(0.0f, [&stops] { ++stops; });
    EXPECT_EQ(processor.CurrentStep(), SoundPlayStep::None);
    EXPECT_EQ(stops, 2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), nullptr);
}

class SoundLoopbackTest : public SoundManagerTest {
protected:
    void SetUp() override
    {
        SoundManagerTest::SetUp();
        // A skip in SetUp keeps the test body from running, while TearDown still runs and undoes
        // what the base SetUp did.
        if (!Engine::AudioDevice::OpenLoopback(kRate)) {
            GTEST_SKIP() << "the sound library offers no loopback output";
        }
    }

    /// Runs a frame and renders its sound; the level of that frame.
    static float HeardFrame()
    {
        // The frame comes first so that the samples are rendered with the volumes it has just set.
        // Rendering exactly one frame's worth keeps the sound in step with the clock.
        Frame();
        return Rms(Engine::AudioDevice::Render(kFrameSamples));
    }
};

TEST_F(SoundLoopbackTest, MusicFadesOutOverASecondBeforeTheNextStarts)
{
    SoundManager& sound = Manager();
    SoundParamData first = Sound(3, 0.8f);
    first.SetIsLoop(true);
    // No music is playing yet, so there is nothing to fade out and the track is at 0.8 well before
    // the second is over. The last of the 30 levels becomes the reference.
    sound.PlayBGM(first, 1.0f);
    float full = 0.0f;
    for (int i = 0; i < 30; ++i) {
        full = HeardFrame();
    }
    ASSERT_GT(full, 0.1f);
    EXPECT_FLOAT_EQ(sound.BGMSource()->Volume(), 0.8f);

    SoundParamData next = Sound(4, 0.8f);
    next.SetIsLoop(true);
    sound.PlayBGM(next, 1.0f);
    HeardFrame(); // remembers the volume the fade starts from

    // Frame k of the fade is heard at 0.8 x (1 - k / 60).
    const struct {
        int frame;
        float ratio;
    } cases[] = {{15, 0.75f}, {30, 0.5f}, {45, 0.25f}};

    // Counts on across the rows instead of starting again, so the rows must be in rising order.
    int frame = 0;
    for (const auto& c : cases) {
        float level = 0.0f;
        while (frame < c.frame) {
            level = HeardFrame();
            ++frame;
        }
        // A frame holds 440 / 60, or about 7.3, periods of the tone, so its level wobbles a little
        // from frame to frame. The tolerance leaves room for that.
        EXPECT_NEAR(level / full, c.ratio, 0.03f) << "frame " << c.frame;
        EXPECT_EQ(sound.BGMSource()->Clip(), clips[3]) << "the old track is still fading";
    }
    // Twenty more frames lead from 45 to 65, past the end of the fade at 60, so the next track has
    // taken over.
    for (int i = 0; i < 20; ++i) {
        HeardFrame();
    }
    EXPECT_EQ(sound.BGMSource()->Clip(), clips[4]);
    EXPECT_EQ(sound.GetBGMSoundStep(), SoundPlayStep::Playing) << "a record without fade-in is at full volume at once";
}

TEST_F(SoundLoopbackTest, AnEffectSixAndAQuarterUnitsAwayIsHeardHalf3D)
{
    SoundManager& sound = Manager();
    // Without a target the effect is plain 2D at full gain, which makes its level the 1.0 that the
    // far effect is measured against.
    auto near = sound.PlayLoopSE(Sound(3));
    for (int i = 0; i < 10; ++i) {
        HeardFrame();
    }
    const float reference = HeardFrame();
    ASSERT_GT(reference, 0.1f);
    // Stopped at once, so that only the far tone is in the later measurement.
    near->Stop(0.0f);

    auto target = Engine::Node::Create("speaker");
    target->SetPosition(glm::vec3(0.0f, 0.0f, 6.25f));
    auto far = sound.PlayLoopSE(Sound(4), target);
    for (int i = 0; i < 10; ++i) {
        HeardFrame();
    }
    // Half 2D at full gain, half 3D at the roll-off 1 / 6.25 of the distance: 0.5 + 0.5 x 0.16.
    EXPECT_NEAR(HeardFrame() / reference, 0.58f, 0.03f);
}

TEST_F(SoundManagerTest, ASoundPlayerPlaysOnItsTriggerOnly)
{
    SoundManager& sound = Manager();
    auto node = Engine::Node::Create("button");
    // The node is inactive while the component is set up, so the component is enabled only after
    // its id and trigger are in place.
    node->SetActive(false);
    auto player = node->AddComponent<SoundPlayer>();
    player->SetAssetID(3);
    player->trigger = SoundPlayer::ETrigger::OnMouseOver;
    node->SetActive(true);
    EXPECT_EQ(sound.Pool().activeCount(), 0) << "enabling is not its trigger";

    player->OnHover(true);
    EXPECT_EQ(sound.Pool().activeCount(), 1);
    // Id 3 may start only once a frame. Without a new frame that rule alone would keep the count
    // at 1 and hide whether the second enter was ignored.
    Frame();
    player->OnHover(true);
    EXPECT_EQ(sound.Pool().activeCount(), 1) << "a second enter in a row plays nothing";
    player->OnHover(false);
    player->OnHover(true);
    EXPECT_EQ(sound.Pool().activeCount(), 2);

    // A template's key writes the play property: true plays, false does not, and it reads false.
    player->trigger = SoundPlayer::ETrigger::Custom;
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Get<SoundPlayer>();
    ASSERT_NE(type, nullptr);
    const Engine::FieldInfo* playSound = type->FindField("PlaySound");
    ASSERT_NE(playSound, nullptr);
    // Again a new frame, so that the once-a-frame rule cannot swallow the play that writing true
    // asks for. Writing false is accepted as well but starts nothing.
    Frame();
    EXPECT_TRUE(type->SetField(player.Get(), *playSound, Engine::Value(false)));
    EXPECT_EQ(sound.Pool().activeCount(), 2);
    EXPECT_TRUE(type->SetField(player.Get(), *playSound, Engine::Value(true)));
    EXPECT_EQ(sound.Pool().activeCount(), 3);
    EXPECT_EQ(type->GetField(player.Get(), *playSound), Engine::Value(false));

    // Music from a template restarts even when it is the current music.
    player->type = ESoundType::BGM;
    player->trigger = SoundPlayer::ETrigger::Custom;
    player->mBGMVolume = 0.6f;
    player->Play();
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(sound.BGMSource()->Clip(), clips[3]);
    EXPECT_FLOAT_EQ(sound.BGMSource()->Volume(), 0.6f);
}

TEST_F(SoundManagerTest, ALoopControllerFadesOutAndStopsAtSilence)
{
    SoundManager& sound = Manager();
    auto node = Engine::Node::Create("waterfall");
    node->SetPosition(glm::vec3(0.0f, 0.0f, 6.25f));
    auto loop = node->AddComponent<SoundLoopController>();
    loop->soundAssetID = 3;
    // Effect events may carry a flat sound; the loop is heard from its node all the same.
    loop->sound3D = false;
    loop->Play(0.8f);
    auto handle = loop->Player();
    ASSERT_FALSE(handle->IsReleased());
    loop->Play(0.8f);
    EXPECT_EQ(loop->Player(), handle) << "one live loop at a time";
    Frame();
    // The node is 6.25 units away, so the blend is the same 0.5 as for an effect with a target,
    // although sound3D is off.
    EXPECT_NEAR(handle->TargetAudioPlayer()->TargetAudioSource()->SpatialBlend(), 0.5f, 1e-5f);

    loop->FadeOutStop(1.0f);
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    // Half of the second takes 0.8 down to 0.4. One frame changes the volume by 0.8 / 60, about
    // 0.013, so the tolerance allows for being one frame off.
    EXPECT_NEAR(handle->CurrentVolume(), 0.4f, 0.02f);
    // Makes 62 frames in all, just over the second. Reaching silence is what releases the player;
    // no separate stop is called.
    for (int i = 0; i < 32; ++i) {
        Frame();
    }
    EXPECT_TRUE(handle->IsReleased());
    EXPECT_EQ(sound.Pool().activeCount(), 0);
    loop->Play(0.5f);
    EXPECT_NE(loop->Player(), handle) << "after the end, play starts a new loop";
}

} // namespace
