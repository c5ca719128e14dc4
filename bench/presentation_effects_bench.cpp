#include "assets/pool_manager.h"
#include "engine/animation/clip.h"
#include "engine/animation/clip_player.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail.h"
#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "presentation/effects/effect_define.h"
#include "presentation/effects/effect_shaders.h"
#include "presentation/effects/gorgeous_game_start.h"
#include "support/allocation_count.h"

#include <benchmark/benchmark.h>

namespace {

/// A three-section effect as a template makes it: two particle systems, a trail and a clip player of three clips.
Engine::Handle<Engine::Node> MakeShield()
{
    auto node = Engine::Node::Create("Shield");
    node->SetActive(false);
    node->AddComponent<Engine::ParticleSystem>();
    auto child = Engine::Node::Create("glow", node);
    child->AddComponent<Engine::ParticleSystem>();
    child->AddComponent<Engine::Trail>();
    auto player = node->AddComponent<Engine::ClipPlayer>();
    for (const char* name : {"open", "loop", "close"}) {
        auto clip = std::make_shared<Engine::Clip>();
        clip->name = name;
        clip->length = 0.5f;
        player->AddClip(clip);
    }
    node->SetActive(true);
    return node;
}

/// Takes the effect from the pool, wraps it as a hit effect does, and returns it, a frame a cycle (the frame also
/// tidies the engine's lists of running particle systems and clip players).
void PooledEffectCycle(benchmark::State& state)
{
    Engine::World::Reset();
    auto& pool = Hearth::AssetManager::PoolManager::Instance();
    pool.Init();
    EffectDefine::CreateEffectDefine({}, MakeShield(), 1.0f)->ReturnToPool();

    auto cycle = [&pool] {
        Engine::Handle<Engine::Node> instance = pool.GetFromPool("Shield");
        Engine::Handle<EffectDefine> effect = EffectDefine::CreateEffectDefine({}, instance, 1.0f);
        effect->SetSpeed(1.5f);
        effect->SetScale(glm::vec3(2.0f));
        effect->SetAutoDestroy(1.0f);
        effect->ReturnToPool();
    };
    // The first rounds size the pool's and the frame's containers.
    for (int i = 0; i < 8; ++i) {
        cycle();
        Engine::World::Instance().RunFrame();
    }
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        cycle();
        Engine::World::Instance().RunFrame();
    }
    state.counters["allocs/cycle"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    pool.DoDestroy();
    Engine::World::Reset();
}

BENCHMARK(PooledEffectCycle);

/// The effect layer's own share of a cycle: what the pool tells the effect when it is taken and returned, and the
/// wrapping in between, on an instance that stays where it is.
void EffectWrapCycle(benchmark::State& state)
{
    Engine::World::Reset();
    Engine::Handle<Engine::Node> instance = MakeShield();
    Engine::Handle<EffectDefine> effect = EffectDefine::CreateEffectDefine({}, instance, 1.0f);
    auto cycle = [&] {
        effect->RecycleInit();
        EffectDefine::CreateEffectDefine({}, instance, 1.0f);
        effect->SetSpeed(1.5f);
        effect->SetScale(glm::vec3(2.0f));
        effect->SetAutoDestroy(1.0f);
        effect->Recycled();
    };
    cycle();
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        cycle();
    }
    state.counters["allocs/cycle"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    Engine::World::Reset();
}

BENCHMARK(EffectWrapCycle);

/// A frame of the start screen's brush reveal with `range(0)` live points (more than 500 draw in several batches):
/// every point stamps and grows, and the stamps are batched. Once the lists have grown, a frame allocates nothing.
void BrushRevealFrame(benchmark::State& state)
{
    Engine::World::Reset();
    Engine::Screen::SetSize(1280, 720);
    auto node = Engine::Node::Create("start");
    node->SetActive(false);
    auto reveal = node->AddComponent<GorgeousGameStart>();
    reveal->BrushMaterial = std::make_shared<Engine::Material>(EffectShaders::Load(EffectShaders::kBrush));
    node->SetActive(true);
    for (int i = 0; i < state.range(0); ++i) {
        reveal->AddNewBrush(glm::vec3(static_cast<float>(i % 1280), static_cast<float>(i % 720), 0.0f), 2.0f);
    }
    Engine::World::Instance().RunFrame();
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        Engine::World::Instance().RunFrame();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    Engine::World::Reset();
}

BENCHMARK(BrushRevealFrame)->Arg(100)->Arg(500)->Arg(1200)->Unit(benchmark::kMicrosecond);

} // namespace
