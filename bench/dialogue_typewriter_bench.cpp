#include "dialogue/time_line_gradual_type_writer.h"
#include "engine/canvas/mesh_builder.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"
#include "support/allocation_count.h"

#include <benchmark/benchmark.h>

namespace {

// The typewriter's pass over a two-row line of 60 characters at a moving fraction: the line is measured once and
// the pass allocates nothing.
void TypewriterPass(benchmark::State& state)
{
    auto node = Engine::Node::Create("Line");
    node->AddComponent<Engine::RectTransform>()->SetSizeDelta({900.0f, 200.0f});
    auto text = node->AddComponent<Engine::Text>();
    text->SetFontSize(30);
    text->SetContent("很久以前，这里只是一片云海。旅人们乘着风来到这里，在云上筑起了第一座城。\n"
                     "守门人说，天穹堡的每一块石头都记得一个故事，每一阵风都带来新的客人。");
    auto writer = node->AddComponent<TimeLineGradualTypeWriter>();
    writer->SetIsPlayInTimeLine(true);
    text->Rebuild();
    const Engine::MeshBuilder source = text->Mesh();
    Engine::MeshBuilder work = source;
    float fraction = 0.0f;
    writer->UpdateMeshByPercentage(0.5f);
    writer->ModifyMesh(work);
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        // Copying into the vertex list of the same size reuses its memory.
        work.Vertices() = source.Vertices();
        fraction = fraction >= 0.99f ? 0.0f : fraction + 0.01f;
        writer->UpdateMeshByPercentage(fraction);
        writer->ModifyMesh(work);
        benchmark::DoNotOptimize(work.Vertices().data());
    }
    Bench::ReportAllocations(state, before, "allocs/pass");
    state.counters["vertices"] = static_cast<double>(source.VertexCount());
    Engine::World::Reset();
}

} // namespace

BENCHMARK(TypewriterPass)->Name("Dialogue/TypewriterPass");
