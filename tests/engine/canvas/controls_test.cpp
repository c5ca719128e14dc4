/*
 * Exercises list, joystick, touch pad, toggles, slider, input field and dropdown by sending
 * pointer frames or keyboard input and checking the values, callbacks and rectangles that result.
 * Fixture helpers build controls under the shared root; pointer tests then call Update so that
 * layout is done before positions are hit-tested, and press in coordinates from the screen's
 * centre. The input field and dropdown tests skip when the font file is absent, while the others
 * run without it.
 */
#include "canvas_fixture.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/joystick.h"
#include "engine/canvas/recycling_list.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/platform/input.h"

#include <filesystem>

namespace {

using Engine::Handle;
using Engine::Node;

class ControlsTest : public Testing::CanvasTest {
protected:
    // The callbacks capture the fixture; TearDown resets the world, and with it the list, before
    // the fixture's members go. SetCount comes last because it fills the view at once with the
    // sizes and callbacks set above: tests read the rows without an Update in between.
    Handle<Engine::RecyclingList> List(glm::vec2 viewSize, int rows, bool fromEnd = false)
    {
        auto view = Panel("list", root, {0, 0}, viewSize);
        auto list = view->AddComponent<Engine::RecyclingList>();
        list->content = Box("content", view, {0, 0}, {0, 0})->GetComponent<Engine::RectTransform>();
        list->horizontal = false;
        list->cellSize = 50.0f;
        list->spacing = 10.0f;
        list->makeCell = [this](Handle<Node> content) {
            ++made;
            return Panel("row", content, {0, 0}, {10, 10});
        };
        list->fillCell = [this](Handle<Node> cell, int index) {
            cell->SetName("row " + std::to_string(index));
            ++filled;
        };
        list->SetCount(rows, fromEnd);
        return list;
    }

    // Returns the held row numbers in list order, and checks that each cell's name fits its row,
    // which catches a reused cell that was not filled again.
    static std::vector<int> Rows(const Handle<Engine::RecyclingList>& list)
    {
        std::vector<int> rows;
        for (const auto& [index, node] : list->ShownCells()) {
            rows.push_back(index);
            EXPECT_EQ(node->Name(), "row " + std::to_string(index));
        }
        return rows;
    }

    /// A stick of radius 50 in a 200-unit square at the centre, with its knob.
    Handle<Engine::Joystick> Stick()
    {
        auto pad = Panel("stick", root, {0, 0}, {200, 200});
        auto stick = pad->AddComponent<Engine::Joystick>();
        stick->radius = 50.0f;
        stick->handle = Box("knob", pad, {0, 0}, {20, 20})->GetComponent<Engine::RectTransform>();
        return stick;
    }

    int made = 0;
    int filled = 0;
};

TEST_F(ControlsTest, ARecyclingListHoldsOnlyTheRowsInViewWhateverItsLength)
{
    // A 200-unit view over rows of 50 with gaps of 10 shows rows 0-3, and holds one more beyond the end.
    auto list = List({300, 200}, 100000);
    // Rows start every 60 units, so row 3 starts at 180, still in view, and row 4 at 240 is the
    // spare.
    EXPECT_EQ(Rows(list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(made, 5);
    // Floats near six million are 0.5 apart, hence the wide tolerance.
    EXPECT_NEAR(list->content->Size().y, 100000 * 60.0f - 10.0f, 1.0f);

    // Row 0's top sits at the view's top.
    const auto row0 = list->ShownCells()[0].second->GetComponent<Engine::RectTransform>()->WorldCorners();
    // Corner 1 is a top corner, 475 here in screen pixels (375 + 100); corner 0, used for the last
    // row in the next test, is a bottom one.
    EXPECT_NEAR(row0[1].y, At({0, 100}).y, 1e-2f);

    // Scrolling 130 units shows rows 2-5; the rows that left are reused, not made.
    list->SetContentAnchoredPosition({0, 130});
    // The view now covers 130 to 330: row 2 ends at 170 and row 5 starts at 300. With a spare on
    // both sides that is six cells, one more than before.
    EXPECT_EQ(Rows(list), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    list->ScrollToRow(50000);
    EXPECT_EQ(Rows(list), (std::vector<int>{49999, 50000, 50001, 50002, 50003, 50004}));
    // Row 49999 is held as the spare above, yet it does not count as shown.
    EXPECT_EQ(list->FirstShownRow(), 50000);
    EXPECT_EQ(made, 6);
}

TEST_F(ControlsTest, ARecyclingListCanFillFromItsEnd)
{
    auto list = List({300, 200}, 10, true);
    // Ten rows take 590 units; the last 200 show rows 6-9.
    EXPECT_EQ(Rows(list), (std::vector<int>{5, 6, 7, 8, 9}));
    // The vertical position is 0 at the end of the content. The offset is 590 - 200 = 390, which
    // falls inside row 6 (360 to 410).
    EXPECT_NEAR(list->NormalizedPosition().y, 0.0f, 1e-4f);
    const auto last = list->ShownCells().back().second->GetComponent<Engine::RectTransform>()->WorldCorners();
    EXPECT_NEAR(last[0].y, At({0, -100}).y, 1e-2f);
}

TEST_F(ControlsTest, TheJoystickReportsItsDirectionAndCentresOnRelease)
{
    auto stick = Stick();
    std::vector<glm::vec2> moves;
    int ends = 0;
    stick->onMove.Connect([&](glm::vec2 direction) { moves.push_back(direction); });
    stick->onMoveEnd.Connect([&] { ++ends; });
    Update();

    Press({25, 0});
    Move({0, 90}); // past the radius: full length
    Release({0, 90});
    // The press reports as well as the move: 25 / 50 = 0.5, then 90 limited to 50 gives 1. The
    // release reports no third direction, only the end.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_NEAR(moves[0].x, 0.5f, 1e-4f);
    EXPECT_NEAR(moves[1].y, 1.0f, 1e-4f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
    EXPECT_EQ(stick->handle->AnchoredPosition(), glm::vec2(0.0f));
}

TEST_F(ControlsTest, TheJoystickCentresWhenItsReleaseCanNoLongerArrive)
{
    auto stick = Stick();
    int ends = 0;
    stick->onMoveEnd.Connect([&] { ++ends; });
    Update();
    const auto centred = [&] {
        return stick->Direction() == glm::vec2(0.0f) && stick->handle->AnchoredPosition() == glm::vec2(0.0f);
    };

    // The event system is switched off (a screen transition) while the stick is dragged: the finger lifts while
    // it is off, so the stick lets go when it goes off.
    Press({0, 0});
    Move({40, 0});
    events->SetEnabled(false);
    EXPECT_TRUE(centred());
    EXPECT_EQ(ends, 1);
    events->SetEnabled(true);
    Release({40, 0});
    EXPECT_EQ(ends, 1) << "the release after the system came back has nothing left to end";

    // The window loses the focus while the mouse holds the stick: the button's release goes to another window.
    Engine::Input input;
    // BeginFrame separates the frames, so the press is not taken as new again in the next one.
    input.BeginFrame();
    input.PressMouse(Engine::MouseButton::Left, At({0, 0}));
    events->Process(input);
    input.BeginFrame();
    input.MoveMouse(At({0, 45}));
    events->Process(input);
    // Without this the centring check below could pass on a stick that had not moved.
    ASSERT_FALSE(centred());
    input.BeginFrame();
    input.NotifyFocus(false);
    events->Process(input);
    EXPECT_TRUE(centred());
    EXPECT_EQ(ends, 2);
}

TEST_F(ControlsTest, TheTouchPadIsTouchedFromTheStartOfADragToItsEnd)
{
    auto area = Panel("pad", root, {0, 0}, {300, 300});
    auto pad = area->AddComponent<Engine::TouchPad>();
    std::vector<glm::vec2> moves;
    pad->onMove.Connect([&](glm::vec2 delta) { moves.push_back(delta); });
    Update();

    Press({0, 0});
    EXPECT_FALSE(pad->IsTouched()) << "a press alone is no drag yet";
    Move({40, 0});
    EXPECT_TRUE(pad->IsTouched());
    Release({40, 0});
    EXPECT_FALSE(pad->IsTouched());
    EXPECT_FALSE(moves.empty());

    Press({0, 0});
    Move({0, 40});
    // No release is sent: deactivating the node has to end the drag by itself.
    area->SetActive(false);
    EXPECT_FALSE(pad->IsTouched()) << "a pad that went away mid-drag is not touched";
}

TEST_F(ControlsTest, TogglesInAGroupKeepOneOnAndASliderFollowsThePointer)
{
    auto groupNode = Box("group", root, {0, 200}, {300, 50});
    auto group = groupNode->AddComponent<Engine::ToggleGroup>();
    auto a = Panel("a", groupNode, {-100, 0}, {50, 50})->AddComponent<Engine::Toggle>();
    auto b = Panel("b", groupNode, {100, 0}, {50, 50})->AddComponent<Engine::Toggle>();
    a->SetGroup(group);
    // b is off before it joins, so the tap has to turn it on and leave a off.
    b->SetIsOn(false);
    b->SetGroup(group);
    Update();
    Press({100, 200});
    Release({100, 200});
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(a->IsOn());
    Press({100, 200}); // the only one on stays on
    Release({100, 200});
    EXPECT_TRUE(b->IsOn());

    auto track = Panel("slider", root, {0, -100}, {200, 20});
    auto slider = track->AddComponent<Engine::Slider>();
    auto fill = Box("fill", track, {0, 0}, {0, 0});
    slider->fillRect = fill->GetComponent<Engine::RectTransform>();
    slider->maxValue = 10.0f;
    slider->wholeNumbers = true;
    float reported = -1.0f;
    slider->onValueChanged.Connect([&](float value) { reported = value; });
    Update();
    Press({-50, -100});
    EXPECT_EQ(slider->Value(), 3.0f); // a quarter of the way, rounded from 2.5 away from zero
    // The track spans -100 to 100, so x = 60 is 160 / 200 of the way: 8 of 10. The fill's right
    // anchor then stands at 0.8.
    Move({60, -100});
    Release({60, -100});
    EXPECT_EQ(slider->Value(), 8.0f);
    EXPECT_EQ(reported, 8.0f);
    EXPECT_NEAR(fill->GetComponent<Engine::RectTransform>()->AnchorMax().x, 0.8f, 1e-5f);
}

class InputFieldTest : public ControlsTest {
protected:
    // The base SetUp runs first because the field needs its root; after a skip here TearDown still
    // clears that root away.
    void SetUp() override
    {
        ControlsTest::SetUp();
        if (!std::filesystem::exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) {
            GTEST_SKIP() << "the font package (fonts-wqy-microhei) is not installed";
        }
        auto node = Panel("field", root, {0, 0}, {300, 40});
        field = node->AddComponent<Engine::InputField>();
        field->textComponent = Box("text", node, {0, 0}, {300, 40})->AddComponent<Engine::Text>();
        field->placeholder = Box("hint", node, {0, 0}, {300, 40})->AddComponent<Engine::Text>();
        field->caret = Box("caret", node, {0, 0}, {2, 30})->GetComponent<Engine::RectTransform>();
        field->onValueChanged.Connect([this](const std::string& value) { changes.push_back(value); });
        Update();
    }

    // Feeds one frame of input straight to the field, past the event system: the text, then the
    // key if there is one. A fresh Input each time keeps an earlier key from being seen again.
    void Type(std::string_view text, int key = 0)
    {
        Engine::Input input;
        input.AddText(text);
        if (key != 0) {
            input.PressKey(key);
        }
        field->ProcessInput(input);
    }

    Handle<Engine::InputField> field;
    std::vector<std::string> changes;
};

TEST_F(InputFieldTest, AClickFocusesItAndTypingEditsAtTheCaret)
{
    EXPECT_FALSE(field->IsFocused());
    Press({0, 0});
    Release({0, 0});
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(field->placeholder->Enabled());

    // The caret counts characters. From 5 after héllo two Lefts bring it to 3; 你 goes in and moves
    // it to 4; the two Backspaces take out 你 and the first l, leaving 2.
    Type("héllo");
    Type("", Engine::Keys::Left);
    Type("", Engine::Keys::Left);
    Type("你");
    Type("", Engine::Keys::Backspace);
    Type("", Engine::Keys::Backspace);
    EXPECT_EQ(field->Value(), "hélo");
    EXPECT_EQ(field->CaretPosition(), 2);
    EXPECT_FALSE(field->placeholder->Enabled());
    EXPECT_EQ(field->textComponent->Content(), "hélo");
    // One report per edit: two texts and two Backspaces. Caret moves report nothing.
    EXPECT_EQ(changes.size(), 4u);

    int ended = 0;
    field->onEndEdit.Connect([&](const std::string&) { ++ended; });
    Type("", Engine::Keys::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, 1);
}

TEST_F(InputFieldTest, LimitsMasksAndNumbers)
{
    const struct {
        Engine::InputContent type;
        // In characters, not bytes, with 0 for no limit: 3 keeps three ideographs.
        int limit;
        const char* typed;
        const char* value;
        const char* shown;
    } cases[] = {
        {Engine::InputContent::Standard, 4, "abcdef", "abcd", "abcd"},
        {Engine::InputContent::Standard, 3, "汉字很多", "汉字很", "汉字很"},
        {Engine::InputContent::Password, 0, "pass", "pass", "****"},
        {Engine::InputContent::IntegerNumber, 0, "-1a2-3", "-123", "-123"},
        {Engine::InputContent::Standard, 0, "a\nb<b>", "ab<b>", "ab<b>"}, // no breaks; tags are text
    };

    // The integer field drops the letter and a minus that is not at the start: -1a2-3 becomes
    // -123. The password keeps its value and masks only what is shown.
    for (const auto& c : cases) {
        field->SetValue("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        field->SetCaretPosition(0);
        Type(c.typed);
        EXPECT_EQ(field->Value(), c.value) << c.typed;
        EXPECT_EQ(field->textComponent->Content(), c.shown) << c.typed;
        EXPECT_FALSE(field->textComponent->RichText());
    }
}

TEST_F(ControlsTest, ADropdownListsItsOptionsAndChoosesTheClickedOne)
{
    if (!std::filesystem::exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) {
        GTEST_SKIP() << "the font package (fonts-wqy-microhei) is not installed";
    }
    auto node = Panel("dropdown", root, {0, 200}, {200, 40});
    auto dropdown = node->AddComponent<Engine::Dropdown>();
    dropdown->captionText = Box("caption", node, {0, 0}, {200, 40})->AddComponent<Engine::Text>();
    auto list = Panel("Template", node, {0, -100}, {200, 150});
    // Items keep their 40 units instead of being stretched to fill the 150 of the list, which the
    // click position below relies on.
    list->AddComponent<Engine::VerticalLayoutGroup>()->childForceExpandHeight = false;
    auto item = Panel("Item", list, {0, 0}, {200, 40});
    item->AddComponent<Engine::LayoutElement>()->preferredHeight = 40.0f;
    Box("Label", item, {0, 0}, {200, 40})->AddComponent<Engine::Text>();
    list->SetActive(false);
    dropdown->listTemplate = list;
    dropdown->SetOptions({"Offline", "Server one", "Server two"});
    int chosen = -1;
    dropdown->onValueChanged.Connect([&](int value) { chosen = value; });
    Update();
    EXPECT_EQ(dropdown->captionText->Content(), "Offline");

    Press({0, 200});
    Release({0, 200});
    ASSERT_TRUE(dropdown->IsExpanded());
    // The opened list must be laid out before its items can be hit at their places.
    Update();
    // Items stack from the list's top at 175 (its centre 100, half its height 75): the third spans 95 to 55.
    Press({0, 75});
    Release({0, 75});
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(dropdown->captionText->Content(), "Server two");
    EXPECT_FALSE(dropdown->IsExpanded());
}

} // namespace
