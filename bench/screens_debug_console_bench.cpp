#include "engine/base/clock.h"
#include "engine/debug_ui/debug_gui.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "screens/debug/test_debugger.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// One frame of the debugger's open console holding `state.range(0)` lines of every kind, one new line a frame, with
// nothing drawn (no GL): the console lays out the rows in view only, so the frame costs the same for 300 lines as
// for 100,000.
void DebuggerConsoleFrame(benchmark::State& state)
{
    Engine::Screen::SetSize(1334, 750);
    Engine::Clock::Main().SetInjectedFrameTime(1.0 / 60.0);
    const auto node = Engine::Node::Create("Main");
    const auto debugger = node->AddComponent<TestDebugger::Debugger>();
    const TestDebugger::LogType kinds[] = {TestDebugger::LogType::Log, TestDebugger::LogType::Warning,
                                           TestDebugger::LogType::Error};
    const auto lines = static_cast<int>(state.range(0));
    for (int i = 0; i < lines; ++i) {
        debugger->LogHandler("line " + std::to_string(i) + " of the run", "", kinds[i % 3]);
    }
    debugger->SetExpansion(true);
    Engine::World& world = Engine::World::Instance();
    for (int i = 0; i < 10; ++i) {
        world.RunFrame();
    }
    int next = lines;
    for (auto _ : state) {
        debugger->LogHandler("line " + std::to_string(next) + " of the run", "", kinds[next % 3]);
        ++next;
        world.RunFrame();
    }
    Engine::World::Reset();
}

BENCHMARK(DebuggerConsoleFrame)->Arg(300)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same with the filters hiding the information lines: the filtered index grows with the list, a frame walks
// none of it.
void DebuggerFilteredConsoleFrame(benchmark::State& state)
{
    Engine::Screen::SetSize(1334, 750);
    Engine::Clock::Main().SetInjectedFrameTime(1.0 / 60.0);
    const auto node = Engine::Node::Create("Main");
    const auto debugger = node->AddComponent<TestDebugger::Debugger>();
    const auto lines = static_cast<int>(state.range(0));
    for (int i = 0; i < lines; ++i) {
        debugger->LogHandler("line " + std::to_string(i), "",
                             i % 2 == 0 ? TestDebugger::LogType::Log : TestDebugger::LogType::Warning);
    }
    debugger->SetExpansion(true);
    debugger->SetFilters(false, true, true, true);
    Engine::World& world = Engine::World::Instance();
    for (int i = 0; i < 10; ++i) {
        world.RunFrame();
    }
    for (auto _ : state) {
        world.RunFrame();
    }
    Engine::World::Reset();
}

BENCHMARK(DebuggerFilteredConsoleFrame)->Arg(300)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
