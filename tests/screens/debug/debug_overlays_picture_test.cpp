#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/debug_ui/debug_gui.h"
#include "engine/platform/window.h"
#include "engine/render/render_device.h"
#include "engine/render/shader.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "screens/debug/layout_experiments.h"
#include "screens/debug/show_fps.h"
#include "screens/debug/test_debugger.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 450;

class DebugOverlayPictureTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = Engine::Window::Open({.size = {kWidth, kHeight}}, &windowError);
        Engine::Shader::ResetAll();
        Engine::Screen::SetSize(kWidth, kHeight);
        if (window != nullptr) {
            Engine::RenderDevice::Instance().Start(*window);
        }
        Engine::Clock::Main().SetDriven(1.0 / 60.0);
    }

    void TearDown() override
    {
        Engine::World::Reset();
        Engine::RenderDevice::Instance().Stop();
        Engine::Shader::ResetAll();
        window.reset();
    }

    /// A frame over a dark grey screen.
    static void Frame()
    {
        Engine::RenderDevice& device = Engine::RenderDevice::Instance();
        device.SetTarget(nullptr, kWidth, kHeight);
        device.Clear(true, true, {0.2f, 0.2f, 0.2f, 1.0f});
        Engine::World::Instance().RunFrame();
    }

    /// Pixels of the region (top-left origin) that `match` accepts.
    template <typename Match>
    static int Count(const Engine::FrameImage& image, int left, int top, int width, int height, Match match)
    {
        int count = 0;
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
                count += match(image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]) ? 1 : 0;
            }
        }
        return count;
    }

    static void Save(const Engine::FrameImage& image, const std::string& name)
    {
        const std::filesystem::path folder = std::filesystem::path(SKYVAULT_SOURCE_DIR) / "build" / "pictures";
        Engine::Files::CreateFolders(folder);
        Engine::SavePng(image, folder / (name + ".png"));
    }

    std::unique_ptr<Engine::Window> window;
    std::string windowError;
};

bool Red(int r, int g, int b)
{
    return r > 180 && g < 90 && b < 90;
}

bool Green(int r, int g, int b)
{
    return g > 180 && r < 90 && b < 90;
}

// The label reads green at 60 frames a second; after a warning and an error the debugger's console lists both, the
// error in red, and so is its frame-rate button.
TEST_F(DebugOverlayPictureTest, TheLabelAndTheConsoleAreDrawnOverTheScene)
{
    if (window == nullptr) {
        GTEST_SKIP() << "No GL context here: " << windowError;
    }
    const auto node = Engine::Node::Create("Main");
    node->AddComponent<ShowFPS>();
    const auto debugger = node->AddComponent<TestDebugger::Debugger>();
    Testing::LogWatch::Current().Expect("the save file is broken");
    Engine::Log::Warning("the frame took long");
    Engine::Log::Error("the save file is broken");
    for (int i = 0; i < 130; ++i) {
        Frame();
    }
    const Engine::FrameImage shrunk = window->ReadPixels();
    Save(shrunk, "debug_overlays_shrunk");
    EXPECT_GT(Count(shrunk, 0, 0, 100, 60, Red), 10) << "the button's caption is red";
    EXPECT_GT(Count(shrunk, 5, 5, 80, 40, Green), 10) << "the label is green at 60";
    EXPECT_EQ(Count(shrunk, 200, 100, 600, 350, Red), 0) << "nothing is drawn outside the two overlays";

    debugger->SetExpansion(true);
    debugger->SelectLog(1);
    Frame();
    Frame();
    const Engine::FrameImage expanded = window->ReadPixels();
    Save(expanded, "debug_overlays_console");
    EXPECT_GT(Count(expanded, 0, 60, kWidth, 250, Red), 50) << "the error's row and detail are red";
    EXPECT_GT(Engine::DebugGui::LastDrawCommands(), 0);

    // The other pages, for the eye.
    for (const auto page : {TestDebugger::DebugType::System, TestDebugger::DebugType::Quality}) {
        debugger->SetPage(page);
        Frame();
        Frame();
        Save(window->ReadPixels(), "debug_overlays_page" + std::to_string(static_cast<int>(page)));
    }
}

// The scroll view scrolls over its content area only, not out to the button placed beyond it.
TEST_F(DebugOverlayPictureTest, TheScrollViewsContentIsItsAreaWhateverTheButtonsCover)
{
    if (window == nullptr) {
        GTEST_SKIP() << "No GL context here: " << windowError;
    }
    const auto node = Engine::Node::Create("Layout");
    const auto view = node->AddComponent<TestBeginScrollView>();
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    // Asked to scroll far to the right, the view goes as far as its content area allows: 220 wide in a view of 100
    // less its scroll bar, where the button beyond would let it run on to 600.
    view->scrollPosition = {10000.0f, 0.0f};
    float farthest = 0.0f;
    for (int i = 0; i < 4; ++i) {
        Frame();
        farthest = std::max(farthest, view->scrollPosition.x);
    }
    EXPECT_GT(farthest, view->viewWidth - 100.0f);
    EXPECT_LT(farthest, view->viewWidth);
    Save(window->ReadPixels(), "layout_scroll_view");
}

} // namespace
