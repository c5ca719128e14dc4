/*
 * Times one simulation step of a full volley of bullets passing through a group of enemies, and
 * counts the heap allocations of that step. A stub stage is made current through hooks, actors
 * with hurt boxes are added to it, and a single emitter is handed to the fly emitter manager,
 * which then drives everything through its update calls. The manager, the hooks, the world and the
 * layers are process-wide, so they are set up before the actors and reset at the end.
 */
#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/base_actor.h"
#include "actor/motion/body_part_agent.h"
#include "battle/stage_base.h"
#include "core/global/velt_define.h"
#include "emitter/bullet_stage.h"
#include "emitter/data_emitter.h"
#include "emitter/emitter.h"
#include "emitter/fly_emitter_manager.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "support/allocation_count.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The overrides are empty, so the stage supplies actors to the emitters without adding update work
// of its own to the timing.
class BenchStage final : public StageBase {
public:
    void CleanData() override {}

    void DoLateUpdate() override {}

    void DoUpdate(float, std::int32_t, float, std::int32_t) override {}
};

// A ring of 255 mouths over 120 degrees, each launching one piercing bullet that flies 5 units a second.
std::shared_ptr<DataEmitter> Volley()
{
    auto definition = std::make_shared<DataEmitter>();
    definition->type = DataEmitter::EmitterType::Circle;
    definition->circleTypeMouthNum = 255;
    definition->circleTypeRange = 120;
    DataBullet& bullet = *definition->data_bullet;
    bullet.type = DataBullet::BulletType::line_fly;
    bullet.speed = 500;
    bullet.life_time = 100000;
    bullet.play_life = 100000;
    bullet.collider_life = 100000;
    bullet.collider_range_param1 = 30;
    bullet.collider_range_param2 = 30;
    bullet.collider_range_param3 = 30;
    bullet.attack_cd = 0;
    bullet.hitEnemyActorResult = DataBullet::HitResultType::HurtPenetrate;
    // Keeps hits from using up a bullet between restarts: even one hit on each of 10 enemies in
    // each of 20 steps is only 200.
    bullet.penetration_times = 1000000;
    bullet.isCalBulletDamage = false;
    bullet.isHitPerformance = false;
    return definition;
}

// One 50 ms step of the emitters with 255 bullets in flight through a row of 10 enemies with a hurt box each. The
// volley starts again every second of flight, outside the timing, so that the bullets stay among the enemies.
void BulletsInFlightStep(benchmark::State& state)
{
    Engine::Layers::Define(10, "Player");
    Engine::Layers::Define(11, "NPC");
    VeltDefine::DestroyInstance();
    BenchStage stage;
    BulletStageHooks hooks;
    // The hook captures a local stage by reference, so it must not be called after this function
    // returns; the hooks are replaced with empty ones during teardown for that reason.
    hooks.currentStage = [&stage]() -> StageBase* { return &stage; };
    hooks.isRunning = [] { return true; };
    BulletStage::SetHooks(hooks);
    FlyEmitterManager& manager = FlyEmitterManager::Instance();
    manager.Init();

    const auto makeActor = [&stage](std::int64_t id, std::int32_t team, const VInt3& position) {
        auto data = std::make_shared<BattleMonsterData>(static_cast<std::int32_t>(id), 2);
        data->DirectSetAttribute(EAttributeType::HPMax, 1000);
        data->DirectSetAttribute(EAttributeType::HP, 1000);
        std::shared_ptr<BaseActor> actor = ActorFactory::Instance().CreateActorRoot(data);
        actor->UniqueId = id;
        actor->TeamId = team;
        actor->SetPosition(position);
        HurtFrame box;
        box.frame = {CollisionFrameType::Box, 0, 50, 0, 0, 100, 100, 100};
        // The span only views this local array, which therefore has to live until the call
        // returns.
        const HurtFrame boxes[] = {box};
        actor->AgentBodyPart->ResetHurtDefines(std::span<const HurtFrame>(boxes));
        stage.AddActor(actor);
        // The returned pointer does not own the actor, and the cast is unchecked, so it relies on
        // the factory building a BattleActor from this data.
        return static_cast<BattleActor*>(actor.get());
    };
    BattleActor* owner = makeActor(1, 1, VInt3::zero);
    for (int i = 0; i < 10; ++i) {
        // Gives ids 2 to 11 on team 2, at x from -3000 to 2400 in steps of 600, all at depth 3000.
        // The owner has id 1 and team 1, so ids stay distinct.
        makeActor(i + 2, 2, VInt3((i - 5) * 600, 0, 3000));
    }
    const auto definition = Volley();
    const auto fire = [&] {
        // The previous volley is dropped first, so that restarts do not pile up emitters and each
        // timed step handles one volley.
        manager.ClearEmitterList();
        auto emitter = std::make_shared<Emitter>(manager.EmitterId(), definition);
        emitter->Init(nullptr, -1, owner, {}, nullptr, {}, nullptr, 0, nullptr);
        manager.AddEmitterToList(emitter);
        manager.DoUpdate(0.0f, 0);
        // A first step places every shape, so that the timed steps repeat work rather than first touches.
        manager.DoUpdate(0.05f, 50);
    };
    fire();

    std::uint64_t allocations = 0;
    int steps = 0;
    for (auto _ : state) {
        // Twenty steps of 50 ms make the one second. The count is raised before the test, so the
        // restart comes just ahead of the 20th, 40th and later steps.
        if (++steps % 20 == 0) {
            state.PauseTiming();
            fire();
            state.ResumeTiming();
        }
        // Read after any restart, because pausing the timer does not pause the allocation counter;
        // the volley's own allocations would otherwise be charged to the step.
        const std::uint64_t before = Bench::AllocationCount();
        manager.DoUpdate(0.05f, 50);
        manager.DoFixUpdate(0.05f, 50);
        allocations += Bench::AllocationCount() - before;
    }
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    FlyEmitterManager::DestroyInstance();
    // Drops the closure that refers to the local stage before the stage is destroyed.
    BulletStage::SetHooks({});
    Engine::World::Reset();
    Engine::Layers::Reset();
}

} // namespace

BENCHMARK(BulletsInFlightStep)->Unit(benchmark::kMicrosecond);
