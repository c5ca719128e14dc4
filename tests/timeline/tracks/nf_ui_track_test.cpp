#include "assets/asset_manager.h"
#include "data/tables/rows/presentation_tables.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/node.h"
#include "engine/timeline/playable_director.h"
#include "support/log_watch.h"
#include "support/types.h"
#include "timeline/common_resource_bind.h"
#include "timeline/timeline_manager.h"
#include "timeline/timeline_runtime_data.h"
#include "timeline/tracks/nf_ui_track.h"
#include "ui/screen_fixture.h"

#include <fmt/format.h>

#include <string>

namespace Testing {
namespace {

/// Screen 22154 (a recording screen) and cut-scene 800003, whose screen track is written by each test.
class NFUITrackTest : public ScreenTest {
protected:
    static constexpr int kCaption = 22154;
    static constexpr int kCutScene = 800003;

    void SetUp() override
    {
        ScreenTest::SetUp();
        EnsureTypesRegistered();
        // The screen's template and the cut-scene share the one asset table.
        folders.WriteResource(fmt::format("UI/Screen{}.prefab", kCaption), Screen("Caption", "RecordingScreen"));
        folders.WriteTable(CSVAssets::kSpec, fmt::format("Id,Dir,Name,Suffix,ResourceType,Remark,EditorShowPath\n"
                                                         "{},UI,Screen{},.prefab,0,,\n"
                                                         "{},Timeline,Short,.timeline,8,,\n",
                                                         kCaption, kCaption, kCutScene));
        auto& assets = Hearth::AssetManager::AssetManager::Instance();
        assets.Init();
        assets.DoStartScene();
        MakeUIRoot();
    }

    void TearDown() override
    {
        Player().Destroy();
        TimeLineManager::DestroyInstance();
        Hearth::AssetManager::AssetManager::Instance().DoExitScene();
        ScreenTest::TearDown();
    }

    void Play(const std::string& track)
    {
        folders.WriteResource("Timeline/Short.timeline", R"({"duration": 6, "tracks": [)" + track + "]}");
        ASSERT_TRUE(Player().Load(kCutScene, false));
        ASSERT_TRUE(Player().PlayCurrent());
    }

    static TimeLineManager& Player() { return TimeLineManager::Ins(); }

    static NFUIMultiFuncAssetBehaviour* Behaviour(int index = 0)
    {
        const TimelineRuntimeData* data = Player().CurrentRuntimeData();
        if (data == nullptr || Player().Director() == nullptr) {
            return nullptr;
        }
        const auto& track = data->TimelineAsset()->tracks[0];
        Engine::Playable* mixer = Player().Director()->TrackMixer(track.get());
        Engine::Playable* clipMixer = mixer != nullptr ? mixer->Input(index) : nullptr;
        Engine::Playable* clip = clipMixer != nullptr ? clipMixer->Input(0) : nullptr;
        return clip != nullptr ? clip->GetBehaviour<NFUIMultiFuncAssetBehaviour>() : nullptr;
    }

    static float Alpha(const UIHandler::Ptr& screen)
    {
        return screen->GetUIObject()->GetComponent<Engine::CanvasGroup>()->Alpha();
    }
};

TEST_F(NFUITrackTest, AClipOwnedScreenFadesInForItsLengthAndCloses)
{
    Play(R"({"$type": "NFUITrack", "name": "Screens", "clips": [{"start": 1, "duration": 2, "asset":
        {"$type": "NFUIMultiFuncAsset", "assetID": 22154, "startAlpha": 0.2, "endAlpha": 1}}]})");
    Player().Update(1.01f);
    ASSERT_NE(Behaviour(), nullptr);
    const auto screen = Behaviour()->BindTargetHandler();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsShow());
    EXPECT_TRUE(screen->IsDontDestroyOnStateTransform());
    EXPECT_TRUE(Behaviour()->IsOldData());
    const auto marker = screen->GetUIObject()->GetComponent<CommonResourceBind>();
    ASSERT_TRUE(marker);
    EXPECT_LT(marker->BindInstanceID(), -1) << "kept under an id no asset can name";

    const struct {
        float step;
        float alpha;
    } cases[] = {{0.99f, 0.6f}, {0.5f, 0.8f}};

    for (const auto& c : cases) {
        Player().Update(c.step);
        EXPECT_NEAR(Alpha(screen), c.alpha, 1e-3f) << "at " << Player().CurrentTime();
    }
    Player().Update(1.0f);
    EXPECT_TRUE(screen->IsClose());
}

TEST_F(NFUITrackTest, UnsetPositionsAreNeverWrittenWhileTheScaleMoves)
{
    Play(R"({"$type": "NFUITrack", "name": "Screens", "clips": [{"start": 0.5, "duration": 2, "asset":
        {"$type": "NFUIMultiFuncAsset", "assetID": 22154, "useTransformData": true,
         "transformData": {"startScale": [1, 1, 1], "endScale": [3, 3, 3]}}},
        {"start": 3, "duration": 2, "asset": {"$type": "NFUIMultiFuncAsset", "assetID": 22154,
         "useTransformData": true, "transformData": {"startWorldPosition": [0, 0, 0],
         "endWorldPosition": [100, 0, 0], "startWorldRotation": [0, 0, 0], "endWorldRotation": [0, 0, 90]}}}]})");
    Player().Update(0.51f);
    const auto first = Behaviour(0)->BindTargetHandler();
    ASSERT_NE(first, nullptr);
    const glm::vec3 placed = first->GetUIObject()->Position();
    Player().Update(0.99f);
    EXPECT_EQ(first->GetUIObject()->Position(), placed);
    EXPECT_NEAR(first->GetUIObject()->LocalScale().x, 2.0f, 1e-3f);

    Player().Update(2.5f);
    const auto second = Behaviour(1)->BindTargetHandler();
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->GetUIObject()->Position().x, 50.0f, 0.1f);
    EXPECT_NEAR(
        glm::degrees(2.0f * std::atan2(second->GetUIObject()->Rotation().z, second->GetUIObject()->Rotation().w)),
        45.0f, 0.1f);
}

TEST_F(NFUITrackTest, OnItsOwnClockAScreenFadesThroughAPauseAndClosesWhenItsTimeIsUp)
{
    Play(R"({"$type": "NFUITrack", "name": "Screens", "clips": [{"start": 0.5, "duration": 1, "asset":
        {"$type": "NFUIMultiFuncAsset", "assetID": 22154, "isIgnoreTimeline": true}}]})");
    Player().Update(0.51f);
    const auto screen = Behaviour()->BindTargetHandler();
    ASSERT_NE(screen, nullptr);
    Player().Pause(TimeLineManager::PauseTypeEnum::DialogPause);
    Player().Update(0.5f);
    EXPECT_NEAR(Alpha(screen), 0.5f, 0.02f) << "its own time ran on";
    EXPECT_FALSE(screen->IsClose());
    Player().Update(0.6f);
    EXPECT_TRUE(screen->IsClose()) << "its own time passed the clip's length, the cut-scene still paused";
    EXPECT_NEAR(Player().CurrentTime(), 0.51, 1e-3);
}

TEST_F(NFUITrackTest, ATrackBoundScreenIsHiddenBetweenItsClipsAndLayeredByTheTrack)
{
    Play(R"({"$type": "NFUITrack", "name": "Screens", "bindObjectType": "UIObject", "bindAssetID": 22154,
        "bindInstanceID": 5, "isUseTrackLayer": true, "uiDepth": 40, "clips": [
        {"start": 1, "duration": 1, "asset": {"$type": "NFUIMultiFuncAsset"}},
        {"start": 3, "duration": 1, "asset": {"$type": "NFUIMultiFuncAsset", "manullySetUIDepth": true,
         "uiDepth": 7}}]})");
    const auto bound = Player().CurrentRuntimeData()->GetUIAsset(kCaption, 5, false, false);
    ASSERT_NE(bound, nullptr);
    EXPECT_FALSE(bound->IsShow()) << "made hidden when the track was bound";
    EXPECT_FALSE(bound->CanAutoSortOrder()) << "the track sets its depth";

    Player().Update(1.5f);
    EXPECT_EQ(Behaviour(0)->BindTargetHandler(), bound);
    EXPECT_FALSE(Behaviour(0)->IsOldData());
    EXPECT_TRUE(bound->IsShow());
    const auto canvas = bound->GetUIObject()->GetComponent<Engine::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->SortingOrder(), 40);
    Player().Update(1.0f);
    EXPECT_FALSE(bound->IsShow());
    EXPECT_FALSE(bound->IsClose()) << "kept for the next clip";
    Player().Update(1.0f);
    EXPECT_EQ(Behaviour(1)->BindTargetHandler(), bound);
    EXPECT_TRUE(bound->IsShow());
    EXPECT_EQ(canvas->SortingOrder(), 7) << "a clip's own depth wins";
}

TEST_F(NFUITrackTest, AlphasOutsideZeroToOneAreIgnored)
{
    NFUIMultiFuncAsset clip;
    clip.SetStartAlpha(1.5f);
    clip.SetEndAlpha(-0.1f);
    EXPECT_EQ(clip.StartAlpha(), 0.0f);
    EXPECT_EQ(clip.EndAlpha(), 1.0f);
    clip.SetStartAlpha(0.25f);
    EXPECT_EQ(clip.StartAlpha(), 0.25f);
    NFUIMultiFuncAsset other;
    EXPECT_NE(other.InstanceID(), clip.InstanceID());
}

} // namespace
} // namespace Testing
