/*
 * Measures two repeated UI passes: rebuilding a sliced image that carries a mesh effect, and
 * running a soft mask over unchanged children. Both benchmarks are templates, so the same loop
 * times each effect or mask type it is registered with. Each does its pass once before reading the
 * allocation counter, which keeps first-use allocations out of the result, and resets the world
 * when done.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/canvas/ui_texture.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "support/allocation_count.h"
#include "ui/widgets/gradient_outline.h"
#include "ui/widgets/rect_soft_mask.h"
#include "ui/widgets/ui_gradient.h"

#include <benchmark/benchmark.h>

namespace {

using Engine::Handle;
using Engine::Node;

/// A nine-sliced image (nine quads) with the given effect on it.
template <typename Effect>
Handle<Engine::Image> SlicedWith()
{
    auto node = Node::Create("Panel");
    node->AddComponent<Engine::RectTransform>()->SetSizeDelta({300.0f, 120.0f});
    auto image = node->AddComponent<Engine::Image>();
    auto texture = std::make_shared<Engine::UiTexture>("panel", 32, 32);
    image->SetSprite(Engine::Sprite::WholeTexture(texture, {8, 8, 8, 8}));
    image->SetType(Engine::ImageType::Sliced);
    // The effect goes on the same node as the image; the image is returned because the benchmark
    // drives the rebuild through it.
    node->AddComponent<Effect>();
    return image;
}

// Rebuilding the mesh of an outlined panel: after the first rebuild the copies reuse their memory.
template <typename Effect>
void EffectRebuild(benchmark::State& state)
{
    auto image = SlicedWith<Effect>();
    image->Rebuild();
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        // Marks the mesh as changed in every iteration, so that each Rebuild has vertices to make
        // again.
        image->SetVerticesDirty();
        image->Rebuild();
        benchmark::DoNotOptimize(image->Mesh().VertexCount());
    }
    Bench::ReportAllocations(state, before, "allocs/step");
    Engine::World::Reset();
}

BENCHMARK(EffectRebuild<UI::GradientOutline>)->Name("Widgets/GradientOutlineRebuild");
BENCHMARK(EffectRebuild<UI::UIGradient>)->Name("Widgets/GradientRebuild");

// A soft mask's clipping pass over 100 graphics whose softness did not change: it writes nothing.
template <typename Mask>
void SoftMaskSteadyPass(benchmark::State& state)
{
    Engine::Screen::SetSize(1334, 750);
    auto maskNode = Node::Create("Mask");
    maskNode->AddComponent<Engine::RectTransform>()->SetSizeDelta({400.0f, 400.0f});
    auto mask = maskNode->AddComponent<Mask>();
    // Each item is created under the mask node, so the pass has 100 graphics below it to consider.
    for (int i = 0; i < 100; ++i) {
        auto child = Node::Create("Item", maskNode);
        child->AddComponent<Engine::RectTransform>();
        child->AddComponent<Engine::Image>();
    }
    mask->PerformClipping();
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        mask->PerformClipping();
    }
    Bench::ReportAllocations(state, before, "allocs/step");
    Engine::World::Reset();
}

BENCHMARK(SoftMaskSteadyPass<UI::RectSoftMask2D>)->Name("Widgets/SoftMaskSteadyPass");
BENCHMARK(SoftMaskSteadyPass<UI::RectSoftMask2D4Edge>)->Name("Widgets/SoftMask4EdgeSteadyPass");

} // namespace
