/*
 * Measures what a shadow, a planar reflection or a blur adds to a frame by drawing the same small
 * scene with the feature on and off. The three benchmarks share one function, which opens a
 * window, starts the render device, builds the scene, switches the feature, and times a world
 * update followed by drawing all cameras. World, singletons, device and layers are global, so each
 * call takes them down again before the next one sets them up.
 */
#include "core/global/singleton.h"
#include "core/global/velt_define.h"
#include "engine/platform/window.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "presentation/render/gaussian_blur_effect.h"
#include "presentation/render/projector_shadow.h"
#include "presentation/render/quality_settings_manager.h"
#include "presentation/render/reflection_rt_maker.h"
#include "presentation/render/render_shaders.h"
#include "support/allocation_count.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Chooses the scene's differences as well as the switch below, which has no default: a new value
// without its own case would time the same scene for on and off.
enum class Feature { Shadow, Reflection, Blur };

// The window and the engine's screen size both take these, so the two agree.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

// Makes the box as a root node, so position and scale are in world units here; callers set a layer
// or parent afterwards.
Engine::Handle<Engine::Node> Box(const glm::vec3& position, const glm::vec3& scale,
                                 std::shared_ptr<Engine::Material> material)
{
    auto node = Engine::Node::Create("box");
    node->SetPosition(position);
    node->SetLocalScale(scale);
    node->AddComponent<Engine::MeshFilter>()->mesh = Engine::Mesh::Cube();
    node->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return node;
}

/// A frame of a small scene (a floor and four boxes, drawn on an offscreen context) with one render feature on or
/// switched off, so that the difference of the two is the feature's cost.
void FeatureFrame(benchmark::State& state, Feature feature)
{
    const bool on = state.range(0) != 0;
    std::string error;
    auto window = Engine::Window::Open({.size = {kWidth, kHeight}}, &error);
    if (window == nullptr) {
        // Nothing global has been started yet, so returning here leaves nothing to undo.
        state.SkipWithError(error.c_str());
        return;
    }
    Engine::Screen::SetSize(kWidth, kHeight);
    Engine::RenderDevice::Instance().Start(*window);
    Engine::Layers::Define(9, "ActorShadow");
    VeltDefine::Instance().Init();

    auto eye = Engine::Node::Create("eye");
    eye->SetTag("MainCamera");
    eye->SetPosition({0.0f, 6.0f, -10.0f});
    eye->LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    eye->AddComponent<Engine::Camera>();
    auto unlit = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyvault/Unlit"));
    // The floor keeps the reflective material in the off run too, so the on/off difference leaves
    // out the cost of the material itself.
    auto floorMaterial = feature == Feature::Reflection
                             ? std::make_shared<Engine::Material>(LoadRenderShader(RenderShaderNames::EnvReflection))
                             : unlit;
    auto floor = Box({0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}, floorMaterial);
    floor->SetLayer(9);
    for (int i = 0; i < 4; ++i) {
        auto caster = Engine::Node::Create("caster");
        caster->SetPosition({static_cast<float>(i) * 2.0f - 3.0f, 1.0f, 0.0f});
        Box(caster->Position(), glm::vec3(1.0f), unlit)->SetParent(caster);
        // The off run gets no checkers at all, so it carries none of their per-frame work.
        if (feature == Feature::Shadow && on) {
            caster->AddComponent<ShadowRenderChecker>();
        }
    }
    switch (feature) {
    case Feature::Shadow:
        if (on) {
            ProjectorShadow::Instance().SetLightDirection({60.0f, 30.0f, 0.0f});
            ProjectorShadow::Instance().InitShadowPlane();
        }
        break;
    case Feature::Reflection:
        // Added in both runs; only the manager's switch differs. The blur below is likewise always
        // attached and merely disabled, whereas the shadow's off run sets up nothing.
        floor->AddComponent<ReflectionRTMaker>();
        QualitySettingsManager::Instance().RealtimeReflectionManager().SetIsEnable(on);
        break;
    case Feature::Blur:
        eye->AddComponent<GaussianBlurEffect>()->SetEnabled(on);
        break;
    }

    const auto frame = [] {
        Engine::World::Instance().RunFrame();
        Engine::RenderAllCameras();
    };
    // Two uncounted frames, so that first-use work such as growing containers stays out of the
    // figures.
    frame();
    frame();
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        frame();
    }
    // The setup above has already allocated, so a count of zero here means that allocations are
    // not being counted. The counter is then left out instead of showing a false 0.
    if (before != 0) {
        const auto allocations = static_cast<double>(Bench::AllocationCount() - before);
        state.counters["allocs/frame"] = allocations / static_cast<double>(state.iterations());
    }
    state.SetLabel(on ? "on" : "off");
    // Nodes and singletons go while the render device is still running. The window the device was
    // started on is a local, so it closes only on return, after the device has stopped.
    Engine::World::Reset();
    Singletons::DestroyAll();
    Engine::RenderDevice::Instance().Stop();
    Engine::Layers::Reset();
}

void ProjectorShadowFrame(benchmark::State& state)
{
    FeatureFrame(state, Feature::Shadow);
}

void PlanarReflectionFrame(benchmark::State& state)
{
    FeatureFrame(state, Feature::Reflection);
}

void GaussianBlurFrame(benchmark::State& state)
{
    FeatureFrame(state, Feature::Blur);
}

BENCHMARK(ProjectorShadowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlanarReflectionFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(GaussianBlurFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
