/*
 * Draws a whole cut-scene offscreen and judges it by its pixels: a spoken line that reveals over
 * time and a coloured caption on a screen of its own. SetUp writes the screens and tables and
 * starts the asset manager; the test adds the timeline, plays it, and compares frames at three
 * times. White pixels stand for the line and orange ones for the caption. Where no GL context can
 * be opened the test is skipped.
 */
#include "assets/asset_manager.h"
#include "data/tables/rows/setting_tables.h"
#include "dialogue/sample_files.h"
#include "engine/scene/screen.h"
#include "support/offscreen_picture.h"
#include "support/types.h"
#include "timeline/timeline_manager.h"
#include "ui/screen_fixture.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace Testing {
namespace {

/// A cut-scene with a spoken line on the sample's dialogue screen and frame and a caption on a caption screen of
/// its own, drawn into an offscreen window.
class NFTrackPictures : public ScreenTest {
protected:
    // Half of 1334 x 750, the size TearDown sets back, so the aspect ratio is the same.
    static constexpr int kWidth = 667;
    static constexpr int kHeight = 375;
    static constexpr int kCutScene = 800003;
    /// Above the dialogue screen, which covers the whole picture.
    static constexpr int kCaptionOrder = 100;

    void SetUp() override
    {
        std::string error;
        // Opened before anything else is set up, so a skip leaves nothing to undo; TearDown tells
        // the two cases apart with IsOpen.
        if (!picture.Open(kWidth, kHeight, &error)) {
            GTEST_SKIP() << "No GL context here: " << error;
        }
        ScreenTest::SetUp();
        EnsureTypesRegistered();
        Engine::Screen::SetSize(kWidth, kHeight);
        folders.WriteResource("UI/Screen20500.prefab", SampleScreen("DialogGroup"));
        folders.WriteResource("UI/Screen20515.prefab", SampleScreen("DialogFrameNormal"));
        // The dialogue screen's button labels read the text table.
        folders.WriteTable(CSVText::kSpec, Testing::SampleFile("tables/Text.csv"));
        folders.WriteResource(
            "UI/Screen22154.prefab",
            Screen("Caption", "UISimpleStageContext", R"(, "bindObjectList": [{"tag": "Content", "path": "Text"}])",
                   R"([{"name": "Text", "components": [{"type": "RectTransform", "sizeDelta": [300, 60]},
                       {"type": "Text", "alignment": "MiddleCenter"}, {"type": "Outline"}]}])",
                   kCaptionOrder));
        // Each row ties an id to a resource file. The row for the cut-scene names a timeline that
        // the test itself writes later, before it asks for the load.
        folders.WriteTable(CSVAssets::kSpec, fmt::format("Id,Dir,Name,Suffix,ResourceType,Remark,EditorShowPath\n"
                                                         "20500,UI,Screen20500,.prefab,0,,\n"
                                                         "20515,UI,Screen20515,.prefab,0,,\n"
                                                         "22154,UI,Screen22154,.prefab,0,,\n"
                                                         "{},Timeline,Short,.timeline,8,,\n",
                                                         kCutScene));
        auto& assets = Hearth::AssetManager::AssetManager::Instance();
        assets.Init();
        assets.DoStartScene();
        MakeUIRoot();
    }

    void TearDown() override
    {
        // After a skip the base SetUp never ran, so its TearDown must not run either. Otherwise
        // the cut-scene goes first, then the scene, and the window last.
        if (picture.IsOpen()) {
            TimeLineManager::Ins().Destroy();
            Hearth::AssetManager::AssetManager::Instance().DoExitScene();
            ScreenTest::TearDown();
            picture.Close();
        }
        Engine::Screen::SetSize(1334, 750);
    }

    // The background is a green of about (51, 128, 77) out of 255. Its red is far below 200, so
    // neither pixel search below can mistake it for text.
    Engine::FrameImage Draw(const std::string& name) { return picture.DrawCanvases(name, {0.2f, 0.5f, 0.3f, 1}); }

    /// The rightmost column of white pixels in the rows from `top` to `bottom` (fractions of the height), or -1.
    static int RightmostWhite(const Engine::FrameImage& image, float top, float bottom)
    {
        // The line reveals from left to right, so the rightmost white column measures how far it
        // has come; -1 means no white at all.
        int rightmost = -1;
        // Fractions are cut down to whole rows counted from the top: 0.7 to 0.95 of 375 gives rows
        // 262 to 355, as the last bound is left out.
        for (int y = static_cast<int>(top * kHeight); y < static_cast<int>(bottom * kHeight); ++y) {
            // The next-line mark at the frame's right is left out.
            for (int x = 0; x < kWidth - 60; ++x) {
                const glm::ivec4 p = OffscreenPicture::Pixel(image, x, y);
                if (p.x > 200 && p.y > 200 && p.z > 200) {
                    rightmost = std::max(rightmost, x);
                }
            }
        }
        return rightmost;
    }

    /// Pixels of the caption's orange in the rows from `top` to `bottom` (fractions of the height).
    static int OrangeIn(const Engine::FrameImage& image, float top, float bottom)
    {
        int count = 0;
        for (int y = static_cast<int>(top * kHeight); y < static_cast<int>(bottom * kHeight); ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const glm::ivec4 p = OffscreenPicture::Pixel(image, x, y);
                // The caption's colour (1, 0.5, 0) is about (255, 128, 0). The bands around it
                // allow for blended edges but shut out white, whose green and blue are too high.
                count += p.x > 200 && p.y > 90 && p.y < 170 && p.z < 60 ? 1 : 0;
            }
        }
        return count;
    }

    OffscreenPicture picture;
};

TEST_F(NFTrackPictures, TheLineIsDrawnWhiteAsItRevealsAndTheCaptionInItsColour)
{
    // The line is given black text on purpose of the check for white below. The caption has equal
    // start and end sizes and positions, so it stays still and can be looked for in fixed rows.
    folders.WriteResource("Timeline/Short.timeline", R"({"duration": 4, "tracks": [
        {"$type": "NFDialogTrack", "name": "Lines", "clips": [{"start": 0, "duration": 2, "asset":
         {"$type": "NFDialog", "dialogContent": "天穹堡的风从云海上吹来，吹过每一座塔。", "textColor": [0, 0, 0, 1],
          "isNeedLog": false}}]},
        {"$type": "NFUITrack", "name": "Captions", "clips": [{"start": 0, "duration": 3, "asset":
         {"$type": "NFUISimpleStageContext", "context": "第一章", "contentColor": [1, 0.5, 0, 1], "useOutline": false,
          "useFontSize": true, "startSize": 40, "endSize": 40, "startPosition": [0, -120], "endPosition": [0, -120]}}]}]})");
    ASSERT_TRUE(TimeLineManager::Ins().Load(kCutScene, false));
    ASSERT_TRUE(TimeLineManager::Ins().PlayCurrent());

    // The sample's frame stands at the bottom of the screen.
    const auto front = [](const Engine::FrameImage& image) { return RightmostWhite(image, 0.7f, 0.95f); };
    // Drawn right after playback starts, with the time still at 0.
    EXPECT_EQ(front(Draw("cutscene_line_start")), -1) << "nothing of the line shows at its start";
    TimeLineManager::Ins().SetTime(1.0f);
    const Engine::FrameImage half = Draw("cutscene_line_half");
    // Just short of the line's end at 2 s, so that its screen is still up when the frame is drawn.
    TimeLineManager::Ins().SetTime(1.9f);
    const Engine::FrameImage whole = Draw("cutscene_line_whole");

    // Being above 0 also rules out -1, so this fails when no white is found.
    EXPECT_GT(front(half), 0) << "the line's beginning shows in white, whatever colour it was given";
    EXPECT_LT(front(half), front(whole)) << "its end shows only later";
    // The frame at 1 s serves here too, as the caption's clip runs until 3 s.
    EXPECT_GT(OrangeIn(half, 0.55f, 0.85f), 0) << "the caption stands below the middle in its colour";
}

} // namespace
} // namespace Testing
