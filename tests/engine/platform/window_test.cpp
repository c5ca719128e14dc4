/*
 * Tests the window from size text to pixels and events. Headless windows need no graphics context,
 * while the tests that want a real one skip when Window::Open returns null and leaves its reason
 * in the error string. One path runs from GL drawing through ReadPixels to SavePng; another runs
 * from SDL's event queue through PumpEvents into Input, where positions counted from the top
 * become positions with y up.
 */
#include "engine/base/files.h"
#include "engine/platform/input.h"
#include "engine/platform/window.h"
#include "support/scoped_variable.h"
#include "support/temp_folder.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using Engine::Window;

TEST(Window, ParsesSizes)
{
    // Both numbers must be at least 1, the separator may be x or X, and nothing else may stand
    // before, between or after them.
    const struct {
        const char* text;
        std::optional<glm::ivec2> size;
    } cases[] = {
        {"1334x750", glm::ivec2(1334, 750)},
        {"640X480", glm::ivec2(640, 480)},
        {"1x1", glm::ivec2(1, 1)},
        {"0x480", std::nullopt},
        {"-1x480", std::nullopt},
        {"640x", std::nullopt},
        {"x480", std::nullopt},
        {"640 x 480", std::nullopt},
        {"640x480x3", std::nullopt},
        {"640", std::nullopt},
        {"", std::nullopt},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(Engine::ParseWindowSize(c.text), c.size) << c.text;
    }
}

TEST(Window, HeadlessMakesNothingButASize)
{
    std::string error;
    auto window = Window::Open({.size = {320, 200}, .headless = true}, &error);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Headless());
    EXPECT_EQ(window->DrawableSize(), glm::ivec2(320, 200));
    EXPECT_EQ(window->Graphics(), nullptr);
    EXPECT_TRUE(window->ReadPixels().rgba.empty());
    // Pumping and swapping must be harmless without a real window, so a main loop can run
    // unchanged.
    Engine::Input input;
    window->PumpEvents(input);
    window->Swap();
    EXPECT_FALSE(input.QuitRequested());
}

TEST(Window, TheLastOneOpenedIsTheMainOneAndAHeadlessOneRecordsFullScreen)
{
    auto first = Window::Open({.headless = true});
    EXPECT_EQ(Window::Main(), first.get());
    {
        auto second = Window::Open({.headless = true});
        EXPECT_EQ(Window::Main(), second.get());
        EXPECT_FALSE(second->Fullscreen());
        second->SetFullscreen(true);
        EXPECT_TRUE(second->Fullscreen());
        second->SetFullscreen(false);
        EXPECT_FALSE(second->Fullscreen());
    }
    // The first window is still open here, yet Main does not fall back to it.
    EXPECT_EQ(Window::Main(), nullptr) << "the one that closed was the main one";
}

TEST(Window, OffscreenContextClearsAndReadsBackTopRowFirst)
{
    std::string error;
    auto window = Window::Open({.size = {64, 48}}, &error);
    if (window == nullptr) {
        // The skip counts only with the agreed error prefix; any other text still fails the test.
        EXPECT_NE(error.find("no OpenGL ES 3.0 context: "), std::string::npos) << error;
        GTEST_SKIP() << "No GL context here: " << error;
    }
    ASSERT_NE(window->Graphics(), nullptr);
    EXPECT_NE(window->Graphics()->version.find("OpenGL ES 3"), std::string::npos) << window->Graphics()->version;
    const glm::ivec2 size = window->DrawableSize();
    ASSERT_EQ(size, glm::ivec2(64, 48));

    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL's origin is bottom-left: this green square lands at the bottom-left of the image.
    glEnable(GL_SCISSOR_TEST);
    // glClear obeys the scissor box, so the second clear colours 8 by 8 pixels and leaves the rest
    // alone.
    glScissor(0, 0, 8, 8);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // Read before Swap, since a swap may leave the back buffer undefined.
    const Engine::FrameImage image = window->ReadPixels();
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 48);
    ASSERT_EQ(image.rgba.size(), 64u * 48u * 4u);
    // Four bytes a pixel, 64 pixels a row, top row first: pixel (0, 47) starts at byte (47 * 64 +
    // 0) * 4 = 12032.
    const auto pixel = [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 4;
        return std::vector<int>(image.rgba.begin() + static_cast<std::ptrdiff_t>(at),
                                image.rgba.begin() + static_cast<std::ptrdiff_t>(at + 4));
    };
    // The clear colour in bytes: 0.2 * 255 = 51, 0.4 * 255 = 102, 0.6 * 255 = 153.
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{51, 102, 153, 255}));
    // The green square covers rows 40 to 47, so row 39 is the first above it and (7, 40) is its
    // top right corner.
    EXPECT_EQ(pixel(63, 47 - 8), (std::vector<int>{51, 102, 153, 255}));
    EXPECT_EQ(pixel(0, 47), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(pixel(7, 40), (std::vector<int>{0, 255, 0, 255}));

    Testing::TempFolder folder;
    ASSERT_TRUE(Engine::SavePng(image, folder / "frame.png", &error)) << error;
    const auto bytes = Engine::Files::Read(folder / "frame.png");
    ASSERT_TRUE(bytes);
    // PNG files begin with this fixed eight-byte signature, so the format is checked without
    // decoding.
    EXPECT_EQ(bytes->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    window->Swap();
}

// The event is zeroed first, so fields not set here hold no leftovers; a nonzero repeat marks an
// auto-repeat.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat;
    return event;
}

SDL_Event MouseButtonEvent(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

TEST(Window, EventsReachInputInGameTerms)
{
    std::string error;
    auto window = Window::Open({.size = {64, 48}}, &error);
    if (window == nullptr) {
        GTEST_SKIP() << "No window here: " << error;
    }
    Engine::Input input;
    // Takes out whatever SDL queued while the window opened; BeginFrame then starts a new frame
    // before the test's own events arrive.
    window->PumpEvents(input);
    input.BeginFrame();

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "中");
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 1234;
    // SDL gives touches as fractions of the window: 0.5 * 64 = 32 from the left, 0.25 * 48 = 12
    // from the top, which is 48 - 12 = 36 with y up.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event events[] = {
        KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE),
        KeyEvent(SDL_KEYDOWN, SDLK_w),
        KeyEvent(SDL_KEYUP, SDLK_w),
        // An auto-repeat is not a new press.
        KeyEvent(SDL_KEYDOWN, SDLK_w, 1),
        KeyEvent(SDL_KEYDOWN, SDLK_UP),
        MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0),
        wheel,
        text,
        finger,
        quit,
    };
    for (SDL_Event& event : events) {
        // SDL_PushEvent returns 1 when queued, 0 when filtered out and a negative number on
        // failure.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    window->PumpEvents(input);

    EXPECT_TRUE(input.KeyDown(Engine::Keys::Escape));
    // Press and release fall in the same frame, and both must be reported though the key ends up
    // released. If the later auto-repeat counted as a press, Key('w') would be true.
    EXPECT_TRUE(input.KeyDown('w') && input.KeyUp('w') && !input.Key('w'));
    EXPECT_TRUE(input.KeyDown(Engine::Keys::Up));
    // With y up, the top-left pixel is (0, 47).
    ASSERT_GE(input.TouchCount(), 1);
    // The left mouse button also acts as a touch, with finger number 0.
    EXPECT_EQ(input.Touches()[0].fingerId, 0);
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(0, 47));
    EXPECT_EQ(input.MousePosition(), glm::vec2(0, 47));
    EXPECT_TRUE(input.MouseButtonDown(Engine::MouseButton::Left));
    // A flipped wheel reports the opposite sign, so 1 arrives as -1.
    EXPECT_EQ(input.Wheel(), glm::vec2(0, -1));
    EXPECT_EQ(input.Text(), "中");
    ASSERT_EQ(input.TouchCount(), 2);
    // SDL's own id 1234 is replaced by a small number, the next after the mouse's 0.
    EXPECT_EQ(input.Touches()[1].fingerId, 1);
    EXPECT_EQ(input.Touches()[1].position, glm::vec2(32, 36));
    EXPECT_TRUE(input.QuitRequested());
}

TEST(Window, MissingVideoIsAnErrorTheCallerCanReport)
{
    // SDL chooses its video driver by this variable when video starts, so an unknown name makes
    // opening fail.
    Testing::ScopedVariable driver("SDL_VIDEODRIVER", "skyvault-no-such-driver");
    std::string error;
    const auto window = Window::Open({.size = {64, 48}}, &error);
    EXPECT_EQ(window, nullptr);
    EXPECT_TRUE(error.starts_with("no OpenGL ES 3.0 context: ")) << error;
}

TEST(Window, SavePngRefusesAnImageThatDoesNotAddUp)
{
    Testing::TempFolder folder;
    // A 2 by 2 image needs 2 * 2 * 4 = 16 bytes and this one has 3; writing it would read past the
    // buffer.
    const Engine::FrameImage broken{2, 2, std::vector<std::uint8_t>(3)};
    std::string error;
    EXPECT_FALSE(Engine::SavePng(broken, folder / "broken.png", &error));
    EXPECT_FALSE(Engine::SavePng({}, folder / "empty.png", &error));
    EXPECT_FALSE(std::filesystem::exists(folder / "broken.png"));
}

} // namespace
