/*
 * Checks dialogue clips from their duration arithmetic up to the finished screen: text, speakers,
 * reveal, shake, mouth movement, conversation log, pause and skip. Most tests add lines with
 * AddLine, seek a director of the fixture's own with Show and look at the line's behaviour and its
 * frame. Those behaviours still report to the shared TimeLineManager, which Player returns, and
 * log to the stage set as the battle instance. The skip and auto-play tests instead load a
 * cut-scene into that manager, since they need its running clock. Lines must be added before the
 * first Show, which links them and builds the graph.
 */
#include "assets/asset_manager.h"
#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "data/tables/rows/presentation_tables.h"
#include "data/tables/rows/story_tables.h"
#include "dialogue/time_line_gradual_type_writer.h"
#include "dialogue/ui_dialog.h"
#include "dialogue/ui_dialog_group_handler.h"
#include "engine/canvas/text.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "support/log_watch.h"
#include "support/types.h"
#include "timeline/common_resource_bind.h"
#include "timeline/stage_drama.h"
#include "timeline/timeline_manager.h"
#include "timeline/tracks/blend_shape_ctrl.h"
#include "timeline/tracks/nf_dialog_track.h"
#include "ui/screen_fixture.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace Testing {
namespace {

// `components` is appended right after the RectTransform entry, so it must be empty or begin with
// a comma.
std::string Child(const std::string& name, const std::string& components = "")
{
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"})" + components + "]}";
}

// Each UTF-16 unit adds the character time, 0.1 s by default, on top of a fixed 0.1 s. The two
// Chinese characters are two units although they take six bytes in UTF-8, and the emoji counts as
// two because it is a surrogate pair.
TEST(NFDialog, TheDurationFollowsTheTextInUtf16Units)
{
    const struct {
        const char* text;
        float duration;
    } cases[] = {
        {"", 0.10000001f},
        {"0123456789", 10 * 0.1f + 0.10000001f},
        {"你好", 2 * 0.1f + 0.10000001f},
        {"\U0001F600", 2 * 0.1f + 0.10000001f},
    };

    for (const auto& c : cases) {
        Engine::TimelineClip timelineClip;
        NFDialog clip;
        // The owner comes first: setting the text writes the new duration into the owning timeline
        // clip.
        clip.SetOwnerTimelineClip(&timelineClip);
        clip.SetDialogContent(c.text);
        EXPECT_FLOAT_EQ(static_cast<float>(timelineClip.duration), c.duration) << c.text;
    }

    Engine::TimelineClip timelineClip;
    NFDialog clip;
    clip.SetOwnerTimelineClip(&timelineClip);
    clip.IsManuallySetDuration = true;
    clip.SetDialogContent("0123456789");
    EXPECT_EQ(timelineClip.duration, 0.0) << "a duration set by hand stays";
    // Clearing the flag recomputes nothing by itself. The 5.0 is a marker value that any
    // recalculation would replace, so it shows that setting the current speed again returns early.
    // The new speed then gives 10 * 0.2 + 0.1 = 2.1 s, which also shows that the text was stored
    // while the duration was manual.
    clip.IsManuallySetDuration = false;
    timelineClip.duration = 5.0;
    clip.SetCharShowTime(0.1f);
    EXPECT_EQ(timelineClip.duration, 5.0) << "the same speed changes nothing";
    clip.SetCharShowTime(0.2f);
    EXPECT_FLOAT_EQ(static_cast<float>(timelineClip.duration), 10 * 0.2f + 0.10000001f);
}

TEST(NFDialog, ShakingLinesCannotBeSkipped)
{
    // Switching the shake on has two effects at once: it creates the shake data with its defaults
    // and takes away the right to skip. Switching it off drops the data.
    NFDialog clip;
    clip.SetIsShake(true);
    EXPECT_FALSE(clip.IsSkippable);
    ASSERT_NE(clip.mShakeData, nullptr);
    EXPECT_EQ(clip.mShakeData->mShakeRandomSeed, -1);
    EXPECT_FLOAT_EQ(clip.mShakeData->mDuraton, 0.5f);
    clip.SetIsShake(false);
    EXPECT_EQ(clip.mShakeData, nullptr);
}

/// The dialogue screen with a normal and a head-icon frame (name, icon, text tagged "Content" with its typewriter,
/// name background, next marker and second speaker), a running stage, head icon rows 1 (icon 501, "Aria") and 2
/// (icon 502, "Bram"), and a director of its own carrying one dialogue track.
class NFDialogTrackTest : public ScreenTest {
protected:
    // These numbers serve as UI types and as asset ids: SetUp registers a prefab under each, and
    // the tests compare SelfUIType with them. A line in the default style opens kFrame, one in
    // NormalStyle opens kNormalFrame.
    static constexpr int kDialog = 20500;
    static constexpr int kNormalFrame = 20510;
    static constexpr int kFrame = 20515;
    static constexpr int kCutScene = 800003;

    void SetUp() override
    {
        ScreenTest::SetUp();
        EnsureTypesRegistered();
        folders.WriteTable(CSVTimelineHeadIconAssets::kSpec,
                           "ID,AssetID,MappingTemplateID,MappingName\n1,501,0,Aria\n2,502,0,Bram\n");
        const std::string children = "[" + Child("Frames") + "," + Child("NormalFrames") + "]";
        // Both frame types are built from this one text, so a difference between the two styles
        // comes from the code and not from the prefab. The tags are the names by which the tests
        // look the parts up; a path such as "Second/Icon" leads to a child of the second speaker's
        // zone.
        const std::string frame = Screen(
            "Frame", "UIDialogFrameForNormal", R"(, "bindObjectList": [{"tag": "Content", "path": "Content"},
                {"tag": "NameWithBG", "path": "Name"}, {"tag": "HeadIcon", "path": "Icon"}, {"tag": "NameBG", "path": "NameBG"},
                {"tag": "NextIcon", "path": "Next"}, {"tag": "SecondPeopleZone", "path": "Second"},
                {"tag": "SecondHeadIcon", "path": "Second/Icon"}, {"tag": "SecondNameText", "path": "Second/Name"}])",
            "[" +
                Child("Content", R"(, {"type": "Text"}, {"type": "Outline"}, {"type": "TimeLineGradualTypeWriter"})") +
                "," + Child("Name", R"(, {"type": "Text"})") + "," + Child("Icon", R"(, {"type": "RawImage"})") + "," +
                Child("NameBG") + "," + Child("Next") + "," +
                R"({"name": "Second", "components": [{"type": "RectTransform"}], "children": [)" +
                Child("Icon", R"(, {"type": "RawImage"})") + "," + Child("Name", R"(, {"type": "Text"})") + "]}]");
        const std::map<int, std::string> templates = {
            {kDialog, Screen("Dialog", "UIDialogGroupHandler", R"(, "bindObjectList": [
                {"tag": "DialogFrameNode", "path": "Frames"}, {"tag": "DialogFrameNormalNode", "path": "NormalFrames"}])",
                             children)},
            {kNormalFrame, frame},
            {kFrame, frame}};
        // The screens and cut-scene 800003 share the one asset table.
        std::string table = "Id,Dir,Name,Suffix,ResourceType,Remark,EditorShowPath\n";
        // Every template gets a table row and a file that must agree: 20510 becomes the name
        // Screen20510 in folder UI, and the JSON goes to UI/Screen20510.prefab.
        for (const auto& [type, json] : templates) {
            table += fmt::format("{},UI,Screen{},.prefab,0,,\n", type, type);
            folders.WriteResource(fmt::format("UI/Screen{}.prefab", type), json);
        }
        // Written once after the loop, because the rows of the screens and of the cut-scene have
        // to stand in the same table text.
        folders.WriteTable(CSVAssets::kSpec, table + fmt::format("{},Timeline,Short,.timeline,8,,\n", kCutScene));
        auto& assets = Hearth::AssetManager::AssetManager::Instance();
        assets.Init();
        assets.DoStartScene();
        MakeUIRoot();
        // Expected messages are registered before the code that may log them. The stage below is
        // made from default data, for which the stage table here has no row.
        LogWatch::Current().Expect("Stage 表 key 0 出错了");
        // The head icon pictures are not among the assets: the frames show their icons without one.
        LogWatch::Current().Expect("找不到资源ID");
        stage = std::make_shared<StageManager>(std::make_shared<StageData>());
        // Finished lines are logged to the drama of the current battle instance, and Log reads
        // that same stage.
        Global::SetBattleInstance(stage);
        directorNode = Engine::Node::Create("Director");
        director = directorNode->AddComponent<Engine::PlayableDirector>();
        asset = std::make_shared<Engine::TimelineAsset>();
        track = std::make_shared<NFDialogTrack>();
        asset->tracks.push_back(track);
    }

    void TearDown() override
    {
        // Tests may end with a line still showing. Stopping the director first lets that line
        // close while the player, the assets and the screens it uses still exist; the rest is then
        // taken down in turn.
        director->Stop();
        Player().Destroy();
        Hearth::AssetManager::AssetManager::Instance().DoExitScene();
        ScreenTest::TearDown();
    }

    // The text goes into the field and not through SetDialogContent, so the duration given here is
    // not replaced by one computed from the text. The returned line is the one the clip holds, so
    // a test can set more fields on it until the first Show.
    std::shared_ptr<NFDialog> AddLine(double start, double duration, const std::string& text)
    {
        auto line = std::make_shared<NFDialog>();
        line->mDialogContent = text;
        Engine::TimelineClip clip;
        clip.start = start;
        clip.duration = duration;
        clip.asset = line;
        track->clips.push_back(std::move(clip));
        return line;
    }

    void Show(double time)
    {
        // Linking and handing over happen only while the director does not hold this asset. A line
        // added later would not be linked until the director has been given another asset or none.
        if (director->Asset() != asset) {
            asset->LinkClips();
            director->SetAsset(asset);
        }
        director->SetTime(time);
        director->Evaluate();
    }

    // `index` counts the lines in the order in which AddLine added them. Null means that there is
    // no mixer or no such input.
    NFDialogBehaviour* Behaviour(int index = 0) const
    {
        Engine::Playable* mixer = director->TrackMixer(track.get());
        Engine::Playable* clip = mixer != nullptr ? mixer->Input(index) : nullptr;
        return clip != nullptr ? clip->GetBehaviour<NFDialogBehaviour>() : nullptr;
    }

    static TimeLineManager& Player() { return TimeLineManager::Ins(); }

    // The list is live and grows as lines end, so a test that compares sizes has to copy the size
    // beforehand.
    const std::vector<DramaConversationData>& Log() const { return stage->GetStageDrama()->GetConversationList(); }

    std::shared_ptr<StageManager> stage;
    Engine::Handle<Engine::Node> directorNode;
    Engine::Handle<Engine::PlayableDirector> director;
    std::shared_ptr<Engine::TimelineAsset> asset;
    std::shared_ptr<NFDialogTrack> track;
};

TEST_F(NFDialogTrackTest, ALineShowsInItsOwnScreenAndPausesAtItsEnd)
{
    auto line = AddLine(0, 1.1, "0123456789");
    line->IsFinishPause = true;
    line->mHeadIconID = 1;
    line->mFontSize = 30;
    line->TextColor = {0, 0, 1, 1};
    // The span is static, shared by all dialogue behaviours: 0 while no line shows, and 1/15 s
    // from a line's start to its stop.
    EXPECT_EQ(NFDialogBehaviour::DialogTimeSpan(), 0.0f);

    // Halfway through the 1.1 s line: 0.55 / 1.1 gives the reveal of 0.5, and 0.55 s are left. The
    // end has not been handled yet, so there is neither a pause nor a log entry.
    Show(0.55);
    NFDialogBehaviour* behaviour = Behaviour();
    ASSERT_NE(behaviour, nullptr);
    const auto screen = behaviour->DialogHandler();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsShow());
    EXPECT_EQ(NFDialogBehaviour::DialogTimeSpan(), 0.06666667f);
    ASSERT_NE(behaviour->CurrentDialogFrame(), nullptr);
    EXPECT_EQ(behaviour->CurrentDialogFrame()->SelfUIType(), kFrame);
    const auto text = behaviour->CurrentDialogFrame()->GetComByTag<Engine::Text>("Content");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Content(), "0123456789");
    EXPECT_EQ(text->Color(), glm::vec4(1, 1, 1, 1)) << "lines are white whatever their colour";
    EXPECT_FLOAT_EQ(text->FontSize(), 30.0f);
    EXPECT_FALSE(text->Owner()->GetComponent<Engine::Outline>()->Enabled());
    EXPECT_NEAR(behaviour->RevealFraction(), 0.5f, 1e-5f);
    EXPECT_NEAR(Player().CurrentDialogLeftTime(), 0.55f, 1e-5f) << "a skip jumps to the end";
    EXPECT_FALSE(Player().IsPauseSet(TimeLineManager::PauseTypeEnum::DialogPause));
    EXPECT_TRUE(Log().empty());

    // The end is handled once less than 1/15 s is left, where a skip lands.
    Show(1.04);
    EXPECT_TRUE(behaviour->HasAutoPaused());
    EXPECT_TRUE(screen->IsCurrentDialogPlayOver());
    EXPECT_TRUE(Player().IsPauseSet(TimeLineManager::PauseTypeEnum::DialogPause));
    ASSERT_TRUE(behaviour->TypeWriter());
    EXPECT_TRUE(behaviour->TypeWriter()->IsFinish()) << "the line that waits for the tap shows to its last character";
    EXPECT_EQ(behaviour->TypeWriter()->CurrentDistance(), 1.0f);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].Name(), "Aria");
    EXPECT_EQ(Log()[0].Content(), "0123456789");
    EXPECT_EQ(Log()[0].HeadIconAssetIDStr(), "501");
    // By time alone the reveal would be 1.09 / 1.1, about 0.99. After the pause it stays at 1, so
    // the last character does not vanish when play resumes.
    Show(1.09);
    EXPECT_EQ(Log().size(), 1u) << "once per play";
    EXPECT_EQ(behaviour->RevealFraction(), 1.0f) << "after the tap the last frames keep the whole line";
    Show(0.55);
    EXPECT_NEAR(behaviour->RevealFraction(), 0.5f, 1e-5f) << "before the pause the line reveals as it played";

    // Past the end the shared values return to their idle state: a span of 0 and a left time of
    // -1, which means that there is nothing to skip.
    Show(1.2);
    EXPECT_TRUE(screen->IsClose());
    EXPECT_EQ(NFDialogBehaviour::DialogTimeSpan(), 0.0f);
    EXPECT_EQ(Player().CurrentDialogLeftTime(), -1.0f);
}

TEST_F(NFDialogTrackTest, WhatIsLoggedAndWhatSkipsDependOnTheLine)
{
    // Two conditions decide the log: the line must ask for it and have a head icon other than 0.
    // An id without a table row, here 99, is still logged, with an empty name and icon "-1". For
    // lines that are not logged, the last two columns are unused.
    const struct {
        int headIcon;
        bool needLog;
        bool skippable;
        std::size_t logged;
        const char* name;
        const char* icon;
    } cases[] = {
        {2, true, true, 1, "Bram", "502"},
        {0, true, true, 0, "", ""},
        {2, false, false, 0, "", ""},
        {99, true, true, 1, "", "-1"},
    };

    double start = 0.0;
    for (const auto& c : cases) {
        auto line = AddLine(start, 1.0, "line");
        line->mHeadIconID = c.headIcon;
        line->mIsNeedLog = c.needLog;
        line->IsSkippable = c.skippable;
        start += 2.0;
    }
    LogWatch::Current().Expect("TimelineHeadIconAssets 表 key 99");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const std::size_t before = Log().size();
        // Lines start 2 s apart and last 1 s. The first seek lands mid-line with 0.5 s left; the
        // second leaves 0.01 s, less than 1/15 s, so the end is handled. The gaps keep one line's
        // stop apart from the next one's start.
        Show(2.0 * static_cast<double>(i) + 0.5);
        EXPECT_EQ(Player().CurrentDialogLeftTime(), c.skippable ? 0.5f : -1.0f) << i;
        Show(2.0 * static_cast<double>(i) + 0.99);
        ASSERT_EQ(Log().size() - before, c.logged) << i;
        if (c.logged == 1) {
            EXPECT_EQ(Log().back().Name(), c.name) << i;
            EXPECT_EQ(Log().back().HeadIconAssetIDStr(), c.icon) << i;
        }
        EXPECT_FALSE(Player().IsPauseSet(TimeLineManager::PauseTypeEnum::DialogPause)) << "no line here pauses";
    }
}

TEST_F(NFDialogTrackTest, AFrameWithoutItsTextReportsTextAndTypewriterAndTheLineGoesOn)
{
    // This test's normal frame has a name and no text.
    folders.WriteResource(fmt::format("UI/Screen{}.prefab", kNormalFrame),
                          Screen("Bare", "UIDialogFrameForNormal",
                                 R"(, "bindObjectList": [{"tag": "NameWithBG", "path": "Name"}])",
                                 "[" + Child("Name", R"(, {"type": "Text"})") + "]"));
    auto line = AddLine(0, 1, "line");
    line->DialogStyle = DialogStyleTypeEnum::NormalStyle;
    line->mHeadIconID = 1;
    line->IsFinishPause = true;
    LogWatch::Current().Expect("无法获得 TimeLineGradualTypeWriter");
    LogWatch::Current().Expect("尝试获取文字的 Text 但是为空了，请检查！");
    LogWatch::Current().Expect("尝试获取文字的 TypeWriter 但是为空了，请检查！");

    Show(0.5);
    ASSERT_NE(Behaviour(), nullptr);
    const auto frame = Behaviour()->CurrentDialogFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->SelfUIType(), kNormalFrame);
    EXPECT_EQ(frame->GetComByTag<Engine::Text>("NameWithBG")->Content(), "Aria") << "the rest of the start is done";
    EXPECT_FALSE(Behaviour()->TypeWriter());
    EXPECT_EQ(LogWatch::Current().Count("尝试获取文字的 TypeWriter 但是为空了"), 1) << "each missing part is reported";
    // Ending the line must not depend on the typewriter: the pause and the log entry still come,
    // although there is no text to complete.
    Show(0.99);
    EXPECT_TRUE(Player().IsPauseSet(TimeLineManager::PauseTypeEnum::DialogPause));
    EXPECT_EQ(Log().size(), 1u);
}

TEST_F(NFDialogTrackTest, AShakeJumpsByWholeStepsAroundTheOriginThenSettlesOnTheOffset)
{
    auto line = AddLine(0, 2, "quake");
    line->SetIsShake(true);
    // A fixed seed in place of the default -1 makes the jumps the same in every run. The amplitude
    // of 2 is the step size, which is why x is checked for multiples of 2.
    line->mShakeData->mShakeRandomSeed = 7;
    line->mShakeData->mAmplitude = 2.0f;
    line->mDialogOffset = {30, 40};
    Show(0.1);
    const auto frame = Behaviour()->CurrentDialogFrame();
    ASSERT_NE(frame, nullptr);
    bool moved = false;
    // The doubles add up with rounding, so a last pass close to 0.45 s may or may not happen;
    // either way it lies within the half second of shaking.
    for (double t = 0.1; t < 0.45; t += 0.05) {
        Show(t);
        const glm::vec3 at = frame->GetUIObject()->LocalPosition();
        EXPECT_EQ(std::fmod(at.x, 2.0f), 0.0f) << t;
        // The bound also shows that the offset is not applied yet: its y of 40 would exceed 10,
        // whereas its x of 30 would pass the multiple-of-2 check.
        EXPECT_LE(std::fabs(at.y), 10.0f) << t;
        // A single jump may land on the origin, so it is enough that one of the sampled frames is
        // away from it.
        moved = moved || at != glm::vec3(0.0f);
    }
    EXPECT_TRUE(moved);
    Show(0.6);
    EXPECT_EQ(frame->GetUIObject()->LocalPosition(), glm::vec3(30, 40, 0)) << "after the shake's half second";
    EXPECT_EQ(Player().CurrentDialogLeftTime(), -1.0f) << "a shaking line is not skippable";
}

TEST_F(NFDialogTrackTest, AManualRevealAndAnInstantOne)
{
    // A manual reveal is measured over PlayDuration and not over the 2 s clip: 0.25 of 0.5 s gives
    // 0.5, and 0.75 s is capped at 1. At 0.1 s the reveal is instant, so the fraction is 1 where a
    // division would give 0.5. The last case expects a fraction of 0.5 although its typewriter is
    // off, so the two are checked separately.
    const struct {
        float playDuration;
        double at;
        float fraction;
    } cases[] = {{0.5f, 0.25, 0.5f}, {0.5f, 0.75, 1.0f}, {0.1f, 0.05, 1.0f}, {0.0f, 0.5, 0.5f}};

    for (const auto& c : cases) {
        // The graph goes first: stopping its lines reads their clips.
        director->SetAsset(nullptr);
        track->clips.clear();
        auto line = AddLine(0, 2, "reveal");
        line->IsManuallySetDuration = true;
        line->PlayDuration = c.playDuration;
        Show(c.at);
        ASSERT_NE(Behaviour(), nullptr);
        EXPECT_NEAR(Behaviour()->RevealFraction(), c.fraction, 1e-5f) << c.playDuration << " at " << c.at;
        const auto writer = Behaviour()->TypeWriter();
        ASSERT_TRUE(writer);
        EXPECT_TRUE(writer->IsPlayInTimeLine());
        EXPECT_EQ(writer->Enabled(), c.playDuration > 0.1f) << "a reveal of 0.1 s or less shows the text whole";
        if (writer->Enabled()) {
            EXPECT_NEAR(writer->CurrentDistance(), c.fraction, 1e-5f) << c.playDuration << " at " << c.at;
        }
    }
}

TEST_F(NFDialogTrackTest, TheFrameShowsTheSpeakersAndOnlyTheHeadIconFrameTheSecondOneAndTheMarker)
{
    // In the head-icon frame an icon id of 0 hides that speaker, and a second id without a table
    // row, 99, hides the second zone as well. The marker there follows the skippable flag. The
    // normal frame shows it even for a line that cannot be skipped.
    const struct {
        DialogStyleTypeEnum style;
        int headIcon, secondHeadIcon;
        bool skippable;
        const char* name;
        bool icon, second;
        const char* secondName;
        bool next;
    } cases[] = {
        {DialogStyleTypeEnum::HeadIconStyle, 1, 2, true, "Aria", true, true, "Bram", true},
        {DialogStyleTypeEnum::HeadIconStyle, 0, 0, false, "", false, false, "", false},
        {DialogStyleTypeEnum::HeadIconStyle, 2, 99, true, "Bram", true, false, "", true},
        // The normal frame keeps its second speaker hidden and its marker as its template has it.
        {DialogStyleTypeEnum::NormalStyle, 1, 2, false, "Aria", true, false, "", true},
    };

    double start = 0.0;
    for (const auto& c : cases) {
        auto line = AddLine(start, 1.0, "line");
        line->DialogStyle = c.style;
        line->mHeadIconID = c.headIcon;
        line->mSecondHeadIconID = c.secondHeadIcon;
        line->IsSkippable = c.skippable;
        line->mIsNeedLog = false;
        start += 2.0;
    }
    LogWatch::Current().Expect("TimelineHeadIconAssets 表 key 99");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        Show(2.0 * static_cast<double>(i) + 0.5);
        // The cast holds for both styles, since both templates carry the same frame component.
        const auto frame =
            std::dynamic_pointer_cast<UIDialogFrameForNormal>(Behaviour(static_cast<int>(i))->CurrentDialogFrame());
        ASSERT_NE(frame, nullptr) << i;
        EXPECT_EQ(frame->GetComByTag<Engine::Text>("NameWithBG")->Content(), c.name) << i;
        // The name's background is expected to follow the name: shown with one, hidden when it is
        // empty.
        EXPECT_EQ(frame->GetBindObject("NameBG")->ActiveSelf(), std::string(c.name) != "") << i;
        EXPECT_EQ(frame->GetBindObject("HeadIcon")->ActiveSelf(), c.icon) << i;
        EXPECT_EQ(frame->GetBindObject("SecondPeopleZone")->ActiveSelf(), c.second) << i;
        EXPECT_EQ(frame->GetComByTag<Engine::Text>("SecondNameText")->Content(), c.secondName) << i;
        EXPECT_EQ(frame->GetBindObject("NextIcon")->ActiveSelf(), c.next) << i;
    }
}

/// A face whose mouth shape "MTH_a" stands open at `weight`.
Engine::Handle<Engine::SkinnedMeshRenderer> OpenFace(Engine::Node& model, float weight)
{
    auto mesh = std::make_shared<Engine::Mesh>("Face");
    mesh->positions = {glm::vec3(0.0f)};
    mesh->normals = {glm::vec3(0.0f, 0.0f, -1.0f)};
    mesh->blendShapes.push_back({"MTH_a", {glm::vec3(0.0f, -1.0f, 0.0f)}, {}});
    const auto face = Engine::Node::Create("Face");
    face->SetParent(model.Self());
    const auto renderer = face->AddComponent<Engine::SkinnedMeshRenderer>();
    renderer->mesh = mesh;
    renderer->SetBlendShapeWeight(0, weight);
    return renderer;
}

TEST_F(NFDialogTrackTest, TheSpeakerTalksWhileTheLinePlaysAndClosesItsMouthAtItsStop)
{
    // A marker without an asset id keeps the speaker given by hand: nothing is looked up for it.
    const auto bare = Engine::Node::Create("Bare");
    bare->AddComponent<CommonResourceBind>()->InitForStandAlongBind(0, 7);
    const auto faced = Engine::Node::Create("Faced");
    faced->AddComponent<CommonResourceBind>()->InitForStandAlongBind(0, 8);
    // The mouth starts open at 80 so that closing has something to do; one open shape then makes
    // exactly one tween.
    faced->AddComponent<BlendShapeSpeakCtrl>()->Init(OpenFace(*faced, 80.0f));
    AddLine(0, 10, "long line")->SetSpeakTarget(bare);
    AddLine(10, 1, "short line")->SetSpeakTarget(faced);

    Show(0.5);
    const auto added = bare->GetComponent<BlendShapeSpeakCtrl>();
    ASSERT_TRUE(added) << "a speaker without a mouth controller gets one";
    EXPECT_TRUE(added->IsPlaying());
    // The seek crosses the border at 10 s, so the first line stops and the second starts in the
    // same evaluation.
    Show(10.5);
    const auto mouth = faced->GetComponent<BlendShapeSpeakCtrl>();
    EXPECT_TRUE(mouth->IsPlaying());
    EXPECT_FALSE(mouth->IsClosing());
    Show(11.5);
    EXPECT_TRUE(mouth->IsClosing()) << "the open shape goes back to 0";
    EXPECT_EQ(mouth->ActiveTweenCount(), 1u);
}

TEST_F(NFDialogTrackTest, BackToBackLinesKeepTheSpanOfTheOneThatStarts)
{
    // The second line starts at the very moment the first one ends. The span is shared, a start
    // setting it to 1/15 s and a stop to 0, so a stop handled after the start would leave 0 while
    // a line shows.
    AddLine(0, 1, "first");
    AddLine(1, 1, "second");
    Show(0.5);
    // Kept from before the change, so the closed screen can still be examined once the second line
    // has its own.
    const auto first = Behaviour(0)->DialogHandler();
    Show(1.5);
    EXPECT_TRUE(first->IsClose());
    EXPECT_EQ(NFDialogBehaviour::DialogTimeSpan(), 0.06666667f) << "the stop comes before the start";
    ASSERT_NE(Behaviour(1)->DialogHandler(), nullptr);
    EXPECT_TRUE(Behaviour(1)->DialogHandler()->IsShow());
}

TEST_F(NFDialogTrackTest, ASkipLandsWhereTheLineEndsAndPauses)
{
    folders.WriteResource("Timeline/Short.timeline", R"({"duration": 3, "tracks": [{"$type": "NFDialogTrack",
        "name": "Lines", "clips": [{"start": 0, "duration": 1.1, "asset": {"$type": "NFDialog",
        "dialogContent": "0123456789", "isFinishPause": true, "headIconID": 1}}]}]})");
    ASSERT_TRUE(Player().Load(kCutScene, false));
    ASSERT_TRUE(Player().PlayCurrent());
    Player().Update(0.2f);
    EXPECT_NEAR(Player().CurrentDialogLeftTime(), 0.9f, 1e-4f);
    // The jump aims at 1/15 s before the end and not at the end itself, because past the end the
    // clip would no longer be there to handle its pause and log entry. The following update
    // processes that spot, 1.1 - 0.0667 = 1.0333 s; its own 0.01 s does not show in the time.
    Player().JumpToEndForCurrentDialog();
    Player().Update(0.01f);
    EXPECT_NEAR(Player().CurrentTime(), 1.1 - 0.06666667, 1e-4) << "1/15 s before the end";
    EXPECT_TRUE(Player().IsPauseSet(TimeLineManager::PauseTypeEnum::DialogPause)) << "the end was handled";
    EXPECT_EQ(Log().size(), 1u);
}

TEST_F(NFDialogTrackTest, AutoPlayGoesOnOneAndAHalfSecondsAfterAPausingLine)
{
    folders.WriteResource("Timeline/Short.timeline", R"({"duration": 3, "tracks": [{"$type": "NFDialogTrack",
        "name": "Lines", "clips": [{"start": 0, "duration": 1.1, "asset": {"$type": "NFDialog",
        "dialogContent": "0123456789", "isFinishPause": true, "headIconID": 1}}]}]})");
    ASSERT_TRUE(Player().Load(kCutScene, false));
    ASSERT_TRUE(Player().PlayCurrent());
    Player().SetIsAutoPlayPlot(true);
    // The pause is due once time passes about 1.033 s. Forty slices add up to about 1.33 s, so the
    // cap is not reached in a good run but ends the loop if the pause does not come.
    for (int slice = 0; slice < 40 && !Player().IsPauseSet(TimeLineManager::PauseTypeEnum::DialogPause); ++slice) {
        Player().Update(0.0333333f);
    }
    ASSERT_TRUE(Player().IsPauseSet(TimeLineManager::PauseTypeEnum::DialogPause));
    const double pausedAt = Player().CurrentTime();

    // (seconds waited after the pause, still paused)
    const struct {
        // The times stay 0.05 s clear of 1.5 s on both sides, since rounding of the summed steps
        // would decide the result at 1.5 s itself.
        float waited;
        bool paused;
    } cases[] = {{0.5f, true}, {1.4f, true}, {1.45f, true}, {1.55f, false}};

    // Carries over from case to case, so each time in the table counts from the pause and not from
    // the case before.
    float waited = 0.0f;
    for (const auto& c : cases) {
        // Half a step of tolerance keeps float drift from adding or losing an update: the first
        // case takes 10 steps of 0.05 s, the next 18 more, then 1, and the last 2.
        while (waited + 0.025f < c.waited) {
            Player().Update(0.05f);
            waited += 0.05f;
        }
        EXPECT_EQ(Player().IsPauseSet(TimeLineManager::PauseTypeEnum::DialogPause), c.paused) << c.waited;
        if (c.paused) {
            // Exact equality is meant: while paused, updates count towards the wait but must not
            // move the timeline at all.
            EXPECT_DOUBLE_EQ(Player().CurrentTime(), pausedAt) << "the cut-scene stands while it waits";
        }
    }
    EXPECT_GT(Player().CurrentTime(), pausedAt) << "the slice that ends the stay plays on";
    EXPECT_TRUE(Player().IsAutoPlayPlot());
}

} // namespace
} // namespace Testing
