/*
 * Tests sound playback by measuring what would be heard. With a loopback device the mix is
 * rendered into memory on request, so a test decides exactly how much sound passes and compares
 * levels as ratios to a reference. Without a device the sources must still keep time, and there
 * the tests move it with Audio::Update or whole frames. The remaining tests decode sound files
 * built on the spot, whole and cut short, and look for the cause in the error text.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/log_watch.h"
#include "support/types.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Samples, files and the loopback device share this rate, so a count of frames divided by it is a
// time in seconds and nothing has to be resampled.
constexpr int kRate = 48000;

// At 440 Hz the lengths used here, 0.1, 0.5 and 1 s, hold whole numbers of cycles, so a loop joins
// without a jump that would disturb the measured level.
std::vector<float> Sine(float seconds, float amplitude = 0.5f, float frequency = 440.0f)
{
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * frequency * static_cast<float>(i) / kRate);
    }
    return samples;
}

// Adds up in double, as a float sum would lose precision over many samples. An empty list counts
// as silence, which avoids a division by zero.
float Rms(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

/// A WAV file of 16-bit mono samples, as a sound tool writes it.
std::string Wave(const std::vector<float>& samples)
{
    std::string bytes;
    // WAV numbers are stored with the low byte first, so they are written byte by byte and do not
    // depend on the machine's own order.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        }
    };
    auto put16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<char>(v & 0xff));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    bytes += "RIFF";
    // The size counts everything after this field: 4 bytes of "WAVE", 24 for the format chunk, 8
    // for the data chunk's header, then the samples.
    put32(36 + dataSize);
    bytes += "WAVEfmt ";
    // The format chunk is 16 bytes long: type 1 for plain PCM, one channel, the rate, bytes per
    // second, bytes per frame and bits per sample.
    put32(16);
    put16(1);
    put16(1);
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    bytes += "data";
    put32(dataSize);
    for (float s : samples) {
        // Samples must lie within -1 to 1, or the rounded value no longer fits in 16 bits. Going
        // through the signed type keeps the bit pattern of negative values: -1 becomes -32767 and
        // is written as 0x8001.
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767.0f))));
    }
    return bytes;
}

class AudioTest : public testing::Test {
protected:
    void SetUp() override { Testing::EnsureTypesRegistered(); }

    void TearDown() override
    {
        // The world is emptied before the device closes, so the sources go while their output
        // still exists.
        Engine::World::Reset();
        Engine::AudioDevice::Close();
    }

    /// A source at `position` playing `clip`, heard by a listener at the origin facing +z.
    static Engine::Handle<Engine::AudioSource> Source(std::shared_ptr<const Engine::AudioClip> clip,
                                                      const glm::vec3& position = glm::vec3(0.0f))
    {
        // The source gets its clip only after it has been added to an active node, so the tests
        // start it themselves with Play.
        auto node = Engine::Node::Create("speaker");
        node->SetPosition(position);
        auto source = node->AddComponent<Engine::AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }

    /// The level of the mix once changes have settled: gains are applied, a little is played, then measured.
    static float Level(float seconds = 0.05f)
    {
        // An update of zero time passes on changed settings without moving the clock. The 20 ms
        // rendered next are thrown away, so the change from the old gain to the new one stays out
        // of the measurement.
        Engine::Audio::Update(0.0f);
        Engine::AudioDevice::Render(kRate / 50);
        return Rms(Engine::AudioDevice::Render(static_cast<int>(seconds * kRate)));
    }
};

class LoopbackTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        // The skip returns from SetUp and keeps the test body from running, so the tests below can
        // take an open device for granted.
        if (!Engine::AudioDevice::OpenLoopback(kRate)) {
            GTEST_SKIP() << "the sound library offers no loopback output";
        }
        Engine::Node::Create("ears")->AddComponent<Engine::AudioListener>();
    }
};

} // namespace

TEST_F(LoopbackTest, AMixerParameterSetsTheGainInDecibels)
{
    auto mixer = Engine::AudioMixer::LoadBuiltin("AudioMixer/GameMixer");
    ASSERT_NE(mixer, nullptr);
    auto music = Source(Engine::AudioClip::FromSamples("tone", Sine(1.0f), 1, kRate));
    const auto groups = mixer->FindMatchingGroups("Master/BGM");
    ASSERT_EQ(groups.size(), 1u);
    music->SetOutputGroup(groups.front());
    music->SetLoop(true);
    music->Play();
    // Later levels are divided by this one, so the checks do not depend on how loud the device
    // renders a tone.
    const float reference = Level();
    ASSERT_GT(reference, 0.1f);

    // The ratio is 10 to the power of decibels / 20: -6 gives 0.5012 and -20 gives 0.1. At -80 it
    // is 0.0001, which the tolerance takes as silence. The rows build on each other: the music has
    // to be back at 0 dB before the last row can expect 1.
    const struct {
        const char* parameter;
        float decibels;
        float ratio;
    } cases[] = {
        {"BGMVolume", -6.0f, 0.5012f}, {"BGMVolume", -20.0f, 0.1f}, {"BGMVolume", -80.0f, 0.0f},
        {"BGMVolume", 0.0f, 1.0f},     {"SEVolume", -40.0f, 1.0f}, // the effects' volume leaves music alone
    };

    for (const auto& c : cases) {
        ASSERT_TRUE(mixer->SetFloat(c.parameter, c.decibels));
        EXPECT_NEAR(Level() / reference, c.ratio, 0.01f) << c.parameter << " " << c.decibels;
    }
    float decibels = 1.0f;
    EXPECT_TRUE(mixer->GetFloat("SEVolume", decibels));
    EXPECT_EQ(decibels, -40.0f);
    EXPECT_FALSE(mixer->SetFloat("NoSuchVolume", 0.0f));
    // The effect groups all follow "SEVolume".
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 7u);
    // Relies on the -40 dB left by the last row above: 10 to the power of -2 is 0.01.
    EXPECT_NEAR(mixer->FindMatchingGroups("Master/FootStepsSound").front()->Gain(), 0.01f, 1e-5f);
}

TEST_F(LoopbackTest, AFadeLowersTheLevelStepByStep)
{
    auto source = Source(Engine::AudioClip::FromSamples("tone", Sine(1.0f), 1, kRate));
    source->SetLoop(true);
    source->Play();
    const float reference = Level();
    // Volume is a plain factor on the samples, not decibels, so each step is also the expected
    // ratio.
    const float volumes[] = {0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
    for (float volume : volumes) {
        source->SetVolume(volume);
        EXPECT_NEAR(Level(0.02f) / reference, volume, 0.01f) << volume;
    }
}

TEST_F(LoopbackTest, ALoopingClipStartsOverAndAOneShotEnds)
{
    // 0.1 s of tone.
    auto clip = Engine::AudioClip::FromSamples("blip", Sine(0.1f), 1, kRate);
    EXPECT_NEAR(clip->Length(), 0.1f, 1e-6f);
    auto looped = Source(clip);
    looped->SetLoop(true);
    looped->Play();
    Engine::AudioDevice::Render(kRate / 4);
    Engine::Audio::Update(0.0f);
    EXPECT_TRUE(looped->IsPlaying());
    // 0.25 s in, a 0.1 s loop is 0.05 s into its third round.
    EXPECT_NEAR(looped->Time(), 0.05f, 0.01f);
    EXPECT_GT(Level(0.02f), 0.1f);

    // Turning the loop off in the middle of a round lets that round play out. The 0.2 s rendered
    // next are longer than any rest of a 0.1 s clip, so the source must have ended.
    looped->SetLoop(false);
    Engine::AudioDevice::Render(kRate / 5);
    Engine::Audio::Update(0.0f);
    EXPECT_FALSE(looped->IsPlaying());
    EXPECT_LT(Level(0.02f), 1e-4f);

    // At twice the pitch the clip plays out in half its length.
    looped->SetPitch(2.0f);
    looped->Play();
    // 0.04 s at double pitch uses 0.08 s of the clip, still short of its 0.1. The 0.02 s after
    // that bring it to 0.12, past the end.
    Engine::AudioDevice::Render(kRate * 4 / 100);
    Engine::Audio::Update(0.0f);
    EXPECT_TRUE(looped->IsPlaying());
    Engine::AudioDevice::Render(kRate * 2 / 100);
    Engine::Audio::Update(0.0f);
    EXPECT_FALSE(looped->IsPlaying());
}

TEST_F(LoopbackTest, DistanceRollsOffLogarithmicallyBetweenOneAndThirty)
{
    auto source = Source(Engine::AudioClip::FromSamples("tone", Sine(1.0f), 1, kRate), glm::vec3(0, 0, 1));
    source->SetLoop(true);
    source->SetMinDistance(1.0f);
    source->SetMaxDistance(30.0f);
    source->SetSpatialBlend(1.0f);
    source->Play();
    // Taken at the minimum distance, where the sound is not yet weakened, so the ratios below are
    // the roll-off itself.
    const float reference = Level();

    // The gain is the minimum distance over the distance, with the distance held between 1 and 30:
    // 1 / 6.25 is 0.16. The blend mixes that with the full level, so 0.5 gives 0.5 * 1 + 0.5 *
    // 0.16 = 0.58. The source stays on the z axis, so its direction does not change from row to
    // row.
    const struct {
        float distance;
        float blend;
        float ratio;
    } cases[] = {
        {0.5f, 1.0f, 1.0f},          {1.0f, 1.0f, 1.0f},          {6.25f, 1.0f, 0.16f},
        {30.0f, 1.0f, 1.0f / 30.0f}, {60.0f, 1.0f, 1.0f / 30.0f}, // held beyond the maximum
        {6.25f, 0.0f, 1.0f},         {6.25f, 0.5f, 0.58f},        // halfway between 2D and 3D
    };

    for (const auto& c : cases) {
        source->GetNode().SetPosition(glm::vec3(0.0f, 0.0f, c.distance));
        source->SetSpatialBlend(c.blend);
        EXPECT_NEAR(Level() / reference, c.ratio, 0.005f) << c.distance << " " << c.blend;
    }
}

TEST_F(LoopbackTest, ASoundToOneSideIsLouderOnThatSideAsItBlendsToThreeD)
{
    auto source = Source(Engine::AudioClip::FromSamples("tone", Sine(1.0f), 1, kRate), glm::vec3(1, 0, 0));
    source->SetLoop(true);
    source->Play();
    // Gives the level on the right divided by that on the left. Level cannot serve here because it
    // measures both channels together.
    auto balance = [](float blend, Engine::AudioSource& s) {
        s.SetSpatialBlend(blend);
        Engine::Audio::Update(0.0f);
        Engine::AudioDevice::Render(kRate / 50);
        const auto mix = Engine::AudioDevice::Render(kRate / 20);
        std::vector<float> left;
        std::vector<float> right;
        // The mix is interleaved, left sample first; the bound i + 1 keeps an odd last sample from
        // being read as a pair.
        for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
            left.push_back(mix[i]);
            right.push_back(mix[i + 1]);
        }
        // The floor keeps the ratio finite when the left side is silent.
        return Rms(right) / std::max(Rms(left), 1e-6f);
    };
    const float centred = balance(0.0f, *source);
    const float half = balance(0.5f, *source);
    const float full = balance(1.0f, *source);
    EXPECT_NEAR(centred, 1.0f, 0.01f);
    EXPECT_GT(half, 1.2f);
    EXPECT_GT(full, half);
    // A listener turned round hears it on the other side.
    Engine::AudioListener::Current()->GetNode().SetEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
    // Turning by 180 degrees swaps the two sides, so the ratio turns into its reciprocal: a 4
    // would become 0.25.
    EXPECT_NEAR(balance(1.0f, *source), 1.0f / full, 0.05f);
}

TEST_F(LoopbackTest, SeekPauseAndMuteChangeWhatIsHeard)
{
    auto source = Source(Engine::AudioClip::FromSamples("tone", Sine(1.0f), 1, kRate));
    // Set before Play, which must start from here and not from the beginning: 0.5 and the 0.1 s
    // rendered give 0.6.
    source->SetTime(0.5f);
    source->Play();
    Engine::AudioDevice::Render(kRate / 10);
    EXPECT_NEAR(source->Time(), 0.6f, 0.01f);
    // The clip does not loop, so all listening has to fit into its last half second. The first
    // render takes 0.1 s, and the three Level calls before Stop that are not paused take 0.07 s
    // each, 0.31 s in all.
    const float playing = Level();
    EXPECT_GT(playing, 0.1f);

    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    const float paused = source->Time();
    EXPECT_LT(Level(), 1e-4f);
    // Level has rendered 0.07 s in the meantime, so an unchanged time shows that the pause holds
    // the position as well as the sound.
    EXPECT_NEAR(source->Time(), paused, 1e-4f);
    source->UnPause();
    EXPECT_NEAR(Level(), playing, 0.01f);

    source->SetMute(true);
    EXPECT_LT(Level(), 1e-4f);
    source->SetMute(false);
    source->Stop();
    EXPECT_LT(Level(), 1e-4f);
    // Stop goes back to the beginning, unlike Pause, which keeps its place.
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioTest, WithoutADeviceSourcesKeepTimeSilently)
{
    // This fixture opens no device, so rendering has to give silence, and time moves only by what
    // Update is told.
    ASSERT_FALSE(Engine::AudioDevice::Audible());
    EXPECT_EQ(Rms(Engine::AudioDevice::Render(100)), 0.0f);
    auto clip = Engine::AudioClip::FromSamples("blip", Sine(0.1f), 1, kRate);
    EXPECT_EQ(clip->Buffer(), 0u);
    auto once = Source(clip);
    auto looped = Source(clip);
    looped->SetLoop(true);
    once->Play();
    looped->Play();
    Engine::Audio::Update(0.06f);
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_NEAR(once->Time(), 0.06f, 1e-5f);
    // 0.12 s in all is past the clip's 0.1. The single play ends, and the loop wraps round to
    // 0.02.
    Engine::Audio::Update(0.06f);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(looped->IsPlaying());
    EXPECT_NEAR(looped->Time(), 0.02f, 1e-4f);

    // The frame refreshes sources by itself, on real (unscaled) time.
    auto& clock = Engine::World::Instance().GetClock();
    // Two frames of 0.01 s must add up to 0.02 although scaled time stands still. The source had
    // ended, so Play starts it again from zero.
    clock.SetInjectedFrameTime(0.01);
    clock.SetTimeScale(0.0f);
    once->Play();
    Engine::World::Instance().RunFrame();
    Engine::World::Instance().RunFrame();
    clock.SetTimeScale(1.0f);
    clock.SetInjectedFrameTime(std::nullopt);
    EXPECT_NEAR(once->Time(), 0.02f, 1e-4f);

    // A source with play-on-awake starts when it is enabled.
    auto node = Engine::Node::Create("ambience");
    // Inactive while the component is added and given its clip, so that activation is the moment
    // when there is something to play. Deactivating it later stops the sound.
    node->SetActive(false);
    auto awake = node->AddComponent<Engine::AudioSource>();
    awake->SetClip(clip);
    EXPECT_FALSE(awake->IsPlaying());
    node->SetActive(true);
    EXPECT_TRUE(awake->IsPlaying());
    node->SetActive(false);
    EXPECT_FALSE(awake->IsPlaying());
}

TEST_F(AudioTest, AWaveDecodesAndACutOrForeignFileIsNamedInTheError)
{
    const std::string whole = Wave(Sine(0.1f));
    auto clip = Engine::AudioClip::FromMemory(whole, "blip.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Frames(), 4800);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), kRate);

    // The whole file is 44 bytes of header and 9600 of samples, so half of it ends inside the
    // samples. The first 30 bytes end inside the format chunk, which takes up bytes 12 to 35.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"cut.wav", whole.substr(0, whole.size() / 2), "\"data\" chunk is cut off"},
        {"header.wav", whole.substr(0, 30), "cut off"},
        {"noise.ogg", std::string(500, '\x5a'), ""},
        {"empty.wav", "", ""},
    };

    for (const auto& c : cases) {
        // The expected message has to be announced before the call that logs it.
        Testing::LogWatch::Current().Expect(std::string("Cannot read the sound ") + c.name);
        std::string error;
        EXPECT_EQ(Engine::AudioClip::FromMemory(c.bytes, c.name, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    Testing::LogWatch::Current().Expect("Cannot read the sound /nonexistent/step.ogg");
    EXPECT_EQ(Engine::AudioClip::Load("/nonexistent/step.ogg"), nullptr);
}

TEST_F(AudioTest, WithNoSoundDeviceTheGameRunsSilent)
{
    // Offers OpenAL no output to open; it reads this when it first starts, which is this call in a test of its own.
    setenv("ALSOFT_DRIVERS", "none", 1);
    const bool opened = Engine::AudioDevice::Open();
    // Taken back at once, before the skip below can return, so that the setting does not reach
    // later tests in this process.
    unsetenv("ALSOFT_DRIVERS");
    if (opened) {
        GTEST_SKIP() << "OpenAL had already started in this process and found a sound device";
    }
    EXPECT_FALSE(Engine::AudioDevice::Audible());
    // Told once, not at every attempt.
    EXPECT_FALSE(Engine::AudioDevice::Open());
    // A failed open must leave sources in the same state as no open at all: they play in silence
    // and keep time by Update.
    auto source = Source(Engine::AudioClip::FromSamples("blip", Sine(0.1f), 1, kRate));
    source->Play();
    Engine::Audio::Update(0.05f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.05f, 1e-5f);
}

TEST_F(AudioTest, AnOggStreamDecodesWholeAndIsRefusedWhenCutOff)
{
    // Encoded here by the same library the game decodes with: 0.5 s of mono tone.
    const auto path = std::filesystem::path(testing::TempDir()) / "tone.ogg";
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
    if (out == nullptr) {
        GTEST_SKIP() << "this sound library writes no Ogg Vorbis";
    }
    const auto tone = Sine(0.5f);
    sf_writef_float(out, tone.data(), static_cast<sf_count_t>(tone.size()));
    // Closing writes out what the encoder still holds, including the last page, so it has to come
    // before the file is read back.
    sf_close(out);

    auto clip = Engine::AudioClip::Load(path.string());
    ASSERT_NE(clip, nullptr);
    // 0.5 s at 48000 frames a second. Vorbis codes in blocks, so an exact count shows that no
    // padding is left at the end.
    EXPECT_EQ(clip->Frames(), 24000);
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-6f);

    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    // Each Ogg page begins with "OggS", so the last place it is found is where the final page
    // starts. Keeping the bytes before it leaves only whole pages and a stream without its end,
    // which has to be told apart from a cut inside a page.
    const struct {
        std::size_t keep;
        const char* reason;
    } cases[] = {
        {bytes.size() - 1, "breaks off inside the page"},
        {bytes.size() / 2, "breaks off inside the page"},
        {bytes.rfind("OggS"), "ends before the last page"}, // whole pages, but not the stream's last
    };

    for (const auto& c : cases) {
        Testing::LogWatch::Current().Expect("Cannot read the sound cut.ogg");
        std::string error;
        EXPECT_EQ(Engine::AudioClip::FromMemory(bytes.substr(0, c.keep), "cut.ogg", &error), nullptr) << c.keep;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::filesystem::remove(path);
}
