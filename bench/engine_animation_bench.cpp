/*
 * Measures the per-frame cost of particles and skeletal animation, with heap allocations per frame
 * as a counter beside the time. Each benchmark builds its scene first, reads the allocation
 * counter, steps by a sixtieth of a second in the timed loop, and resets the world at the end. The
 * animation cases share one controller among all their models and advance each animator by hand;
 * one uses a generated bone chain, the other a model read from disk.
 */
#include "engine/animation/animator.h"
#include "engine/animation/model_clips.h"
#include "engine/particles/particle_system.h"
#include "engine/render/model.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/allocation_count.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// One frame of 10,000 live particles under gravity and colour, size and spin by speed; allocations per frame.
void ParticleStep(benchmark::State& state)
{
    auto node = Engine::Node::Create("Effect");
    auto system = node->AddComponent<Engine::ParticleSystem>();
    // A fixed seed makes the random values repeatable, so runs can be compared.
    system->SetRandomSeed(3);
    system->maxParticles = static_cast<int>(state.range(0));
    // With no continuous emission, the single Emit call below is what fills the system, and the
    // particle count stays level.
    system->rateOverTime = 0.0f;
    // A million seconds is 60 million steps of 1/60 s, so particles do not expire during the run.
    system->startLifetime = {1.0e6f, 1.0e6f};
    system->shape = Engine::ParticleShape::Sphere;
    system->gravityModifierMultiplier = 0.5f;
    system->colourBySpeedEnabled = true;
    system->sizeBySpeedEnabled = true;
    system->rotationBySpeedEnabled = true;
    system->Play();
    system->Emit(static_cast<int>(state.range(0)));
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        system->Step(1.0f / 60.0f);
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
    // Reports the particles still alive, which shows whether the timing really covered the
    // requested number.
    state.counters["live"] = static_cast<double>(system->ParticleCount());
    Engine::World::Reset();
}

/// A skeleton of `bones` nodes in a chain with one looping clip that turns and moves every bone.
std::shared_ptr<Engine::AnimatorController> ChainController(int bones)
{
    auto clip = std::make_shared<Engine::Clip>();
    clip->name = "Walk";
    clip->length = 1.0f;
    clip->loop = true;
    std::string path;
    for (int i = 0; i < bones; ++i) {
        // The path grows with each bone: "Bone0", then "Bone0/Bone1", then "Bone0/Bone1/Bone2". It
        // has to match the node names and nesting built in AnimatorStep, since tracks name their
        // targets by path.
        path += (i == 0 ? "" : "/") + std::string("Bone") + std::to_string(i);
        Engine::ClipTrack turn;
        turn.path = path;
        turn.property = Engine::ClipProperty::Rotation;
        turn.components = 4;
        // There are 31 keys, both ends included, so the last falls at 1.0, exactly the clip's
        // length.
        for (int key = 0; key <= 30; ++key) {
            turn.times.push_back(static_cast<float>(key) / 30.0f);
            const float angle = 0.02f * static_cast<float>(key);
            // The sine and cosine of one angle give a unit quaternion about the y axis. The angle
            // is half the rotation, so the last key, at 0.6, turns the bone by 1.2 radians.
            turn.values.insert(turn.values.end(), {0.0f, std::sin(angle), 0.0f, std::cos(angle)});
        }
        // Copied while the rotation track is still intact, to reuse its path and key times; it is
        // moved away further down.
        Engine::ClipTrack move = turn;
        move.property = Engine::ClipProperty::Position;
        move.components = 3;
        // The copied values hold four numbers per key, 124 in all, and must go before the
        // position's three per key, 93 in all, are added.
        move.values.clear();
        for (int key = 0; key <= 30; ++key) {
            move.values.insert(move.values.end(), {0.0f, 0.1f * static_cast<float>(key), 0.0f});
        }
        clip->channels.push_back(std::move(turn));
        clip->channels.push_back(std::move(move));
    }
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->clips = {clip};
    // One layer at full weight, with a state called Walk that plays the clip of the same name and
    // is also the state to start in.
    controller->layers = {{"Base", 1.0f, {{"Walk", "Walk"}}, "Walk"}};
    return controller;
}

// Ten models of 50 bones each, advanced one frame, while cross-fading half of the time; allocations per frame.
void AnimatorStep(benchmark::State& state)
{
    constexpr int Bones = 50;
    std::vector<Engine::Handle<Engine::Animator>> animators;
    const auto controller = ChainController(Bones);
    for (std::int64_t model = 0; model < state.range(0); ++model) {
        auto root = Engine::Node::Create("Model");
        auto parent = root;
        for (int i = 0; i < Bones; ++i) {
            // Each new node becomes the parent of the next, which produces the chain that the
            // track paths describe.
            parent = Engine::Node::Create("Bone" + std::to_string(i), parent);
        }
        auto animator = root->AddComponent<Engine::Animator>();
        animator->SetEnabled(false);
        animator->SetController(controller);
        // A zero-length advance before the counter is read keeps first-use work out of the
        // measured frames.
        animator->Advance(0.0f);
        animators.push_back(animator);
    }
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        for (const auto& animator : animators) {
            animator->Advance(1.0f / 60.0f);
        }
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
    Engine::World::Reset();
}

// Ten instances of the knight from the fixtures playing his first clip, advanced one frame; allocations per frame.
void KnightStep(benchmark::State& state)
{
    const char* fixtures = std::getenv("SKYVAULT_FIXTURES");
    std::string error;
    // The null test comes first because a path cannot be built from a null pointer. An unset
    // variable and an unreadable file both end as a null model, so one check below covers them.
    auto model = fixtures != nullptr
                     ? Engine::Model::LoadFile(std::filesystem::path(fixtures) / "gltf" / "Knight.glb", &error)
                     : nullptr;
    if (model == nullptr) {
        state.SkipWithError("SKYVAULT_FIXTURES is not set or Knight.glb cannot be read");
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is needed before the model is dereferenced.
        return;
    }
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->clips = Engine::ClipsFromModel(*model, true);
    // The state is called Idle whatever the clip's own name is. Taking the front clip requires the
    // model to contain at least one.
    controller->layers = {{"Base", 1.0f, {{"Idle", model->clips.front().name}}, "Idle"}};
    std::vector<Engine::Handle<Engine::Animator>> animators;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        auto animator = model->Instantiate()->AddComponent<Engine::Animator>();
        animator->SetEnabled(false);
        animator->SetController(controller);
        animator->Advance(0.0f);
        animators.push_back(animator);
    }
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        for (const auto& animator : animators) {
            animator->Advance(1.0f / 60.0f);
        }
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
    Engine::World::Reset();
}

} // namespace

BENCHMARK(KnightStep)->Name("Knights")->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(ParticleStep)->Name("Particles")->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(AnimatorStep)->Name("Animators")->Arg(10)->Unit(benchmark::kMillisecond);
