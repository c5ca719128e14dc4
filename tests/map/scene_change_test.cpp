/*
 * Runs the scene change sequencer against scenes and a mask screen written to test folders, and
 * checks how many steps a change takes, which events it announces and what is loaded at the end.
 * The fixture's Step advances the sequencer once and then runs one frame; RunToEnd repeats this
 * until the sequencer is idle. Listeners note each event with the step it came in, so a whole
 * change can be compared with one list. The sequencer, the UI manager and the world are singletons
 * reached through accessors, and a test that measures a second change has to set the step count
 * back to 0 first.
 */
#include "assets/asset_manager.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "data/tables/rows/system_tables.h"
#include "engine/scene/scene.h"
#include "map/ts_scene_manager.h"
#include "map/ui_simple_loading.h"
#include "presentation/render/screen_trans_effect.h"
#include "support/log_watch.h"
#include "ui/screen_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// These are the ids of the rows that SetUp writes to the catalogue table; the two have to stay in
// step.
constexpr int kCave = 900;
constexpr int kLake = 901;

/// The transition mask's template and two catalogued scenes, with the sequencer's announcements recorded by step.
class SceneChange : public Testing::ScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first: the folders written to below belong to it.
        ScreenTest::SetUp();
        // The screen binds its one node, Black, under the tag SimpleBlackMask and has no tween,
        // which the test of the stuck mask depends on.
        folders.WriteResource("UI/Screen20406.prefab",
                              Screen("Mask", "UISimpleLoading",
                                     R"(, "bindObjectList": [{"tag": "SimpleBlackMask", "path": "Black"}])",
                                     R"([{"name": "Black"}])"));
        folders.WriteScene("Cave", R"({"nodes": [{"name": "CaveRoot"}]})");
        folders.WriteScene("Lake", R"({"nodes": [{"name": "LakeRoot"}]})");
        // Id 900 leads to Scenes/Cave.scene, 901 to Scenes/Lake.scene and 20406 to the mask's
        // prefab. Other ids, such as 77, are unknown.
        folders.WriteTable(CSVAssets::kSpec, "Id,Dir,Name,Suffix,ResourceType,Remark,EditorShowPath\n"
                                             "900,Scenes,Cave,.scene,3,,\n"
                                             "901,Scenes,Lake,.scene,3,,\n"
                                             "20406,UI,Screen20406,.prefab,6,,\n");
        Hearth::AssetManager::AssetManager::Instance().Init();
        MakeUIRoot();
        // The shadow receiver asks for a layer that these tests do not define.
        Testing::LogWatch::Current().Expect("of node \"FastRecShadowPlane\" is outside 0 to 31");
        for (const std::int32_t id : {EventDefine::OnChangeSceneStart, EventDefine::OnChangeSceneMaskCoverd,
                                      EventDefine::OnChangeSceneStartFadeOut, EventDefine::OnChangeSceneFinished}) {
            // The id is captured by value because the loop variable changes, while `steps` is read
            // through `this` when the event arrives.
            EventManager::Instance().AddEventListener(
                id, EventManager::EventDelegate::FromClosure(
                        [this, id](const EventManager::EventArgs*) { announced.emplace_back(id, steps); }));
        }
    }

    /// One logic step of the sequencer and one frame; false once the sequence has ended.
    bool Step(float seconds = 0.05f)
    {
        // Counted before the update, so an event sent during the very first update is recorded
        // with step 1.
        ++steps;
        // The same time in both forms: 0.05 s is passed on as 50 ms.
        TSSceneManager::Ins().DoUpdate(seconds, static_cast<std::int32_t>(seconds * 1000.0f));
        // The frame comes after the logic step, so work requested in a step can be finished before
        // the next one looks at it.
        Frame();
        return TSSceneManager::Ins().IsChangingScene();
    }

    // Returns all steps since `steps` was last 0, including single ones taken by the test, and not
    // just those of this call. The limit counts the same total; a sequence that never ends returns
    // 400 and fails the comparison.
    int RunToEnd(int limit = 400)
    {
        while (Step() && steps < limit) {
        }
        return steps;
    }

    // Event id and step, in the order of arrival.
    std::vector<std::pair<std::int32_t, int>> announced;
    int steps = 0;
};

} // namespace

TEST_F(SceneChange, AnInstantChangeTakesElevenStepsAndAnnouncesEachMilestone)
{
    bool finished = false;
    ASSERT_TRUE(TSSceneManager::Ins().LoadSceneSync(
        kCave, Engine::SceneLoadMode::Single, nullptr, nullptr, [&finished] { finished = true; },
        ESimpleFadeStyleType::NoFadeEffect, nullptr));
    EXPECT_EQ(RunToEnd(), 11);
    EXPECT_TRUE(finished);
    // The mask covers the screen at step 3, the load lies between that and step 9, where the fade
    // out begins, and the end is announced in the last step.
    EXPECT_EQ(announced, (std::vector<std::pair<std::int32_t, int>>{{EventDefine::OnChangeSceneStart, 1},
                                                                    {EventDefine::OnChangeSceneMaskCoverd, 3},
                                                                    {EventDefine::OnChangeSceneStartFadeOut, 9},
                                                                    {EventDefine::OnChangeSceneFinished, 11}}));
    EXPECT_EQ(Engine::World::Instance().ActiveScene().Name(), "Cave");
    EXPECT_EQ(TSSceneManager::Ins().CurrentSceneName(), "Cave");
    // The change asked for NoFadeEffect, but the style is back at the black mask once it is over,
    // so one change does not affect the next.
    EXPECT_EQ(TSSceneManager::Ins().LoadingFadeStyle(), ESimpleFadeStyleType::SimpleBlackMask);
    // The mask is gone from the sequencer and from the UI manager alike.
    EXPECT_EQ(TSSceneManager::Ins().BlackMask(), nullptr);
    EXPECT_EQ(UIManager::Instance().GetUI(eUIType::SimpleBlackMask), nullptr);
}

TEST_F(SceneChange, AMaskThatNeverFinishesGivesWayAfterFiveSeconds)
{
    // The black-mask style without its tween never reports its effect over.
    ASSERT_TRUE(TSSceneManager::Ins().LoadSceneSync(kCave, Engine::SceneLoadMode::Single, nullptr, nullptr, nullptr,
                                                    ESimpleFadeStyleType::SimpleBlackMask, nullptr));
    // The message is expected before the steps that write it.
    Testing::LogWatch::Current().Expect("场景转化的UI效果出问题里，请检查一下！");
    Step();
    Step();
    ASSERT_NE(TSSceneManager::Ins().BlackMask(), nullptr);
    // 99 steps of 0.05 s make 4.95 s of waiting, just short of the limit; the one after the loop
    // brings it to 5 s, gives up on the mask and moves on to loading.
    for (int i = 0; i < 99; ++i) {
        Step();
    }
    EXPECT_EQ(TSSceneManager::Ins().CurrentStep(), TSSceneManager::StageEnumType::WaitFadeIn);
    Step();
    EXPECT_EQ(TSSceneManager::Ins().CurrentStep(), TSSceneManager::StageEnumType::LoadScene);
    EXPECT_EQ(TSSceneManager::Ins().BlackMask(), nullptr);
    RunToEnd();
    EXPECT_EQ(Engine::World::Instance().ActiveScene().Name(), "Cave");
    std::vector<std::int32_t> ids;
    for (const auto& [id, step] : announced) {
        ids.push_back(id);
    }
    // OnChangeSceneMaskCoverd is missing because the mask never finished covering the screen; the
    // other three events still come in order.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{EventDefine::OnChangeSceneStart, EventDefine::OnChangeSceneStartFadeOut,
                                              EventDefine::OnChangeSceneFinished}));
}

TEST_F(SceneChange, AnUnknownSceneChangesNothingAndARestartClosesTheOldMask)
{
    auto& scenes = TSSceneManager::Ins();
    ASSERT_TRUE(scenes.LoadSceneSync(kCave, Engine::SceneLoadMode::Single, nullptr, nullptr, nullptr,
                                     ESimpleFadeStyleType::SimpleBlackMask, nullptr));
    Step();
    Step();
    // Kept as a shared pointer so that the mask can still be asked whether it is closed after the
    // sequencer has let go of it.
    const std::shared_ptr<UISimpleLoading> firstMask = scenes.BlackMask();
    ASSERT_NE(firstMask, nullptr);
    EXPECT_TRUE(firstMask->IsDontDestroyOnStateTransform());

    Testing::LogWatch::Current().Expect("需要加载的场景出错咯！");
    Testing::LogWatch::Current().Expect("找不到资源ID = 77");
    // The id is refused before anything is touched: the change to Cave keeps its step and its
    // mask.
    EXPECT_FALSE(scenes.LoadSceneSync(77, Engine::SceneLoadMode::Single, nullptr, nullptr, nullptr,
                                      ESimpleFadeStyleType::NoFadeEffect, nullptr));
    EXPECT_EQ(scenes.CurrentStep(), TSSceneManager::StageEnumType::WaitFadeIn);
    EXPECT_EQ(scenes.BlackMask(), firstMask);

    ASSERT_TRUE(scenes.LoadSceneSync(kLake, Engine::SceneLoadMode::Single, nullptr, nullptr, nullptr,
                                     ESimpleFadeStyleType::NoFadeEffect, nullptr));
    // The old mask is closed within the call itself, since no step has run in between.
    EXPECT_TRUE(firstMask->IsClose());
    // Two steps before the restart and 11 after it: the new change starts from the beginning.
    EXPECT_EQ(RunToEnd(), 13);
    EXPECT_EQ(Engine::World::Instance().ActiveScene().Name(), "Lake");
}

TEST_F(SceneChange, ASingleChangeToTheShownSceneKeepsIt)
{
    auto& scenes = TSSceneManager::Ins();
    ASSERT_TRUE(scenes.LoadSceneSync(kCave, Engine::SceneLoadMode::Single, nullptr, nullptr, nullptr,
                                     ESimpleFadeStyleType::NoFadeEffect, nullptr));
    RunToEnd();
    steps = 0;
    ASSERT_TRUE(scenes.LoadSceneSync(kCave, Engine::SceneLoadMode::Single, nullptr, nullptr, nullptr,
                                     ESimpleFadeStyleType::NoFadeEffect, nullptr));
    // Asking for the scene already shown is not cut short; it goes through the same 11 steps.
    EXPECT_EQ(RunToEnd(), 11);
    const Engine::Scene* cave = Engine::World::Instance().FindScene("Cave");
    ASSERT_NE(cave, nullptr);
    std::vector<std::string> roots;
    for (const auto& root : cave->RootNodes()) {
        roots.push_back(root->Name());
    }
    // Exactly one: two would mean the scene was loaded on top of itself, none that it was
    // unloaded. Only this name is counted, so other root nodes do not matter.
    EXPECT_EQ(std::count(roots.begin(), roots.end(), "CaveRoot"), 1);
}

TEST_F(SceneChange, AnAdditiveChangeKeepsTheOldSceneAndWaitsForTheCallersLoading)
{
    auto& scenes = TSSceneManager::Ins();
    ASSERT_TRUE(scenes.LoadSceneSync(kCave, Engine::SceneLoadMode::Single, nullptr, nullptr, nullptr,
                                     ESimpleFadeStyleType::NoFadeEffect, nullptr));
    RunToEnd();
    steps = 0;
    int loads = 0;
    int checks = 0;
    int special = 0;
    // The callbacks count into locals by reference, so the sequence has to end before the test
    // returns. The progress value handed to the check is ignored.
    ASSERT_TRUE(scenes.LoadSceneAsync(
        kLake, Engine::SceneLoadMode::Additive, [&loads] { ++loads; }, [&checks](float) { return ++checks >= 3; },
        nullptr, ESimpleFadeStyleType::NoFadeEffect));
    // The asynchronous load finishes in the load step of the frame after its request, before the next logic step;
    // the check answers true on its third call, so the sequence waits two steps.
    EXPECT_EQ(RunToEnd(), 13);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(special, 0);
    // Additive keeps Cave loaded while Lake becomes the active scene.
    EXPECT_NE(Engine::World::Instance().FindScene("Cave"), nullptr);
    EXPECT_EQ(Engine::World::Instance().ActiveScene().Name(), "Lake");
}

TEST_F(SceneChange, AFinishCallbackMayStartTheNextChange)
{
    auto& scenes = TSSceneManager::Ins();
    ASSERT_TRUE(scenes.LoadSceneSync(
        kCave, Engine::SceneLoadMode::Single, nullptr, nullptr,
        [] {
            TSSceneManager::Ins().LoadSceneSync(kLake, Engine::SceneLoadMode::Single, nullptr, nullptr, nullptr,
                                                ESimpleFadeStyleType::NoFadeEffect, nullptr);
        },
        ESimpleFadeStyleType::NoFadeEffect, nullptr));
    // 11 steps for each change. The callback starts the second one inside the last step of the
    // first, so the sequencer never looks idle in between and RunToEnd carries on. The inner call
    // passes no callback, which ends the chain.
    EXPECT_EQ(RunToEnd(), 22);
    EXPECT_EQ(Engine::World::Instance().ActiveScene().Name(), "Lake");
    // The second change is a Single one, so Cave is unloaded.
    EXPECT_EQ(Engine::World::Instance().FindScene("Cave"), nullptr);
}

TEST_F(SceneChange, TheScreenTransitionDrivesTheMaskForItsMaskStyles)
{
    ScreenTransEffectManager transition;
    // The style is passed as a plain int. Even NoFadeEffect opens the mask screen, under the UI
    // type SimpleBlackMask, and the sequencer takes no part here.
    transition.Init(static_cast<int>(ESimpleFadeStyleType::NoFadeEffect));
    const auto mask = UIManager::Instance().GetUI<UISimpleLoading>(eUIType::SimpleBlackMask);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->Style(), ESimpleFadeStyleType::NoFadeEffect);
    EXPECT_FALSE(transition.IsEffectOver());
    transition.StartFadeIn(nullptr);
    // Without a fade the effect is over as soon as it starts; no frame has run since.
    EXPECT_TRUE(transition.IsEffectOver());
    transition.Hide();
    EXPECT_FALSE(mask->IsShow());
    transition.Show();
    EXPECT_TRUE(mask->IsShow());
    transition.Close();
    EXPECT_TRUE(mask->IsClose());
    // Closing does not take the result back, so code that waits for the effect is not left
    // hanging.
    EXPECT_TRUE(transition.IsEffectOver());
}
