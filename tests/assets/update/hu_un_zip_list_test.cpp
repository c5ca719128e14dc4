/*
 * Runs the unzip list on the live worker with real packages, and checks that the worker outlives
 * an action that throws. The fixture starts the worker once the shared setup is done and ends it
 * before the shared teardown. A test builds its jobs with Package, hands the list to Run, which
 * drives frames until the finish arrives, then reads the list's state, the record file and the
 * folders.
 */
#include "update_fixture.h"

#include <atomic>

namespace {

using Hearth::HotUpdate::HUThreadManager;
using Hearth::HotUpdate::HUUnOneZip;
using Hearth::HotUpdate::HUUnZipList;
using Hearth::HotUpdate::UnZipJobs;

class UnzipList : public Testing::UpdateFixture {
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        HUThreadManager::Instance().Start();
    }

    void TearDown() override
    {
        HUThreadManager::Instance().Destory();
        UpdateFixture::TearDown();
    }

    /// A package of one entry in the zip cache, as a job into the update folder.
    std::shared_ptr<HUUnOneZip> Package(const std::string& name, const std::string& entry, std::int32_t size)
    {
        EXPECT_TRUE(Engine::Files::CreateFolders(ZipCache()));
        // The only entry holds the package's own name, so an unpacked file tells which package it
        // came from: Data/two.txt reads "p2.zip".
        EXPECT_TRUE(Engine::Files::WriteAtomic(ZipCache() / name, ZipBytes({{entry, name}})));
        return std::make_shared<HUUnOneZip>(ZipCache() / name, UpdateFolder(), size);
    }

    /// Runs the list on the worker until it ends; the number of finish calls.
    static int Run(const std::shared_ptr<HUUnZipList>& list)
    {
        // The counter is shared and atomic because the finish runs on the worker and could still
        // come after the wait here has run out.
        auto calls = std::make_shared<std::atomic<int>>(0);
        list->BeginUnZipList([calls] { calls->fetch_add(1); });
        // The worker sets the state before it calls the finish: the call itself is awaited.
        EXPECT_TRUE(RunUntil([&] { return calls->load() > 0; })) << "the list never ended";
        EXPECT_NE(list->GetState(), HUUnZipList::State::None) << "the state is set before the finish is called";
        // A second finish would follow within a pass or two of the worker.
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        return calls->load();
    }
};

TEST_F(UnzipList, RecordsAndDeletesEachPackageInOrderWhileTheNoticeListDoesNeither)
{
    // Nothing here creates the folder "7", so a readable record also shows that the list made its
    // parent folder.
    const std::filesystem::path record = ZipCache() / "7" / "unzip_success_name.txt";

    auto empty = std::make_shared<HUUnZipList>(std::make_shared<UnZipJobs>(), record);
    EXPECT_EQ(Run(empty), 1);
    EXPECT_EQ(empty->GetState(), HUUnZipList::State::Success);
    EXPECT_EQ(empty->GetUnZipCount(), "0/0");
    EXPECT_FALSE(Exists(record));

    // A separate copy of the jobs, since the list empties the one it is given. The later
    // comparison is by pointer: the same job objects in the same order.
    const UnZipJobs packages{Package("p1.zip", "Data/one.txt", 300), Package("p2.zip", "Data/two.txt", 100)};
    auto jobs = std::make_shared<UnZipJobs>(packages);
    auto list = std::make_shared<HUUnZipList>(jobs, record);
    EXPECT_EQ(Run(list), 1);
    EXPECT_EQ(list->GetUnZipSuccessJobs(), packages) << "the done jobs, in the order they ended";
    EXPECT_EQ(list->GetState(), HUUnZipList::State::Success);
    EXPECT_TRUE(jobs->empty()) << "each unpacked job leaves the list it was given";
    EXPECT_EQ(ReadFile(record), "p1.zip\np2.zip\n");
    EXPECT_FALSE(Exists(ZipCache() / "p1.zip"));
    EXPECT_FALSE(Exists(ZipCache() / "p2.zip"));
    EXPECT_EQ(ReadFile(UpdateFolder() / "Data/two.txt"), "p2.zip");
    EXPECT_EQ(list->GetUnZipCount(), "2/2");
    // The figures are read after this refresh: 300 + 100 = 400 of 400, a progress of 1.
    list->UpdateUnZipInfo();
    EXPECT_EQ(list->GetProgress(), 1.0f);
    EXPECT_EQ(list->GetInfo().haveUnZipSize, 400);

    // With nullopt for the record, the list unpacks but neither notes the package nor deletes it,
    // and a size of 0 still ends in Success.
    auto notice = std::make_shared<HUUnZipList>(
        std::make_shared<UnZipJobs>(UnZipJobs{Package("notice.zip", "notice.txt", 0)}), std::nullopt);
    EXPECT_EQ(Run(notice), 1);
    EXPECT_EQ(notice->GetState(), HUUnZipList::State::Success);
    EXPECT_TRUE(Exists(ZipCache() / "notice.zip"));
    EXPECT_EQ(ReadFile(record), "p1.zip\np2.zip\n");
}

TEST_F(UnzipList, AnActionThatThrowsGoesToTheUpdateLogAndTheWorkerGoesOn)
{
    Hearth::HotUpdate::HUTool::isLog = true;
    auto ran = std::make_shared<std::atomic<bool>>(false);
    HUThreadManager::AddEvent([] { throw std::runtime_error("broken action"); });
    // The flag is shared with the closure, which may outlive a wait that runs out. Queued second,
    // it can only be set if the worker survived the first action.
    HUThreadManager::AddEvent([ran] { ran->store(true); });
    const bool later = RunUntil([&] { return ran->load(); });
    Hearth::HotUpdate::HUTool::isLog = false;
    EXPECT_TRUE(later) << "the action after the one that threw";
    EXPECT_NE(Hearth::HotUpdate::HUTool::log().find("!!!!!!!!!!线程运行出错 broken action"), std::string::npos);
}

} // namespace
