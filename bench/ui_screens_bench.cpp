#include "engine/base/type_registry.h"
#include "engine/scene/register_types.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "support/allocation_count.h"
#include "support/content_folder.h"
#include "ui/register_types.h"
#include "ui/ui_manager.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kBigScreen = 7001;
constexpr int kSmallScreen = 7002;

void EnsureTypes()
{
    auto& types = Engine::TypeRegistry::Instance();
    if (types.Find("Component") == nullptr) {
        Engine::RegisterSceneTypes(types);
    }
    if (types.Find("UIHandler") == nullptr) {
        RegisterUITypes(types);
    }
}

/// A screen template of `nodes` nodes: a root with a canvas and the template component, rows of images below it
/// (every tenth a bound button), and a nested canvas.
std::string ScreenTemplate(int nodes)
{
    std::string children;
    std::string binds;
    for (int i = 1; i < nodes - 1; ++i) {
        const bool button = i % 10 == 0;
        children += fmt::format(R"({{"name": "n{}", "components": [{{"type": "RectTransform", "sizeDelta": [20, 20],
            "anchoredPosition": [{}, {}]}}, {{"type": "Image"}}{}]}},)",
                                i, (i % 40) * 30 - 600, (i / 40) * 25 - 350, button ? R"(, {"type": "Button"})" : "");
        if (button) {
            binds += fmt::format(R"({}{{"tag": "b{}", "path": "n{}"}})", binds.empty() ? "" : ", ", i, i);
        }
    }
    children += R"({"name": "glow", "components": [{"type": "RectTransform"},
        {"type": "Canvas", "overrideSorting": true, "sortingOrder": 5}]})";
    return fmt::format(R"({{"name": "Screen", "components": [{{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [1, 1]}}, {{"type": "Canvas", "overrideSorting": true}},
        {{"type": "UIConfigBehaviour", "handleName": "UITempter", "bindObjectList": [{}]}}],
        "children": [{}]}})",
                       binds, children);
}

/// A content folder with the two templates and the `Assets` rows naming them, a UI camera and root canvas, and the
/// screen manager set up on them.
class ScreenScene {
public:
    ScreenScene()
    {
        EnsureTypes();
        Engine::Screen::SetSize(1334, 750);
        mContent.emplace(
            "ui",
            std::vector<Bench::PackagedResource>{
                {.id = kBigScreen, .folder = "UI", .name = "Big", .extension = ".prefab", .text = ScreenTemplate(200)},
                {.id = kSmallScreen,
                 .folder = "UI",
                 .name = "Small",
                 .extension = ".prefab",
                 .text = ScreenTemplate(12)}});
        Bench::MakeUIRoot();
    }

    ~ScreenScene()
    {
        UIManager::DestroyInstance();
        Engine::World::Reset();
    }

    ScreenScene(const ScreenScene&) = delete;
    ScreenScene& operator=(const ScreenScene&) = delete;

private:
    std::optional<Bench::ContentFolder> mContent;
};

// Opening a screen of 200 nodes from its (cached) template: instantiate, bind, initialise, show; then close it.
void OpenScreenOf200Nodes(benchmark::State& state)
{
    ScreenScene scene;
    UIManager& manager = UIManager::Instance();
    for (auto _ : state) {
        UIHandler::Ptr screen;
        manager.CreateUI(static_cast<eUIType>(kBigScreen), nullptr, [&](const UIHandler::Ptr& made) { screen = made; },
                         true, {});
        if (screen == nullptr) {
            state.SkipWithError("the screen did not open");
            break;
        }
        screen->Close();
        state.PauseTiming();
        Engine::World::Instance().RunFrame();
        state.ResumeTiming();
    }
}

BENCHMARK(OpenScreenOf200Nodes)->Unit(benchmark::kMicrosecond);

// The steady frame of 20 open screens: every update and a full sort pass, with nothing opening or closing.
void UpdateAndSortTwentyScreens(benchmark::State& state)
{
    ScreenScene scene;
    UIManager& manager = UIManager::Instance();
    for (int i = 0; i < 20; ++i) {
        manager.CreateAndShowUI(static_cast<eUIType>(i % 2 == 0 ? kSmallScreen : kBigScreen));
    }
    manager.Update(1.0f / 60.0f);
    manager.Update(1.0f / 60.0f);
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        manager.SortUI();
        manager.Update(1.0f / 60.0f);
        manager.LateUpdate(1.0f / 60.0f);
    }
    Bench::ReportAllocations(state, before, "allocs/frame");
    state.counters["max depth"] = manager.MaxDepth();
}

BENCHMARK(UpdateAndSortTwentyScreens)->Unit(benchmark::kMicrosecond);

} // namespace
