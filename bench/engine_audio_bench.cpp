/*
 * Times the audio system's per-frame update with a fixed set of looping sources, once silent and
 * once with a loopback device, and reports allocations per frame. The device is opened before the
 * sources are made and closed after the world that holds them is reset.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/allocation_count.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// One frame's sound work for the effect pool: 40 looping 3D sources in the mixer's effect group, heard through a
// loopback output (1) so that every source has its OpenAL side to update, or silently (0).
void AudioFrame(benchmark::State& state)
{
    const bool audible = state.range(0) != 0;
    // The loopback is opened only for the audible case, and failing to open it skips the run.
    if (audible && !Engine::AudioDevice::OpenLoopback(48000)) {
        state.SkipWithError("no loopback output");
        return;
    }
    auto mixer = Engine::AudioMixer::LoadBuiltin("AudioMixer/GameMixer");
    const auto group = mixer->FindMatchingGroups("Master/Sound Effect").front();
    std::vector<float> samples(48000);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // One second of mono sound at 48000 samples; 0.05 radians per sample is 2400 a second, or
        // about 382 Hz.
        samples[i] = 0.3f * std::sin(static_cast<float>(i) * 0.05f);
    }
    auto clip = Engine::AudioClip::FromSamples("hum", samples, 1, 48000);
    Engine::Node::Create("ears")->AddComponent<Engine::AudioListener>();
    for (int i = 0; i < 40; ++i) {
        const int column = i % 8;
        const int row = i / 8;
        auto node = Engine::Node::Create("player");
        // Eight columns by five rows, 3 apart. The farthest source, at (21, 0, 12), is about 24.2
        // from the grid's origin, inside the maximum distance of 30.
        node->SetPosition(glm::vec3(static_cast<float>(column) * 3.0f, 0.0f, static_cast<float>(row) * 3.0f));
        auto source = node->AddComponent<Engine::AudioSource>();
        source->SetClip(clip);
        source->SetOutputGroup(group);
        source->SetLoop(true);
        source->SetSpatialBlend(0.5f);
        source->SetMaxDistance(30.0f);
        source->Play();
    }
    // An untimed first update takes the start-up work of the new sources out of the measurement.
    Engine::Audio::Update(1.0f / 60.0f);
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        Engine::Audio::Update(1.0f / 60.0f);
    }
    Bench::ReportAllocations(state, before, "allocs/frame");
    Engine::World::Reset();
    Engine::AudioDevice::Close();
}

BENCHMARK(AudioFrame)->Arg(0)->Arg(1);

} // namespace
