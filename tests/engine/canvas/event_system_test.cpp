/*
 * Checks how pointer, wheel and input frames become events on canvas objects. Tests lay out
 * panels, call Update so the rectangles are current, then send pointer frames in coordinates from
 * the screen's centre. Journal components append what they receive to one list in the fixture, so
 * a single comparison covers both who was told and in what order. Other tests use scroll views,
 * buttons and toggles as receivers, destroy controls inside their own callbacks, or feed whole
 * input frames instead of single pointer calls.
 */
#include "canvas_fixture.h"
#include "engine/canvas/mask.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/platform/input.h"

#include <string>
#include <vector>

namespace {

using Engine::Handle;
using Engine::Node;
using Engine::PointerEventData;

/// Writes each pointer event it receives to a shared journal as "name:event".
class Journal : public Engine::Component,
                public Engine::PointerEnterHandler,
                public Engine::PointerExitHandler,
                public Engine::PointerDownHandler,
                public Engine::PointerUpHandler,
                public Engine::PointerClickHandler {
public:
    // Borrowed from the fixture and used without a null check, so it must be set before the first
    // event arrives.
    std::vector<std::string>* lines = nullptr;

    void OnPointerEnter(PointerEventData&) override { Write("enter"); }

    void OnPointerExit(PointerEventData&) override { Write("exit"); }

    void OnPointerDown(PointerEventData&) override { Write("down"); }

    void OnPointerUp(PointerEventData&) override { Write("up"); }

    // A click that ends a drag is recorded apart, since the handler gets it all the same and must
    // tell the two cases by this flag.
    void OnPointerClick(PointerEventData& data) override { Write(data.dragging ? "click-dragging" : "click"); }

private:
    void Write(const std::string& event) { lines->push_back(GetNode().Name() + ":" + event); }
};

/// Listens to drags as well, as an object that takes both clicks and drags does.
class DragJournal : public Journal,
                    public Engine::BeginDragHandler,
                    public Engine::DragHandler,
                    public Engine::EndDragHandler {
public:
    // Drag entries carry no node name, unlike those from Write, so expected lists hold plain
    // begin-drag.
    void OnBeginDrag(PointerEventData&) override { lines->push_back("begin-drag"); }

    void OnDrag(PointerEventData&) override { lines->push_back("drag"); }

    void OnEndDrag(PointerEventData&) override { lines->push_back("end-drag"); }
};

/// Takes drops.
class DropTarget : public Engine::Component, public Engine::DropHandler {
public:
    int drops = 0;
    Handle<Node> dragged;

    void OnDrop(PointerEventData& data) override
    {
        ++drops;
        dragged = data.pointerDrag;
    }
};

class EventSystemTest : public Testing::CanvasTest {
protected:
    Handle<Journal> Listen(const Handle<Node>& node)
    {
        auto journal = node->AddComponent<Journal>();
        journal->lines = &lines;
        return journal;
    }

    // Outlives the journals that point to it: TearDown resets the world before the fixture's
    // members are destroyed.
    std::vector<std::string> lines;
};

TEST_F(EventSystemTest, TopMostHitIsTheHighestSortingOrderThenTheLastDrawn)
{
    // In x the three panels span -100 to 100, -50 to 150 and -150 to 50, so the test points lie in
    // one, three, two and none of them.
    auto low = Panel("low", root, {0, 0}, {200, 200});
    auto later = Panel("later", root, {50, 0}, {200, 200});
    auto nested = Box("nested", root, {-50, 0}, {200, 200});
    auto nestedCanvas = nested->AddComponent<Engine::Canvas>();
    // Gives the nested canvas an order of its own; the 5 is what lifts it above a sibling drawn
    // later.
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingOrder(5);
    nested->AddComponent<Engine::Image>();
    Update();

    const struct {
        glm::vec2 point;
        const char* top;
        std::size_t hits;
    } cases[] = {
        {{-120, 0}, "nested", 1}, // only the nested canvas reaches there
        {{0, 0}, "nested", 3},    // order 5 beats the later sibling
        {{75, 0}, "later", 2},    // drawn after "low"
        {{0, 300}, "", 0},
    };

    for (const auto& c : cases) {
        const auto hits = Engine::EventSystem::RaycastAll(At(c.point));
        // Stops here on a mismatch, since an empty list would have no front element to read.
        ASSERT_EQ(hits.size(), c.hits) << c.point.x;
        if (c.hits > 0) {
            EXPECT_EQ(hits.front().node->Name(), c.top) << c.point.x;
        }
    }
    EXPECT_EQ(low->Name(), "low");
    EXPECT_EQ(later->Name(), "later");
}

TEST_F(EventSystemTest, GroupsMasksLayersAndTargetsDecideWhatIsHit)
{
    auto masked = Box("masked", root, {0, 0}, {100, 100});
    masked->AddComponent<Engine::RectMask>();
    auto inside = Panel("inside", masked, {0, 0}, {300, 100});
    auto passThrough = Panel("passThrough", root, {0, 200}, {100, 100});
    passThrough->AddComponent<Engine::CanvasGroup>()->blocksRaycasts = false;
    auto silent = Panel("silent", root, {300, 0}, {100, 100});
    silent->GetComponent<Engine::Image>()->raycastTarget = false;
    auto invisible = Box("invisible", root, {-300, 0}, {100, 100});
    invisible->AddComponent<Engine::RaycastTarget>();
    Update();

    // An empty name means that nothing is hit. The mask spans -50 to 50, so x = 120 is on the
    // child, which reaches 150, but outside the mask.
    const struct {
        glm::vec2 point;
        const char* top;
    } cases[] = {
        {{0, 0}, "inside"}, {{120, 0}, ""}, // the child pokes out of its mask: the part outside is not hit
        {{0, 200}, ""},     {{300, 0}, ""}, {{-300, 0}, "invisible"},
    };

    for (const auto& c : cases) {
        const auto hits = Engine::EventSystem::RaycastAll(At(c.point));
        EXPECT_EQ(hits.empty() ? std::string() : hits.front().node->Name(), c.top) << c.point.x << "," << c.point.y;
    }
    EXPECT_EQ(invisible->GetComponent<Engine::RaycastTarget>()->Mesh().VertexCount(), 0);
    EXPECT_TRUE(inside);
}

TEST_F(EventSystemTest, ATapSendsEnterDownUpClickExitInOrder)
{
    auto outer = Panel("outer", root, {0, 0}, {400, 400});
    auto inner = Panel("inner", outer, {0, 0}, {100, 100});
    Listen(outer);
    Listen(inner);
    Update();

    Press({0, 0});
    // Lifting the finger also ends its hover, which is why both exits follow the click. Enter and
    // exit run from the inner object out to its parent.
    Release({0, 0});
    // Down and click go to the nearest handler; enter and exit to every object under the pointer.
    const std::vector<std::string> expected{"inner:enter", "outer:enter", "inner:down", "inner:up",
                                            "inner:click", "inner:exit",  "outer:exit"};
    EXPECT_EQ(lines, expected);
}

TEST_F(EventSystemTest, ReleasingAwayFromThePressedObjectDoesNotClick)
{
    auto a = Panel("a", root, {-100, 0}, {100, 100});
    auto b = Panel("b", root, {100, 0}, {100, 100});
    Listen(a);
    Listen(b);
    Update();

    Press({-100, 0});
    Move({100, 0});
    Release({100, 0});
    // a still gets the up because it took the press; b, under the pointer at the release, gets
    // neither up nor click.
    const std::vector<std::string> expected{"a:enter", "a:down", "a:exit", "b:enter", "a:up", "b:exit"};
    EXPECT_EQ(lines, expected);
}

TEST_F(EventSystemTest, AClickAtTheEndOfADragOnOneObjectSaysItWasDragging)
{
    auto both = Panel("both", root, {0, 0}, {400, 400});
    auto journal = both->AddComponent<DragJournal>();
    journal->lines = &lines;
    Update();

    Press({0, 0});
    Move({5, 0}); // inside the drag threshold
    EXPECT_FALSE(events->IsDragging());
    // The first move past the threshold sends both begin-drag and drag. On release the click comes
    // before end-drag, so the drag flag is still set when the handler looks at it.
    Move({40, 0});
    EXPECT_TRUE(events->IsDragging());
    EXPECT_TRUE(events->IsPointerOverUi(1));
    Release({40, 0});
    const std::vector<std::string> expected{"both:enter", "both:down",           "begin-drag", "drag",
                                            "both:up",    "both:click-dragging", "end-drag",   "both:exit"};
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(events->IsPointerOverUi());
}

TEST_F(EventSystemTest, ADragEndsWithADropOnWhatLiesUnderThePointer)
{
    auto source = Panel("source", root, {-200, 0}, {100, 100});
    source->AddComponent<DragJournal>()->lines = &lines;
    auto target = Panel("target", root, {200, 0}, {100, 100});
    auto drop = target->AddComponent<DropTarget>();
    Update();

    Press({-200, 0});
    // The drag starts over empty space, so the source gets its exit here and end-drag is the last
    // entry after the release.
    Move({0, 0});
    Move({200, 0});
    Release({200, 0});
    EXPECT_EQ(drop->drops, 1);
    EXPECT_EQ(drop->dragged, source);
    EXPECT_EQ(lines.back(), "end-drag");
}

TEST_F(EventSystemTest, CodeCanForwardEventsToAnotherObject)
{
    auto view = Panel("view", root, {0, 0}, {300, 300});
    auto scroll = view->AddComponent<Engine::ScrollRect>();
    auto content = Box("content", view, {0, 0}, {300, 1000});
    scroll->content = content->GetComponent<Engine::RectTransform>();
    scroll->horizontal = false;
    // Without limits the content moves by exactly the pointer's path, here 40.
    scroll->movementType = Engine::MovementType::Unrestricted;
    Update();

    // A drag that some other object received, passed on to the view as it arrives.
    PointerEventData data;
    data.position = At({0, 0});
    // Execute returns whether the node has a handler of that kind: the scroll view takes drags but
    // no drops.
    EXPECT_TRUE(
        Engine::UiEvents::Execute<Engine::BeginDragHandler>(view, &Engine::BeginDragHandler::OnBeginDrag, data));
    data.position = At({0, 40});
    Engine::UiEvents::Execute<Engine::DragHandler>(view, &Engine::DragHandler::OnDrag, data);
    EXPECT_NEAR(content->GetComponent<Engine::RectTransform>()->AnchoredPosition().y, 40.0f, 1e-3f);
    EXPECT_FALSE(Engine::UiEvents::Execute<Engine::DropHandler>(view, &Engine::DropHandler::OnDrop, data));
}

TEST_F(EventSystemTest, ADragStartedOnAButtonInAScrollViewScrollsAndDoesNotClick)
{
    auto view = Panel("view", root, {0, 0}, {300, 300});
    auto scroll = view->AddComponent<Engine::ScrollRect>();
    view->AddComponent<Engine::RectMask>();
    auto content = Box("content", view, {0, 0}, {300, 1000});
    auto contentRect = content->GetComponent<Engine::RectTransform>();
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetAnchoredPosition({0, 150}); // its top at the view's top
    scroll->content = contentRect;
    scroll->horizontal = false;
    // Inertia could carry the content on after the release and blur the exact position checked
    // below.
    scroll->inertia = false;
    auto buttonNode = Panel("button", content, {0, 400}, {200, 80}); // 100 below the content's top
    auto button = buttonNode->AddComponent<Engine::Button>();
    int clicks = 0;
    button->onClick.Connect([&] { ++clicks; });
    Update();

    // Position is in screen pixels while Press adds the centre itself, so the centre is taken off
    // first. The button lies at y = 150 - 100 = 50.
    const glm::vec2 start = glm::vec2(buttonNode->Position()) - At({0, 0});
    Press(start);
    EXPECT_EQ(button->State(), Engine::SelectableState::Pressed);
    // 30 is past the threshold and starts the drag but scrolls nothing yet; the next move scrolls
    // 80 - 30 = 50, from 150 to 200.
    Move(start + glm::vec2(0, 30));
    Move(start + glm::vec2(0, 80));
    Release(start + glm::vec2(0, 80));

    EXPECT_EQ(clicks, 0);
    // It follows the finger from where the drag began (30 up) to the release (80 up).
    EXPECT_NEAR(contentRect->AnchoredPosition().y, 200.0f, 0.01f);
    // The button has to give up its pressed look although no click came.
    EXPECT_NE(button->State(), Engine::SelectableState::Pressed);

    // A tap without moving still clicks.
    const glm::vec2 now = glm::vec2(buttonNode->Position()) - At({0, 0});
    // The button moved up 50 with the content, so the old start point would no longer be its
    // centre.
    Press(now);
    Release(now);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AButtonThatDestroysItselfInItsClickIsSafe)
{
    auto parent = Panel("parent", root, {0, 0}, {400, 400});
    Listen(parent);
    auto buttonNode = Panel("button", parent, {0, 0}, {100, 100});
    auto button = buttonNode->AddComponent<Engine::Button>();
    // The first listener destroys the node in the middle of the click; the event still has to run
    // the listener connected after it.
    button->onClick.Connect([buttonNode] { Engine::DestroyNow(buttonNode); });
    int laterListener = 0;
    button->onClick.Connect([&] { ++laterListener; });
    Update();

    Press({0, 0});
    Release({0, 0});
    EXPECT_FALSE(buttonNode);
    EXPECT_EQ(laterListener, 1);
    // The parent still hears its exit, and the next tap goes to it.
    lines.clear();
    Press({0, 0});
    Release({0, 0});
    const std::vector<std::string> expected{"parent:enter", "parent:down", "parent:up", "parent:click", "parent:exit"};
    EXPECT_EQ(lines, expected);
}

TEST_F(EventSystemTest, AControlThatTakesAwayItsWindowOrItselfInItsClickIsSafe)
{
    enum class Gone { Window, WindowAtFrameEnd, ButtonComponent, Toggle };

    const struct {
        Gone gone;
        const char* name;
    } cases[] = {
        {Gone::Window, "a close button destroys its window"},
        {Gone::WindowAtFrameEnd, "a close button destroys its window at the end of the frame"},
        {Gone::ButtonComponent, "a button removes itself from its node"},
        {Gone::Toggle, "a toggle destroys itself when it changes"},
    };

    auto desk = Panel("desk", root, {0, 0}, {600, 600});
    Listen(desk);
    for (const auto& c : cases) {
        auto window = Panel("window", desk, {0, 0}, {400, 400});
        Listen(window);
        auto control = Panel("control", window, {0, 0}, {100, 100});
        if (c.gone == Gone::Toggle) {
            auto toggle = control->AddComponent<Engine::Toggle>();
            toggle->onValueChanged.Connect([control](bool) { Engine::DestroyNow(control); });
        } else {
            auto button = control->AddComponent<Engine::Button>();
            // c is captured by reference, which holds because the table outlives the loop; window
            // and button are handles copied into the listener.
            button->onClick.Connect([&c, window, button] {
                if (c.gone == Gone::Window) {
                    Engine::DestroyNow(window);
                } else if (c.gone == Gone::WindowAtFrameEnd) {
                    // Takes effect at the end of the frame, so the window is still there for the
                    // rest of the tap; RunFrame below finishes it.
                    Engine::Destroy(window);
                } else {
                    // The conversion to a component handle removes the button alone; the node and
                    // its panel image stay.
                    Engine::DestroyNow(Engine::Handle<Engine::Component>(button));
                }
            });
        }
        Update();
        Press({0, 0});
        Release({0, 0});
        Engine::World::Instance().RunFrame();
        Update();

        // What stays hears the next tap whole; what went hears nothing more.
        lines.clear();
        Press({0, 0});
        Release({0, 0});
        // The removed button leaves a panel with no handler, so presses pass up to the window; the
        // toggle case destroys just the control. In both, the window is the nearest handler and
        // the desk hears only enter and exit.
        const bool windowStays = c.gone == Gone::ButtonComponent || c.gone == Gone::Toggle;
        const std::vector<std::string> expected =
            windowStays ? std::vector<std::string>{"window:enter", "desk:enter",  "window:down", "window:up",
                                                   "window:click", "window:exit", "desk:exit"}
                        : std::vector<std::string>{"desk:enter", "desk:down", "desk:up", "desk:click", "desk:exit"};
        EXPECT_EQ(lines, expected) << c.name;
        // A window that survived is removed so that the next case starts with the desk alone.
        if (window) {
            Engine::DestroyNow(window);
        }
        Update();
    }
}

TEST_F(EventSystemTest, TheLeftMouseButtonDrivesThePointerThroughTheFrame)
{
    auto node = Panel("target", root, {0, 0}, {100, 100});
    auto button = node->AddComponent<Engine::Button>();
    int clicks = 0;
    button->onClick.Connect([&] { ++clicks; });
    Update();

    // RunFrame takes no input argument, so the press must go to the main input; the mouse is
    // pointer 0.
    Engine::Input& input = Engine::Input::Main();
    input.BeginFrame();
    input.PressMouse(Engine::MouseButton::Left, At({10, 10}));
    Engine::World::Instance().RunFrame();
    EXPECT_TRUE(events->IsPointerOverUi(0));
    input.BeginFrame();
    input.ReleaseMouse(Engine::MouseButton::Left, At({10, 10}));
    Engine::World::Instance().RunFrame();
    // Leaves the shared input with a new frame, so the release does not carry into a later test.
    input.BeginFrame();
    EXPECT_EQ(clicks, 1);
    // The mouse stays over the button after its release.
    EXPECT_TRUE(events->IsPointerOverUi(0));
}

TEST_F(EventSystemTest, EveryTapOfOneSlowFrameClicks)
{
    // On a slow frame a quick double or triple tap arrives in one pump of the window's events.
    auto node = Panel("target", root, {0, 0}, {100, 100});
    auto button = node->AddComponent<Engine::Button>();
    int clicks = 0;
    button->onClick.Connect([&] { ++clicks; });
    Update();

    Engine::Input input;
    input.BeginFrame();
    // Three mouse clicks and one finger tap sit in the same frame; none may be merged or lost.
    for (int tap = 0; tap < 3; ++tap) {
        input.PressMouse(Engine::MouseButton::Left, At({10, 10}));
        input.ReleaseMouse(Engine::MouseButton::Left, At({10, 10}));
    }
    input.FingerDown(1, At({-10, 0}));
    input.FingerUp(1, At({-10, 0}));
    input.FingerDown(1, At({-10, 0})); // held on into the next frames
    // Process comes before BeginFrame, because the first turn has to see the taps queued above.
    // The later turns also show that no tap counts twice.
    for (int frame = 0; frame < 5; ++frame) {
        events->Process(input);
        input.BeginFrame();
    }
    EXPECT_EQ(clicks, 4) << "the finger that stayed down has not clicked yet";
    input.FingerUp(1, At({-10, 0}));
    events->Process(input);
    // The held finger adds its click once it lifts: 3 + 1 + 1.
    EXPECT_EQ(clicks, 5);
}

TEST_F(EventSystemTest, TheWheelScrollsTheViewUnderTheMouse)
{
    auto view = Panel("view", root, {0, 0}, {300, 300});
    auto scroll = view->AddComponent<Engine::ScrollRect>();
    auto content = Box("content", view, {0, 0}, {300, 1000});
    auto contentRect = content->GetComponent<Engine::RectTransform>();
    contentRect->SetPivot({0.5f, 1.0f});
    // With the pivot on the top edge, this puts the content's top at the view's top, y = 150.
    contentRect->SetAnchoredPosition({0, 150});
    scroll->content = contentRect;
    scroll->horizontal = false;
    Update();

    events->ProcessScroll(At({0, 0}), {0, -2}); // towards the user: further down the content
    EXPECT_NEAR(contentRect->AnchoredPosition().y, 150.0f + 2 * scroll->scrollSensitivity, 0.01f);
    // 100 steps up would go far beyond the limit, so the position stays at 150, where the
    // normalized position is 1.
    events->ProcessScroll(At({0, 0}), {0, 100}); // far up: stops at the top
    EXPECT_NEAR(contentRect->AnchoredPosition().y, 150.0f, 0.01f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1.0f, 1e-4f);
}

} // namespace
