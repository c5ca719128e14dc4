/*
 * Times two physics queries against a triangle-mesh floor: a single downward ray, and one move of
 * a character controller beside a wall. Both benchmarks build their scene in the one global world,
 * run the operation untimed first, read the allocation counter, run the timed loop, then report
 * and reset the world. The reset matters because the library may call a benchmark function several
 * times while it settles on an iteration count, and each call builds its scene anew.
 */
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/allocation_count.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kFloorLayer = 8;
constexpr int kCharacterLayer = 10;

// A floor of `cells` x `cells` quads (two triangles each) over 80 x 80 units, rolling by up to `waves` units.
void MakeFloor(int cells, float waves = 1.0f)
{
    auto node = Engine::Node::Create("floor");
    node->SetLayer(kFloorLayer);
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    const float size = 80.0f / static_cast<float>(cells);
    // One more vertex than cells each way: 40 cells are 2 units wide and need 41 x 41 vertices. x
    // runs fastest, which the index arithmetic below relies on.
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            const float px = -40.0f + size * static_cast<float>(x);
            const float pz = -40.0f + size * static_cast<float>(z);
            vertices.emplace_back(px, waves * (std::sin(px * 0.2f) + std::cos(pz * 0.3f)), pz);
        }
    }
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
            // With 40 cells a row holds 41 vertices, so the quad at x = 2, z = 1 has a = 43 and
            // gives the triangles (43, 84, 44) and (44, 84, 85). By the right-hand rule this
            // winding turns both normals up.
            const std::uint32_t a = z * row + x;
            indices.insert(indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    }
    node->AddComponent<Engine::MeshCollider>()->SetMesh(std::move(vertices), std::move(indices));
}

// One ground ray as a position write casts it: from 50 above, 100 down, against the floor layer, among twenty
// character controllers on a layer the mask leaves out.
void GroundRay(benchmark::State& state)
{
    const int cells = static_cast<int>(state.range(0));
    MakeFloor(cells);
    for (int i = 0; i < 20; ++i) {
        auto node = Engine::Node::Create("character");
        node->SetLayer(kCharacterLayer);
        // Five columns by four rows, 4 units apart: i = 7 stands at x = 8, z = 4, right on the
        // rays' line z = x / 2.
        const int column = i % 5;
        const int row = i / 5;
        node->SetPosition(glm::vec3(static_cast<float>(column) * 4.0f, 2.0f, static_cast<float>(row) * 4.0f));
        node->AddComponent<Engine::CharacterController>();
    }
    const std::uint32_t mask = Engine::Layers::MaskOf(kFloorLayer);
    float x = 0.0f;
    Engine::RaycastHit hit;
    auto cast = [&] {
        // Spreads the rays over many triangles. x gets no further than 39.37 before it jumps back
        // to -39, so every ray stays inside the floor's edge at 40.
        x = x > 39.0f ? -39.0f : x + 0.37f;
        const Engine::Ray down{glm::vec3(x, 50.0f, x * 0.5f), glm::vec3(0.0f, -1.0f, 0.0f)};
        return Engine::Physics::Raycast(down, hit, 100.0f, mask);
    };
    // One cast outside the count, so that any first-use setup is not charged to the rays.
    cast();
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(cast());
    }
    Bench::ReportAllocations(state, before, "allocs/ray");
    state.counters["triangles"] = 2.0 * cells * cells;
    Engine::World::Reset();
}

BENCHMARK(GroundRay)->Arg(40)->Arg(60);

// One character-controller move along a wall with gravity, as a motor step makes it, on a flat floor (0) or a
// rolling one (1), whose every rise stops a controller with a slope limit of 0.
void ControllerMove(benchmark::State& state)
{
    MakeFloor(40, static_cast<float>(state.range(0)));
    auto wallNode = Engine::Node::Create("wall");
    wallNode->SetPosition(glm::vec3(2.5f, 2.0f, 0.0f));
    wallNode->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(1.0f, 8.0f, 80.0f));
    auto node = Engine::Node::Create("character");
    node->SetLayer(kCharacterLayer);
    node->SetPosition(glm::vec3(1.0f, 3.0f, -30.0f));
    auto controller = node->AddComponent<Engine::CharacterController>();
    controller->SetCenter(glm::vec3(0.0f, 1.0f, 0.0f));
    controller->SetStepOffset(0.0f);
    controller->SetSlopeLimit(0.0f);
    int contacts = 0;
    controller->Hit().Connect([&contacts](const Engine::ControllerColliderHit&) { ++contacts; });
    float direction = 1.0f;
    auto move = [&] {
        // Turns round past 30, short of the floor's edge at 40, so the run can last for any number
        // of iterations.
        if (std::abs(node->Position().z) > 30.0f) {
            direction = -direction;
        }
        return controller->Move(glm::vec3(0.05f, -0.02f, 0.05f * direction));
    };
    for (int i = 0; i < 100; ++i) {
        move();
    }
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(move());
    }
    Bench::ReportAllocations(state, before, "allocs/move");
    // The listener was connected before the 100 warm-up moves, so their contacts are in the sum
    // and their number must be in the divisor.
    state.counters["contacts/move"] = static_cast<double>(contacts) / static_cast<double>(state.iterations() + 100);
    Engine::World::Reset();
}

BENCHMARK(ControllerMove)->Arg(0)->Arg(1);

} // namespace
