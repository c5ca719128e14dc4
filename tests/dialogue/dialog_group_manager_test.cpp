/*
 * Exercises DialogGroupManager against temporary game folders: reward counts kept in the
 * preferences, the global configuration, mouth animation groups, and dialogue groups read by id.
 * The manager is a shared instance, so the tests destroy it whenever they want the next Instance()
 * call to start from stored data instead of memory. Files are written through the folders object
 * before the call that should read them.
 */
#include "app/game.h"
#include "dialogue/dialog_group_manager.h"
#include "engine/platform/preferences.h"
#include "support/game_folders.h"

#include <gtest/gtest.h>

using namespace GDialog;

namespace {

class DialogGroupManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The game is stopped before the folders are connected and again after the test, so that
        // one test's manager does not carry over into the next.
        Skyvault::StopGame();
        folders.Connect();
    }

    void TearDown() override { Skyvault::StopGame(); }

    Testing::GameFolders folders;
};

} // namespace

TEST_F(DialogGroupManagerTest, RewardCountsSurviveInThePreferences)
{
    EXPECT_EQ(DialogGroupManager::Instance().GetDialogRewardTriggeredCount(12, 3), 0);
    EXPECT_TRUE(DialogGroupManager::Instance().AddDialogRewardTriggerCount(12, 3));
    EXPECT_TRUE(DialogGroupManager::Instance().AddDialogRewardTriggerCount(12, 3));
    DialogGroupManager::Instance().AddDialogRewardTriggerCount(12, 4);

    // Reads the preference text directly, while the manager is still alive, so the counts must
    // have been written by the adding calls and not at shutdown.
    const auto stored =
        DialogGroupManager::RecordFromJson(Engine::PreferenceStore::Shared().Text(DialogGroupManager::RecordKey));
    ASSERT_EQ(stored.RecordMap.count(12), 1u);
    EXPECT_EQ(stored.RecordMap.at(12).DialogGroupID, 12);
    EXPECT_EQ(stored.RecordMap.at(12).TriggeredRecordData.at(3), 2);

    // The new instance has nothing in memory, so the 2 and the 1 below can come only from the
    // preferences. Group 13 has no record and counts as 0.
    DialogGroupManager::DestroyInstance();
    EXPECT_EQ(DialogGroupManager::Instance().GetDialogRewardTriggeredCount(12, 3), 2);
    EXPECT_EQ(DialogGroupManager::Instance().GetDialogRewardTriggeredCount(12, 4), 1);
    EXPECT_EQ(DialogGroupManager::Instance().GetDialogRewardTriggeredCount(13, 3), 0);
    DialogGroupManager::Instance().CleanRecord();
    // Destroying the instance after the cleaning shows that the stored text was cleared too, and
    // not just the counts in memory.
    DialogGroupManager::DestroyInstance();
    EXPECT_EQ(DialogGroupManager::Instance().GetDialogRewardTriggeredCount(12, 3), 0);
}

TEST_F(DialogGroupManagerTest, RecordTextKeysTheIdsAsDecimalText)
{
    DialogGroupManager::DialogGroupTotalData record;
    record.RecordMap[12].DialogGroupID = 12;
    record.RecordMap[12].TriggeredRecordData[3] = 2;
    // JSON object keys must be strings, so group 12 and reward 3 are written as "12" and "3",
    // while the count 2 stays a number.
    EXPECT_EQ(DialogGroupManager::RecordToJson(record),
              R"({"RecordMap":{"12":{"DialogGroupID":12,"TriggeredRecordData":{"3":2}}}})");
    EXPECT_TRUE(DialogGroupManager::RecordFromJson("not json").RecordMap.empty());
    // A key that is not a number adds no entry, just as unreadable text gives an empty record
    // instead of an error.
    EXPECT_TRUE(DialogGroupManager::RecordFromJson(R"({"RecordMap": {"x": {}}})").RecordMap.empty());
}

TEST_F(DialogGroupManagerTest, ConfigurationFallsBackToItsDefault)
{
    EXPECT_EQ(DialogGroupManager::Instance().Config().AutoNextDialogTime, 1000);
    // Drops the settings already taken, so that the file written next is read by a new instance.
    DialogGroupManager::DestroyInstance();
    folders.WriteResource("Data/DialogGroup/Config/DialogGlobalConfig.json", R"({"AutoNextDialogTime": 1500})");
    EXPECT_EQ(DialogGroupManager::Instance().Config().AutoNextDialogTime, 1500);
}

TEST_F(DialogGroupManagerTest, MouthGroupsByIdFromTheirFile)
{
    EXPECT_EQ(DialogGroupManager::Instance().GetRoleMouthAnimGroup(1), nullptr);
    folders.WriteResource("Data/DialogGroup/MouthConfig/MouthGroup.json",
                          R"({"mouthGroup": [{"Id": 1, "animList": [{"blendSharpName": "MTH_o"}]}, {"Id": 2}]})");
    // The groups were already asked for while the file was missing, so they are loaded again
    // explicitly.
    DialogGroupManager::Instance().ReloadAllMouthGroup();
    ASSERT_NE(DialogGroupManager::Instance().GetRoleMouthAnimGroup(1), nullptr);
    EXPECT_EQ(DialogGroupManager::Instance().GetRoleMouthAnimGroup(1)->animList.at(0)->blendSharpName, "MTH_o");
    // The second group has no animation list and is still counted.
    EXPECT_EQ(DialogGroupManager::Instance().GetAllMouthAnimGroup().size(), 2u);
    EXPECT_EQ(DialogGroupManager::Instance().GetRoleMouthAnimGroup(3), nullptr);
}

TEST_F(DialogGroupManagerTest, GroupsAreReadAfreshByIdAndPrepared)
{
    Testing::LogWatch::Current().Expect("加载对话组失败 ID 5");
    EXPECT_EQ(DialogGroupManager::Instance().GetDialogGroupByID(5), nullptr);
    folders.WriteResource("Data/DialogGroup/5.json", R"({"id": 5, "dialogList": [{"dialogType": 0}]})");
    const auto group = DialogGroupManager::Instance().GetDialogGroupByID(5);
    ASSERT_NE(group, nullptr);
    // The entry in the file carries no group id; it was filled in after reading, from the group's
    // own id.
    EXPECT_EQ(group->DialogList.at(0)->DialogGroupID, 5);
    // The first group is still held during the comparison, so a different pointer means that the
    // file was parsed again.
    EXPECT_NE(DialogGroupManager::Instance().GetDialogGroupByID(5), group) << "not cached";

    Testing::LogWatch::Current().Expect("错误，无法获得对话组！");
    Testing::LogWatch::Current().Expect("JSON read failed");
    // Valid JSON, but an array where a group object is needed, so reading fails and the caller
    // gets null.
    folders.WriteResource("Data/DialogGroup/6.json", "[]");
    EXPECT_EQ(DialogGroupManager::Instance().GetDialogGroupByID(6), nullptr);
    Testing::LogWatch::Current().Expect("尝试加载JSON文件，但是数据为空！");
    EXPECT_EQ(DialogGroupManager::Instance().LoadJson(std::string()), nullptr);
}
