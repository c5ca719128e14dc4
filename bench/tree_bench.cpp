/*
 * Measures the cost of one tick in two behaviour tree engines, one loaded from JSON text and one
 * from XML text. Each benchmark builds the text for the requested number of leaves, loads it and
 * ticks the tree once outside the timed loop. The allocation counter is read only after that first
 * tick, so the reported figure covers the repeated ticks alone.
 */
#include "behaviour_tree/json/behaviour_tree.h"
#include "behaviour_tree/json/bt_json_convert.h"
#include "behaviour_tree/register_types.h"
#include "behaviour_tree/xml/create_node_tool.h"
#include "engine/base/type_registry.h"
#include "support/allocation_count.h"
#include "support/tree_types.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A selector over failing comparisons and a wait of no time: every tick enters and visits every node.
void JsonTreeTick(benchmark::State& state)
{
    Bench::EnsureTreeTypes();
    const auto leaves = static_cast<int>(state.range(0));
    std::string children;
    // Runs one short of the leaf count because the wait appended below is the last leaf: 16 leaves
    // give 15 comparisons and one wait. Each comparison ends in a comma, so the wait must come
    // last to close the array validly.
    for (int i = 0; i + 1 < leaves; ++i) {
        children += R"({"NodeType":"IntComparison","compareType":0,"Value_1":{"Type":"Int_Variable","Value":1},)"
                    R"("Value_2":{"Name":"limit","IsShare":true,"Type":"Int_Variable"}},)";
    }
    children += R"({"NodeType":"WaitAction","waitTime":0.0})";
    const std::string json = R"({"RootNode":{"NodeType":"RootNode","ChildNodes":[{"NodeType":"SelectorNode",)"
                             R"("ChildNodes":[)" +
                             children + R"(]}]},"TreeVariables":[{"Name":"limit","Type":"Int_Variable","Value":5}]})";
    auto tree = QuillBehaviorTree::BTJsonConvert::Deserialize(json, "bench.json");
    tree->InitData();
    tree->RunNode(0.02f, {});
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        tree->RunNode(0.02f, {});
    }
    Bench::ReportTreeTicks(state, before, leaves + 2);
}

BENCHMARK(JsonTreeTick)->Arg(16)->Arg(64);

// The same shape in the XML engine: failing actions, then a wait of no time.
void XmlTreeTick(benchmark::State& state)
{
    const auto leaves = static_cast<int>(state.range(0));
    std::string xml = R"(<tree><node type="BTSelectorNode">)";
    for (int i = 0; i + 1 < leaves; ++i) {
        xml += R"(<node type="BTActionNode"/>)";
    }
    xml += R"(<node type="ActionWait" maxTime="0"/></node></tree>)";
    auto tree = LoadXmlTree(xml, "bench.xml");
    tree->RunNode(0.02f, 20, nullptr);
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        tree->RunNode(0.02f, 20, nullptr);
    }
    // The selector is the one node counted beside the leaves, so 16 leaves report 17; the JSON
    // tree adds its root node too and reports 18.
    Bench::ReportTreeTicks(state, before, leaves + 1);
}

BENCHMARK(XmlTreeTick)->Arg(16)->Arg(64);

} // namespace
