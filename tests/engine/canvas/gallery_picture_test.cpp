/*
 * Draws the gallery prefab offscreen at three sizes and compares single pixels with expected
 * colours after pointer events have worked its controls. SetUp gives Screen the window's drawable
 * size, so rectangles, pointer positions and pixels share one coordinate space. The test then
 * instantiates the prefab, runs the rebuild queue to lay it out, sends the events and draws.
 * Sampling points come from the nodes' own rectangles, which lets the same expectations serve all
 * three sizes.
 */
#include "engine/base/files.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/platform/window.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "support/offscreen_picture.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

using Engine::Handle;
using Engine::Node;

/// The gallery drawn into an offscreen window of each size, saved under the build folder to be looked at.
class GalleryPictureTest : public testing::TestWithParam<glm::ivec2> {
protected:
    // A missing font or GL context skips the test instead of failing it. GoogleTest still runs
    // TearDown after a skip, so Close also meets a picture that did not open.
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        if (!std::filesystem::exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) {
            GTEST_SKIP() << "the font package (fonts-wqy-microhei) is not installed";
        }
        const glm::ivec2 size = GetParam();
        std::string error;
        if (!picture.Open(size.x, size.y, &error)) {
            GTEST_SKIP() << "No GL context here: " << error;
        }
        // The drawable may differ in size from the window asked for. Screen must match the
        // drawable, because CentreOf gives screen points that Pixel uses directly as image
        // coordinates.
        const glm::ivec2 drawable = picture.Window().DrawableSize();
        Engine::Screen::SetSize(drawable.x, drawable.y);
    }

    // The world is reset while the window is still open, and the default size is put back because
    // Screen outlives the fixture.
    void TearDown() override
    {
        Engine::World::Reset();
        picture.Close();
        Engine::Screen::SetSize(1334, 750);
    }

    /// The pixel at a screen point, y counted from the bottom; one past the edge reads the edge.
    static glm::ivec4 Pixel(const Engine::FrameImage& image, glm::vec2 at)
    {
        const int x = std::clamp(static_cast<int>(at.x), 0, image.width - 1);
        const int y = std::clamp(static_cast<int>(at.y), 0, image.height - 1);
        // Screen y grows upwards while image rows count from the top: at height 750, y 0 reads row
        // 749.
        return Testing::OffscreenPicture::Pixel(image, x, image.height - 1 - y);
    }

    static glm::vec2 CentreOf(const Handle<Node>& node)
    {
        // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre wherever the
        // pivot lies.
        const auto corners = node->GetComponent<Engine::RectTransform>()->WorldCorners();
        return glm::vec2(corners[0] + corners[2]) * 0.5f;
    }

    Testing::OffscreenPicture picture;
};

// Compares red, green and blue separately and ignores alpha. The tolerance absorbs rounding, such
// as 0.3 x 255 = 76.5.
bool Near(glm::ivec4 actual, glm::ivec3 expected, int tolerance = 3)
{
    return std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
           std::abs(actual.z - expected.z) <= tolerance;
}

TEST_P(GalleryPictureTest, TheGalleryDrawsEveryPartWherePointerEventsReachIt)
{
    const auto json = Engine::Files::Read(std::string(SKYVAULT_SOURCE_DIR) + "/tests/engine/canvas/data/gallery.json");
    ASSERT_TRUE(json);
    std::string error;
    const auto prefab = Engine::Prefab::FromJson(*json, "gallery.json", {}, &error);
    ASSERT_TRUE(prefab) << error;
    auto events = Node::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    auto gallery = prefab->Instantiate();
    // Layout is deferred to this update, so it must run before any position is read below.
    Engine::UiRebuildQueue::PerformUpdate();

    // Pointer events as a player's: press the button (it darkens while held), flip the toggle, drag the slider.
    const glm::vec2 button = CentreOf(gallery->Find("Controls/Button"));
    // Pointer 1 stays down until the picture is taken. The toggle and slider use pointers 2 and 3,
    // so their releases do not end this press.
    events->ProcessPointer(1, button, true, false);
    const glm::vec2 toggle = CentreOf(gallery->Find("Controls/Toggle"));
    events->ProcessPointer(2, toggle, true, false);
    events->ProcessPointer(2, toggle, false, true);
    const auto track = gallery->Find("Controls/Slider")->GetComponent<Engine::RectTransform>()->WorldRect();
    events->ProcessPointer(3, {track.x + 2.0f, track.Center().y}, true, false);
    events->ProcessPointer(3, {track.x + track.width * 0.6f, track.Center().y}, false, true);

    const std::string name =
        "canvas_gallery_" + std::to_string(Engine::Screen::Width()) + "x" + std::to_string(Engine::Screen::Height());
    const Engine::FrameImage image = picture.DrawCanvases(name, {1, 0, 1, 1});

    // Nothing of the magenta clear colour shows: the background covers the screen.
    EXPECT_TRUE(Near(Pixel(image, {2, 2}), {18, 20, 26})) << "bottom left";
    EXPECT_TRUE(Near(Pixel(image, {image.width - 3.0f, image.height - 3.0f}), {18, 20, 26})) << "top right";
    // The red image and the pressed (tinted) button.
    EXPECT_TRUE(Near(Pixel(image, CentreOf(gallery->Find("Images/Simple"))), {217, 64, 64}));
    EXPECT_TRUE(Near(Pixel(image, button + glm::vec2(0, -20)), {60, 110, 179}, 4)); // 0.3,0.55,0.9 times 0.78
    // The slider's fill reaches 60 percent, no further.
    const float fillY = track.Center().y - track.height * 0.3f;
    // Samples at 50 and 90 percent of the track lie on either side of the fill's end at 60. They
    // are taken below the middle, a fifth of the height above the track's bottom.
    EXPECT_TRUE(Near(Pixel(image, {track.x + track.width * 0.5f, fillY}), {230, 128, 51}));
    EXPECT_TRUE(Near(Pixel(image, {track.x + track.width * 0.9f, fillY}), {64, 64, 77}));
    // The toggle's check is gone after the click.
    EXPECT_TRUE(Near(Pixel(image, CentreOf(gallery->Find("Controls/Toggle/Check"))), {77, 77, 89}));
    events->ProcessPointer(1, button, false, true);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GalleryPictureTest,
                         testing::Values(glm::ivec2(1334, 750), glm::ivec2(2340, 1080), glm::ivec2(1024, 768)),
                         [](const testing::TestParamInfo<glm::ivec2>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, hence 1334x750.
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
