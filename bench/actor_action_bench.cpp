/*
 * Times one logic step over a crowd of actors playing a small action file, and reports the mean
 * allocation count per step beside the time. Layers, event factory, random source and parsed role
 * are put in place first, because the actors name their role through ids that the action manager
 * holds. The timed loop then does nothing but call DoUpdate on them. The state it sets up is
 * shared by the whole process, so the function clears VeltDefine and the action manager before it
 * starts and again when it ends.
 */
#include "actor/action/action_data.h"
#include "actor/action/action_manager.h"
#include "actor/action/action_random.h"
#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/base_actor.h"
#include "actor/event/base_event.h"
#include "core/global/velt_define.h"
#include "core/xml/xml_parser.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "support/allocation_count.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

/// An event that does nothing but be played.
class QuietEvent final : public EventOf<QuietEvent> {};

// An attack of 600 ms and a pose of 300 ms with four events, a probability interrupt and a key interrupt, linked
// back to idle; idle re-enters the attack when its roll allows.
constexpr const char* ActionFile = R"(<role id="40">
  <animatorGroup><basicDefinition><mainDefin actorID="1" defaultStaID="1000"/>
    <standAttribute><brokenType/></standAttribute><groundAttribute><brokenType/></groundAttribute>
    <skyAttribute><brokenType/></skyAttribute></basicDefinition>
    <status id="1000" animationTime="500" defaultLinkStatus="1000">
      <break targetStatus="1100" timeQuantumStart="50" timeQuantumEnd="100" probability="40"/>
    </status>
    <status id="1100" animationTime="600" poseTime="300" defaultLinkStatus="1000" statusAtrribute="3">
      <event type="0" percent="0"/><event type="0" percent="40"/><event type="0" percent="100"/>
      <event type="0" percent="150"/>
      <break targetStatus="1000" timeQuantumStart="20" timeQuantumEnd="80"><keyCondition type="5"/></break>
    </status>
  </animatorGroup></role>)";

// One 50 ms logic step of 80 heroes that play statuses of an action file, last to first as a stage runs them.
void ActorActionStep(benchmark::State& state)
{
    Engine::Layers::Define(10, "Player");
    Engine::Layers::Define(11, "NPC");
    VeltDefine::DestroyInstance();
    ActionManager::DestroyInstance();
    ActionManager::Instance().SetEventFactory(
        [](std::int32_t) -> std::shared_ptr<BaseEvent> { return std::make_shared<QuietEvent>(); });
    std::int32_t draw = 0;
    // Draws walk through the range in order instead of at random, so a run repeats the same
    // series: for a range of 0 to 100 the first three draws give 0, 1 and 2, and a count of 100
    // wraps to 0 again. The range must not be empty, since its width is the divisor.
    ActionRandom::SetSource([&draw](std::int32_t start, std::int32_t end) { return start + draw++ % (end - start); });
    XMLParser parser;
    parser.Parse(ActionFile);
    auto role = std::make_shared<DataActionRole>();
    role->Load(parser.Root(),
               [](std::int32_t) -> std::shared_ptr<BaseEvent> { return std::make_shared<QuietEvent>(); });
    // Role 40 and group 1 must match the ActionRoleId and ActionRoleGroupId given to each actor
    // below.
    ActionManager::Instance().AddActionRole(ActionManager::GetRoleActionId(40, 1), role);

    std::vector<std::shared_ptr<BaseActor>> actors;
    for (int i = 0; i < state.range(0); ++i) {
        auto data = std::make_shared<BattleHeroData>(i + 1, 1);
        data->ActionRoleId = 40;
        data->ActionRoleGroupId = 1;
        data->ActionRoleStateId = 1100;
        auto actor = ActorFactory::Instance().CreateActorRoot(data);
        actor->DoStart();
        actors.push_back(std::move(actor));
    }
    // Read after the actors are made and started, so their creation stays out of the count.
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        for (auto it = actors.rbegin(); it != actors.rend(); ++it) {
            (*it)->DoUpdate(0.05f, 50, 0.05f, 50, false, false);
        }
    }
    state.counters["allocs/step"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
    actors.clear();
    // The source holds a reference to the local draw, so it must be gone before this function
    // returns.
    ActionRandom::SetSource(nullptr);
    ActionManager::DestroyInstance();
    Engine::World::Reset();
    Engine::Layers::Reset();
    VeltDefine::DestroyInstance();
}

} // namespace

BENCHMARK(ActorActionStep)->Arg(80)->Unit(benchmark::kMicrosecond);
