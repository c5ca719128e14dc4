/*
 * Renders two message screens in an offscreen window of 1334 by 750 and saves each picture as a
 * PNG. SetUp opens the window, takes over the clock, starts the render device on the window and
 * registers the two sample templates. The tests then move time on with Step and paint the current
 * state with Draw, which returns the pixels as well as writing them. One test also checks where
 * the comments have moved to, the other that the dialog closes after a click.
 */
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "data/tables/rows/setting_tables.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/canvas/canvas_drawing.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/platform/window.h"
#include "engine/render/render_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/scene/rect_transform.h"
#include "screens/barrage/ui_real_time_comment.h"
#include "screens/player/ui_game_start_anim_confirm.h"
#include "ui/message_screens_fixture.h"

#include <filesystem>

namespace {

/// The sample's comment screen and opening confirmation drawn offscreen over a plain background, saved under
/// build/pictures.
class BarragePicture : public Testing::MessageScreenTest {
protected:
    void SetUp() override
    {
        MessageScreenTest::SetUp();
        std::string error;
        window = Engine::Window::Open({.size = {1334, 750}}, &error);
        // The skip returns from SetUp with `window` still null and the render device not started.
        // TearDown runs all the same, which is why it tests the window before stopping anything.
        if (window == nullptr) {
            GTEST_SKIP() << "No GL context here: " << error;
        }
        // From here the clock starts at 0 and the tests move it themselves through Step.
        Engine::Clock::Main().SetDriven(0.0);
        // The comment screen seeds its tracks, speeds and delays from the calendar. A fixed date lays the comments
        // out alike in every run: on some dates the last one waits for a free track until after the check.
        Engine::Clock::Main().SetUtcNow(Engine::Clock::UnixEpochTicks + 7919 * Engine::Clock::TicksPerSecond);
        Engine::Shader::ResetAll();
        Engine::RenderSettings::Reset();
        Engine::RenderDevice::Instance().Start(*window);
        folders.WriteTable(CSVText::kSpec, "ID,Text\n110035,是否重新观看开场动画？\n110036,观看\n110037,跳过\n");
        SampleTemplates({{22176, SampleTemplate("RealTimeComment")}, {22182, SampleTemplate("GameStartAnimConfirm")}});
    }

    void TearDown() override
    {
        // The screens go first, while the device and window still exist. The window goes last,
        // because the device was started on it and the shaders are reset while it is still open.
        MessageScreenTest::TearDown();
        if (window != nullptr) {
            Engine::RenderDevice::Instance().Stop();
            Engine::Shader::ResetAll();
            window.reset();
        }
    }

    static void Step(float dt)
    {
        // The clock moves before the frame runs, so code that reads the clock during the frame
        // sees the new time.
        Engine::Clock::Main().Advance(dt);
        Frame(dt);
    }

    Engine::FrameImage Draw(const std::string& picture)
    {
        // Queued rebuilds are carried out before painting, so the picture shows changes made since
        // the last frame.
        Engine::UiRebuildQueue::PerformUpdate();
        auto& device = Engine::RenderDevice::Instance();
        device.SetTarget(nullptr, 1334, 750);
        device.Clear(true, true, {0.2f, 0.3f, 0.4f, 1});
        Engine::DrawOverlayCanvases();
        auto image = window->ReadPixels();
        const auto folder = std::filesystem::path(SKYVAULT_SOURCE_DIR) / "build" / "pictures";
        Engine::Files::CreateFolders(folder);
        Engine::SavePng(image, folder / (picture + ".png"));
        return image;
    }

    std::unique_ptr<Engine::Window> window;
};

TEST_F(BarragePicture, CommentsCrossTheScreenInTracksAndTagsStayText)
{
    const auto screen = std::dynamic_pointer_cast<UIRealTimeComment>(Open(22176));
    ASSERT_NE(screen, nullptr);
    std::deque<RealTimeCommentData> stored;
    const char* lines[] = {"What a view!",
                           "<color=#ff0000>not red</color>",
                           "The knight again",
                           "Nice cut",
                           "Here comes the boss",
                           "Wait for it",
                           "Ha"};
    for (const char* line : lines) {
        RealTimeCommentData comment;
        // All seven share one moment, so the single Schedule call at 1.0 s finds them due
        // together.
        comment.RelativeTime = 1.0f;
        comment.ContentStr = line;
        stored.push_back(comment);
    }
    // The event gives its time in milliseconds, so 1000 matches the stored comments' 1.0 s. It is
    // sent before Schedule so that the player's comment is already there when tracks are handed
    // out. Eight comments then compete for seven tracks, and one stored comment has to wait.
    EventManager::Instance().NotifyEvent(
        EventDefine::OnPlayerSubmitRealTimeComment,
        EventManager::EventArgs{Engine::Value(std::int32_t{1000}), Engine::Value("my own")});
    screen->Schedule(1.0f, &stored);
    ASSERT_EQ(screen->WorkingDisplays().size(), 7u);
    EXPECT_TRUE(screen->WorkingDisplays().front()->CommentData->IsPlayer) << "the player's own goes first";
    // 75 frames of 1/30 s make 2.5 s. Texts start at x = 30 and move left, so an x below 30 means
    // that the text has set off.
    for (int frame = 0; frame < 75; ++frame) {
        Step(1.0f / 30.0f);
    }
    for (const auto& display : screen->WorkingDisplays()) {
        EXPECT_LT(display->RectTrans()->AnchoredPosition().x, 30.0f) << display->TextComponent()->Content();
    }
    Draw("barrage");
}

TEST_F(BarragePicture, TheOpeningConfirmationFadesOutAfterAChoice)
{
    int ended = 0;
    // No sound device here: pausing and resuming the sound only report it.
    Testing::LogWatch::Current().Expect("SoundManager 尚未進行INIT 無法使用");
    UIGameStartAnimConfirm::ShowUI({}, [&ended] { ++ended; }, {}, {});
    const auto dialog = Manager().GetUI(eUIType::UI_GameStartAnimConfirm);
    ASSERT_NE(dialog, nullptr);
    Step(1.0f / 30.0f);
    const auto shown = Draw("game_start_confirm");
    // Four bytes per pixel, row after row: row 375, column 667 is pixel 375 * 1334 + 667 = 500917,
    // so its red byte is at 2003668.
    const std::size_t centre = (375u * 1334u + 667u) * 4u;
    EXPECT_GT(static_cast<int>(shown.rgba[centre]) + shown.rgba[centre + 1] + shown.rgba[centre + 2], 60)
        << "the panel covers the centre";
    // The click goes straight to the dialog's handler, without pointer input. The 20 frames after
    // it make about 0.67 s, by which time the callback must have run exactly once and the dialog
    // must report itself closed.
    dialog->OnClickBtn("CancelButton", dialog->GetBindObject("CancelButton"));
    for (int frame = 0; frame < 20; ++frame) {
        Step(1.0f / 30.0f);
    }
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(dialog->IsClose());
}

} // namespace
