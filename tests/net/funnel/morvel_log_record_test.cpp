/*
 * Checks which start-up and stage steps MorvelLogRecord posts, how it signs the form, and how it
 * remembers what was done. FakePoster stands in for the network and records each post, so the
 * tests look at the address and form directly. Finished steps are kept as bits in a mask, where
 * step n is 1 << n, and the mask is stored in the preferences.
 */
#include "core/global/global.h"
#include "data/player/player_fixture.h"
#include "engine/platform/preferences.h"
#include "engine/scene/node.h"
#include "net/funnel/form_poster.h"
#include "net/funnel/morvel_log_record.h"
#include "support/game_folders.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Step = MorvelLogRecord::LogRecordStepType;

/// Answers every post at once and keeps what was sent.
class FakePoster : public FormPoster {
public:
    // A coroutine that finishes without waiting. The strings are taken by value and moved into the
    // record, while `result` is filled in the caller's object.
    Engine::Routine Post(std::string url, std::string form, FormPostResult& result) override
    {
        posts.push_back({std::move(url), std::move(form)});
        result.ok = true;
        result.body = "ok";
        co_return;
    }

    struct Sent {
        std::string url;
        std::string form;
    };

    std::vector<Sent> posts;
};

// An empty component, there only because Global needs some component as its main script.
class Host : public Engine::Component {};

class MorvelLogRecordTest : public Testing::PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        folders.Connect();
        Testing::EnsureTypesRegistered();
        Global::SetMainScript(Engine::Node::Create("main")->AddComponent<Host>());
        MorvelLogRecord::SetPoster(poster);
        MorvelLogRecord::SetSettings({"http://stats.test", std::string(32, 'k')});
    }

    void TearDown() override
    {
        // Poster and settings are static, so they are reset to keep this test's fake from serving
        // a later one.
        MorvelLogRecord::SetPoster(nullptr);
        MorvelLogRecord::SetSettings({});
        PlayerFixture::TearDown();
    }

    // Gives the player a chapter 1 with these stages; their order matters, as the stage steps
    // depend on the position in the list.
    void GiveChapterOne(std::vector<int> stages)
    {
        Proto::Chapter chapter;
        chapter.set_chapterid(1);
        for (const int stage : stages) {
            chapter.add_stageids(stage);
        }
        player->GetChapterDataManager().RefreshSingleData(&chapter, false);
    }

    Testing::GameFolders folders;
    std::shared_ptr<FakePoster> poster = std::make_shared<FakePoster>();
};

TEST(MorvelLogRecordForm, PlatformCodeAndDigest)
{
    // In the first row 4567, the app id's last four digits, is followed by the channel as three
    // digits: 4567 * 1000 + 12. In the second, 8 * 100000 + 34567 gives 834567. In the last, -4567
    // * 100000 - 5 gives -456700005.
    const struct {
        std::int32_t appId, channelId, mediaId, pf;
    } cases[] = {
        {1234567, 12, 200000, 4567012}, // the channel is kept when the media id names it
        {8, 99, 1234567, 834567},       // otherwise the media id's last five digits
        {0, 0, 0, 0},                   // the base bridge has no parameters
        {-1234567, 0, -5, -456700005},  // remainders take the dividend's sign
    };

    for (const auto& c : cases) {
        EXPECT_EQ(MorvelLogRecord::GetPlayForm(c.appId, c.channelId, c.mediaId), c.pf) << c.appId << "/" << c.mediaId;
    }
    EXPECT_EQ(MorvelLogRecord::EncryptWithMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MorvelLogRecord::EncryptWithMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(MorvelLogRecordTest, AStepPostsOnceAcrossRestarts)
{
    MorvelLogRecord::SetMorvelLogRecord(Step::CheckState);
    MorvelLogRecord::SetMorvelLogRecord(Step::CheckState);
    ASSERT_EQ(poster->posts.size(), 1u);
    EXPECT_EQ(poster->posts[0].url, "http://stats.test/openapi.php");
    // The ampersand on both sides keeps a longer number such as 20 from matching.
    EXPECT_NE(poster->posts[0].form.find("&step=2&"), std::string::npos);
    EXPECT_EQ(MorvelLogRecord::MorvelLogRecordStep(), 1 << 2);

    // Dropping the shared store imitates a restart: the next read has to come from the saved file.
    Engine::PreferenceStore::ResetShared();
    MorvelLogRecord::SetMorvelLogRecord(Step::CheckState);
    EXPECT_EQ(poster->posts.size(), 1u) << "the done mask was read back from the file";
    MorvelLogRecord::SetMorvelLogRecord(Step::LoginState);
    EXPECT_EQ(poster->posts.size(), 2u);
    EXPECT_EQ(MorvelLogRecord::MorvelLogRecordStep(), (1 << 2) | (1 << 3));
}

TEST_F(MorvelLogRecordTest, WithoutAnAddressNothingIsPostedButTheStepIsMarked)
{
    MorvelLogRecord::SetSettings({});
    MorvelLogRecord::SetMorvelLogRecord(Step::StartGame);
    // The step counts as done even without a post, so it is not made up for once an address is
    // set.
    EXPECT_TRUE(poster->posts.empty());
    EXPECT_EQ(MorvelLogRecord::MorvelLogRecordStep(), 1 << 1);
}

TEST_F(MorvelLogRecordTest, TheFormIsSignedAndOrdered)
{
    const std::string key(32, 'k');
    const std::string form = MorvelLogRecord::BuildForm(Step::LoginSucceed, 4711);
    // The digest covers the command, the key and the random number, in that order. The key is the
    // one SetUp put into the settings.
    const std::string expectedStart = "key=" + MorvelLogRecord::EncryptWithMD5("105005" + key + "4711") +
                                      "&randnum=4711&cmd=105005&mod=mobilesync&op=loginRecord&step=4&pf=0&device=";
    EXPECT_EQ(form.substr(0, expectedStart.size()), expectedStart);
    // The device and time values vary from run to run, so only the order of the later fields is
    // checked. The second search starts at the time field and so fails if the model comes before
    // it.
    const auto time = form.find("&time=");
    ASSERT_NE(time, std::string::npos);
    EXPECT_NE(form.find("&devicemodel=", time), std::string::npos);
}

TEST_F(MorvelLogRecordTest, StageStepsFollowTheFirstThreeStagesOfChapterOne)
{
    GiveChapterOne({101, 102, 103, 104});
    // Stage 999 is not in the chapter and 104 is its fourth, so neither leaves a mark.
    MorvelLogRecord::EnterBattleRoom(999);
    MorvelLogRecord::BattleEnd(104);
    EXPECT_EQ(MorvelLogRecord::MorvelLogRecordStep(), 0) << "no stage among the first three";

    MorvelLogRecord::EnterBattleRoom(102);
    MorvelLogRecord::BattleEnd(103);
    // Entering the second stage sets bit 11, and ending the third sets bit 14.
    EXPECT_EQ(MorvelLogRecord::MorvelLogRecordStep(), (1 << 11) | (1 << 14));
}

TEST_F(MorvelLogRecordTest, AShortFirstChapterRecordsNothing)
{
    // Stage 101 is the first here too, but with three stages nothing is recorded; the test above
    // has four.
    GiveChapterOne({101, 102, 103});
    MorvelLogRecord::EnterBattleRoom(101);
    EXPECT_EQ(MorvelLogRecord::MorvelLogRecordStep(), 0);
}

} // namespace
