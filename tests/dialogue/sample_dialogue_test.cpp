/*
 * Plays the sample game's dialogue groups through their screen handlers and checks text reveal,
 * choices, auto mode, the review log and the drawn pixels. SampleDialogue writes templates, tables
 * and group files before it makes the UI root; a test then begins a group through
 * DialogGroupManager and moves it on with taps and frames of 0.1 s. The manager is the shared
 * state: it gives out the screen handler while a group runs and null once it has ended.
 * SampleDialoguePicture puts a window and render device under the same set-up. Row splitting and
 * photo placing are also called directly, without a running group.
 */
#include "data/tables/rows/setting_tables.h"
#include "data/tables/rows/story_tables.h"
#include "dialogue/dialog_events.h"
#include "dialogue/dialog_group_manager.h"
#include "dialogue/ui_dialog.h"
#include "dialogue/ui_dialog_group_handler.h"
#include "dialogue/ui_dialog_option.h"
#include "dialogue/ui_dialog_review_handler.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/utf8.h"
#include "engine/canvas/canvas_drawing.h"
#include "engine/canvas/image.h"
#include "engine/canvas/recycling_list.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/platform/window.h"
#include "engine/render/render_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "sample_files.h"
#include "support/log_watch.h"
#include "ui/screen_fixture.h"
#include "ui/utility/ui_utility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace GDialog;
using Testing::SampleFile;
using Testing::WithoutSprites;

namespace {

/// The sample's dialogue screen, frame, tables and groups.
class SampleDialogue : public Testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The gatekeeper's lines show his portrait, drawn with the packed sample.
        Templates({{DialogGroupManager::DialogScreenId, Testing::SampleScreen("DialogGroup")},
                   {20510, Testing::SampleScreen("DialogFrameNormal")},
                   {UIDialogOptionItem::ScreenId, Testing::SampleScreen("DialogOptionItem")}},
                  "41110,UI_Icons,Gatekeeper,.png,5,,\n");
        const std::string portrait = "UI/Icons/Gatekeeper.png";
        // The portrait comes from the packed sample's folder, not from the source tree that
        // SampleFile reads. If it is missing, an empty resource is written and nothing fails at
        // this point.
        folders.WriteResource(
            portrait,
            Engine::Files::Read(std::filesystem::path(SKYVAULT_SAMPLE_DIR) / "Resources" / portrait).value_or(""));
        folders.WriteTable(CSVDialog::kSpec, SampleFile("tables/Dialog.csv"));
        folders.WriteTable(CSVDialogRole::kSpec, SampleFile("tables/DialogRole.csv"));
        // The screen's button labels read the text table.
        folders.WriteTable(CSVText::kSpec, SampleFile("tables/Text.csv"));
        for (const char* group : {"1", "2", "5"}) {
            // The group files lie under resources/ in the sample but are written without that
            // prefix.
            const std::string path = std::string("resources/Data/DialogGroup/") + group + ".json";
            folders.WriteResource(std::string("Data/DialogGroup/") + group + ".json", SampleFile(path));
        }
        MakeUIRoot();
        Engine::Clock::Main().SetInjectedFrameTime(0.1);
    }

    void TearDown() override
    {
        Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
        // A test may end with a dialogue still open, so the manager is destroyed before the base
        // class takes its part down.
        DialogGroupManager::DestroyInstance();
        ScreenTest::TearDown();
    }

    // Null once the group has ended, so code that taps through the last line has to ask again
    // instead of keeping an earlier result.
    static std::shared_ptr<UIDialogGroupHandler> Screen() { return DialogGroupManager::Instance().DialogHandler(); }

    // Calls the mask button's handler directly, with no pointer event involved. A group must be
    // open, since the screen is not checked for null.
    static void Tap() { Screen()->OnClickBtn(UIDialogGroupHandler::mTags::Maskbtn, {}); }

    /// A tap that shows the rest of a line's text, then one that moves on.
    static void TapThrough()
    {
        // The first tap is made only while the text is still typing. On a finished line it would
        // already move on, and the second tap would then act on the following line.
        if (!Screen()->IsCurrentDialogPlayOver()) {
            Tap();
        }
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this
        // helper, not the test that called it.
        ASSERT_TRUE(Screen()->IsCurrentDialogPlayOver());
        Tap();
    }

    static std::shared_ptr<UIDialogFrameForNormal> Frame20510()
    {
        // The cast gives null when the frame is of another type, so callers assert the result
        // before using it.
        return std::dynamic_pointer_cast<UIDialogFrameForNormal>(Screen()->GetCurrentDialogFrameHandler(20510));
    }
};

} // namespace

// The story follows only the choice that asks for it; declining it goes straight to the farewell.
TEST_F(SampleDialogue, TheGatekeeperTalksOffersAChoiceAndEitherWayEnds)
{
    // Each case names the item to pick and the lines it should lead through: both see 1 and 2,
    // then the first choice goes to 5 and the second to 6.
    const struct {
        std::size_t choice;
        std::vector<int> lines;
    } cases[] = {{0, {1, 2, 5}}, {1, {1, 2, 6}}};

    // Both rounds share one fixture, so the second also shows that a group which has ended can be
    // begun again.
    for (const auto& c : cases) {
        int finished = 0;
        ASSERT_TRUE(DialogGroupManager::Instance().BeginDialogGroupByID(
            nullptr, nullptr, 1, [&finished]() { ++finished; }, true));
        const auto screen = Screen();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(std::dynamic_pointer_cast<UIDialog>(screen->GetCurrentDialogFrameHandler()), nullptr)
            << "the sample's frame opens";
        EXPECT_EQ(screen->CurrentLine()->RoleName, "守门人");
        EXPECT_EQ(screen->CurrentLine()->dialogText, "旅人玩家名字，欢迎来到天穹堡。");
        EXPECT_FALSE(screen->IsCurrentDialogPlayOver()) << "the text is being typed";
        std::vector<int> lines{screen->CurrentLine()->DialogID};
        Tap();
        EXPECT_TRUE(screen->IsCurrentDialogPlayOver()) << "a tap shows the rest of the text";
        EXPECT_EQ(screen->CurrentLine()->DialogID, 1);
        Tap();
        lines.push_back(screen->CurrentLine()->DialogID);

        const auto flash = screen->GetComByTag<Engine::Image>(UIDialogGroupHandler::mTags::WhiteEffect);
        ASSERT_TRUE(flash);
        // Sixteen frames bring the second line to 1.6 s, short of the 2 s its text needs. The five
        // frames after the check bring it to 2.1 s.
        for (int frame = 0; frame < 16; ++frame) {
            Frame(0.1f);
        }
        EXPECT_TRUE(flash->GetNode().ActiveSelf()) << "the line's flash runs at half its time";
        for (int frame = 0; frame < 5; ++frame) {
            Frame(0.1f);
        }
        EXPECT_TRUE(screen->IsCurrentDialogPlayOver()) << "the text has revealed itself in 2 s";

        // The second line is complete, so this tap opens the choice menu instead of showing a
        // further line.
        Tap();
        ASSERT_NE(screen->curOptionDialog(), nullptr);
        const auto menu = screen->GetUIHandlerByTag<UIDialogOption>(UIDialogGroupHandler::mTags::DialogOptions);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->Items().size(), 2u) << "one item per choice";
        EXPECT_TRUE(menu->IsShow());
        const auto item = menu->Items().at(c.choice);
        const auto label = item->GetComByTag<Engine::Text>(UIDialogOptionItem::mTags::OptionContent);
        EXPECT_EQ(label->Content(), c.choice == 0 ? "好，请讲。" : "以后再说吧。");
        item->OnClickBtn(UIDialogOptionItem::mTags::UI_OptionItem, {});
        // Each pass notes the line on show and taps it to its end, until the last tap closes the
        // group and the manager has no screen left. The variable screen cannot serve as the
        // condition, because it still holds the old handler.
        while (Screen() != nullptr) {
            lines.push_back(Screen()->CurrentLine()->DialogID);
            TapThrough();
        }
        EXPECT_EQ(lines, c.lines) << "choice " << c.choice;
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(SampleDialogue, AutoModeMovesOnASecondAfterTheTextIsShownAndAClickOnlyStopsIt)
{
    ASSERT_TRUE(DialogGroupManager::Instance().BeginDialogGroupByID(nullptr, nullptr, 1, {}, true));
    const auto screen = Screen();
    screen->OnClickBtn(UIDialogGroupHandler::mTags::AutoBtn, {});
    ASSERT_TRUE(screen->IsAuto());
    EXPECT_EQ(screen->CurrentLine()->DialogID, 1) << "a line still typing is not skipped";
    int typing = 0;
    // The limit of 40 frames, twice the expected number, ends the loop even if the text never
    // completes.
    while (!screen->IsCurrentDialogPlayOver() && typing < 40) {
        Frame(0.1f);
        ++typing;
    }
    EXPECT_EQ(typing, 20) << "the text reveals itself in 2 s";
    int waited = 0;
    // Ten frames of 0.1 s make up the 1000 ms, and the checks below let the move come one frame
    // later. The limit of 40 again keeps the loop finite.
    while (screen->CurrentLine()->DialogID == 1 && waited < 40) {
        Frame(0.1f);
        ++waited;
    }
    EXPECT_GE(waited, 10) << "the next line waits the configured 1000 ms";
    EXPECT_LE(waited, 11);
    EXPECT_EQ(screen->CurrentLine()->DialogID, 2);
    Tap();
    EXPECT_FALSE(screen->IsAuto());
    EXPECT_EQ(screen->CurrentLine()->DialogID, 2) << "the click only switches auto mode off";
}

// The character widths are passed in directly, so the cutting rule is tested without a font or an
// open frame.
TEST(DialogFrameText, ARunningWidthCutsTheTextIntoRows)
{
    const auto widths = [](std::size_t count, float each) { return std::vector<float>(count, each); };

    // A cut falls before the character that takes the running width above the row width less 30.
    // In the second case the tenth x opens a row at 0, so nine more of 30 fit and the row holds
    // ten. In the fourth, 100 + 250 = 350 passes 270, so b moves to the next row.
    const struct {
        std::u32string text;
        std::vector<float> advances;
        int width;
        std::vector<std::string> chunks;
    } cases[] = {
        // After nine the width is 270, not above 300 - 30; the tenth makes 300, so the cut falls before it.
        {U"一二三四五六七八九十", widths(10, 30.0f), 300, {"一二三四五六七八九", "十"}},
        // The character that opens a row does not count towards it.
        {std::u32string(20, U'x'), widths(20, 30.0f), 300, {"xxxxxxxxx", "xxxxxxxxxx", "x"}},
        {U"abc", widths(3, 10.0f), 300, {"abc"}},
        {U"ab", {100.0f, 250.0f}, 300, {"a", "b"}},
        // Too narrow for even one: each row still holds a character.
        {U"abc", widths(3, 30.0f), 20, {"a", "b", "c"}},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(UIDialog::SplitByAdvances(c.text, c.advances, c.width), c.chunks)
            << Engine::Utf8::Encode(c.text) << " in " << c.width;
    }
}

TEST_F(SampleDialogue, TheFrameTypesALineRowByRow)
{
    // Group 2 serves only to open the frame; the test then gives the frame lines of its own
    // through StartDialog.
    ASSERT_TRUE(DialogGroupManager::Instance().BeginDialogGroupByID(nullptr, nullptr, 2, {}, true));
    const auto frame = Frame20510();
    ASSERT_NE(frame, nullptr);
    const auto content = frame->GetContentText();
    ASSERT_TRUE(content);
    // Size 30 and width 300 give the same numbers as the first splitting case above, hence nine
    // characters and then one.
    content->SetFontSize(30);
    content->Rect().SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, 300.0f);
    const std::vector<std::string> rows = frame->SplitStr("一二三四五六七八九十", 300);
    EXPECT_EQ(rows, (std::vector<std::string>{"一二三四五六七八九", "十"})) << "ideographs of the font are 30 wide";

    // The message has to be announced before the call that logs it. The empty text then gives no
    // rows at all, not one empty row.
    Testing::LogWatch::Current().Expect("尝试分割字符串，但是输入的字符串为空！");
    EXPECT_TRUE(frame->SplitStr("", 300).empty());

    int finished = 0;
    // One row: the reveal ends by itself after 2 s.
    frame->StartDialog("守门人", "一路保重。", -1, 0.05f, [&finished] { ++finished; });
    EXPECT_EQ(content->Content(), "一路保重。");
    // Nineteen frames are 1.9 s, just short of the end, and the single frame after the check
    // completes the 2 s. Inside the loop the counter hides the frame handler of the same name.
    for (int frame = 0; frame < 19; ++frame) {
        Frame(0.1f);
    }
    EXPECT_EQ(finished, 0);
    Frame(0.1f);
    EXPECT_EQ(finished, 1);

    // Two rows: the first reveals, the second shows whole and waits for a tap.
    finished = 0;
    frame->StartDialog("守门人", "一二三四五六七八九十", -1, 0.05f, [&finished] { ++finished; });
    EXPECT_EQ(content->Content(), "一二三四五六七八九");
    // At 2.5 s the first row's 2 s reveal is over, so the second row has taken its place.
    for (int frame = 0; frame < 25; ++frame) {
        Frame(0.1f);
    }
    EXPECT_EQ(content->Content(), "十");
    EXPECT_EQ(finished, 0) << "a later row does not end by itself";
    const auto& vertices = content->Mesh().Vertices();
    // An empty range would satisfy all_of, so the text must first be known to have vertices. An
    // alpha of 255 on each of them means that no character is still held back.
    ASSERT_FALSE(vertices.empty());
    EXPECT_TRUE(std::all_of(vertices.begin(), vertices.end(), [](const auto& v) { return v.color.w == 255; }))
        << "the later row shows whole";
    frame->TypeWriterFinish();
    EXPECT_EQ(finished, 1);
    // A second call must not report the end again, or whatever waits on the callback would move on
    // twice.
    frame->TypeWriterFinish();
    EXPECT_EQ(finished, 1) << "the line ended once";
}

TEST_F(SampleDialogue, TheNormalFrameShowsItsSpeakers)
{
    ASSERT_TRUE(DialogGroupManager::Instance().BeginDialogGroupByID(nullptr, nullptr, 2, {}, true));
    const auto frame = Frame20510();
    ASSERT_NE(frame, nullptr);
    const auto nameBg = frame->GetBindObject(UIDialogFrameForNormal::mTags::NameBG);
    const auto second = frame->GetBindObject(UIDialogFrameForNormal::mTags::SecondPeopleZone);
    const auto icon = frame->GetBindObject(UIDialog::mTags::HeadIcon);
    ASSERT_TRUE(nameBg && second && icon);

    frame->SetName("守门人");
    EXPECT_TRUE(nameBg->ActiveSelf());
    frame->SetName("");
    EXPECT_FALSE(nameBg->ActiveSelf()) << "no name, no name background";

    // The icon is switched on by hand first; otherwise it might already be hidden and the check
    // would prove nothing about the id 0.
    icon->SetActive(true);
    frame->SetHeadIcon(0);
    EXPECT_FALSE(icon->ActiveSelf());

    EXPECT_FALSE(second->ActiveSelf()) << "the second speaker starts hidden";
    // The name alone is not enough to bring up the second speaker: with an id of 0 it is ignored.
    frame->SetSecondPeopleInfomation(0, "旅人");
    EXPECT_FALSE(second->ActiveSelf()) << "an id of 0 changes nothing";

    frame->SetNextIconState(false);
    EXPECT_FALSE(frame->GetBindObject(UIDialogFrameForNormal::mTags::NextIcon)->ActiveSelf());
    frame->SetNextIconState(true);
    EXPECT_TRUE(frame->GetBindObject(UIDialogFrameForNormal::mTags::NextIcon)->ActiveSelf());
}

TEST_F(SampleDialogue, TheReviewListsTheLinesSoFarAndShowsTheLast)
{
    ASSERT_TRUE(DialogGroupManager::Instance().BeginDialogGroupByID(nullptr, nullptr, 1, {}, true));
    TapThrough();
    ASSERT_EQ(Screen()->CurrentLine()->DialogID, 2);
    Screen()->OnClickBtn(UIDialogGroupHandler::mTags::ReviewBtn, {});
    const auto review = Screen()->GetUIHandlerByTag<UIDialogReviewHandler>(UIDialogGroupHandler::mTags::UI_ReviewPanel);
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->IsShow());
    ASSERT_EQ(review->Dialogs().size(), 2u);
    EXPECT_EQ(review->Dialogs()[0]->DialogID, 1);
    EXPECT_EQ(review->Dialogs()[1]->DialogID, 2);
    const auto list = review->ScrollList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Count(), 2);
    const auto cells = list->ShownCells();
    ASSERT_FALSE(cells.empty());
    // The list gives out only the cells in view, as pairs of index and node. Index 1 is the second
    // and newest line, so finding it shows that the list opened at its end.
    const auto last = std::find_if(cells.begin(), cells.end(), [](const auto& cell) { return cell.first == 1; });
    ASSERT_NE(last, cells.end()) << "the newest line is in view";
    // The row's handler is looked up from the cell's node, and through it the text that the cell
    // was filled with.
    const auto row = UIUtility::GetUIHandler(last->second);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetComByTag<Engine::Text>(UIReviewDialogItemHandler::mTags::Content)->Content(),
              "要听我讲讲这座城的故事吗？");

    review->OnClickBtn(UIDialogReviewHandler::mTags::CloseReviewBtn, {});
    EXPECT_FALSE(review->IsShow());
}

namespace {

/// The sample's dialogue screen drawn into an offscreen window.
class SampleDialoguePicture : public SampleDialogue {
protected:
    // Half of 1334 by 750, the screen size that TearDown restores.
    static constexpr int kWidth = 667;
    static constexpr int kHeight = 375;

    void SetUp() override
    {
        std::string error;
        window = Engine::Window::Open({.size = {kWidth, kHeight}}, &error);
        if (window == nullptr) {
            // The skip returns from SetUp at once and the test body does not run, but TearDown
            // still does, with window left null.
            GTEST_SKIP() << "No GL context here: " << error;
        }
        Engine::Shader::ResetAll();
        Engine::RenderSettings::Reset();
        Engine::RenderDevice::Instance().Start(*window);
        SampleDialogue::SetUp();
        // Set after the base set-up, so that it holds over any size chosen there and the layout
        // matches the window's pixels.
        Engine::Screen::SetSize(kWidth, kHeight);
    }

    void TearDown() override
    {
        SampleDialogue::TearDown();
        if (window != nullptr) {
            // The device stops and the shaders are dropped while the window with its GL context
            // still exists; the window goes last.
            Engine::RenderDevice::Instance().Stop();
            Engine::Shader::ResetAll();
            window.reset();
        }
        Engine::Screen::SetSize(1334, 750);
    }

    // Returns the current state of the UI as pixels. It advances no time, so a test runs its
    // frames before calling it.
    Engine::FrameImage Draw(const std::string& name)
    {
        // Pending layout and mesh changes are carried out first, or the picture would show the UI
        // as it was before them.
        Engine::UiRebuildQueue::PerformUpdate();
        auto& device = Engine::RenderDevice::Instance();
        device.SetTarget(nullptr, kWidth, kHeight);
        // This clear colour is all there is of a scene: wherever the UI leaves a gap, its green
        // comes through, and the pixel checks depend on that.
        device.Clear(true, true, {0.2f, 0.5f, 0.3f, 1});
        Engine::DrawOverlayCanvases();
        Engine::FrameImage image = window->ReadPixels();
        const std::filesystem::path folder = std::filesystem::path(SKYVAULT_SOURCE_DIR) / "build" / "pictures";
        Engine::Files::CreateFolders(folder);
        // The picture is also kept on disk under its name, so a failed pixel check can be looked
        // at. Names must differ within a test, or a later picture replaces an earlier one.
        Engine::SavePng(image, folder / (name + ".png"));
        return image;
    }

    std::unique_ptr<Engine::Window> window;
};

} // namespace

TEST_F(SampleDialoguePicture, TheScreenLaysItsFrameAndButtonsOverTheScene)
{
    ASSERT_TRUE(DialogGroupManager::Instance().BeginDialogGroupByID(nullptr, nullptr, 1, {}, true));
    Frame(0.1f);
    const Engine::FrameImage image = Draw("dialogue_sample_line");
    // The frame's dark panel covers the bottom middle; the scene's green shows, dimmed, above it.
    const auto at = [&image](int x, int yFromTop) {
        // Pixels take four bytes each and rows count from the top. For x = 333 and y = 355 in a
        // picture 667 wide, that is byte (355 * 667 + 333) * 4 = 948472.
        const std::size_t i = (static_cast<std::size_t>(yFromTop) * image.width + x) * 4;
        return glm::ivec3(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]);
    };
    const glm::ivec3 panel = at(kWidth / 2, kHeight - 20);
    const glm::ivec3 scene = at(kWidth / 2, kHeight / 3);
    EXPECT_LT(panel.y, 60) << "frame panel " << panel.x << "," << panel.y << "," << panel.z;
    // The scene is compared with the panel and not with the clear colour, because the screen dims
    // it.
    EXPECT_GT(scene.y, panel.y) << "scene " << scene.x << "," << scene.y << "," << scene.z;
}

TEST_F(SampleDialoguePicture, AHalfTypedLineShowsItsBeginningAndASoftFront)
{
    ASSERT_TRUE(DialogGroupManager::Instance().BeginDialogGroupByID(nullptr, nullptr, 1, {}, true));
    // The frame's text, as far right as it shows bright in the picture (the next-line mark at the right left out).
    const auto rightmostText = [](const Engine::FrameImage& image) {
        // Stays at -1 if no bright pixel is found, which the check for more than 0 below then
        // reports.
        int rightmost = -1;
        for (int y = kHeight - 110; y < kHeight - 10; ++y) {
            for (int x = 0; x < kWidth - 60; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
                // All three channels must be above 200, which takes in the light text and leaves
                // out the dark panel and the green around it.
                if (image.rgba[i] > 200 && image.rgba[i + 1] > 200 && image.rgba[i + 2] > 200) {
                    rightmost = std::max(rightmost, x);
                }
            }
        }
        return rightmost;
    };
    // Ten frames are 1 s, half of the 2 s that the line needs to reveal itself.
    for (int frame = 0; frame < 10; ++frame) {
        Frame(0.1f);
    }
    const int half = rightmostText(Draw("dialogue_soft_edge"));
    // The tap completes the line without moving on, so both pictures show the same text and their
    // right edges can be compared.
    Screen()->OnClickBtn(UIDialogGroupHandler::mTags::Maskbtn, {});
    Frame(0.1f);
    const int whole = rightmostText(Draw("dialogue_whole_line"));
    EXPECT_GT(half, 0) << "the beginning of the line shows after 1 s";
    EXPECT_LT(half, whole) << "the end of the line shows only once it is complete";
}

TEST_F(SampleDialoguePicture, AFlashRisesInItsColourOverTheScreenAndLeavesNothingBehind)
{
    ASSERT_TRUE(DialogGroupManager::Instance().BeginDialogGroupByID(nullptr, nullptr, 1, {}, true));
    Frame(0.1f);
    const auto at = [](const Engine::FrameImage& image, int x, int yFromTop) {
        const std::size_t i = (static_cast<std::size_t>(yFromTop) * image.width + x) * 4;
        return glm::ivec3(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]);
    };
    const glm::ivec3 before = at(Draw("dialogue_flash_before"), kWidth / 2, kHeight / 3);

    // A linear red flash of 0.8 s, stepped in 0.1 s frames.
    DialogWhiteEffectEvent flash;
    // With green and blue at 0 only red is left, so the flash raises the red channel and darkens
    // the others.
    flash.Color_g = 0.0f;
    flash.Color_b = 0.0f;
    int ends = 0;
    // The event gets a plain pointer, so the group must stay open while the flash runs; the
    // manager keeps the screen alive.
    flash.InitData(Screen().get());
    flash.Execute([&ends]() { ++ends; }, {});
    // Four frames are 0.4 s of the 0.8 s, so the alpha is 0.5. One frame more or less would shift
    // it by 0.125, which for a scene red of 55 is 25 levels, so the tolerance of 12 still tells
    // the frames apart.
    for (int frame = 0; frame < 4; ++frame) {
        Frame(0.1f);
    }
    const glm::ivec3 half = at(Draw("dialogue_flash_half"), kWidth / 2, kHeight / 3);
    EXPECT_NEAR(half.x, (before.x + 255) / 2.0, 12) << "halfway the red lies at half alpha over the scene";
    EXPECT_NEAR(half.y, before.y / 2.0, 12);
    // Five more frames make 0.9 s, one past the end, so the flash has finished and its image has
    // been removed.
    for (int frame = 0; frame < 5; ++frame) {
        Frame(0.1f);
    }
    EXPECT_EQ(ends, 1);
    const glm::ivec3 after = at(Draw("dialogue_flash_after"), kWidth / 2, kHeight / 3);
    EXPECT_NEAR(after.x, before.x, 2) << "the flash image is gone once it has risen";
    EXPECT_NEAR(after.y, before.y, 2);
}

TEST_F(SampleDialogue, APhotoWithoutItsPictureOrPlaceIsSkippedWithALog)
{
    OneDialogPhoto photo;
    photo.AssetID = 77;
    Testing::LogWatch::Current().Expect("找不到资源ID = 77");
    Testing::LogWatch::Current().Expect("加载资源失败，请检查，资源ID是：77");
    // Both messages come from this one call, which reports failure and leaves PhotoObject empty.
    EXPECT_FALSE(photo.LoadPhoto({}));
    EXPECT_FALSE(photo.PhotoObject);

    const auto anchor = Engine::Node::Create("Anchor");
    Testing::LogWatch::Current().Expect("尝试设置父节点，但是本节点为空，请检查！");
    // The photo's own node is checked before the parent: here the parent is valid and the node is
    // missing, while the second call has it the other way round. Each case logs its own message.
    EXPECT_FALSE(photo.SetParent(anchor));
    photo.PhotoObject = Engine::Node::Create("Photo");
    Testing::LogWatch::Current().Expect("尝试设置父节点，但是父节点为空！");
    EXPECT_FALSE(photo.SetParent({}));

    // Offset and scale are applied by SetParent, so they have to be set before it. The offset
    // becomes the local position under the new parent.
    photo.PosOffset = {10.0f, -20.0f, 0.0f};
    photo.PhotoScale = {0.5f, 0.5f, 1.0f};
    ASSERT_TRUE(photo.SetParent(anchor));
    EXPECT_EQ(photo.PhotoObject->Parent(), anchor);
    EXPECT_EQ(photo.PhotoObject->LocalPosition(), glm::vec3(10.0f, -20.0f, 0.0f));
    EXPECT_EQ(photo.PhotoObject->LocalScale(), glm::vec3(0.5f, 0.5f, 1.0f));
}

TEST_F(SampleDialoguePicture, TheChoiceMenuStandsOverTheScene)
{
    ASSERT_TRUE(DialogGroupManager::Instance().BeginDialogGroupByID(nullptr, nullptr, 1, {}, true));
    TapThrough();
    TapThrough();
    ASSERT_NE(Screen()->curOptionDialog(), nullptr);
    Frame(0.1f);
    const Engine::FrameImage image = Draw("dialogue_choice_menu");
    // The two items' brown panels sit in the middle of the screen, one above the other.
    const auto brownRows = [&image]() {
        // Walks down one column, 80 pixels right of the centre, and counts each run of brown once,
        // when it is entered. Any other colour inside a panel, such as a letter, would split its
        // run in two, so the column has to miss the label text.
        int rows = 0;
        bool inside = false;
        for (int y = 0; y < kHeight; ++y) {
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + kWidth / 2 + 80) * 4;
            // Brown here means red at least 21 levels above blue and also above green, which the
            // green scene does not meet.
            const bool brown = image.rgba[i] > image.rgba[i + 2] + 20 && image.rgba[i] > image.rgba[i + 1];
            if (brown && !inside) {
                ++rows;
            }
            inside = brown;
        }
        return rows;
    };
    EXPECT_EQ(brownRows(), 2) << "one panel per choice";
}

// The log opened at the choice hides the talk under it: outside its own list and button the screen shows its
// backing alone, with nothing of the frame, the name plate, the portrait, the answers or the scene coming through.
TEST_F(SampleDialoguePicture, TheLogCoversTheTalkUnderIt)
{
    ASSERT_TRUE(DialogGroupManager::Instance().BeginDialogGroupByID(nullptr, nullptr, 1, {}, true));
    TapThrough();
    TapThrough();
    ASSERT_NE(Screen()->curOptionDialog(), nullptr);
    // The review opens while the choice menu is still up, so there is as much as possible
    // underneath that could show through.
    Screen()->OnClickBtn(UIDialogGroupHandler::mTags::ReviewBtn, {});
    const auto review = Screen()->GetUIHandlerByTag<UIDialogReviewHandler>(UIDialogGroupHandler::mTags::UI_ReviewPanel);
    ASSERT_NE(review, nullptr);
    Frame(0.1f);
    const Engine::FrameImage image = Draw("dialogue_review_over_choice");

    // The log's own parts, its rows and its button, in picture pixels from the top left, a little wider for the
    // edges' smoothing.
    struct Box {
        int left, top, right, bottom;
    };

    const auto boxOf = [](const Engine::Node& node) {
        // Corners 0, 1 and 2 are used as bottom left, top left and top right, with y counted
        // upwards, so it is flipped for the picture. A top edge at 300 becomes 375 - 300 - 2 = 73.
        // This works only while canvas units equal picture pixels.
        const auto corners = node.GetComponent<Engine::RectTransform>()->WorldCorners();
        constexpr int kSlack = 2;
        return Box{static_cast<int>(corners[0].x) - kSlack, kHeight - static_cast<int>(corners[1].y) - kSlack,
                   static_cast<int>(corners[2].x) + kSlack, kHeight - static_cast<int>(corners[0].y) + kSlack};
    };
    std::vector<Box> own{boxOf(*review->GetBindObject(UIDialogReviewHandler::mTags::CloseReviewBtn))};
    for (const auto& [index, row] : review->ScrollList()->ShownCells()) {
        own.push_back(boxOf(*row));
    }
    // One button and two rows make three boxes. A missing row would leave its pixels to be counted
    // as showing through.
    ASSERT_EQ(own.size(), 3u) << "a row for each of the two lines";
    const auto pixel = [&image](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return glm::ivec3(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]);
    };
    // This point at the left edge, halfway down, is the reference for the whole picture, so it has
    // to lie on bare backing, clear of the log's own parts.
    const glm::ivec3 backing = pixel(kWidth / 20, kHeight / 2);
    int through = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool ownPart = std::any_of(own.begin(), own.end(), [x, y](const Box& box) {
                return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
            });
            const glm::ivec3 difference = glm::abs(pixel(x, y) - backing);
            // The largest difference in any one channel decides, and up to 2 levels are let pass
            // as rounding.
            if (!ownPart && std::max({difference.x, difference.y, difference.z}) > 2) {
                ++through;
            }
        }
    }
    EXPECT_EQ(through, 0) << "pixels of what lies under the log show through it";
}
