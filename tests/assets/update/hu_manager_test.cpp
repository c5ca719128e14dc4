#include "engine/base/json.h"
#include "update_fixture.h"

namespace {

using Testing::UpdateServer;

/// Two packages of resource version 7 for the recorded version 5; version 7 has nothing new.
class HotUpdateRun : public Testing::UpdateFixture {
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        packageA = ZipBytes({{"Data/Table/A.bytes", "updated-a"}, {"AssetBundles/one.abpak", "bundle-one"}});
        packageB = ZipBytes({{"Data/Table/B.bytes", "updated-b"}});
        server.Put("/cdn/a/res.zip", packageA);
        server.Put("/cdn/b/res2.zip", packageB);
        server.SetList("/list",
                       [this](const std::string& query) -> std::optional<std::string> { return ListFor(query); });
    }

    std::string ListFor(const std::string& query) const
    {
        if (query.find("resVersion=7&") != std::string::npos) {
            return R"({"result":0})";
        }
        Engine::ValueMap a;
        a.Set("filePath", entryPathA);
        a.Set("resType", "bundle");
        a.Set("md5Str", md5A.value_or(Md5(packageA)));
        a.Set("length", static_cast<std::int32_t>(packageA.size()));
        Engine::ValueMap b;
        b.Set("filePath", "b\\res2.zip");
        b.Set("resType", "table");
        b.Set("length", std::to_string(packageB.size()));
        Engine::ValueMap reply;
        reply.Set("result", "2");
        reply.Set("version", 7);
        reply.Set("length", static_cast<std::int32_t>(packageA.size() + packageB.size()));
        reply.Set("clientPakeageUrl", "");
        reply.Set("cdnPath", server.Url("/cdn"));
        reply.Set("updateType", 0);
        reply.Set("datas", Engine::ValueList{Engine::Value(a), Engine::Value(b)});
        return Engine::ToJson(Engine::Value(reply));
    }

    std::string packageA;
    std::string packageB;
    std::string entryPathA = "a/res.zip";
    std::optional<std::string> md5A;
};

TEST_F(HotUpdateRun, FreshInstallUnpacksThePackagedDataFetchesBothPackagesAndASecondStartFetchesNothing)
{
    WritePackagedData({{"Data/Table/A.bytes", "packaged-a"}, {"Data/Table/C.bytes", "packaged-c"}});
    Driver().Start();
    ASSERT_TRUE(RunToEnd());

    EXPECT_EQ(ReadFile(User() / "record.txt"), R"({"all_remove_res":"1","app_version":"100","res_version":"7"})");
    EXPECT_EQ(ReadFile(UpdateFolder() / "Data/Table/A.bytes"), "updated-a");
    EXPECT_EQ(ReadFile(UpdateFolder() / "Data/Table/B.bytes"), "updated-b");
    EXPECT_EQ(ReadFile(UpdateFolder() / "Data/Table/C.bytes"), "packaged-c");
    EXPECT_EQ(ReadFile(UpdateFolder() / "AssetBundles/one.abpak"), "bundle-one");
    EXPECT_EQ(ReadFile(ZipCache() / "7/unzip_success_name.txt"), "res.zip\nres2.zip\n");
    EXPECT_FALSE(Exists(ZipCache() / "a/res.zip")) << "an unpacked package is deleted";
    EXPECT_FALSE(Exists(ZipCache() / "b/res2.zip"));
    EXPECT_EQ(server.Queries("/list"),
              std::vector<std::string>{"resVersion=5&phone=Android&channel=22&gameVersion=100"});
    EXPECT_EQ(serverChecks, 1);
    EXPECT_EQ(Hearth::HotUpdate::HUUIMessage::Instance().CurProgress(), 1.0f);

    NewProcess();
    // The packaged data is not unpacked again: a change to it would show.
    WritePackagedData({{"Data/Table/A.bytes", "packaged-again"}});
    Driver().Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(server.Requests("/cdn/a/res.zip"), 1);
    EXPECT_EQ(server.Requests("/cdn/b/res2.zip"), 1);
    EXPECT_EQ(server.Queries("/list").back(), "resVersion=7&phone=Android&channel=22&gameVersion=100");
    EXPECT_EQ(ReadFile(UpdateFolder() / "Data/Table/A.bytes"), "updated-a");
    EXPECT_EQ(ReadFile(User() / "record.txt"), R"({"all_remove_res":"1","app_version":"100","res_version":"7"})");
}

TEST_F(HotUpdateRun, AStartOnANewWritableFolderAfterAStopAsksFromThePackagedVersionAgain)
{
    Driver().Start();
    ASSERT_TRUE(RunToEnd());
    ASSERT_EQ(ReadFile(User() / "record.txt"), R"({"all_remove_res":"1","app_version":"100","res_version":"7"})");

    // The same program starts again on a folder with no record: the versions read before belong to the old one.
    std::filesystem::remove_all(User());
    Engine::Files::CreateFolders(User());
    NewProcess();
    Driver().Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(server.Queries("/list").back(), "resVersion=5&phone=Android&channel=22&gameVersion=100");
    EXPECT_EQ(server.Requests("/cdn/a/res.zip"), 2);
    EXPECT_EQ(ReadFile(UpdateFolder() / "Data/Table/B.bytes"), "updated-b");
    EXPECT_EQ(ReadFile(User() / "record.txt"), R"({"all_remove_res":"1","app_version":"100","res_version":"7"})");
}

TEST_F(HotUpdateRun, WithTheModeOffAndTheRecordCurrentNoServerIsContactedAndTheFifthCallEnds)
{
    hotUpdateMode = false;
    WriteRecord(R"({"all_remove_res":"1","app_version":"100","res_version":"7"})");
    NewProcess();
    Driver().Start();
    int calls = 1;
    while (!Driver().UpdateStateMachine()) {
        ++calls;
        ASSERT_LT(calls, 10);
    }
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(server.TotalRequests(), 0);
    EXPECT_EQ(serverChecks, 0);
    EXPECT_TRUE(Driver().isHotUpdateFinish);
}

TEST_F(HotUpdateRun, AFailedSecondPackageLeavesTheFirstInTheCacheAndTheRetryFetchesOnlyTheSecond)
{
    Testing::LogWatch::Current().Expect("下载失败");

    // Without a digest, only this process's own download says that the cached file is this list's.
    const struct {
        const char* name;
        std::optional<std::string> md5A;
    } cases[] = {{"a first package with a digest", std::nullopt}, {"a first package without one", ""}};

    for (const auto& c : cases) {
        std::filesystem::remove_all(User());
        ASSERT_TRUE(Engine::Files::CreateFolders(User()));
        md5A = c.md5A;
        WriteRecord(R"({"all_remove_res":"1","app_version":"100","res_version":"5"})");
        NewProcess();
        const int beforeA = server.Requests("/cdn/a/res.zip");
        const int beforeB = server.Requests("/cdn/b/res2.zip");
        server.SetFault("/cdn/b/res2.zip", UpdateServer::Fault::ServerError, 3);
        Driver().Start();
        ASSERT_TRUE(RunUntil([this] { return !prompts.empty(); })) << c.name;
        EXPECT_EQ(prompts.back().text, "#101005") << c.name;
        EXPECT_EQ(server.Requests("/cdn/b/res2.zip") - beforeB, 3) << c.name;
        EXPECT_TRUE(Exists(ZipCache() / "a/res.zip")) << c.name << ": a downloaded package waits for the unzip";

        // The retry button: a new run from the first step.
        prompts.back().action(Engine::ValueList{});
        ASSERT_TRUE(RunToEnd()) << c.name;
        EXPECT_EQ(server.Requests("/cdn/a/res.zip") - beforeA, 1) << c.name;
        EXPECT_EQ(server.Requests("/cdn/b/res2.zip") - beforeB, 4) << c.name;
        EXPECT_EQ(ReadFile(UpdateFolder() / "Data/Table/A.bytes"), "updated-a") << c.name;
        EXPECT_EQ(ReadFile(UpdateFolder() / "Data/Table/B.bytes"), "updated-b") << c.name;
        EXPECT_EQ(ReadFile(User() / "record.txt"), R"({"all_remove_res":"1","app_version":"100","res_version":"7"})")
            << c.name;
    }
}

TEST_F(HotUpdateRun, AnInterruptedRunIsFinishedByTheNextStartWithoutUnpackingTwice)
{
    WriteRecord(R"({"all_remove_res":"1","app_version":"100","res_version":"5"})");
    // The first package was unpacked for version 7 before the process ended.
    ASSERT_TRUE(Engine::Files::CreateFolders(ZipCache() / "7"));
    ASSERT_TRUE(Engine::Files::WriteAtomic(ZipCache() / "7/unzip_success_name.txt", "res.zip\n"));
    NewProcess();
    Driver().Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(server.Requests("/cdn/a/res.zip"), 0);
    EXPECT_EQ(server.Requests("/cdn/b/res2.zip"), 1);
    EXPECT_FALSE(Exists(UpdateFolder() / "Data/Table/A.bytes"));
    EXPECT_EQ(ReadFile(ZipCache() / "7/unzip_success_name.txt"), "res.zip\nres2.zip\n");
}

TEST_F(HotUpdateRun, ANameThatTwoEntriesShareIsNeverSkippedByTheRecord)
{
    entryPathA = "a/res2.zip";
    server.Put("/cdn/a/res2.zip", packageA);
    WriteRecord(R"({"all_remove_res":"1","app_version":"100","res_version":"5"})");
    ASSERT_TRUE(Engine::Files::CreateFolders(ZipCache() / "7"));
    ASSERT_TRUE(Engine::Files::WriteAtomic(ZipCache() / "7/unzip_success_name.txt", "res2.zip\n"));
    NewProcess();
    Driver().Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(server.Requests("/cdn/a/res2.zip"), 1);
    EXPECT_EQ(server.Requests("/cdn/b/res2.zip"), 1);
    EXPECT_EQ(ReadFile(UpdateFolder() / "Data/Table/A.bytes"), "updated-a");
}

TEST_F(HotUpdateRun, AWrongDigestGivesThreeAttemptsWritesNothingAndTheRetryRecovers)
{
    Testing::LogWatch::Current().Expect("md5校验失败");
    WriteRecord(R"({"all_remove_res":"1","app_version":"100","res_version":"5"})");
    NewProcess();
    server.SetFault("/cdn/a/res.zip", UpdateServer::Fault::Corrupt, 3);
    Driver().Start();
    ASSERT_TRUE(RunUntil([this] { return !prompts.empty(); }));
    EXPECT_EQ(prompts.back().text, "#101005");
    EXPECT_EQ(server.Requests("/cdn/a/res.zip"), 3);
    EXPECT_TRUE(Engine::Files::List(ZipCache() / "a").empty()) << "neither the package nor a temporary file";
    EXPECT_FALSE(Exists(UpdateFolder() / "Data"));

    prompts.back().action(Engine::ValueList{});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(server.Requests("/cdn/a/res.zip"), 4);
    EXPECT_EQ(ReadFile(UpdateFolder() / "Data/Table/A.bytes"), "updated-a");
}

TEST_F(HotUpdateRun, ACachedPackageIsUnpackedOnlyWhenItsDigestMatchesInAnyCase)
{
    std::string upper = Md5(packageA);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    md5A = upper;

    // The second package is always whole in the cache, and the list gives it no digest.
    const struct {
        const char* name;
        std::string cachedA;
        int requestsOfA;
    } cases[] = {
        {"a file cut short by an earlier run", packageA.substr(0, 10), 1},
        {"a whole file", packageA, 0},
    };

    for (const auto& c : cases) {
        std::filesystem::remove_all(User());
        ASSERT_TRUE(Engine::Files::CreateFolders(User()));
        WriteRecord(R"({"all_remove_res":"1","app_version":"100","res_version":"5"})");
        ASSERT_TRUE(Engine::Files::CreateFolders(ZipCache() / "a"));
        ASSERT_TRUE(Engine::Files::WriteAtomic(ZipCache() / "a/res.zip", c.cachedA));
        ASSERT_TRUE(Engine::Files::CreateFolders(ZipCache() / "b"));
        ASSERT_TRUE(Engine::Files::WriteAtomic(ZipCache() / "b/res2.zip", packageB));
        const int before = server.Requests("/cdn/a/res.zip");
        const int beforeB = server.Requests("/cdn/b/res2.zip");
        NewProcess();
        Driver().Start();
        ASSERT_TRUE(RunToEnd()) << c.name;
        EXPECT_EQ(server.Requests("/cdn/a/res.zip") - before, c.requestsOfA) << c.name;
        EXPECT_EQ(server.Requests("/cdn/b/res2.zip") - beforeB, 1) << c.name << ": nothing says it is this list's";
        EXPECT_EQ(ReadFile(UpdateFolder() / "Data/Table/A.bytes"), "updated-a") << c.name;
        EXPECT_EQ(ReadFile(UpdateFolder() / "Data/Table/B.bytes"), "updated-b") << c.name;
    }
}

TEST_F(HotUpdateRun, APackageLeftAfterItsUnzipRecordIsRemovedAndNeverUnpackedUnderANewList)
{
    // The process ended after recording both packages of version 7 and before deleting the second: the version
    // record still says 5.
    WriteRecord(R"({"all_remove_res":"1","app_version":"100","res_version":"5"})");
    ASSERT_TRUE(Engine::Files::CreateFolders(ZipCache() / "7"));
    ASSERT_TRUE(Engine::Files::WriteAtomic(ZipCache() / "7/unzip_success_name.txt", "res.zip\nres2.zip\n"));
    ASSERT_TRUE(Engine::Files::CreateFolders(ZipCache() / "b"));
    ASSERT_TRUE(Engine::Files::WriteAtomic(ZipCache() / "b/res2.zip", packageB));
    NewProcess();
    Driver().Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_FALSE(Exists(ZipCache() / "b/res2.zip")) << "the next start removes what the record calls unpacked";
    EXPECT_EQ(server.Requests("/cdn/a/res.zip") + server.Requests("/cdn/b/res2.zip"), 0);
    EXPECT_EQ(ReadFile(User() / "record.txt"), R"({"all_remove_res":"1","app_version":"100","res_version":"7"})");

    // The same leftover, found by a start whose server has moved on to version 8 with a new package under the same
    // path and no digest: the old package must not be unpacked as version 8's.
    const std::string packageB8 = ZipBytes({{"Data/Table/B.bytes", "updated-b-8"}});
    server.Put("/cdn/b/res2.zip", packageB8);
    server.SetList("/list", [&](const std::string& query) -> std::optional<std::string> {
        if (query.find("resVersion=8&") != std::string::npos) {
            return R"({"result":0})";
        }
        Engine::ValueMap b;
        b.Set("filePath", "b/res2.zip");
        b.Set("resType", "table");
        b.Set("length", static_cast<std::int32_t>(packageB8.size()));
        Engine::ValueMap reply;
        reply.Set("result", 2);
        reply.Set("version", 8);
        reply.Set("length", static_cast<std::int32_t>(packageB8.size()));
        reply.Set("clientPakeageUrl", "");
        reply.Set("cdnPath", server.Url("/cdn"));
        reply.Set("datas", Engine::ValueList{Engine::Value(b)});
        return Engine::ToJson(Engine::Value(reply));
    });
    ASSERT_TRUE(Engine::Files::WriteAtomic(ZipCache() / "b/res2.zip", packageB));
    NewProcess();
    Driver().Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(server.Requests("/cdn/b/res2.zip"), 1);
    EXPECT_EQ(ReadFile(UpdateFolder() / "Data/Table/B.bytes"), "updated-b-8");
    EXPECT_EQ(ReadFile(ZipCache() / "8/unzip_success_name.txt"), "res2.zip\n");
    EXPECT_FALSE(Exists(ZipCache() / "b/res2.zip"));
    EXPECT_EQ(ReadFile(User() / "record.txt"), R"({"all_remove_res":"1","app_version":"100","res_version":"8"})");
}

TEST_F(HotUpdateRun, ANegativeResultGivesFourRequestsAndANetworkFailureAfterTwoEndsAtOnce)
{
    Testing::LogWatch::Current().Expect("资源服返回失败");
    Testing::LogWatch::Current().Expect("请求资源服失败");
    server.SetList("/list", [](const std::string&) { return R"({"result":-1})"; });
    Driver().Start();
    ASSERT_TRUE(RunUntil([this] { return !prompts.empty(); }));
    EXPECT_EQ(server.Requests("/list"), 4);
    EXPECT_EQ(prompts.back().text, "#101005");

    NewProcess();
    const int before = server.Requests("/list");
    int served = 0;
    server.SetList("/list", [&served](const std::string&) -> std::optional<std::string> {
        ++served;
        return served <= 2 ? std::optional<std::string>(R"({"result":-1})") : std::nullopt;
    });
    Driver().Start();
    ASSERT_TRUE(RunUntil([this] { return !prompts.empty(); }));
    EXPECT_EQ(server.Requests("/list") - before, 3) << "a network failure after two server failures ends the requests";
}

TEST_F(HotUpdateRun, AnEmptyListAddressSkipsTheUpdateWithOneWarningAndNoRequest)
{
    Hearth::HotUpdate::HUUIMessage::Instance().OnResponse("", server.Url("/cdn"), "");
    Driver().Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(server.Requests("/list"), 0);
    EXPECT_EQ(Testing::LogWatch::Current().Count("比对版本号地址为空！跳过资源更新。", Engine::LogChannel::Warning), 1)
        << "a warning of its own, not a line of the update log";
    EXPECT_TRUE(Driver().isHotUpdateFinish);
}

TEST_F(HotUpdateRun, AnEmptyDeepOrNulTrailedListIsAFailingServerAndTheClientGoesOn)
{
    Testing::LogWatch::Current().Expect("资源服返回失败");
    using namespace std::string_literals;
    const std::string bodies[] = {
        "",
        R"({"result":2,"x":)"s + std::string(15'000, '[') + std::string(15'000, ']') + "}",
        "{\"result\":0}\0garbage"s,
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body.substr(0, 24));
        server.SetList("/list", [body](const std::string&) -> std::optional<std::string> { return body; });
        NewProcess();
        const int before = server.Requests("/list");
        Driver().Start();
        ASSERT_TRUE(RunUntil([this] { return !prompts.empty(); }));
        EXPECT_EQ(server.Requests("/list") - before, 4) << "asked again as a failing server is";
        EXPECT_EQ(prompts.back().text, "#101005");
    }
}

TEST_F(HotUpdateRun, AFilePathOrEntryLeavingItsFolderWritesNothingOutside)
{
    Testing::LogWatch::Current().Expect("filePath不合法");
    Testing::LogWatch::Current().Expect("leaves the target folder");
    Testing::LogWatch::Current().Expect("解压出错");
    entryPathA = "../escaped.zip";
    Driver().Start();
    ASSERT_TRUE(RunUntil([this] { return !prompts.empty(); }));
    EXPECT_EQ(prompts.back().text, "#101005");
    EXPECT_EQ(server.TotalRequests(), 1) << "only the list";
    EXPECT_FALSE(Exists(User() / "escaped.zip"));

    entryPathA = "a/res.zip";
    packageA = ZipBytes({{"Data/ok.txt", "fine"}, {"../../outside.txt", "escaped"}});
    server.Put("/cdn/a/res.zip", packageA);
    NewProcess();
    Driver().Start();
    ASSERT_TRUE(RunUntil([this] { return !prompts.empty(); }));
    EXPECT_EQ(prompts.back().text, "#101004");
    EXPECT_FALSE(Exists(User() / "outside.txt"));
    EXPECT_FALSE(Exists(folder / "outside.txt"));
    EXPECT_FALSE(Exists(UpdateFolder() / "Data/ok.txt")) << "a hostile package writes nothing at all";
    EXPECT_FALSE(Exists(ZipCache() / "a/res.zip")) << "a package that failed three unzips is fetched again";
}

TEST_F(HotUpdateRun, AStalledDownloadFailsAtTenSecondsAndTheNextAttemptHasItsOwnTen)
{
    Testing::LogWatch::Current().Expect("进度没变化");
    WriteRecord(R"({"all_remove_res":"1","app_version":"100","res_version":"5"})");
    NewProcess();
    server.SetFault("/cdn/a/res.zip", UpdateServer::Fault::Stall, 2);
    Driver().Start();
    // Half the body arrives first; the ten seconds count from then.
    ASSERT_TRUE(RunUntil([this] { return server.Stalls() == 1; }));
    EXPECT_EQ(server.Requests("/cdn/a/res.zip"), 1);
    for (int i = 0; i < 100; ++i) {
        Frame();
    }
    Engine::Clock::Main().Advance(9.5);
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_EQ(server.Requests("/cdn/a/res.zip"), 1);
    Engine::Clock::Main().Advance(0.5);
    ASSERT_TRUE(RunUntil([this] { return server.Stalls() == 2; }));
    EXPECT_EQ(server.Requests("/cdn/a/res.zip"), 2);
    for (int i = 0; i < 100; ++i) {
        Frame();
    }
    Engine::Clock::Main().Advance(9.5);
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_EQ(server.Requests("/cdn/a/res.zip"), 2);
    Engine::Clock::Main().Advance(0.5);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(server.Requests("/cdn/a/res.zip"), 3);
    EXPECT_EQ(ReadFile(UpdateFolder() / "Data/Table/A.bytes"), "updated-a");
}

TEST_F(HotUpdateRun, AHigherCounterWipesTheFolderAndItsRecordsAndAFailedUnpackLeavesVersionZero)
{
    Testing::LogWatch::Current().Expect("Unzip failed");
    Testing::LogWatch::Current().Expect("解压出错");
    WriteRecord(R"({"all_remove_res":"0","app_version":"100","res_version":"7"})");
    ASSERT_TRUE(Engine::Files::CreateFolders(UpdateFolder()));
    ASSERT_TRUE(Engine::Files::WriteAtomic(UpdateFolder() / "old.txt", "old"));
    ASSERT_TRUE(Engine::Files::CreateFolders(ZipCache() / "7"));
    ASSERT_TRUE(Engine::Files::WriteAtomic(ZipCache() / "7/unzip_success_name.txt", "res.zip\n"));
    Engine::Files::CreateFolders(Content() / "Data");
    ASSERT_TRUE(Engine::Files::WriteAtomic(Content() / "Data/HUData.zip", "not a zip"));
    NewProcess();
    Driver().Start();
    ASSERT_TRUE(RunUntil([this] { return !prompts.empty(); }));
    EXPECT_EQ(prompts.back().text, "#101004");
    EXPECT_FALSE(Exists(UpdateFolder() / "old.txt"));
    EXPECT_FALSE(Exists(ZipCache() / "7/unzip_success_name.txt"));
    EXPECT_EQ(ReadFile(User() / "record.txt"), R"({"all_remove_res":"1","app_version":"0","res_version":"0"})");
}

TEST_F(HotUpdateRun, ANewPackageOfferStopsTheUpdateAndItsButtonOpensTheAddress)
{
    server.SetList("/list", [this](const std::string&) {
        return R"({"result":1,"version":7,"length":0,"clientPakeageUrl":"https://example.org/game.apk","cdnPath":")" +
               server.Url("/cdn") + R"(","updateType":2,"datas":[]})";
    });
    server.Put("/cdn/notice.zip", ZipBytes({{"notice.txt", "new version"}}));
    Driver().Start();
    ASSERT_TRUE(RunUntil([this] { return !prompts.empty(); }));
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(Frame());
    }
    EXPECT_EQ(prompts.back().text, "#101017");
    EXPECT_EQ(ReadFile(UpdateFolder() / "Notice/7/notice.txt"), "new version");
    prompts.back().action(Engine::ValueList{});
    EXPECT_EQ(browser->opened, std::vector<std::string>{"https://example.org/game.apk"});
}

TEST_F(HotUpdateRun, ANoticeUnpackCutShortIsNotTakenForTheNoticeByTheNextStart)
{
    server.SetList("/list", [this](const std::string&) {
        return R"({"result":1,"version":7,"length":0,"clientPakeageUrl":"https://example.org/game.apk","cdnPath":")" +
               server.Url("/cdn") + R"(","updateType":1,"datas":[]})";
    });
    // Large enough that the unpack is still running when the first file of it shows.
    Entries notice;
    for (int i = 0; i < 12; ++i) {
        std::string bytes(1024 * 1024, '\0');
        for (std::size_t j = 0; j < bytes.size(); ++j) {
            bytes[j] = static_cast<char>(((j + 7919u * static_cast<unsigned>(i)) * 2654435761u) >> 13);
        }
        notice["page" + std::to_string(i) + ".bytes"] = bytes;
    }
    server.Put("/cdn/notice.zip", ZipBytes(notice));
    const auto anyFileUnder = [this] {
        std::error_code ignored;
        for (auto it = std::filesystem::recursive_directory_iterator(UpdateFolder() / "Notice", ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            if (it->is_regular_file()) {
                return true;
            }
        }
        return false;
    };
    Driver().Start();
    ASSERT_TRUE(RunUntil(anyFileUnder, 100000));
    // The screen closes (or the process ends) inside the unpack.
    Driver().OnDestory();

    NewProcess();
    Driver().Start();
    ASSERT_TRUE(RunUntil([this] { return !prompts.empty() && prompts.back().text == "#101017"; }));
    EXPECT_EQ(server.Requests("/cdn/notice.zip"), 2);
    for (const auto& [name, bytes] : notice) {
        EXPECT_TRUE(ReadFile(UpdateFolder() / "Notice/7" / name) == bytes) << name;
    }
    EXPECT_EQ(Engine::Files::List(UpdateFolder() / "Notice"),
              std::vector<std::filesystem::path>{UpdateFolder() / "Notice/7"});
}

} // namespace

namespace {

TEST_F(HotUpdateRun, ClosingTheScreenMidUnzipStopsTheWorkerAndTheNextStartFinishes)
{
    std::string big(6 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>((i * 2654435761u) >> 13);
    }
    packageA = ZipBytes({{"Data/Big.bytes", big}});
    server.Put("/cdn/a/res.zip", packageA);
    WriteRecord(R"({"all_remove_res":"1","app_version":"100","res_version":"5"})");
    NewProcess();
    Driver().Start();
    // The worker may end the unpack before a frame sees it; the step still is in the unzip until a frame records
    // the new version.
    ASSERT_TRUE(RunUntil([] {
        using State = Hearth::HotUpdate::HUResUpdateState::State;
        const auto* step = dynamic_cast<const Hearth::HotUpdate::HUResUpdateState*>(Driver().CurrentStep());
        return step != nullptr && (step->GetState() == State::UnZipsing || step->GetState() == State::UnZipFinish);
    }));
    Driver().OnDestory();
    EXPECT_FALSE(Hearth::HotUpdate::HUThreadManager::Instance().isRuning());
    EXPECT_EQ(Hearth::HotUpdate::HUThreadManager::PendingCount(), 0u);
    EXPECT_TRUE(Frame());
    EXPECT_EQ(ReadFile(User() / "record.txt"), R"({"all_remove_res":"1","app_version":"100","res_version":"5"})");

    Driver().Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(ReadFile(UpdateFolder() / "Data/Big.bytes"), big);
    EXPECT_EQ(ReadFile(User() / "record.txt"), R"({"all_remove_res":"1","app_version":"100","res_version":"7"})");
}

} // namespace

namespace {

using AddressRequest = Testing::UpdateFixture;

TEST_F(AddressRequest, UnansweredRequestsAreASecondApartAndAnAnswerGoesOnAtOnce)
{
    NewProcessWithoutAnswer();
    auto& messages = Hearth::HotUpdate::HUUIMessage::Instance();
    server.SetList("/list", [](const std::string&) -> std::optional<std::string> { return R"({"result":0})"; });
    Driver().Start();
    const auto step = [] { return dynamic_cast<const Hearth::HotUpdate::HUGetUrlState*>(Driver().CurrentStep()); };
    ASSERT_TRUE(RunUntil([&] { return step() != nullptr; }));
    for (int i = 0; i < 150; ++i) {
        Frame();
    }
    ASSERT_NE(step(), nullptr);
    EXPECT_EQ(step()->RequestCount(), 3) << "2.5 s of frames";
    EXPECT_EQ(serverChecks, 1);

    messages.OnResponse(server.Url("/list"), server.Url("/cdn"), "");
    Frame();
    EXPECT_EQ(step(), nullptr) << "the answer moves on in the next frame";
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(server.Requests("/list"), 1);
}

TEST_F(AddressRequest, TenUnansweredSecondsGiveTheLoadErrorPrompt)
{
    Testing::LogWatch::Current().Expect("协议请求失败");
    NewProcessWithoutAnswer();
    Driver().Start();
    int frames = 0;
    while (prompts.empty() && frames < 700) {
        Frame();
        ++frames;
    }
    ASSERT_FALSE(prompts.empty());
    EXPECT_EQ(prompts.back().text, "#101005");
    EXPECT_NEAR(frames, 600, 12) << "ten seconds at 60 frames a second";
    EXPECT_EQ(serverChecks, 1);
}

} // namespace
