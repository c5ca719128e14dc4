/*
 * Checks the helpers around scrolling: a size filter, a scroll view that can be blocked, a row
 * that forwards drags to its list, a drag listener, a view that lays out its content again and a
 * size notifier. Some tests hand pointer events straight to the handlers to fix their exact order,
 * while others press, move and release through the canvas so that the real event routing takes
 * part. ScrollView builds the common view, which the tests then fill with rows or groups.
 */
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/recycling_list.h"
#include "engine/scene/world.h"
#include "ui/input/ui_event_listener.h"
#include "ui/widgets/scroll_components.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Engine::Node;

class ScrollComponentsTest : public Testing::CanvasTest {
protected:
    /// A 200 x 200 view over a 200 x 1000 content (top aligned), scrolling vertically.
    template <typename View>
    Handle<View> ScrollView()
    {
        auto node = Panel("View", root, {0, 0}, {200, 200});
        // Inactive while it is being set up, so the view finds its content and settings in place
        // when it is enabled.
        node->SetActive(false);
        auto content = Box("Content", node, {0, 0}, {200, 1000});
        auto rect = content->GetComponent<Engine::RectTransform>();
        rect->SetAnchorMin({0.5f, 1.0f});
        rect->SetAnchorMax({0.5f, 1.0f});
        // With anchors and pivot at the top centre, position 0 shows the top of the content and a
        // positive y means it has been scrolled up. The clamped range is 1000 - 200 = 800.
        rect->SetPivot({0.5f, 1.0f});
        auto view = node->template AddComponent<View>();
        view->content = rect;
        view->horizontal = false;
        view->movementType = Engine::MovementType::Clamped;
        // Without inertia the position depends on the drag steps alone, which allows exact
        // comparisons.
        view->inertia = false;
        node->SetActive(true);
        Update();
        return view;
    }

    static Engine::PointerEventData Pointer(glm::vec2 fromCentre)
    {
        Engine::PointerEventData data;
        data.position = At(fromCentre);
        // Each event names its own position as the press position, so a drag distance has to be
        // measured from the point given to OnBeginDrag.
        data.pressPosition = data.position;
        return data;
    }
};

TEST_F(ScrollComponentsTest, ContentSizeFilterFollowsTheTargetWithinItsBounds)
{
    const struct {
        float preferred, offset, minimum, maximum, height;
    } cases[] = {{20, 10, 40, 0, 40}, {300, 10, 40, 200, 200}, {100, 10, 40, 0, 110}, {100, 10, 40, 500, 110}};

    for (const auto& c : cases) {
        auto target = Box("Target", root, {0, 0}, {10, 10});
        target->AddComponent<Engine::LayoutElement>()->preferredHeight = c.preferred;
        auto box = Box("Box", root, {0, 0}, {50, 50});
        auto filter = box->AddComponent<ContentSizeFilterEx>();
        filter->m_targetObject = target;
        filter->m_isHeightControlByTarget = true;
        filter->m_heightOffset = c.offset;
        // This value acts as the lower bound of the height: 20 + 10 = 30 is raised to 40.
        filter->mMiniWidth = c.minimum;
        // The upper bound cuts 300 + 10 = 310 down to 200. A bound of 0 means no limit, so 100 +
        // 10 = 110 stands.
        filter->mMaxHeight = c.maximum;
        filter->Resize();
        EXPECT_EQ(box->GetComponent<Engine::RectTransform>()->Size(), glm::vec2(50, c.height)) << c.preferred;
        Engine::DestroyNow(target);
        Engine::DestroyNow(box);
    }
}

TEST_F(ScrollComponentsTest, ABlockedScrollViewIgnoresDragsButEndsOneUnderWay)
{
    auto view = ScrollView<Tool::UI::UIScrollRect>();
    auto down = Pointer({0, 0});
    view->OnBeginDrag(down);
    EXPECT_TRUE(view->IsDrag());
    // The block arrives in the middle of a drag: steps stop having an effect, but the end must
    // still get through, or both drag flags would stay set.
    view->BlockDrag(true);
    auto moved = Pointer({0, 50});
    view->OnDrag(moved);
    EXPECT_EQ(view->content->AnchoredPosition().y, 0.0f) << "no drag while blocked";
    view->OnEndDrag(moved);
    EXPECT_FALSE(view->IsDrag());
    EXPECT_FALSE(view->IsDragging());
    view->OnBeginDrag(down);
    EXPECT_FALSE(view->IsDrag()) << "a new drag is refused";

    view->BlockDrag(false);
    view->OnBeginDrag(down);
    view->OnDrag(moved);
    EXPECT_EQ(view->content->AnchoredPosition().y, 50.0f);
    // Ends the drag without a pointer event and has to clear the widget's own flag as well as the
    // base view's.
    view->ForceEndDrag();
    EXPECT_FALSE(view->IsDrag());
    EXPECT_FALSE(view->IsDragging());
}

TEST_F(ScrollComponentsTest, ARowPassesDragStepsToItsListEvenWhenDisabled)
{
    auto list = ScrollView<Engine::RecyclingList>();
    auto row = Panel("Row", list->content->Owner(), {0, 0}, {200, 50});
    auto pass = row->AddComponent<UIDragLoopScrollView>();
    // The frame lets the row look up the list it stands in; scrollView is not assigned by hand.
    Engine::World::Instance().RunFrame();
    ASSERT_EQ(pass->scrollView, list) << "the list around it";
    pass->SetEnabled(false);
    auto down = Pointer({0, 0});
    pass->OnBeginDrag(down);
    EXPECT_FALSE(list->IsDragging()) << "no begin while disabled";
    pass->SetEnabled(true);
    pass->OnBeginDrag(down);
    EXPECT_TRUE(list->IsDragging());
    // Disabled during a drag, the row still forwards steps but holds back the end, so the list
    // goes on counting itself as dragged.
    pass->SetEnabled(false);
    auto moved = Pointer({0, 40});
    pass->OnDrag(moved);
    EXPECT_EQ(list->content->AnchoredPosition().y, 40.0f) << "steps pass while disabled";
    pass->OnEndDrag(moved);
    EXPECT_TRUE(list->IsDragging()) << "no end while disabled";
}

TEST_F(ScrollComponentsTest, ARowThatTakesClicksStillScrollsItsListByARealDrag)
{
    // The row's click relay is the nearest drag handler, so the drag would stop there without the pass.
    auto list = ScrollView<Engine::RecyclingList>();
    // The view's top is at 100 and the content is 1000 high, so the content's centre lies at 100 -
    // 500 = -400, and 450 above that is y = 50, where the press lands.
    auto row = Panel("Row", list->content->Owner(), {0, 450}, {200, 50}); // 50 above the screen's centre
    int clicks = 0;
    UIEventListener::Get(row)->onPointerClick.Connect([&](Handle<Node>, Engine::PointerEventData*) { ++clicks; });
    row->AddComponent<UIDragLoopScrollView>();
    Engine::World::Instance().RunFrame();
    Update();

    Press({0, 50});
    Move({0, 80});
    Move({0, 110});
    EXPECT_TRUE(list->IsDragging());
    // Read before the release. Just the direction is checked afterwards, so the test does not
    // depend on how far the pointer travels before a drag begins.
    const float dragged = list->content->AnchoredPosition().y;
    Release({0, 110});
    EXPECT_FALSE(list->IsDragging());
    EXPECT_GT(dragged, 0.0f) << "the content follows the finger up";
    EXPECT_EQ(clicks, 0) << "a drag is not a click";
}

TEST_F(ScrollComponentsTest, DragHandlersHearARealDragOnce)
{
    auto area = Panel("Area", root, {0, 0}, {200, 200});
    auto check = area->AddComponent<NFDragCheck>();
    int steps = 0;
    int ends = 0;
    // Kept in a variable because adding this same handler twice is what makes the second a
    // duplicate; it is heard once per step, so two moves give 2 and not 4. The empty handler is
    // ignored.
    const auto step = NFDragCheck::Handler::FromClosure([&](Engine::PointerEventData&) { ++steps; });
    check->AddListenerOnDraging(step);
    check->AddListenerOnDraging(step);
    check->AddListenerOnDraging({});
    check->AddLIstenerOnDragEnd(NFDragCheck::Handler::FromClosure([&](Engine::PointerEventData&) { ++ends; }));
    Update();
    Press({0, 0});
    Move({0, 30});
    Move({0, 60});
    Release({0, 60});
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(ends, 1);
}

TEST_F(ScrollComponentsTest, MovingTheContentLaysItsGroupOutAgain)
{
    auto view = ScrollView<NFScrollRect>();
    EXPECT_FALSE(view->mLayoutGroup) << "no group on the content";
    view->SetContentAnchoredPosition({0, 100});
    EXPECT_EQ(view->content->AnchoredPosition(), glm::vec2(0, 100));

    auto group = view->content->GetNode().AddComponent<Engine::VerticalLayoutGroup>();
    group->childControlHeight = false;
    group->childForceExpandHeight = false;
    auto row = Box("Row", view->content->Owner(), {0, 0}, {200, 50});
    // The group was added after the view had been enabled, so the view is switched off and on to
    // look for it again.
    view->SetEnabled(false);
    view->SetEnabled(true);
    ASSERT_EQ(view->mLayoutGroup, Handle<Engine::LayoutGroup>(group));
    // Run by hand so that the group takes in its new row before the view asks it to place
    // anything.
    group->CalculateLayoutInputHorizontal();
    // A deliberately wrong position: if moving the content did not run the group, 123 would
    // remain. The group puts the 50 high row at the top, with its centre at -25.
    row->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 123});
    view->SetContentAnchoredPosition({0, 50});
    EXPECT_EQ(row->GetComponent<Engine::RectTransform>()->AnchoredPosition().y, -25.0f) << "placed by the group";
}

TEST_F(ScrollComponentsTest, TheSizeNotifierHearsSizeChanges)
{
    auto box = Box("Box", root, {0, 0}, {10, 10});
    auto notifier = box->AddComponent<RectTransformSizeNotifier>();
    int changes = 0;
    notifier->onRecttransformDimensionChange = [&] { ++changes; };
    box->GetComponent<Engine::RectTransform>()->SetSizeDelta({20, 10});
    EXPECT_EQ(changes, 1);
}

} // namespace
