#include "engine/base/files.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_drawing.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/joystick.h"
#include "engine/canvas/recycling_list.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/platform/window.h"
#include "engine/render/render_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "gallery_parts.h"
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
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        if (!std::filesystem::exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) {
            GTEST_SKIP() << "the font package (fonts-wqy-microhei) is not installed";
        }
        const glm::ivec2 size = GetParam();
        std::string error;
        window = Engine::Window::Open({.size = size}, &error);
        if (window == nullptr) {
            GTEST_SKIP() << "No GL context here: " << error;
        }
        Engine::Shader::ResetAll();
        Engine::RenderSettings::Reset();
        Engine::RenderDevice::Instance().Start(*window);
        const glm::ivec2 drawable = window->DrawableSize();
        Engine::Screen::SetSize(drawable.x, drawable.y);
    }

    void TearDown() override
    {
        Engine::World::Reset();
        Engine::RenderDevice::Instance().Stop();
        Engine::Shader::ResetAll();
        window.reset();
        Engine::Screen::SetSize(1334, 750);
    }

    Engine::FrameImage Draw()
    {
        Engine::UiRebuildQueue::PerformUpdate();
        auto& device = Engine::RenderDevice::Instance();
        device.SetTarget(nullptr, Engine::Screen::Width(), Engine::Screen::Height());
        device.Clear(true, true, {1, 0, 1, 1});
        Engine::DrawOverlayCanvases();
        return window->ReadPixels();
    }

    glm::ivec4 Pixel(const Engine::FrameImage& image, glm::vec2 at) const
    {
        const int x = std::clamp(static_cast<int>(at.x), 0, image.width - 1);
        const int y = std::clamp(static_cast<int>(at.y), 0, image.height - 1);
        const std::size_t index = (static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * 4;
        return {image.rgba[index], image.rgba[index + 1], image.rgba[index + 2], image.rgba[index + 3]};
    }

    static glm::vec2 CentreOf(const Handle<Node>& node)
    {
        const auto corners = node->GetComponent<Engine::RectTransform>()->WorldCorners();
        return glm::vec2(corners[0] + corners[2]) * 0.5f;
    }

    static Engine::Rect RectOf(const Handle<Node>& node)
    {
        return node->GetComponent<Engine::RectTransform>()->WorldRect();
    }

    /// How many pixels of a rectangle lie near a colour.
    int CountNear(const Engine::FrameImage& image, const Engine::Rect& rect, glm::ivec3 colour, int tolerance) const
    {
        int count = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
                const glm::ivec4 pixel = Pixel(image, glm::vec2(x, y));
                count += std::abs(pixel.x - colour.x) <= tolerance && std::abs(pixel.y - colour.y) <= tolerance &&
                                 std::abs(pixel.z - colour.z) <= tolerance
                             ? 1
                             : 0;
            }
        }
        return count;
    }

    std::unique_ptr<Engine::Window> window;
};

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
    Testing::FurnishGallery(gallery);
    auto dropdown = gallery->Find("Controls/Dropdown")->GetComponent<Engine::Dropdown>();
    dropdown->SetOptions({"One 一", "Two 二", "Three 三"});
    Engine::UiRebuildQueue::PerformUpdate();
    const float scale = gallery->GetComponent<Engine::Canvas>()->ScaleFactor();

    // Pointer events as a player's: press the button (it darkens while held), flip the toggle, drag the slider.
    const glm::vec2 button = CentreOf(gallery->Find("Controls/Button"));
    events->ProcessPointer(1, button, true, false);
    const glm::vec2 toggle = CentreOf(gallery->Find("Controls/Toggle"));
    events->ProcessPointer(2, toggle, true, false);
    events->ProcessPointer(2, toggle, false, true);
    const auto track = gallery->Find("Controls/Slider")->GetComponent<Engine::RectTransform>()->WorldRect();
    events->ProcessPointer(3, {track.x + 2.0f, track.Center().y}, true, false);
    events->ProcessPointer(3, {track.x + track.width * 0.6f, track.Center().y}, false, true);
    // Open the drop-down, hold a finger on the touch pad, and drag the recycling list up by 300 pixels.
    const glm::vec2 dropdownAt = CentreOf(gallery->Find("Controls/Dropdown"));
    events->ProcessPointer(4, dropdownAt, true, false);
    events->ProcessPointer(4, dropdownAt, false, true);
    const glm::vec2 pad = CentreOf(gallery->Find("Pad"));
    events->ProcessPointer(5, pad, true, false);
    events->ProcessPointer(5, pad + glm::vec2(40, 0), false, false);
    const glm::vec2 list = CentreOf(gallery->Find("List"));
    events->ProcessPointer(6, list, true, false);
    events->ProcessPointer(6, list + glm::vec2(0, 20), false, false);
    events->ProcessPointer(6, list + glm::vec2(0, 320), false, true);

    const Engine::FrameImage image = Draw();
    const std::filesystem::path folder = std::filesystem::path(SKYVAULT_SOURCE_DIR) / "build" / "pictures";
    Engine::Files::CreateFolders(folder);
    const std::string name = "canvas_gallery_" + std::to_string(image.width) + "x" + std::to_string(image.height);
    Engine::SavePng(image, folder / (name + ".png"));

    // Nothing of the magenta clear colour shows: the background covers the screen.
    EXPECT_TRUE(Near(Pixel(image, {2, 2}), {18, 20, 26})) << "bottom left";
    EXPECT_TRUE(Near(Pixel(image, {image.width - 3.0f, image.height - 3.0f}), {18, 20, 26})) << "top right";
    // The red image and the pressed (tinted) button.
    EXPECT_TRUE(Near(Pixel(image, CentreOf(gallery->Find("Images/Simple"))), {217, 64, 64}));
    EXPECT_TRUE(Near(Pixel(image, button + glm::vec2(0, -20)), {60, 110, 179}, 4)); // 0.3,0.55,0.9 times 0.78
    // The slider's fill reaches 60 percent, no further.
    const float fillY = track.Center().y - track.height * 0.3f;
    EXPECT_TRUE(Near(Pixel(image, {track.x + track.width * 0.5f, fillY}), {230, 128, 51}));
    EXPECT_TRUE(Near(Pixel(image, {track.x + track.width * 0.9f, fillY}), {64, 64, 77}));
    // The toggle's check is gone after the click.
    EXPECT_TRUE(Near(Pixel(image, CentreOf(gallery->Find("Controls/Toggle/Check"))), {77, 77, 89}));

    // Nine-slicing keeps the sprite's 4-texel frame 4 units wide (blended into the centre over half a texel either
    // side); stretched, the frame would reach 27 units in.
    const Engine::Rect sliced = RectOf(gallery->Find("Images/Sliced"));
    EXPECT_TRUE(Near(Pixel(image, {sliced.x + 2 * scale, sliced.Center().y}), Testing::GalleryFrameColour));
    EXPECT_TRUE(Near(Pixel(image, {sliced.x + 18 * scale, sliced.Center().y}), Testing::GalleryCentreColour));
    EXPECT_TRUE(Near(Pixel(image, sliced.Center()), Testing::GalleryCentreColour));
    // At native size and 25 texels per 100 units the same sprite is 64 units across with a 16-unit frame.
    const Engine::Rect native = RectOf(gallery->Find("Native"));
    EXPECT_NEAR(native.width, Testing::GalleryNativeSize * scale, 0.5f);
    EXPECT_TRUE(Near(Pixel(image, {native.x + 8 * scale, native.Center().y}), Testing::GalleryFrameColour));
    EXPECT_TRUE(Near(Pixel(image, native.Center()), Testing::GalleryCentreColour));
    // The raw image shows its texture's bottom row at the bottom.
    const Engine::Rect raw = RectOf(gallery->Find("Images/Raw"));
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const glm::vec2 at{raw.x + raw.width * (quadrant % 2 == 0 ? 0.25f : 0.75f),
                           raw.y + raw.height * (quadrant < 2 ? 0.25f : 0.75f)};
        EXPECT_TRUE(Near(Pixel(image, at), Testing::GalleryRawColours[quadrant], 8)) << "quadrant " << quadrant;
    }
    // The picture font draws each digit of "3120" from its own cell, 16 units wide at 24 units high.
    const Engine::Rect number = RectOf(gallery->Find("Number"));
    const int shown[] = {3, 1, 2, 0};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 at{number.x + (static_cast<float>(i) * 16.0f + 8.0f) * scale, number.Center().y};
        EXPECT_TRUE(Near(Pixel(image, at), Testing::GalleryDigitColours[shown[i]], 6)) << "digit " << i;
    }
    // The title's coloured span and the outline's red edges show.
    EXPECT_GT(CountNear(image, RectOf(gallery->Find("Title")), {255, 204, 51}, 12), 20);
    EXPECT_GT(CountNear(image, RectOf(gallery->Find("Images/Outlined")), {230, 38, 38}, 25), 20);
    // The grid's canvas group draws it at half alpha over the background: (0.4, 0.2, 0.6) halfway to (18, 20, 26).
    EXPECT_TRUE(Near(Pixel(image, CentreOf(gallery->Find("Grid/Cell0"))), {60, 36, 89}));
    // The touch pad catches the finger and draws nothing.
    EXPECT_TRUE(gallery->Find("Pad")->GetComponent<Engine::TouchPad>()->IsTouched());
    EXPECT_TRUE(Near(Pixel(image, pad), {18, 20, 26}));
    // The list scrolled 300 / scale units; the first row wholly in view is drawn 20 units into its 40.
    const Engine::Rect view = RectOf(gallery->Find("List"));
    const float scrolled = 300.0f / scale;
    const int row = static_cast<int>(scrolled / 44.0f) + 1;
    const float rowCentre = static_cast<float>(row) * 44.0f + 20.0f - scrolled;
    EXPECT_TRUE(Near(Pixel(image, {view.x + 6 * scale, view.y + view.height - rowCentre * scale}),
                     Testing::GalleryRowColours[row % 2]))
        << "row " << row;
    // The open drop-down lists its options below itself, and its caption shows the chosen one.
    EXPECT_TRUE(dropdown->IsExpanded());
    const Engine::Rect box = RectOf(gallery->Find("Controls/Dropdown"));
    EXPECT_TRUE(Near(Pixel(image, {box.x + 6 * scale, box.y - 25 * scale}), {204, 217, 255}));
    EXPECT_GT(CountNear(image, box, {0, 0, 0}, 40), 20);
    events->ProcessPointer(1, button, false, true);
    events->ProcessPointer(5, pad + glm::vec2(40, 0), false, true);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GalleryPictureTest,
                         testing::Values(glm::ivec2(1334, 750), glm::ivec2(2340, 1080), glm::ivec2(1024, 768)),
                         [](const testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
