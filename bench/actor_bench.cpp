#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/animation_agent.h"
#include "actor/base_actor.h"
#include "core/global/velt_define.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/allocation_count.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

std::shared_ptr<Engine::AnimatorController> LoopController()
{
    Engine::ClipTrack track;
    track.path = "Bone";
    track.property = Engine::ClipProperty::Position;
    track.components = 3;
    track.times = {0.0f, 1.0f};
    track.values = {0, 0, 0, 0, 1, 0};
    auto clip = std::make_shared<Engine::Clip>();
    clip->name = "Run";
    clip->length = 1.0f;
    clip->loop = true;
    clip->channels = {track};
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->clips = {clip};
    controller->layers = {{"Base", 1.0f, {{"Run", "Run"}}, "Run"}};
    return controller;
}

// One 50 ms logic step of 80 heroes with an animated model each, last to first as a stage runs them.
void ActorLogicStep(benchmark::State& state)
{
    Engine::Layers::Define(10, "Player");
    Engine::Layers::Define(11, "NPC");
    VeltDefine::DestroyInstance();
    const auto controller = LoopController();
    std::vector<std::shared_ptr<BaseActor>> actors;
    for (int i = 0; i < state.range(0); ++i) {
        auto data = std::make_shared<BattleHeroData>(i + 1, 1);
        data->DirectSetAttribute(EAttributeType::HPMax, 1000);
        data->DirectSetAttribute(EAttributeType::HP, 1000);
        auto actor = ActorFactory::Instance().CreateActorRoot(data);
        auto model = Engine::Node::Create("Model");
        Engine::Node::Create("Bone", model);
        model->AddComponent<Engine::Animator>()->SetController(controller);
        actor->SetModelSceneNode(model);
        actor->AgentAnimation->PlayAnimation("Run", 1000, 0, 100, 0, 1000);
        actor->DoStart();
        actors.push_back(std::move(actor));
    }
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        for (auto it = actors.rbegin(); it != actors.rend(); ++it) {
            (*it)->DoUpdate(0.05f, 50, 0.05f, 50, false, false);
        }
    }
    state.counters["allocs/step"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
    actors.clear();
    Engine::World::Reset();
    Engine::Layers::Reset();
    VeltDefine::DestroyInstance();
}

} // namespace

BENCHMARK(ActorLogicStep)->Arg(80)->Unit(benchmark::kMicrosecond);
