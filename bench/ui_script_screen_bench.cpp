#include "assets/hotfix/hotfix_mgr.h"
#include "assets/hotfix/register_types.h"
#include "engine/base/type_registry.h"
#include "engine/scene/register_types.h"
#include "support/allocation_count.h"
#include "ui/register_types.h"
#include "ui/script_screen.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace {

// One class whose frame hook is a script function, and one that leaves the hook to the screen model.
constexpr const char* kModule = R"lua(
local Ticking = Class("UILuaTicking", "UIHandler")
local ticks = 0
Ticking:Method("OnUpdate", 0, function(self) ticks = ticks + 1 end)
Class("UILuaStill", "UIHandler")
local Main = Class("HotfixMain")
Main:Static("Ticks", 0, function() return ticks end)
)lua";

void EnsureTypes()
{
    auto& types = Engine::TypeRegistry::Instance();
    if (types.Find("Component") == nullptr) {
        Engine::RegisterSceneTypes(types);
    }
    if (types.Find("UIHandler") == nullptr) {
        RegisterUITypes(types);
    }
    if (types.Find("EventManager") == nullptr) {
        RegisterHotfixTypes(types);
    }
}

/// The per-frame hook of a script screen, as the screen framework calls it once a frame.
void ScriptScreenFrameHook(benchmark::State& state, const char* className)
{
    EnsureTypes();
    const std::string module = kModule;
    HotfixMgr& host = HotfixMgr::Instance();
    host.SetModuleSource({[](std::string_view) { return std::optional<std::string>(); },
                          [&module](std::string_view name) {
                              return name == HotfixMgr::kModuleFile ? std::optional(module) : std::nullopt;
                          }});
    host.Init();
    const std::shared_ptr<UIHandler> screen = host.CreateInstance<UIHandler>(className);
    if (screen == nullptr || dynamic_cast<UIHandlerClassInheritanceAdaptor::Adaptor*>(screen.get()) == nullptr) {
        state.SkipWithError("the module's screen class was not made");
        return;
    }
    screen->OnUpdate();

    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        screen->OnUpdate();
    }
    state.counters["allocations/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
    // The hook must really have reached the script, else the figure is of a call that did nothing.
    const std::string ticks = host.CallStatciMethod("HotfixMain", "Ticks", 0, nullptr).ToString();
    if (std::string_view(className) == "UILuaTicking" && ticks == "1") {
        state.SkipWithError("the script's frame hook never ran");
    }
    host.UnLoad();
    host.SetModuleSource({});
}

BENCHMARK_CAPTURE(ScriptScreenFrameHook, ScriptHook, "UILuaTicking")->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(ScriptScreenFrameHook, NoHook, "UILuaStill")->Unit(benchmark::kNanosecond);

} // namespace
