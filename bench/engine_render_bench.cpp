#include "engine/platform/window.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/model.h"
#include "engine/render/render_device.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "support/allocation_count.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The CPU side of one frame's drawing of ten knights: culling, joint matrices, draw-list building and sorting, with
// no GL context so that only that work is timed. Half the knights stand behind the camera and are culled.
void KnightsFrame(benchmark::State& state, bool drawn)
{
    const char* fixtures = std::getenv("SKYVAULT_FIXTURES");
    if (fixtures == nullptr) {
        state.SkipWithError("SKYVAULT_FIXTURES is not set: no model to draw");
        return;
    }
    std::string error;
    auto model = Engine::Model::LoadFile(std::filesystem::path(fixtures) / "gltf" / "Knight.glb", &error);
    if (model == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto window = Engine::Window::Open({.size = {320, 180}, .headless = !drawn}, &error);
    if (window == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine::Screen::SetSize(320, 180);
    Engine::RenderDevice::Instance().Start(*window);
    auto eye = Engine::Node::Create("eye");
    eye->SetPosition({0, 2, -10});
    eye->AddComponent<Engine::Camera>();
    constexpr int kKnights = 10;
    for (int i = 0; i < kKnights; ++i) {
        auto knight = model->Instantiate();
        knight->SetPosition({static_cast<float>(i % 5) * 2.0f - 4.0f, 0.0f, i < kKnights / 2 ? 0.0f : -20.0f});
    }
    Engine::RenderAllCameras();
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        Engine::RenderAllCameras();
    }
    Bench::ReportAllocations(state, before, "allocs/frame");
    state.counters["visible"] = Engine::LastCameraStats().visible;
    state.counters["culled"] = Engine::LastCameraStats().culled;
    Engine::World::Reset();
    Engine::RenderDevice::Instance().Stop();
}

// The CPU side of one frame's drawing of ten knights: culling, joint matrices, draw-list building and sorting, with
// no GL context so that only that work is timed. Half the knights stand behind the camera and are culled.
void RenderKnightsFrame(benchmark::State& state)
{
    KnightsFrame(state, false);
}

// The same frame drawn on an offscreen context (the software renderer where there is no GPU): the time includes
// the driver's; the allocation count is the draw code's own.
void RenderKnightsFrameDrawn(benchmark::State& state)
{
    KnightsFrame(state, true);
}

BENCHMARK(RenderKnightsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(RenderKnightsFrameDrawn)->Unit(benchmark::kMicrosecond);

} // namespace
