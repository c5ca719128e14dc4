/*
 * Runs HUDownList against the fixture's local server and watches its state, callbacks and figures.
 * ListOf serves one small file per job and declares whatever size the test wants, so the question
 * about carrier data can be tried without large transfers. BeginDownList starts the jobs, which
 * proceed while RunUntil runs frames; the list ends in Success or Error, or waits in Ask until
 * DownNextZip is called.
 */
#include "update_fixture.h"

namespace {

using Hearth::HotUpdate::DownJobs;
using Hearth::HotUpdate::HUDownList;
using Hearth::HotUpdate::HUDownOneFile;

class DownloadList : public Testing::UpdateFixture {
protected:
    // The declared sizes need not match the bodies, which are five bytes such as "body0". The last
    // argument, the hash, is left empty.
    std::shared_ptr<HUDownList> ListOf(const std::vector<std::int32_t>& sizes)
    {
        auto jobs = std::make_shared<DownJobs>();
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const std::string path = "/cdn/f" + std::to_string(i);
            server.Put(path, "body" + std::to_string(i));
            jobs->push_back(std::make_shared<HUDownOneFile>(server.Url(path), ZipCache() / ("f" + std::to_string(i)),
                                                            sizes[i], ""));
        }
        return std::make_shared<HUDownList>(jobs);
    }
};

TEST_F(DownloadList, OnCarrierDataMoreThanOneMegabyteAsksOnceAndExactlyOneDoesNot)
{
    reachability->reachability = Engine::Reachability::ViaCarrier;

    // One megabyte is 1048576 bytes and the limit is on the sum: 524288 + 524289 = 1048577 is one
    // byte over and asks, while a single job of exactly 1048576 does not. An empty list asks
    // nothing and succeeds.
    const struct {
        std::vector<std::int32_t> sizes;
        bool asks;
    } cases[] = {{{1048577}, true}, {{1048576}, false}, {{524288, 524289}, true}, {{0, 0}, false}, {{}, false}};

    for (const auto& c : cases) {
        auto list = ListOf(c.sizes);
        int finishes = 0;
        list->BeginDownList([&finishes] { ++finishes; });
        EXPECT_EQ(list->GetState() == HUDownList::State::Ask, c.asks) << c.sizes.size();
        if (c.asks) {
            EXPECT_EQ(finishes, 1);
            // Stands for the user's consent. It has to take the list out of Ask at once, or the
            // wait below would end immediately.
            list->DownNextZip();
        }
        ASSERT_TRUE(RunUntil([&] { return list->GetState() != HUDownList::State::None; }));
        EXPECT_EQ(list->GetState(), HUDownList::State::Success) << "asked at most once";
        // The callback runs once for the question and once more at the end, so a list that asked
        // reports twice.
        EXPECT_EQ(finishes, c.asks ? 2 : 1);
        EXPECT_EQ(list->GetInfo().haveDownCount, static_cast<std::int32_t>(c.sizes.size()));
    }
}

TEST_F(DownloadList, MovingToCarrierDataAsksBeforeTheNextJob)
{
    // The connection changes while the first job runs. Once that job is done, 1048577 bytes
    // remain, one over the limit, so the list asks before it starts the second.
    auto list = ListOf({1048576, 1048577});
    int finishes = 0;
    list->BeginDownList([&finishes] { ++finishes; });
    EXPECT_EQ(list->GetState(), HUDownList::State::None);
    reachability->reachability = Engine::Reachability::ViaCarrier;
    ASSERT_TRUE(RunUntil([&] { return finishes == 1; }));
    EXPECT_EQ(list->GetState(), HUDownList::State::Ask);
    EXPECT_EQ(list->GetInfo().haveDownCount, 1);
}

TEST_F(DownloadList, AJobThatFailsTwiceThenSucceedsGoesOnAndTheNextJobHasThreeAttempts)
{
    Testing::LogWatch::Current().Expect("下载失败");
    auto list = ListOf({10, 10});
    // The first job fails twice and succeeds on its third request. The second fails three times,
    // which ends the list in Error; its attempts are counted anew, as otherwise it would have had
    // fewer than three.
    server.SetFault("/cdn/f0", Testing::UpdateServer::Fault::CutShort, 2);
    server.SetFault("/cdn/f1", Testing::UpdateServer::Fault::ServerError, 3);
    list->BeginDownList([] {});
    ASSERT_TRUE(RunUntil([&] { return list->GetState() != HUDownList::State::None; }));
    EXPECT_EQ(list->GetState(), HUDownList::State::Error);
    EXPECT_EQ(server.Requests("/cdn/f0"), 3);
    EXPECT_EQ(server.Requests("/cdn/f1"), 3);
    EXPECT_EQ(ReadFile(ZipCache() / "f0"), "body0");
    EXPECT_FALSE(Exists(ZipCache() / "f1"));
}

TEST_F(DownloadList, WithoutAContentLengthAStallStillFailsAndARedirectAwayFromHttpIsRefused)
{
    Testing::LogWatch::Current().Expect("下载失败");
    server.SetChunked(true);
    auto list = ListOf({10});
    server.SetFault("/cdn/f0", Testing::UpdateServer::Fault::Stall, 1);
    list->BeginDownList([] {});
    // The ten seconds count from the last bytes: the stall's first half is in before the clock moves.
    ASSERT_TRUE(RunUntil([this] { return server.Stalls() == 1; }));
    // Gives the client time to take in the bytes already sent, since each arrival starts the ten
    // seconds again.
    for (int i = 0; i < 100; ++i) {
        Frame();
    }
    // Moves the clock by the whole limit in one step, so the test does not wait ten real seconds.
    // The stall is set for one request, so the second attempt succeeds.
    Engine::Clock::Main().Advance(10.0);
    ASSERT_TRUE(RunUntil([&] { return list->GetState() != HUDownList::State::None; }));
    EXPECT_EQ(list->GetState(), HUDownList::State::Success);
    EXPECT_EQ(server.Requests("/cdn/f0"), 2);

    auto redirected = ListOf({10});
    // The redirect has to last through every attempt, since a single good answer would end the
    // list in Success.
    server.SetFault("/cdn/f0", Testing::UpdateServer::Fault::RedirectToFile, -1);
    redirected->BeginDownList([] {});
    ASSERT_TRUE(RunUntil([&] { return redirected->GetState() != HUDownList::State::None; }));
    EXPECT_EQ(redirected->GetState(), HUDownList::State::Error);
    EXPECT_FALSE(Exists(ZipCache() / "f0.temp"));
}

TEST_F(DownloadList, FiguresUpdateEveryFifthOfASecondAndTheTextFormsRoundAsTheyShould)
{
    auto list = ListOf({1048576 * 3});
    list->BeginDownList([] {});
    ASSERT_TRUE(RunUntil([&] { return list->GetState() == HUDownList::State::Success; }));
    // Figures are worked out once 0.2 seconds have built up, so the first 0.1 leaves the speed at
    // 0. The second completes the window: 3145728 bytes in 0.2 seconds are 15728640 bytes per
    // second, or 15360KB/s. The sizes come from the declared length, not from the five bytes sent.
    list->UpdateDownInfo(0.1f);
    EXPECT_EQ(list->GetInfo().downSpeed, 0.0f) << "half a window";
    list->UpdateDownInfo(0.1f);
    EXPECT_EQ(list->GetInfo().downSpeed, 1048576.0f * 3 / 0.2f);
    EXPECT_EQ(list->GetInfo().downProgress, 1.0f);
    EXPECT_EQ(list->GetProgress(), 1.0f);
    EXPECT_EQ(list->GetDownSize(), "3M/3M");
    EXPECT_EQ(list->GetDownCount(), "1/1");
    EXPECT_EQ(list->GetSpeed(), "15360KB/s");
    EXPECT_EQ(list->NeedDownTime(), "0秒");
}

} // namespace
