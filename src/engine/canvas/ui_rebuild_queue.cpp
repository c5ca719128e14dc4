/*
 * Gathers requests to rebuild layouts and graphics during a frame, keeps one entry per instance
 * id, and works them off in a single pass. The mark functions only fill the queues of one
 * process-wide state; PerformUpdate places or scales the enabled canvases, then runs layouts, then
 * graphics, then batches. EnsureFrameSystems hooks that pass, the pointer events and the overlay
 * drawing into the current world, and has to be called again once that world is gone.
 */
#include "engine/canvas/ui_rebuild_queue.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_drawing.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/platform/input.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

namespace Engine {
namespace {

struct Queues {
    std::vector<Handle<RectTransform>> layouts;
    std::unordered_set<std::int64_t> layoutIds;
    std::vector<Handle<Graphic>> graphics;
    std::unordered_set<std::int64_t> graphicIds;
    // Swapped with the queues while they are worked, so that marks made meanwhile wait for the next pass.
    std::vector<Handle<RectTransform>> workingLayouts;
    std::vector<Handle<Graphic>> workingGraphics;
    bool rebuildingLayout = false;
    bool rebuildingGraphics = false;
    /// Alive while the current world holds the UI's frame steps.
    std::weak_ptr<int> installed;
};

Queues& State()
{
    // Built on first use, so a mark made during static initialisation still finds its queues.
    static Queues queues;
    return queues;
}

// Counts the ancestors: a root gives 0, its child 1, its grandchild 2.
int DepthOf(const Node& node)
{
    int depth = 0;
    for (Handle<Node> up = node.Parent(); up; up = up->Parent()) {
        ++depth;
    }
    return depth;
}

void RunLayouts(Queues& state)
{
    state.workingLayouts.clear();
    std::swap(state.workingLayouts, state.layouts);
    // The ids leave together with the entries; an id left behind would block later marks of that
    // rectangle.
    state.layoutIds.clear();
    // Parents first, so that a child's layout sees its final rectangle.
    std::sort(state.workingLayouts.begin(), state.workingLayouts.end(),
              [](const Handle<RectTransform>& a, const Handle<RectTransform>& b) {
                  // A handle that has died sorts as depth 0, and equal depths fall back to the
                  // instance id, so the order is the same from run to run.
                  const int depthA = a ? DepthOf(a->GetNode()) : 0;
                  const int depthB = b ? DepthOf(b->GetNode()) : 0;
                  return depthA != depthB ? depthA < depthB : a.InstanceId() < b.InstanceId();
              });
    state.rebuildingLayout = true;
    for (const Handle<RectTransform>& rect : state.workingLayouts) {
        // The node may have been destroyed or switched off since it was marked, even by an earlier
        // rebuild in this loop. Its mark is used up either way.
        if (RectTransform* live = rect.Get(); live != nullptr && live->GetNode().ActiveInHierarchy()) {
            LayoutRebuilder::ForceRebuildLayoutImmediate(*live);
        }
    }
    state.rebuildingLayout = false;
}

void RunGraphics(Queues& state)
{
    state.workingGraphics.clear();
    std::swap(state.workingGraphics, state.graphics);
    // Cleared before the loop, so a graphic marked while graphics rebuild is accepted again and
    // lands in the next pass.
    state.graphicIds.clear();
    state.rebuildingGraphics = true;
    for (const Handle<Graphic>& graphic : state.workingGraphics) {
        if (Graphic* live = graphic.Get()) {
            live->Rebuild();
        }
    }
    state.rebuildingGraphics = false;
}

} // namespace

void UiRebuildQueue::MarkLayoutForRebuild(Handle<RectTransform> rect)
{
    Queues& state = State();
    // A layout mark made while RunLayouts is working is dropped, not deferred; one made during the
    // graphics stage is kept for the next pass.
    if (!rect || state.rebuildingLayout || !state.layoutIds.insert(rect.InstanceId()).second) {
        return;
    }
    state.layouts.push_back(rect);
}

void UiRebuildQueue::MarkGraphicForRebuild(Handle<Graphic> graphic)
{
    Queues& state = State();
    if (!graphic || !state.graphicIds.insert(graphic.InstanceId()).second) {
        return;
    }
    state.graphics.push_back(graphic);
}

void UiRebuildQueue::PerformUpdate()
{
    Queues& state = State();
    for (Canvas* canvas : Canvas::Enabled()) {
        if (const Handle<CanvasScaler> scaler = canvas->GetNode().GetComponent<CanvasScaler>();
            scaler && scaler->IsActiveAndEnabled()) {
            scaler->Apply();
        } else {
            canvas->PlaceOnScreen();
        }
    }
    RunLayouts(state);
    // A mesh that changes size (a text) may ask for a layout; that waits for the next frame.
    RunGraphics(state);
    for (Canvas* canvas : Canvas::Enabled()) {
        // A canvas that sorts under another one is passed over.
        if (canvas->SortingCanvas().Get() == canvas) {
            canvas->Batches();
        }
    }
}

bool UiRebuildQueue::IsRebuildingLayout()
{
    return State().rebuildingLayout;
}

bool UiRebuildQueue::IsRebuildingGraphics()
{
    return State().rebuildingGraphics;
}

void UiRebuildQueue::EnsureFrameSystems()
{
    Queues& state = State();
    if (!state.installed.expired()) {
        return;
    }
    auto token = std::make_shared<int>(0);
    // Only the three step functions keep the token alive after this call returns. When the world
    // drops them the weak pointer expires, and the next call installs the steps again.
    state.installed = token;
    World& world = World::Instance();
    world.AddSystem(
        FramePhase::Input,
        [token] {
            if (const Handle<EventSystem> system = EventSystem::Current()) {
                system->Process(Input::Main());
            }
        },
        "UI pointer events");
    world.AddSystem(FramePhase::Layout, [token] { PerformUpdate(); }, "UI layout and meshes");
    // After the cameras, which add their draw step when the renderer starts, before any canvas is enabled.
    world.AddSystem(FramePhase::Draw, [token] { DrawOverlayCanvases(); }, "UI overlay canvases");
}

} // namespace Engine
