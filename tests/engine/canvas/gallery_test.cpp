/*
 * Loads the gallery prefab, furnishes it in code and checks its geometry and controls without
 * drawing a picture. SetUp parses the prefab and creates the event system; Open then sets the
 * screen size, instantiates, furnishes and updates, in that order. One test repeats this at three
 * screen sizes to check bounds and overlaps. The other keeps a single gallery and sends it pointer
 * events, so its later steps start from the state that earlier ones left, such as a focused input
 * field.
 */
#include "canvas_fixture.h"
#include "engine/base/files.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/joystick.h"
#include "engine/canvas/recycling_list.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/scene/prefab.h"
#include "gallery_parts.h"

#include <filesystem>

namespace {

using Engine::Handle;
using Engine::Node;

/// The gallery prefab: every graphic, layout group and control on one canvas.
class GalleryTest : public testing::Test {
protected:
    // A missing font skips the test, while a missing or unreadable prefab fails it. The fatal
    // assertions keep the test body from running with a null prefab.
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        if (!std::filesystem::exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) {
            GTEST_SKIP() << "the font package (fonts-wqy-microhei) is not installed";
        }
        const auto json =
            Engine::Files::Read(std::string(SKYVAULT_SOURCE_DIR) + "/tests/engine/canvas/data/gallery.json");
        ASSERT_TRUE(json);
        std::string error;
        prefab = Engine::Prefab::FromJson(*json, "gallery.json", {}, &error);
        ASSERT_TRUE(prefab) << error;
        events = Node::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    }

    // The reset clears the nodes a test created, the event system included, which is why SetUp
    // creates a new one for each test.
    void TearDown() override
    {
        Engine::World::Reset();
        Engine::Screen::SetSize(1334, 750);
    }

    // The screen size is set first so that the canvas scales to it. Furnishing comes before the
    // update, so that the sprites, picture font and list rows take part in that first layout and
    // mesh build.
    Handle<Node> Open(int width, int height)
    {
        Engine::Screen::SetSize(width, height);
        auto gallery = prefab->Instantiate();
        Testing::FurnishGallery(gallery);
        Engine::UiRebuildQueue::PerformUpdate();
        return gallery;
    }

    /// The screen point at the centre of a node's rectangle.
    static glm::vec2 CentreOf(const Handle<Node>& node)
    {
        const auto corners = node->GetComponent<Engine::RectTransform>()->WorldCorners();
        return glm::vec2(corners[0] + corners[2]) * 0.5f;
    }

    // Press and release come at the same point with no move between them, so this is a click and
    // not a drag.
    void Tap(glm::vec2 point)
    {
        events->ProcessPointer(1, point, true, false);
        events->ProcessPointer(1, point, false, true);
    }

    // Shared by all the galleries of one test: each call to Open instantiates it again.
    std::shared_ptr<const Engine::Prefab> prefab;
    Handle<Engine::EventSystem> events;
};

TEST_F(GalleryTest, EveryPartLiesOnTheScreenAtEachSize)
{
    const struct {
        int width, height;
    } screens[] = {{1334, 750}, {2340, 1080}, {1024, 768}};

    for (const auto& screen : screens) {
        auto gallery = Open(screen.width, screen.height);
        const char* parts[] = {
            "Images/Simple", "Images/Sliced", "Images/Outlined", "Controls/Button", "Controls/Dropdown",
            "Scroll",        "Grid/Cell5",    "Joystick",        "Title",           "Native",
            "Pad",           "List",          "Number"};
        for (const char* part : parts) {
            const Handle<Node> node = gallery->Find(part);
            ASSERT_TRUE(node) << part;
            const Engine::Rect world = node->GetComponent<Engine::RectTransform>()->WorldRect();
            // Half a pixel of slack on each side allows for rounding in the scaled layout.
            EXPECT_GE(world.x, -0.5f) << part << " at " << screen.width << "x" << screen.height;
            EXPECT_GE(world.y, -0.5f) << part;
            EXPECT_LE(world.x + world.width, static_cast<float>(screen.width) + 0.5f) << part;
            EXPECT_LE(world.y + world.height, static_cast<float>(screen.height) + 0.5f) << part;
            EXPECT_GT(world.width, 0.0f) << part;
        }
        // The parts of the screen keep clear of each other.
        const char* regions[] = {"Title",    "Images", "Controls", "Scroll", "Grid",
                                 "Joystick", "Native", "Pad",      "List",   "Number"};
        // Starting j at i + 1 visits each pair once: ten regions give 45 pairs.
        for (std::size_t i = 0; i < std::size(regions); ++i) {
            const Engine::Rect a = gallery->Find(regions[i])->GetComponent<Engine::RectTransform>()->WorldRect();
            for (std::size_t j = i + 1; j < std::size(regions); ++j) {
                const Engine::Rect b = gallery->Find(regions[j])->GetComponent<Engine::RectTransform>()->WorldRect();
                // Two rectangles are apart when one ends before the other begins on at least one
                // axis. The comparison admits equality, so regions that merely touch pass.
                const bool apart =
                    a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << regions[i] << " overlaps " << regions[j] << " at " << screen.width << "x"
                                   << screen.height;
            }
        }
        // The native-size image takes its sprite's size; the list holds only the rows in view.
        EXPECT_EQ(gallery->Find("Native")->GetComponent<Engine::RectTransform>()->Size(),
                  glm::vec2(Testing::GalleryNativeSize));
        // The list has 100000 rows, so a bound of seven shows that cells are made for the view and
        // not for the row count.
        EXPECT_LE(gallery->Find("List")->GetComponent<Engine::RecyclingList>()->ShownCells().size(), 7u);
        // Text meshes are built and the whole canvas batches.
        EXPECT_GT(gallery->Find("Title")->GetComponent<Engine::Text>()->Mesh().VertexCount(), 0);
        EXPECT_FALSE(gallery->GetComponent<Engine::Canvas>()->Batches().empty());
        // Destroyed at once, so the gallery for the next size does not share the world with this
        // one.
        Engine::DestroyNow(gallery);
    }
}

// The controls are worked in turn on one gallery. Each group of events ends with a release, so no
// pointer is still held when the next control is tried.
TEST_F(GalleryTest, InjectedPointerEventsDriveTheControls)
{
    auto gallery = Open(2340, 1080);
    int clicks = 0;
    gallery->Find("Controls/Button")->GetComponent<Engine::Button>()->onClick.Connect([&] { ++clicks; });
    Tap(CentreOf(gallery->Find("Controls/Button")));
    EXPECT_EQ(clicks, 1);

    auto toggle = gallery->Find("Controls/Toggle")->GetComponent<Engine::Toggle>();
    Tap(CentreOf(gallery->Find("Controls/Toggle")));
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(gallery->Find("Controls/Toggle/Check")->GetComponent<Engine::Image>()->Enabled());

    auto slider = gallery->Find("Controls/Slider")->GetComponent<Engine::Slider>();
    const auto track = gallery->Find("Controls/Slider")->GetComponent<Engine::RectTransform>()->WorldRect();
    events->ProcessPointer(2, {track.x + track.width * 0.25f, track.Center().y}, true, false);
    // The release carries the final position itself, with no separate move before it. The value
    // follows that point, three quarters along the track, and not the quarter where the press
    // began.
    events->ProcessPointer(2, {track.x + track.width * 0.75f, track.Center().y}, false, true);
    EXPECT_NEAR(slider->Value(), 75.0f, 0.5f);

    auto field = gallery->Find("Controls/Input")->GetComponent<Engine::InputField>();
    Tap(CentreOf(gallery->Find("Controls/Input")));
    EXPECT_TRUE(field->IsFocused());
    field->Insert("你好 hello world!");
    // The limit counts characters and not bytes: the two Chinese characters take six bytes of
    // UTF-8 but count as two, so 2 + 1 + 5 + 1 + 3 = 12 and "ld!" is dropped.
    EXPECT_EQ(field->Value(), "你好 hello wor"); // twelve characters at most

    auto dropdown = gallery->Find("Controls/Dropdown")->GetComponent<Engine::Dropdown>();
    dropdown->SetOptions({"one", "two"});
    Tap(CentreOf(gallery->Find("Controls/Dropdown")));
    EXPECT_TRUE(dropdown->IsExpanded());
    EXPECT_FALSE(field->IsFocused()); // pressing elsewhere ended the edit

    // Dragging the list up by 100 screen pixels scrolls it by that much in canvas units.
    auto scroll = gallery->Find("Scroll")->GetComponent<Engine::ScrollRect>();
    const glm::vec2 start = CentreOf(gallery->Find("Scroll"));
    // Pointer positions are in screen pixels but the content's position is in canvas units, so the
    // expected distance is divided by this factor.
    const float scale = gallery->GetComponent<Engine::Canvas>()->ScaleFactor();
    events->ProcessPointer(3, start, true, false);
    // This first move starts the drag and does not itself scroll. Scrolling is measured from here,
    // so the release at 120 gives 120 - 20 = 100 pixels.
    events->ProcessPointer(3, start + glm::vec2(0, 20), false, false);
    events->ProcessPointer(3, start + glm::vec2(0, 120), false, true);
    EXPECT_NEAR(scroll->content->AnchoredPosition().y, 100.0f / scale, 0.01f);

    auto joystick = gallery->Find("Joystick")->GetComponent<Engine::Joystick>();
    const glm::vec2 pad = CentreOf(gallery->Find("Joystick"));
    events->ProcessPointer(4, pad + glm::vec2(-200, 0), true, false);
    EXPECT_NEAR(joystick->Direction().x, 0.0f, 1e-4f); // pressed outside: nothing
    events->ProcessPointer(4, pad + glm::vec2(-200, 0), false, true);
    // A press inside the joystick sets a direction without any move: ten pixels left of the centre
    // already gives a negative x.
    events->ProcessPointer(4, pad + glm::vec2(-10, 0), true, false);
    EXPECT_LT(joystick->Direction().x, 0.0f);
    events->ProcessPointer(4, pad, false, true);

    // The invisible touch pad is touched from the start of a drag to its end.
    auto touchPad = gallery->Find("Pad")->GetComponent<Engine::TouchPad>();
    glm::vec2 moved{0.0f};
    // Sums the deltas, so the check covers the whole path. Unlike the scroll drag above, the first
    // move counts in full: 30 + 20 = 50.
    touchPad->onMove.Connect([&](glm::vec2 delta) { moved += delta; });
    const glm::vec2 padCentre = CentreOf(gallery->Find("Pad"));
    events->ProcessPointer(5, padCentre, true, false);
    events->ProcessPointer(5, padCentre + glm::vec2(30, 0), false, false);
    events->ProcessPointer(5, padCentre + glm::vec2(50, 0), false, false);
    EXPECT_TRUE(touchPad->IsTouched());
    events->ProcessPointer(5, padCentre + glm::vec2(50, 0), false, true);
    EXPECT_FALSE(touchPad->IsTouched());
    EXPECT_NEAR(moved.x, 50.0f, 0.01f);

    // Dragging a row of the recycling list up by 300 pixels brings rows further down into view, 44 units a row.
    auto list = gallery->Find("List")->GetComponent<Engine::RecyclingList>();
    const glm::vec2 row = CentreOf(gallery->Find("List"));
    events->ProcessPointer(6, row, true, false);
    events->ProcessPointer(6, row + glm::vec2(0, 20), false, false);
    events->ProcessPointer(6, row + glm::vec2(0, 320), false, true);
    // The cast truncates because a row that is partly scrolled out still counts as shown. At a
    // scale of 1.5, for example, 300 pixels are 200 units or about 4.5 rows, so row 4 would be
    // first.
    EXPECT_EQ(list->FirstShownRow(), static_cast<int>(300.0f / scale / 44.0f));
    EXPECT_LE(list->ShownCells().size(), 7u);
}

} // namespace
