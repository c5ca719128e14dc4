/*
 * Follows guides from the setting file to their recorded end. The tests use two small trees: one
 * starts on its first tick and then waits for a click, the other waits for a town screen that
 * stays closed. A finished guide is one bit of a 64-bit status in the profile, picked by id mod
 * 64. Init loads the unfinished guides and drops what ran before, StartGuid starts one by hand,
 * and EndCurrentRunningGuide records it and removes its tree.
 */
#include "behaviour_tree/xml/create_node_tool.h"
#include "core/settings/setting_manager.h"
#include "engine/canvas/image.h"
#include "screens/guide/gan_click_ui_button.h"
#include "support/log_watch.h"
#include "ui/guide/guide_fixture.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

// A guide that starts as soon as it ticks and then waits on a step that never ends by itself.
const std::string kStartsAndWaits = GuideTest::Sequence(R"(<node type="GANStartGuide"/>
    <node type="GANClickUIButton" TargetUIType="20014" WaitTime="1000" ButtonTag="stageList" mRegisterUIEvent="true"/>
    <node type="GANEndCurrentRunningGuide"/>)");

// A watcher that never starts: its condition fails while the town is closed.
const std::string kWatchesTown = GuideTest::Sequence(R"(<node type="GCNCheckUIState" TargetUIType="20014" mType="0"/>
    <node type="GANStartGuide"/>)");

// The ids come in the order of the manager's list, so a comparison checks the load order as well
// as the content.
std::vector<std::int32_t> TreeIds()
{
    std::vector<std::int32_t> ids;
    for (const auto& tree : GuideManager::Instance().TotalGuideList()) {
        ids.push_back(tree->treeId);
    }
    return ids;
}

using GuideManagerTest = GuideTest;

TEST_F(GuideManagerTest, LoadsUnfinishedGuidesInListOrderAndCreatesTheScreenHidden)
{
    // Guide 65 reads bit 65 mod 64 = 1, which is set; guide 64 reads bit 0, which is not.
    Guides(R"({"LoadIDList":[3,1,65,64,2]})",
           {{3, kWatchesTown}, {1, kWatchesTown}, {65, kWatchesTown}, {64, kWatchesTown}, {2, kWatchesTown}});
    // Guide 1 shares bit 1 with guide 65, so this one bit takes both out of the list.
    player->UpdatePlayerGuideStatus(std::int64_t{1} << 1);
    Guide().Init();
    EXPECT_EQ(TreeIds(), (std::vector<std::int32_t>{3, 64, 2}));
    const auto screen = Guide().GuideUIHandler();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsShow());
    EXPECT_TRUE(screen->IsDontDestroyOnStateTransform());
    Tick();
    EXPECT_FALSE(Guide().IsPlayingGuide());
}

TEST_F(GuideManagerTest, ABadSettingFileLoadsNoGuideAndTheGameGoesOn)
{
    const struct {
        const char* setting;
        const char* logged;
    } cases[] = {
        {nullptr, "无法加载文件：[Data/Guide/setting.txt]"},
        {"{\"LoadIDList\": [1", "Guide setting Data/Guide/setting.txt is not a JSON object"},
        {"[1, 2]", "Guide setting Data/Guide/setting.txt is not a JSON object"},
        {"{\"Other\": [1]}", nullptr},
    };

    // The row without a file has to stay first: later rows overwrite the setting but never delete
    // it, so a file written once is there for the rest of the loop.
    for (const auto& c : cases) {
        if (c.setting != nullptr) {
            folders.WriteResource("Data/Guide/setting.txt", c.setting);
        }
        // Guide 1 exists in each round, so an empty guide list can only come from the setting.
        folders.WriteResource("Data/Guide/1.xml", kWatchesTown);
        if (c.setting == nullptr) {
            LogWatch::Current().Expect(c.logged, Engine::LogChannel::Warning);
        } else if (c.logged != nullptr) {
            LogWatch::Current().Expect(c.logged);
        }
        Guide().Init();
        EXPECT_TRUE(Guide().TotalGuideList().empty()) << (c.setting ? c.setting : "no file");
        EXPECT_EQ(Guide().GuideUIHandler(), nullptr);
    }
}

TEST_F(GuideManagerTest, StartGuidRefusesASecondGuideAndFinishedGuides)
{
    // With an empty list Init loads no guide, so each start below has to fetch its tree by id.
    Guides(R"({"LoadIDList":[]})", {{4, kWatchesTown}, {5, kWatchesTown}, {6, kWatchesTown}});
    player->UpdatePlayerGuideStatus(std::int64_t{1} << 6);
    Guide().Init();

    LogWatch::Current().Expect("尝试开启一个已经完成的指引：[6]");
    EXPECT_FALSE(Guide().StartGuid(6, false));
    LogWatch::Current().Expect("尝试开启一个已经完成的指引：[70]");
    EXPECT_FALSE(Guide().StartGuid(70, false)) << "bit 70 mod 64 = 6";

    EXPECT_TRUE(Guide().StartGuid(4, false)) << "loaded on demand, with the screen";
    ASSERT_NE(Guide().GuideUIHandler(), nullptr);
    EXPECT_TRUE(Guide().GuideUIHandler()->IsShow());
    // Asking for the running guide again succeeds, while another id is refused until the running
    // one ends.
    EXPECT_TRUE(Guide().StartGuid(4, false)) << "the running id changes nothing";
    LogWatch::Current().Expect("无法开始指引，因为现在正在进行一个指引！当前Id=4，新Id=5");
    EXPECT_FALSE(Guide().StartGuid(5, false));
    EXPECT_EQ(Guide().CurrentGuideID(), 4);
}

TEST_F(GuideManagerTest, AGuideStartedInTheFrameItsScreenClosedGetsANewScreen)
{
    Guides(R"({"LoadIDList":[4]})", {{4, kWatchesTown}});
    Guide().Init();
    const auto closed = Guide().GuideUIHandler();
    ASSERT_NE(closed, nullptr);
    // No frame runs between the close and the start, so the manager meets a screen that is closed
    // but was its own a moment ago. It has to look at IsClose, not just at whether it holds a
    // screen.
    closed->Close();

    EXPECT_TRUE(Guide().StartGuid(4, false));
    const auto shown = Guide().GuideUIHandler();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, closed);
    EXPECT_FALSE(shown->IsClose());
    EXPECT_TRUE(shown->IsShow());
}

TEST_F(GuideManagerTest, EndingRecordsOnceAndDropsTheTreeWhileNothingRunningRecordsNothing)
{
    // Guide 66 is recorded in bit 66 mod 64 = 2; the request names the guide.
    Guides(R"({"LoadIDList":[66]})", {{66, kStartsAndWaits}});
    Guide().Init();
    // The mask is raised by hand because no guide runs yet; ending must clear it even when there
    // is nothing to record.
    Guide().SetMaskActive(true, 0.5f, false, 0.0f);
    Guide().EndCurrentRunningGuide();
    EXPECT_TRUE(sent.empty()) << "no guide was started";
    EXPECT_FALSE(Guide().GuideUIHandler()->MaskNode()->ActiveSelf()) << "the mask goes all the same";

    Tick();
    ASSERT_TRUE(Guide().IsPlayingGuide());
    Guide().EndCurrentRunningGuide();
    EXPECT_FALSE(Guide().IsPlayingGuide());
    // Ending a guide keeps its id, so IsPlayingGuide is what tells whether one runs. Only a new
    // Init puts the id back to -1, as the login test shows.
    EXPECT_EQ(Guide().CurrentGuideID(), 66);
    EXPECT_TRUE(Guide().GuideIsComplete(66));
    EXPECT_TRUE(player->GetPlayerGuideStatusValue(2));
    EXPECT_EQ(sentGuideIds, (std::vector<std::int32_t>{66}));
    EXPECT_TRUE(Guide().TotalGuideList().empty());
    EXPECT_FALSE(Guide().GuideUIHandler()->MaskNode()->ActiveSelf());

    LogWatch::Current().Expect("当前没有激活的指引！");
    // The guide is already over, so a second record logs an error and sends no request.
    Guide().RecordCurrentGuideFinish();
    EXPECT_EQ(sentGuideIds.size(), 1u);
}

TEST_F(GuideManagerTest, ALoginDropsTheRunningGuideWithItsMaskAndRecordsNothing)
{
    Guides(R"({"LoadIDList":[2]})", {{2, kStartsAndWaits}});
    Guide().Init();
    Tick();
    ASSERT_TRUE(Guide().IsPlayingGuide());
    const auto oldScreen = Guide().GuideUIHandler();
    EXPECT_TRUE(oldScreen->MaskNode()->ActiveSelf()) << "the click step shows its mask at once";

    // A second Init stands for the new login. The guide was never recorded, so its bit is still
    // clear and the list loads it again.
    Guide().Init();
    EXPECT_FALSE(Guide().IsPlayingGuide());
    EXPECT_EQ(Guide().CurrentGuideID(), -1);
    EXPECT_TRUE(oldScreen->IsClose());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(TreeIds(), (std::vector<std::int32_t>{2})) << "reloaded from the profile";
}

TEST_F(GuideManagerTest, OfflineNoGuideTicks)
{
    Guides(R"({"LoadIDList":[2]})", {{2, kStartsAndWaits}});
    Guide().Init();
    // This tree starts on its first tick, so a guide that stays idle shows that local mode skipped
    // the tick.
    SettingManager::Instance().SetLocal(true);
    Tick();
    SettingManager::Instance().SetLocal(false);
    EXPECT_FALSE(Guide().IsPlayingGuide());
}

TEST_F(GuideManagerTest, ATreeThatEndsWithoutAnEndNodeStartsOverAsTheRunningGuide)
{
    // Guide 9 is not finished, so the second node fails and the sequence ends right after the
    // start. The next tick runs the tree from the top, where GANStartGuide meets its own guide
    // already running.
    Guides(R"({"LoadIDList":[7]})", {{7, Sequence(R"(<node type="GANStartGuide"/>
        <node type="GCNIsTargetGuideFinish" TargetGuideID="9" IsCheckFinish="true"/>)")}});
    Guide().Init();
    Tick();
    EXPECT_TRUE(Guide().IsPlayingGuide()) << "the failed condition ends the tree, not the guide";
    Tick();
    EXPECT_TRUE(Guide().IsPlayingGuide());
    EXPECT_TRUE(sent.empty());
}

} // namespace
} // namespace Testing
