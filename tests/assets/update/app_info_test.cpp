/*
 * Checks how the version record is read and written, and how the update driver behaves before,
 * during and after a run. AppInfo keeps its values in static state: Init fills them from
 * record.txt, SaveAll sets them and writes the file, and a damaged file leaves them alone. The
 * driver tests need the fixture's server and folders, and look at the worker threads, the log and
 * the files that remain.
 */
#include "core/state/state_manager.h"
#include "engine/base/json.h"
#include "update_fixture.h"

namespace {

using AppInfoRecord = Testing::UpdateFixture;

TEST_F(AppInfoRecord, ReadsStringsAndNumbersStrictly)
{
    // A number may be written as a string or as a number, but has to be whole and fit 32 bits.
    // "7a", 7.5 and 2147483648, one past the largest value, all read as 0, as does a missing key.
    const struct {
        const char* record;
        std::int32_t allRemoveRes, appVersion, resVersion;
    } cases[] = {
        {R"({"all_remove_res":"1","app_version":"100","res_version":"7"})", 1, 100, 7},
        {R"({"all_remove_res":1,"app_version":100,"res_version":7})", 1, 100, 7},
        {R"({"all_remove_res":"1","app_version":"100","res_version":"7a"})", 1, 100, 0},
        {R"({"app_version":"2147483648","res_version":7.5})", 0, 0, 0},
    };

    for (const auto& c : cases) {
        WriteRecord(c.record);
        Hearth::AppInfo::Init();
        EXPECT_EQ(Hearth::AppInfo::allRemoveRes(), c.allRemoveRes) << c.record;
        EXPECT_EQ(Hearth::AppInfo::appVersion(), c.appVersion) << c.record;
        EXPECT_EQ(Hearth::AppInfo::resVersion(), c.resVersion) << c.record;
    }
}

TEST_F(AppInfoRecord, AMissingOrDamagedRecordKeepsTheValuesAndSaveAllWritesTheStrings)
{
    Hearth::AppInfo::Init();
    EXPECT_EQ(Hearth::AppInfo::resVersion(), 0);

    // The arguments are the app version, the resource version, then the remove flag; the file
    // lists the flag first.
    Hearth::AppInfo::SaveAll(100, 7, 1);
    EXPECT_EQ(ReadFile(User() / "record.txt"), R"({"all_remove_res":"1","app_version":"100","res_version":"7"})");

    Testing::LogWatch::Current().Expect("The version record is no JSON object");
    // This text is cut short and would be an array, not an object. The 100 saved above has to
    // survive the failed read.
    WriteRecord("[1, 2");
    Hearth::AppInfo::Init();
    EXPECT_EQ(Hearth::AppInfo::appVersion(), 100);
    EXPECT_FALSE(Exists(User() / "update_log.txt"));
}

TEST_F(AppInfoRecord, UpdateStateMachineBeforeAnyStartAndAfterOnDestoryReportsDone)
{
    EXPECT_TRUE(Driver().UpdateStateMachine());
    EXPECT_TRUE(Driver().isHotUpdateFinish);

    Driver().Start();
    // A second Start must do no harm: a single OnDestory still stops the threads.
    Driver().Start();
    EXPECT_TRUE(Hearth::HotUpdate::HUThreadManager::Instance().isRuning());
    Driver().OnDestory();
    EXPECT_FALSE(Hearth::HotUpdate::HUThreadManager::Instance().isRuning());
    EXPECT_TRUE(Driver().UpdateStateMachine());
}

} // namespace

namespace {

TEST_F(AppInfoRecord, CheckAndStartOutsideTheUpdateStateRecordsTheConnectionKindWithoutMoving)
{
    EXPECT_TRUE(Driver().CheckAndStart(false));
    // Passing false is recorded as connection type 1 even though no state change follows.
    EXPECT_EQ(Driver().connectType, 1);
    EXPECT_EQ(Hearth::StateManager::Instance().GetCurrentState(), Hearth::StateDefine::STATE_NONE);
}

TEST_F(AppInfoRecord, WithTheLogOnTheUpdateWritesItsLogFileAndClearingRemovesEverything)
{
    Hearth::GameSetting::hotUpdateMode = false;
    Hearth::HotUpdate::HUTool::isLog = true;
    // The log is static and may hold text from an earlier test, so it is emptied before the run.
    Hearth::HotUpdate::HUTool::ClearLog();
    Driver().Start();
    ASSERT_TRUE(RunToEnd());
    // Switched off again right after the run, because the flag is static and would stay on for
    // later tests.
    Hearth::HotUpdate::HUTool::isLog = false;
    EXPECT_NE(ReadFile(User() / "update_log.txt").find("-----------步骤1 ：持久化目录处理"), std::string::npos);
    EXPECT_NE(Hearth::HotUpdate::HUTool::log().find("\n===========保存记录 allRemoveRes 1 appVersion 100 resVersion 5"),
              std::string::npos);
    EXPECT_TRUE(Exists(User() / "record.txt")) << "no packaged data: the build's versions are recorded";

    Driver().ClearHotUpdateResources();
    EXPECT_FALSE(Exists(User() / "update_log.txt"));
    EXPECT_FALSE(Exists(User() / "record.txt"));
    EXPECT_EQ(Hearth::AppInfo::appVersion(), 100) << "the values in memory stay";
}

} // namespace
