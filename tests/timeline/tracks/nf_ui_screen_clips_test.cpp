/*
 * Plays cut-scenes made of mask and caption clips and checks the screens that the clips open,
 * animate and close. SetUp writes two screen templates and the asset table, Load wraps a test's
 * clip JSON in one track and loads it, and the test then moves time with SetTime, or with Update
 * where the clip runs on its own clock. Screens are looked up by screen type through the UI
 * manager, so a test asks again once a later clip has opened a new one. Expected values are linear
 * in clip time, which is cut-scene time less the clip's start.
 */
#include "assets/asset_manager.h"
#include "core/global/singleton.h"
#include "data/tables/table_index.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "map/ui_simple_loading.h"
#include "support/log_watch.h"
#include "timeline/timeline_manager.h"
#include "timeline/tracks/nf_ui_screen_clips.h"
#include "ui/screen_fixture.h"
#include "ui/ui_manager.h"

#include <fmt/format.h>

namespace Testing {
namespace {

constexpr int kStory = 800001;

// Builds the JSON text of one prefab node. `components` is pasted straight after the RectTransform
// entry, so it must begin with a comma; `children` is put inside brackets added here, so it is a
// bare comma-joined list. When it is empty the "children" key is left out altogether.
std::string RectNode(const std::string& name, const std::string& components = "", const std::string& children = "")
{
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"})" + components + "]" +
           (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

/// A cut-scene of screen clips over the mask screen and the caption screen: `clips` of one track.
class NFUIScreenClipsTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The two images belong to the two directions of the smooth fade: FadeIn writes its value
        // to Start and FadeOut to End. The tests find them by these names under Smooth.
        const std::string images =
            RectNode("Start", R"(, {"type": "RawImage"})") + "," + RectNode("End", R"(, {"type": "RawImage"})");
        // The templates and the cut-scene share one asset table, read once when the assets start.
        folders.WriteResource(fmt::format("UI/Screen{}.prefab", NFUISimpleFadeBehaviour::kMaskScreen),
                              Screen("Mask", "UISimpleLoading",
                                     R"(, "bindObjectList": [{"tag": "ScreenFadeEffect_Smooth", "path": "Smooth"}])",
                                     "[" + RectNode("Smooth", "", images) + "]"));
        folders.WriteResource(fmt::format("UI/Screen{}.prefab", UISimpleStageContext::kScreenType),
                              Screen("Caption", "UISimpleStageContext",
                                     R"(, "bindObjectList": [{"tag": "Content", "path": "Text"}])",
                                     "[" + RectNode("Text", R"(, {"type": "Text"}, {"type": "Outline"})") + "]"));
        // A row ties an id to a file: {0} fills both the Id and the number in the screen's file
        // name. The Story row can be read before its file exists, because Load writes
        // Timeline/Story.timeline after Init.
        folders.WriteTable(CSVAssets::kSpec, fmt::format("Id,Dir,Name,Suffix,ResourceType,Remark,EditorShowPath\n"
                                                         "{0},UI,Screen{0},.prefab,0,,\n{1},UI,Screen{1},.prefab,0,,\n"
                                                         "{2},Timeline,Story,.timeline,8,,\n",
                                                         NFUISimpleFadeBehaviour::kMaskScreen,
                                                         UISimpleStageContext::kScreenType, kStory));
        Hearth::AssetManager::AssetManager::Instance().Init();
        MakeUIRoot();
    }

    /// Writes the cut-scene and loads it.
    void Load(const std::string& clips)
    {
        // The path must match the Dir, Name and Suffix of the kStory row. `clips` is pasted into
        // the array as it is, so several clips are joined by commas.
        folders.WriteResource("Timeline/Story.timeline",
                              R"({"tracks": [{"$type": "NFTrackAssetBase", "name": "Screens", "clips": [)" + clips +
                                  R"(]}], "duration": 10})");
        // A failed ASSERT in a helper leaves only the helper, so the tests still assert the screen
        // itself before using it.
        ASSERT_TRUE(TimeLineManager::Ins().Load(kStory, false));
    }

    static std::shared_ptr<UISimpleLoading> Mask()
    {
        return UIManager::Instance().GetUI<UISimpleLoading>(static_cast<eUIType>(NFUISimpleFadeBehaviour::kMaskScreen));
    }

    static std::shared_ptr<UISimpleStageContext> Caption()
    {
        return UIManager::Instance().GetUI<UISimpleStageContext>(
            static_cast<eUIType>(UISimpleStageContext::kScreenType));
    }

    /// Gives the mask's covering image a material that takes the fade value, and reads it back.
    static Engine::Material& CoveringMaterial(const UISimpleLoading& mask)
    {
        const auto image = mask.GetUIObject()->Find("Smooth/Start")->GetComponent<Engine::RawImage>();
        // Only the first call swaps the material; later calls find the property and return the
        // same one. Working on a copy leaves the stock material unchanged. The starting 0 is none
        // of the values the fade test expects, so a fade that never wrote would be noticed.
        if (!image->GetMaterial()->HasProperty(UISimpleLoading::kFadeValueName)) {
            auto material = std::make_shared<Engine::Material>(*image->GetMaterial());
            material->SetFloat(UISimpleLoading::kFadeValueName, 0.0f);
            image->SetMaterial(material);
        }
        return *image->GetMaterial();
    }
};

TEST_F(NFUIScreenClipsTest, AFadeFollowsTheClipTimeAndClosesItsMaskWithTheClip)
{
    // The mask's stock material takes no fade value: the first frame, on load, says so.
    LogWatch::Current().Expect("材质有问题，请检查代码！");
    // The clip starts at 0, so the mask is already open when Load returns, before time is moved.
    Load(R"({"start": 0, "duration": 2, "asset": {"$type": "NFUISimpleFade", "fadeType": "FadeIn"}})");
    const auto mask = Mask();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->IsDontDestroyOnStateTransform());
    EXPECT_EQ(mask->Style(), ESimpleFadeStyleType::SmoothScreenFade);
    Engine::Material& covering = CoveringMaterial(*mask);

    // The value falls in a straight line from 1.1 to 0.1 over the 2 s clip. At 0.5 s a quarter has
    // passed, 1.1 - 0.25 = 0.85; at 1.9 s it is 1.1 - 0.95 = 0.15.
    const struct {
        float time;
        float value;
    } cases[] = {{0.5f, 0.85f}, {1.0f, 0.6f}, {1.9f, 0.15f}};

    for (const auto& c : cases) {
        TimeLineManager::Ins().SetTime(c.time);
        EXPECT_NEAR(covering.GetFloat(UISimpleLoading::kFadeValueName), c.value, 1e-5f) << "at " << c.time;
    }
    TimeLineManager::Ins().SetTime(2.5f);
    EXPECT_TRUE(mask->IsClose());
}

TEST_F(NFUIScreenClipsTest, AFadeOnThePlayersClockRunsThroughAPauseAndClosesAtItsEnd)
{
    Load(R"({"start": 0, "duration": 1, "asset": {"$type": "NFUISimpleFade", "fadeType": "FadeOut",
              "isIgnorTimeline": true}})");
    const auto mask = Mask();
    ASSERT_NE(mask, nullptr);
    auto& manager = TimeLineManager::Ins();
    manager.PlayCurrent();
    // With the cut-scene paused, the updates below can move the fade only through the clip's own
    // clock.
    manager.Pause(TimeLineManager::PauseTypeEnum::DialogPause);
    // Covering is the other image; an uncovering fade writes the end one.
    const auto image = mask->GetUIObject()->Find("Smooth/End")->GetComponent<Engine::RawImage>();
    auto material = std::make_shared<Engine::Material>(*image->GetMaterial());
    material->SetFloat(UISimpleLoading::kFadeValueName, 0.0f);
    image->SetMaterial(material);

    manager.Update(0.5f);
    EXPECT_NEAR(image->GetMaterial()->GetFloat(UISimpleLoading::kFadeValueName), 0.6f, 1e-5f)
        << "0.1 rising to 1.1 while the cut-scene is paused";
    EXPECT_FALSE(mask->IsClose());
    // The clip's own time is now 0.5 + 0.6 = 1.1 s, against a length of 1 s.
    manager.Update(0.6f);
    EXPECT_TRUE(mask->IsClose()) << "its own time ran past the clip";
}

TEST_F(NFUIScreenClipsTest, APlainMaskOnlyOpensAndClosesItsScreen)
{
    Load(R"({"start": 0, "duration": 2, "asset": {"$type": "NFUISimpleFade", "fadeStyleType": "NoFadeEffect"}},
            {"start": 3, "duration": 2, "asset": {"$type": "NFUISimpleFade", "fadeStyleType": "SimpleBlackMask"}})");
    const auto plain = Mask();
    ASSERT_NE(plain, nullptr);
    TimeLineManager::Ins().SetTime(1.0f);
    EXPECT_FALSE(plain->IsClose());
    // One jump leaves the first clip, which ended at 2 s, and enters the second, which runs from 3
    // s to 5 s.
    TimeLineManager::Ins().SetTime(3.5f);
    EXPECT_TRUE(plain->IsClose());
    // `plain` still holds the closed screen, so its address cannot have been reused and different
    // pointers do mean different screens.
    const auto black = Mask();
    ASSERT_NE(black, nullptr);
    EXPECT_NE(black, plain) << "each clip opens a screen of its own";
    EXPECT_EQ(black->Style(), ESimpleFadeStyleType::SimpleBlackMask);
}

TEST_F(NFUIScreenClipsTest, ACaptionMovesFadesAndShrinksItsTextOverTheClip)
{
    Load(R"({"start": 1, "duration": 2, "asset": {"$type": "NFUISimpleStageContext", "context": "Chapter One",
              "contentColor": [1, 0.5, 0, 1], "useFontSize": true, "startSize": 42, "endSize": 30,
              "startPosition": [0, 0], "endPosition": [100, 50], "startAlpha": 1, "endAlpha": 0,
              "endScale": [2, 2, 2], "outlineColor": [1, 0, 0, 1], "outlineOffset": [2, 2]}})");
    // The clip starts at 1 s and loading stands at 0, so there is no caption yet.
    EXPECT_EQ(Caption(), nullptr);
    TimeLineManager::Ins().SetTime(2.0f);
    const auto caption = Caption();
    ASSERT_NE(caption, nullptr);
    const auto text = caption->TextComponent();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Content(), "Chapter One");
    EXPECT_EQ(text->Color(), glm::vec4(1, 0.5f, 0, 1));
    EXPECT_FALSE(text->Wrap()) << "without the wrap flag the caption overflows sideways";
    const auto outline = caption->GetOutline();
    EXPECT_TRUE(outline->Enabled());
    EXPECT_EQ(outline->effectColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(outline->effectDistance, glm::vec2(2, 2));

    // At 2.0 s the clip is half done, at 2.9 s it is at 0.95. The scale runs from 1 although the
    // clip gives no start scale. For the font size the change is truncated, not the result: 12 *
    // 0.95 = 11.4 becomes 11 and 42 - 11 = 31, whereas truncating 30.6 would give 30.
    const struct {
        float time;
        glm::vec3 position;
        float alpha;
        float scale;
        float fontSize;
    } cases[] = {
        {2.0f, {50, 25, 0}, 0.5f, 1.5f, 36.0f}, {2.9f, {95, 47.5f, 0}, 0.05f, 1.95f, 31.0f}, // 42 - 11.4, truncated
    };

    for (const auto& c : cases) {
        TimeLineManager::Ins().SetTime(c.time);
        EXPECT_NEAR(text->GetNode().LocalPosition().x, c.position.x, 1e-3f) << "at " << c.time;
        EXPECT_NEAR(text->GetNode().LocalPosition().y, c.position.y, 1e-3f) << "at " << c.time;
        EXPECT_NEAR(caption->GetUIObject()->GetComponent<Engine::CanvasGroup>()->Alpha(), c.alpha, 1e-5f);
        EXPECT_NEAR(text->GetNode().LocalScale().x, c.scale, 1e-5f);
        EXPECT_EQ(text->FontSize(), c.fontSize) << "at " << c.time;
    }
    TimeLineManager::Ins().SetTime(3.5f);
    EXPECT_TRUE(caption->IsClose());
}

} // namespace
} // namespace Testing
