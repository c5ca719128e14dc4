/*
 * Times one logic step in which actors rush and rotate through DoUpdate, and reports the mean
 * allocations per step. Actors and their move states sit in two lists under the same index, so the
 * loop can see when an actor's rush has run out and give it a new one before it updates.
 */
#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/base_actor.h"
#include "actor/motion/action_move_agent.h"
#include "actor/motion/action_move_state.h"
#include "actor/motion/rotate_agent.h"
#include "core/global/velt_define.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "support/allocation_count.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// One 50 ms logic step of 80 heroes that walk, rush and turn at once, last to first as a stage runs them. Each
// rush is renewed when spent, so every step moves every actor.
void ActorMotionStep(benchmark::State& state)
{
    Engine::Layers::Define(10, "Player");
    VeltDefine::DestroyInstance();
    std::vector<std::shared_ptr<BaseActor>> actors;
    std::vector<std::shared_ptr<ActionMoveState>> states;
    for (int i = 0; i < state.range(0); ++i) {
        auto actor = ActorFactory::Instance().CreateActorRoot(std::make_shared<BattleHeroData>(i + 1, 1));
        auto moveState = std::make_shared<ActionMoveState>();
        moveState->mMoveVelocity_Z = 100000;
        moveState->mXZAttenuation = 1000;
        actor->AgentActionMove->BindState(moveState);
        actor->SetPosition({i * 2000, 0, 0});
        actor->DoStart();
        actors.push_back(std::move(actor));
        states.push_back(std::move(moveState));
    }
    std::int32_t turn = 0;
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        // Steps of 37 share no factor with 360, so the heading passes through 360 different
        // degrees before it repeats: 37, 74 and so on to 333, then 10.
        turn = (turn + 37) % 360;
        for (std::size_t i = actors.size(); i-- > 0;) {
            // A strength below 1 counts as spent. Renewal comes before DoUpdate so that the new
            // rush acts in this same step, and it also sets a new heading to turn to.
            if (states[i]->mRushStrange < 1) {
                states[i]->SetRushVelocity(0, 0, 500);
                actors[i]->AgentRotate->SetTargetRotation(VInt3::forward.RotateY(turn), 360, false, 0, true);
            }
            actors[i]->DoUpdate(0.05f, 50, 0.05f, 50, false, false);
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

BENCHMARK(ActorMotionStep)->Arg(80)->Unit(benchmark::kMicrosecond);
