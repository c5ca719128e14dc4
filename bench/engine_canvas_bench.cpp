/*
 * Times the canvas layer in three situations: an unchanged screen, a scrolling list and a
 * paragraph of text. The first two build a canvas tree and run the global rebuild queue by hand,
 * once or more before timing to settle the initial layout and then once per iteration. They reset
 * the world afterwards, because nodes and queue are shared by the process. The text case needs no
 * scene and calls the generator directly.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/recycling_list.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "engine/text/font.h"
#include "engine/text/text_generator.h"
#include "support/allocation_count.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Engine::Handle;
using Engine::Node;

Handle<Node> MakeCanvas()
{
    Engine::Screen::SetSize(1334, 750);
    auto root = Node::Create("Canvas");
    root->AddComponent<Engine::RectTransform>();
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::CanvasScaler>();
    return root;
}

Handle<Node> Box(Handle<Node> parent, glm::vec2 at, glm::vec2 size)
{
    auto node = Node::Create("box", parent);
    auto rect = node->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return node;
}

// The UI's layout step over a canvas whose graphics did not change: no mesh, layout or batch is rebuilt.
void CanvasUnchanged(benchmark::State& state)
{
    auto root = MakeCanvas();
    for (int i = 0; i < state.range(0); ++i) {
        // Fills rows of 40. With 1000 boxes that is 25 rows, with x from -600 to 570 and y from
        // -350 to 250; the spacing of 30 by 25 keeps the 20-unit boxes from overlapping.
        const int column = i % 40;
        const int row = i / 40;
        Box(root, {static_cast<float>(column) * 30.0f - 600.0f, static_cast<float>(row) * 25.0f - 350.0f}, {20, 20})
            ->AddComponent<Engine::Image>();
    }
    Engine::UiRebuildQueue::PerformUpdate();
    // A second pass lets anything left over from the first build settle before the baselines are
    // read.
    Engine::UiRebuildQueue::PerformUpdate();
    // The count already includes the builds made during setup, so the counter below reports only
    // the difference made by the timed loop.
    const int builds = root->GetComponent<Engine::Canvas>()->BatchBuildCount();
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        Engine::UiRebuildQueue::PerformUpdate();
    }
    Bench::ReportAllocations(state, before, "allocs/frame");
    state.counters["batch builds"] = root->GetComponent<Engine::Canvas>()->BatchBuildCount() - builds;
    Engine::World::Reset();
}

BENCHMARK(CanvasUnchanged)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Scrolling a recycling list by a little over a row each frame, with its layout step: the cost does not grow with
// the number of rows.
void RecyclingListScroll(benchmark::State& state)
{
    auto root = MakeCanvas();
    auto view = Box(root, {0, 0}, {300, 600});
    auto list = view->AddComponent<Engine::RecyclingList>();
    list->content = Box(view, {0, 0}, {0, 0})->GetComponent<Engine::RectTransform>();
    list->horizontal = false;
    list->cellSize = 50.0f;
    // The list calls this to make a cell, passing the content node, under which the new cell is
    // parented.
    list->makeCell = [](Handle<Node> content) {
        auto cell = Box(content, {0, 0}, {10, 10});
        cell->AddComponent<Engine::Image>();
        return cell;
    };
    const auto rows = static_cast<int>(state.range(0));
    // Comes after the content, cell size and factory are set, since the list needs them to show
    // its rows.
    list->SetCount(rows);
    Engine::UiRebuildQueue::PerformUpdate();
    // The scrollable distance is the height of all rows less the 600-unit view: 4400 for 100 rows
    // and 4999400 for 100000. Both are whole numbers small enough for a float to hold exactly, as
    // are the steps of 57.
    const float travel = static_cast<float>(rows) * 50.0f - 600.0f;
    float at = 0.0f;
    for (auto _ : state) {
        at += 57.0f;
        // Jumps back to the top past the end. With 100 rows, 77 steps reach 4389, and the next
        // would be 4446, beyond 4400.
        if (at > travel) {
            at = 0.0f;
        }
        list->SetContentAnchoredPosition({0.0f, at});
        Engine::UiRebuildQueue::PerformUpdate();
    }
    // Shows how many cells are in use, which can be compared between the two row counts.
    state.counters["cells"] = static_cast<double>(list->ShownCells().size());
    Engine::World::Reset();
}

BENCHMARK(RecyclingListScroll)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Laying out a paragraph of mixed English and Chinese, its glyphs already in the atlas.
void TextLayout(benchmark::State& state)
{
    const auto font = Engine::Font::Default();
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    std::string text;
    for (int i = 0; i < 20; ++i) {
        text += "The quick brown fox 敏捷的棕色狐狸 jumps over the lazy dog. ";
    }
    Engine::TextSettings settings;
    settings.font = font;
    settings.fontSize = 22.0f;
    settings.rect = {0, 0, 500, 2000};
    Engine::TextGenerator generator;
    // The untimed first call brings the glyphs into the atlas, so the loop measures layout and not
    // rasterising.
    generator.Populate(text, settings);
    for (auto _ : state) {
        generator.Populate(text, settings);
        benchmark::DoNotOptimize(generator.Quads().data());
    }
    // Counts the generated quads, not the bytes of the UTF-8 string, in which each Chinese
    // character takes three.
    state.counters["characters"] = static_cast<double>(generator.Quads().size());
}

BENCHMARK(TextLayout)->Unit(benchmark::kMicrosecond);

} // namespace
