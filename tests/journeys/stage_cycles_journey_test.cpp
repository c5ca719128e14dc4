#include "assets/hotfix/hotfix_mgr.h"
#include "assets/hotfix/lua_state.h"
#include "core/event/event_manager.h"
#include "engine/render/live_counts.h"
#include "journeys/journey.h"
#include "net/client_send_message.h"
#include "support/environment_count.h"
#include "support/heap_in_use.h"

#include <sstream>

namespace {

using Testing::Journey;

/// What a stage may leave behind once it is left.
struct Footprint {
    std::size_t nodes = 0;
    std::size_t listeners = 0;
    std::size_t routines = 0;
    std::size_t textures = 0;
    std::size_t scriptBytes = 0;
    std::size_t heapBytes = 0;
};

std::size_t CountNodes(const Engine::Node& node)
{
    std::size_t count = 1;
    for (const Engine::Handle<Engine::Node>& child : node.Children()) {
        count += CountNodes(*child);
    }
    return count;
}

Footprint Measure()
{
    Footprint print;
    Engine::World& world = Engine::World::Instance();
    for (Engine::Scene* scene : Testing::ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            print.nodes += CountNodes(*root);
        }
    }
    print.listeners = EventManager::Instance().TotalListenerCount();
    print.routines = world.Routines().Count();
    print.textures = Engine::LiveTextureCount();
    if (const auto& script = HotfixMgr::Instance().State()) {
        script->CollectGarbage();
        print.scriptBytes = script->MemoryInUse();
    }
    print.heapBytes = Testing::HeapInUse();
    return print;
}

std::string Describe(const Footprint& print)
{
    std::ostringstream text;
    text << print.nodes << " nodes, " << print.listeners << " listeners, " << print.routines << " routines, "
         << print.textures << " textures, " << print.scriptBytes << " script bytes, " << print.heapBytes
         << " heap bytes";
    return text.str();
}

/// Cycles of a stage entered from the town and left again. SKYVAULT_STAGE_CYCLES sets their number.
int Cycles()
{
    return Testing::CountFromEnvironment("SKYVAULT_STAGE_CYCLES", 8);
}

/// The first cycles fill the caches (screens kept for their next opening, pools, tables read once); a cycle after
/// them adds no node, listener, routine or texture, and neither the script module nor the heap grows by more than
/// the log that each cycle writes (some forty lines, which the test's log watch keeps twice: about 10 KiB).
constexpr int kWarmCycles = 3;
constexpr std::size_t kHeapBytesPerCycle = 16 * 1024;
constexpr std::size_t kScriptBytesPerCycle = 4 * 1024;

// The player enters the first stage from the town, watches its fight begin and leaves, again and again: after the
// first cycles, nothing that the stage made stays behind.
TEST_F(Journey, StageCycles)
{
    const int cycles = std::max(Cycles(), kWarmCycles + 2);
    ASSERT_TRUE(EnterTown());

    std::vector<Footprint> prints;
    for (int cycle = 0; cycle < cycles && !HasFatalFailure(); ++cycle) {
        ASSERT_TRUE(EnterStage("Ruin Gate")) << "cycle " << cycle;
        // Two seconds of the fight, long enough for its actors, effects and first turn.
        for (int frame = 0; frame < 120; ++frame) {
            ASSERT_TRUE(application.Frame());
        }
        ASSERT_TRUE(CClientSendMessage::SendLeaveStage());
        ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD, 60.0f)) << "cycle " << cycle;
        ASSERT_TRUE(WaitFor([] { return FindText("Battle").has_value(); }, "the town's Battle button"));
        prints.push_back(Measure());
        std::cout << "cycle " << cycle << ": " << Describe(prints.back()) << "\n";
    }
    ASSERT_EQ(prints.size(), static_cast<std::size_t>(cycles));

    const Footprint& warm = prints[kWarmCycles - 1];
    const Footprint& last = prints.back();
    const auto laterCycles = static_cast<std::size_t>(cycles - kWarmCycles);
    EXPECT_EQ(last.nodes, warm.nodes);
    EXPECT_EQ(last.listeners, warm.listeners);
    EXPECT_EQ(last.routines, warm.routines);
    EXPECT_EQ(last.textures, warm.textures);
    EXPECT_LE(last.scriptBytes, warm.scriptBytes + kScriptBytesPerCycle * laterCycles) << Describe(warm) << "\n"
                                                                                       << Describe(last);
    EXPECT_LE(last.heapBytes, warm.heapBytes + kHeapBytesPerCycle * laterCycles) << Describe(warm) << "\n"
                                                                                 << Describe(last);
}

} // namespace
