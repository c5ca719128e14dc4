/*
 * Times one update of an AI agent whose behaviour tree comes from JSON text built here. The text
 * reaches the agent through the file source of the AIBehaviourTreeMgr singleton, so the source is
 * set before the agent's first update.
 */
#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "behaviour_tree/register_types.h"
#include "engine/base/type_registry.h"
#include "support/allocation_count.h"
#include "support/tree_types.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// One AI tick of an actor whose main tree is a selector over failing attribute tests and a turn end: every tick
// enters and visits every node.
void AITreeTick(benchmark::State& state)
{
    Bench::EnsureTreeTypes();
    const auto leaves = static_cast<int>(state.range(0));
    std::string children;
    // One leaf is left for the turn end: 16 leaves are 15 tests and that action, which also closes
    // the list without a trailing comma.
    for (int i = 0; i + 1 < leaves; ++i) {
        children += R"({"NodeType":"AIConActorAttribute","AttriOption":4,"comparisonType":0,"value":100},)";
    }
    children += R"({"NodeType":"AIActionSetTurnEnd"})";
    const std::string json = R"({"RootNode":{"NodeType":"RootNode","ChildNodes":[{"NodeType":"SelectorNode",)"
                             R"("ChildNodes":[)" +
                             children + R"(]}]},"TreeVariables":[]})";
    // Any file name yields this text. The lambda refers to the local `json`, so the manager is
    // destroyed before the function returns.
    AIBehaviourTreeMgr::Instance().SetFileSource(
        [&json](std::string_view) { return std::optional<std::string>(json); });

    auto data = std::make_shared<BattleMonsterData>(1, 2);
    data->DirectSetAttribute(EAttributeType::HP, 500);
    data->DirectSetAttribute(EAttributeType::HPMax, 1000);
    data->AiId = 1;
    auto actor = std::make_shared<BattleMonster>();
    actor->Data = data;
    actor->AgentAI = std::make_shared<AIAgent>(actor.get());
    // A first update before the count keeps one-time setup out of it.
    actor->AgentAI->DoUpdate(0.05f);
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        actor->AgentAI->DoUpdate(0.05f);
    }
    // The root and the selector add two: 16 leaves make 18 nodes.
    const int nodesPerTick = leaves + 2;
    Bench::ReportTreeTicks(state, before, nodesPerTick);
    actor->AgentAI->ClearData();
    AIBehaviourTreeMgr::DestroyInstance();
}

BENCHMARK(AITreeTick)->Arg(16)->Arg(64);

} // namespace
