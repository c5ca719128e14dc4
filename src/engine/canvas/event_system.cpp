/*
 * Follows each pointer in a map entry that lives across frames, and turns its position and press
 * state into calls on handler components. A frame runs from Process through ProcessPointer to
 * SendPointer, which casts against the canvases and then presses, updates hover, drags and
 * releases, in that order. Handlers run in the middle of this and may disable or destroy the
 * system, so the code holds handles to itself and tests them before going on. Casting is shared
 * with GraphicRaycaster through one canvas walk and one sort.
 */
#include "engine/canvas/event_system.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/mask.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/platform/input.h"
#include "engine/scene/camera.h"
#include "engine/scene/rect_transform.h"

#include <algorithm>

namespace Engine {
namespace {

// Holds raw pointers in the order of enabling, the last being the current system, so OnDisable has
// to take its entry out again.
std::vector<EventSystem*>& EnabledSystems()
{
    static std::vector<EventSystem*> systems;
    return systems;
}

// A cast result together with the sort keys that callers do not receive.
struct Hit {
    RaycastResult result;
    bool overlay = false;
    float cameraDepth = 0.0f;
    std::size_t order = 0;
};

// Appends the graphics of one canvas that the point hits, in walk order. A node on a layer the
// canvas does not see is passed over, but the walk goes on.
void RaycastCanvas(Canvas& canvas, const glm::vec2& point, std::vector<Hit>& hits)
{
    const Handle<Camera> cameraHandle = canvas.EventCamera();
    const Camera* camera = cameraHandle.Get();
    int depth = 0;
    canvas.GetNode().Walk(false, [&](const Node& node) {
        if (!canvas.SeesLayer(node.Layer())) {
            return true;
        }
        for (const Handle<Graphic>& graphic : node.GetComponents<Graphic>()) {
            // Counted before the tests, so depth is the place in the walk and not among the hits:
            // if the second of three graphics is no raycast target, the others still get 1 and 3.
            ++depth;
            if (!graphic->raycastTarget || !graphic->IsActiveAndEnabled() || !CanvasGroup::BlocksRaycasts(node) ||
                !graphic->Raycast(point, camera) || !Mask::PassesMasks(node, point, camera)) {
                continue;
            }
            Hit hit;
            hit.result.node = node.Self();
            hit.result.graphic = graphic;
            hit.result.sortingOrder = node.GetComponentInParent<Canvas>()->EffectiveSortingOrder();
            hit.result.depth = depth;
            // When the point has no position on the rectangle's plane, the screen point itself is
            // used with z = 0.
            hit.result.worldPosition =
                graphic->Rect().ScreenPointToWorldPoint(point, camera).value_or(glm::vec3(point, 0.0f));
            hit.overlay = camera == nullptr;
            hit.cameraDepth = camera != nullptr ? camera->depth : 0.0f;
            hit.order = hits.size();
            hits.push_back(hit);
        }
        return true;
    });
}

// Overlay hits come first, then the greater camera depth, sorting order and walk depth. A graphic
// with sorting order 5 and depth 2 thus beats one with order 0 and depth 40 under the same camera.
std::vector<RaycastResult> TopMostFirst(std::vector<Hit>& hits)
{
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.overlay != b.overlay) {
            return a.overlay;
        }
        if (a.cameraDepth != b.cameraDepth) {
            return a.cameraDepth > b.cameraDepth;
        }
        if (a.result.sortingOrder != b.result.sortingOrder) {
            return a.result.sortingOrder > b.result.sortingOrder;
        }
        if (a.result.depth != b.result.depth) {
            return a.result.depth > b.result.depth;
        }
        // Depth restarts for each cast canvas, so two canvases can tie on all the keys above.
        // std::sort is not stable; the order of finding keeps the result the same from frame to
        // frame.
        return a.order < b.order;
    });
    std::vector<RaycastResult> results;
    results.reserve(hits.size());
    for (const Hit& hit : hits) {
        results.push_back(hit.result);
    }
    return results;
}

// Climbs from a to the first node that is b or holds b. The result is empty when either is empty
// or they share no ancestor, and the callers' loops then run up to the top.
Handle<Node> CommonRoot(const Handle<Node>& a, const Handle<Node>& b)
{
    for (Handle<Node> up = a; up; up = up->Parent()) {
        if (b && (b == up || b->IsChildOf(up))) {
            return up;
        }
    }
    return {};
}

} // namespace

Handle<EventSystem> EventSystem::Current()
{
    const auto& systems = EnabledSystems();
    return systems.empty() ? Handle<EventSystem>() : systems.back()->SelfAs<EventSystem>();
}

void EventSystem::OnEnable()
{
    // Pointers followed before a disable are stale; clearing here, never mid-event, keeps a handler's data valid.
    mPointers.clear();
    EnabledSystems().push_back(this);
    UiRebuildQueue::EnsureFrameSystems();
}

void EventSystem::OnDisable()
{
    auto& systems = EnabledSystems();
    // Taken out before the events below go out, so a handler that asks for Current no longer gets
    // this system.
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
    LetGoOfPresses();
}

// Ends the presses and drags of a system being disabled, without clicks or drops. All entries are
// reset before the first event is sent, so handlers already find the system without those drags;
// hover is left as it is.
void EventSystem::LetGoOfPresses()
{
    // Copies: the handlers may enable the system again, which forgets every pointer.
    std::vector<PointerEventData> held;
    for (auto& [id, data] : mPointers) {
        if (id == mSending || (!data.pointerPress && !data.pointerDrag)) {
            continue;
        }
        // Copied before the resets below, as the copy's press, drag target and dragging flag
        // decide which events are sent.
        held.push_back(data);
        data.eligibleForClick = false;
        data.dragging = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
        data.pointerClick.Reset();
        data.pointerDrag.Reset();
    }
    for (PointerEventData& data : held) {
        UiEvents::Execute<PointerUpHandler>(data.pointerPress, &PointerUpHandler::OnPointerUp, data);
        if (data.pointerDrag && data.dragging) {
            UiEvents::Execute<EndDragHandler>(data.pointerDrag, &EndDragHandler::OnEndDrag, data);
        }
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(const glm::vec2& screenPoint)
{
    std::vector<Hit> hits;
    // Nested canvases are walked with their root; each graphic reports the order of its own canvas.
    for (Canvas* canvas : Canvas::Enabled()) {
        if (!canvas->IsRootCanvas()) {
            continue;
        }
        const Handle<GraphicRaycaster> caster = canvas->GetNode().GetComponent<GraphicRaycaster>();
        if (!caster || caster->Enabled()) {
            RaycastCanvas(*canvas, screenPoint, hits);
        }
    }
    return TopMostFirst(hits);
}

std::vector<RaycastResult> GraphicRaycaster::Raycast(const glm::vec2& screenPoint) const
{
    std::vector<Hit> hits;
    if (const Handle<Canvas> canvas = GetNode().GetComponent<Canvas>()) {
        RaycastCanvas(*canvas, screenPoint, hits);
    }
    return TopMostFirst(hits);
}

void EventSystem::Process(const Input& input)
{
    bool mouseFingerDown = false;
    // A copy: a handler may feed the input while the events go out.
    const std::vector<Touch> touches = input.Touches(); // NOLINT(performance-unnecessary-copy-initialization)
    for (const Touch& touch : touches) {
        mouseFingerDown = mouseFingerDown || touch.fingerId == 0;
        ProcessPointer(touch.fingerId, touch.position, touch.phase == TouchPhase::Began,
                       touch.phase == TouchPhase::Ended);
        // A handler may have removed this component from its node; the remaining input is then
        // dropped.
        if (!Owner()) {
            return;
        }
    }
    const glm::vec2 mouse = input.MousePosition();
    // Finger 0 is the mouse button, so its touch has already moved the pointer this frame. A
    // resting mouse is not cast again.
    if (!mouseFingerDown && mouse != mLastMouse) {
        ProcessPointer(0, mouse, false, false);
    }
    // Updated while the button is down too, so that the frame after a release does not take the
    // drag's movement for a new hover.
    mLastMouse = mouse;
    if (input.Wheel() != glm::vec2(0.0f)) {
        ProcessScroll(mouse, input.Wheel());
    }
}

void EventSystem::ProcessPointer(int pointerId, const glm::vec2& position, bool pressed, bool released)
{
    const Handle<EventSystem> self = SelfAs<EventSystem>();
    // A handler may call ProcessPointer for another pointer, so the outer id is put back
    // afterwards, provided the system still exists.
    const std::optional<int> outer = mSending;
    mSending = pointerId;
    SendPointer(pointerId, position, pressed, released);
    if (self) {
        mSending = outer;
    }
}

void EventSystem::SendPointer(int pointerId, const glm::vec2& position, bool pressed, bool released)
{
    // References into a std::map survive insertions, so data stays valid when a handler brings in
    // another pointer.
    auto [it, fresh] = mPointers.try_emplace(pointerId);
    PointerEventData& data = it->second;
    data.pointerId = pointerId;
    // Must be worked out before the position is overwritten: from (10, 10) to (13, 14) gives (3,
    // 4). A pointer seen for the first time has no earlier position and gets zero.
    data.delta = fresh ? glm::vec2(0.0f) : position - data.position;
    data.position = position;
    data.scrollDelta = glm::vec2(0.0f);
    const std::vector<RaycastResult> hits = RaycastAll(position);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    const Handle<EventSystem> self = SelfAs<EventSystem>();
    if (pressed) {
        Press(data);
    }
    if (!self) {
        return;
    }
    // After a press over a graphic this usually finds nothing to do, since Press has already
    // entered the same node.
    HandleEnterExit(data, data.pointerCurrentRaycast.node);
    // Runs before the release, so movement that arrives in the same frame as the release still
    // reaches the drag handler.
    Drag(data);
    if (released && self) {
        // Real fingers leave the screen; the mouse stays where it was released.
        Release(data, pointerId != 0);
    }
    if (self && released && pointerId != 0) {
        // The next touch with this id starts afresh, with no delta from where the last one ended.
        mPointers.erase(pointerId);
    }
}

// Works on event data of its own, so a scroll leaves the followed pointers untouched. Over no
// graphic, nothing is sent.
void EventSystem::ProcessScroll(const glm::vec2& position, const glm::vec2& amount)
{
    PointerEventData data;
    data.position = position;
    data.scrollDelta = amount;
    const std::vector<RaycastResult> hits = RaycastAll(position);
    if (hits.empty()) {
        return;
    }
    data.pointerCurrentRaycast = hits.front();
    UiEvents::ExecuteHierarchy<ScrollHandler>(hits.front().node, &ScrollHandler::OnScroll, data);
}

void EventSystem::Press(PointerEventData& data)
{
    data.eligibleForClick = true;
    data.delta = glm::vec2(0.0f);
    data.dragging = false;
    // Set again on each press, so a handler that clears it affects one drag only.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    const Handle<Node> current = data.pointerCurrentRaycast.node;
    const Handle<EventSystem> self = SelfAs<EventSystem>();
    // With no select handler at or above the pressed node the handle is empty, so pressing
    // elsewhere clears the selection.
    SetSelected(UiEvents::GetEventHandler<SelectHandler>(current));
    HandleEnterExit(data, current);
    Handle<Node> pressed =
        UiEvents::ExecuteHierarchy<PointerDownHandler>(current, &PointerDownHandler::OnPointerDown, data);
    const Handle<Node> click = UiEvents::GetEventHandler<PointerClickHandler>(current);
    // When no node takes the down event, the click handler counts as pressed and so still gets its
    // up event.
    if (!pressed) {
        pressed = click;
    }
    data.pointerPress = pressed;
    data.rawPointerPress = current;
    data.pointerClick = click;
    data.pointerDrag = UiEvents::GetEventHandler<DragHandler>(current);
    if (data.pointerDrag && self) {
        UiEvents::Execute<InitializePotentialDragHandler>(
            data.pointerDrag, &InitializePotentialDragHandler::OnInitializePotentialDrag, data);
    }
}

// Sends up, click, drop, end drag and exit in that order. The drop comes before the end of the
// drag, so the dragged object can tell in OnEndDrag what the drop did.
void EventSystem::Release(PointerEventData& data, bool pointerLeaves)
{
    const Handle<Node> current = data.pointerCurrentRaycast.node;
    UiEvents::Execute<PointerUpHandler>(data.pointerPress, &PointerUpHandler::OnPointerUp, data);
    const Handle<Node> click = UiEvents::GetEventHandler<PointerClickHandler>(current);
    // The click needs the same handler at press and release: pressing one button and letting go
    // over another clicks neither, while moving between two children of one button still clicks
    // it.
    if (data.pointerClick && data.pointerClick == click && data.eligibleForClick) {
        UiEvents::Execute<PointerClickHandler>(data.pointerClick, &PointerClickHandler::OnPointerClick, data);
    }
    if (data.pointerDrag && data.dragging) {
        UiEvents::ExecuteHierarchy<DropHandler>(current, &DropHandler::OnDrop, data);
    }
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerClick.Reset();
    // Tested again because the drop handler may have destroyed the dragged node. The flag is
    // cleared only after OnEndDrag, which still sees it set.
    if (data.pointerDrag && data.dragging) {
        UiEvents::Execute<EndDragHandler>(data.pointerDrag, &EndDragHandler::OnEndDrag, data);
    }
    data.dragging = false;
    data.pointerDrag.Reset();
    if (pointerLeaves && Owner()) {
        HandleEnterExit(data, {});
    }
}

void EventSystem::Drag(PointerEventData& data)
{
    if (!data.pointerDrag || !data.IsPointerMoving()) {
        return;
    }
    if (!data.dragging) {
        const glm::vec2 moved = data.position - data.pressPosition;
        const auto threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares, which spares a root. With a threshold of 10, a move of (6, 7) gives 85
        // < 100 and waits; (6, 8) gives 100 and begins the drag.
        if (data.useDragThreshold && moved.x * moved.x + moved.y * moved.y < threshold * threshold) {
            return;
        }
        UiEvents::Execute<BeginDragHandler>(data.pointerDrag, &BeginDragHandler::OnBeginDrag, data);
        data.dragging = true;
    }
    // The drag takes over from a different pressed node. When both are the same node, the press is
    // kept and stays eligible for a click.
    if (data.pointerPress != data.pointerDrag) {
        UiEvents::Execute<PointerUpHandler>(data.pointerPress, &PointerUpHandler::OnPointerUp, data);
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    UiEvents::Execute<DragHandler>(data.pointerDrag, &DragHandler::OnDrag, data);
}

void EventSystem::HandleEnterExit(PointerEventData& data, Handle<Node> entered)
{
    if (!entered || !data.pointerEnter) {
        // Moved out first, so the loop is unaffected by handlers that change the hover state. This
        // also covers an entered node that was destroyed: its handle is empty, but the ancestors
        // still listed get their exits.
        const std::vector<Handle<Node>> hovered = std::move(data.hovered);
        data.hovered.clear();
        for (const Handle<Node>& node : hovered) {
            UiEvents::Execute<PointerExitHandler>(node, &PointerExitHandler::OnPointerExit, data);
        }
        if (!entered) {
            data.pointerEnter.Reset();
            return;
        }
    }
    if (data.pointerEnter == entered) {
        return;
    }
    // Shared ancestors hear nothing: going from A to B under one panel sends an exit to A and an
    // enter to B, and none to the panel.
    const Handle<Node> root = CommonRoot(data.pointerEnter, entered);
    for (Handle<Node> up = data.pointerEnter; up && up != root; up = up->Parent()) {
        UiEvents::Execute<PointerExitHandler>(up, &PointerExitHandler::OnPointerExit, data);
        std::erase(data.hovered, up);
    }
    data.pointerEnter = entered;
    for (Handle<Node> up = entered; up && up != root; up = up->Parent()) {
        data.hovered.push_back(up);
        UiEvents::Execute<PointerEnterHandler>(up, &PointerEnterHandler::OnPointerEnter, data);
    }
}

bool EventSystem::IsPointerOverUi(int pointerId) const
{
    for (const auto& [id, data] : mPointers) {
        if ((pointerId < 0 || id == pointerId) && data.pointerEnter) {
            return true;
        }
    }
    return false;
}

// The result points into the map, so it must not be kept: a finger's release erases its entry, and
// enabling the system clears them all.
const PointerEventData* EventSystem::Pointer(int pointerId) const
{
    const auto it = mPointers.find(pointerId);
    return it != mPointers.end() ? &it->second : nullptr;
}

bool EventSystem::IsDragging() const
{
    return std::any_of(mPointers.begin(), mPointers.end(), [](const auto& entry) { return entry.second.dragging; });
}

void EventSystem::SetSelected(Handle<Node> node)
{
    if (node == mSelected) {
        return;
    }
    const Handle<Node> previous = mSelected;
    // Stored before the events, so both handlers see the new selection, and one that selects the
    // same node again returns at once.
    mSelected = node;
    UiEvents::Execute<SelectHandler>(previous, &SelectHandler::OnDeselect);
    UiEvents::Execute<SelectHandler>(node, &SelectHandler::OnSelect);
}

} // namespace Engine
