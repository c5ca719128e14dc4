/*
 * Checks how stage and chapter records decide what is locked, furthest and complete. A chapter
 * table of three chapters is set first, then records are fed to the two managers either as a full
 * list or one at a time, and the answers are read back. Locks and the furthest position come from
 * the table and the passed stages together, so a test needs both. The last test sends its updates
 * through the message dispatcher instead of calling the managers.
 */
#include "core/event/event_define.h"
#include "net/game_frame.h"
#include "net/message_dispatch.h"
#include "player_fixture.h"
#include "protocol/message_id.h"
#include "support/log_watch.h"

namespace {

Proto::Stage StageRecord(int chapter, int stage, int status)
{
    Proto::Stage record;
    record.set_chapterid(chapter);
    record.set_stageid(stage);
    record.set_status(status);
    return record;
}

// Chest states default to 0. The array fills the three star grade fields in order, so index 0 is
// stargradestatus1.
Proto::Chapter ChapterRecord(int chapter, std::vector<int> stages, std::array<int, 3> chests = {0, 0, 0})
{
    Proto::Chapter record;
    record.set_chapterid(chapter);
    for (const int stage : stages) {
        record.add_stageids(stage);
    }
    record.set_stargradestatus1(chests[0]);
    record.set_stargradestatus2(chests[1]);
    record.set_stargradestatus3(chests[2]);
    return record;
}

class StageProgressTest : public Testing::PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        // Stage ids carry their chapter in the hundreds, which Pass relies on: 201 / 100 gives
        // chapter 2. A stage id outside this pattern would be filed under the wrong chapter.
        PutChapters({{1, {101, 102}}, {2, {201, 202}}, {3, {301}}});
    }

    StageDataManager& Stages() { return player->GetStageDataManager(); }

    ChapterDataManager& Chapters() { return player->GetChapterDataManager(); }

    // Stores one record with status 1, which counts as passed, for each stage, through the full
    // refresh. An empty list is valid and leaves no stage passed.
    void Pass(std::initializer_list<int> stages)
    {
        google::protobuf::RepeatedPtrField<Proto::Stage> list;
        for (const int stage : stages) {
            *list.Add() = StageRecord(stage / 100, stage, 1);
        }
        Stages().RefreshAllData(list);
    }
};

} // namespace

TEST_F(StageProgressTest, WithTheFirstChapterPassedTheSecondOpensAtItsFirstStage)
{
    Pass({101, 102});
    EXPECT_FALSE(Stages().IsStageLock(201));
    EXPECT_TRUE(Stages().IsStageLock(202));
    EXPECT_EQ(Stages().GetFurthestChapterID(), 2);
    EXPECT_EQ(Stages().GetFurthestStageID(), 201);

    // Offline mode opens stages whatever the records say: 202 was locked a moment ago, and 999 is
    // in no chapter.
    UserPlayer::SetOfflineMode(true);
    for (const int stage : {201, 202, 301, 999}) {
        EXPECT_FALSE(Stages().IsStageLock(stage)) << stage;
    }
}

TEST_F(StageProgressTest, WithOneStagePassedTheNextIsOpenAndTheNextChapterClosed)
{
    Testing::LogWatch::Current().Expect("未找到其对应的章节ID", Engine::LogChannel::Warning);
    Pass({101});
    EXPECT_FALSE(Stages().IsStageLock(102));
    EXPECT_TRUE(Stages().IsStageLock(201));
    EXPECT_TRUE(Stages().IsStageLock(999)) << "a stage that no chapter lists";
    // The furthest stage of a chapter is the open one still to be passed: with 101 done it is 102.
    // Chapter 7 is not in the table and gives -1.
    EXPECT_EQ(Stages().GetFurthestStageIDByChapterID(1), 102);
    EXPECT_EQ(Stages().GetFurthestStageIDByChapterID(7), -1);
    EXPECT_EQ(Stages().GetChapterIDByStageID(201), (std::array<int, 2>{2, 1}));
    // A stage without a chapter gives -1 in both places, whether its id is negative or merely
    // unlisted.
    EXPECT_EQ(Stages().GetChapterIDByStageID(-5), (std::array<int, 2>{-1, -1}));
    EXPECT_EQ(Stages().GetChapterIDByStageID(999), (std::array<int, 2>{-1, -1}));
}

TEST_F(StageProgressTest, TheLastChapterOfTheTableStaysTheFurthest)
{
    // Four records come from the full list and the single update adds the fifth. After 301 there
    // is no fourth chapter to move to, so the furthest stays at 3.
    Pass({101, 102, 201, 202});
    const Proto::Stage last = StageRecord(3, 301, 1);
    Stages().RefreshSingleData(&last, false);
    EXPECT_EQ(Stages().GetFurthestChapterID(), 3);
    EXPECT_EQ(Stages().Records().size(), 5u);
}

TEST_F(StageProgressTest, StoringReplacesInPlaceAndAnnouncesAsAsked)
{
    Watch({EventDefine::OnUpdateStageData, EventDefine::OnUpdateSingleStageData});
    Pass({101});
    // The same stage with status 2 takes the place of the passed record, so the count stays at one
    // and the stage no longer reads as fought.
    const Proto::Stage retry = StageRecord(1, 101, 2);
    Stages().RefreshSingleData(&retry, true);
    EXPECT_EQ(Stages().Records().size(), 1u);
    EXPECT_FALSE(Stages().IsStageFighted(101));
    // The full refresh announces itself first, then the single update does so because its second
    // argument is true.
    EXPECT_EQ(events, (std::vector<std::int32_t>{2606, 2601}));

    google::protobuf::RepeatedPtrField<Proto::Chapter> chapters;
    *chapters.Add() = ChapterRecord(1, {101, 102});
    // A selection made before a full chapter refresh does not survive it; the selected id falls
    // back to -1.
    Chapters().SetSelectChapterID(2);
    Chapters().RefreshAllData(chapters);
    EXPECT_EQ(Chapters().SelectChapterID(), -1);
}

TEST_F(StageProgressTest, ANotifiedUpdateThatPassesTheFurthestChapterMarksItComplete)
{
    google::protobuf::RepeatedPtrField<Proto::Chapter> chapters;
    *chapters.Add() = ChapterRecord(1, {101, 102});
    // The chapter records are loaded before the stages, and chapter 1 is still the furthest
    // because 102 is open. Passing 102 is therefore the step that finishes it.
    Chapters().RefreshAllData(chapters);
    Pass({101});
    const Proto::Stage last = StageRecord(1, 102, 1);
    Stages().RefreshSingleData(&last, false);
    // The chapter is complete by its records, yet the flag for a newly completed one stays down
    // when the update is stored with false.
    EXPECT_FALSE(Stages().IsNewCompleteChapter()) << "without notification";
    EXPECT_TRUE(Chapters().IsCompleteChapter(1));

    // A second profile starts without stage records, so 102 can be passed for the first time
    // again. Stages() and Chapters() still read the old player, hence the direct calls on the new
    // one.
    auto again = std::make_shared<UserPlayer>();
    UserPlayer::SetMyUserPlayer(again);
    again->GetChapterDataManager().RefreshAllData(chapters);
    const Proto::Stage first = StageRecord(1, 101, 1);
    again->GetStageDataManager().RefreshSingleData(&first, true);
    again->GetStageDataManager().RefreshSingleData(&last, true);
    EXPECT_TRUE(again->GetStageDataManager().IsNewCompleteChapter());
}

TEST_F(StageProgressTest, EmptyStageListsLeaveChaptersIncompleteAndStagesLocked)
{
    Testing::LogWatch::Current().Expect("没有关卡数据", Engine::LogChannel::Info);
    // Takes the place of the table from SetUp. Chapter 1 now lists no stages, so it can never be
    // finished, and stage 201 of chapter 2 stays locked behind it.
    PutChapters({{1, {}}, {2, {201}}});
    google::protobuf::RepeatedPtrField<Proto::Chapter> chapters;
    *chapters.Add() = ChapterRecord(1, {});
    Chapters().RefreshAllData(chapters);
    Pass({});
    EXPECT_FALSE(Chapters().IsCompleteChapter(1));
    EXPECT_FALSE(Stages().IsLastStagePass());
    EXPECT_TRUE(Stages().IsStageLock(201)) << "nothing before it can be passed";
    // With no stage to name, the furthest stage is -1 while the furthest chapter remains 1.
    EXPECT_EQ(Stages().GetFurthestStageIDByChapterID(1), -1);
    EXPECT_EQ(Stages().GetFurthestChapterID(), 1);
}

TEST_F(StageProgressTest, ChestsAreReadByIndexAndReadyAtOne)
{
    Testing::LogWatch::Current().Expect("输入的下标出错了", Engine::LogChannel::Info);
    google::protobuf::RepeatedPtrField<Proto::Chapter> chapters;
    *chapters.Add() = ChapterRecord(1, {101}, {0, 2, 1});
    *chapters.Add() = ChapterRecord(2, {201}, {0, 2, 2});
    Chapters().RefreshAllData(chapters);
    // State 1 is a chest ready to take. Chapter 1 has 0, 2, 1 and so qualifies by its third chest;
    // chapter 2 has 0, 2, 2 and has none ready.
    EXPECT_TRUE(Chapters().IsHadValidChest(1));
    EXPECT_FALSE(Chapters().IsHadValidChest(2));
    EXPECT_EQ(Chapters().GetChestChapterIDList(), (std::vector<int>{1}));
    // Chest indexes run from 0 to 2, so 3 is out of range and gives -1, as does a null chapter.
    EXPECT_EQ(ChapterDataManager::GetChestState(Chapters().GetChapterData(1, false), 3), -1);
    EXPECT_EQ(ChapterDataManager::GetChestState(nullptr, 0), -1);
    // Index 1 of chapter 1 is its second chest, whose state is 2.
    EXPECT_EQ(Chapters().GetChestState(1, 1, false), 2);
}

TEST_F(StageProgressTest, AStageUpdateWithoutItsRecordIsLoggedAChapterUpdateIsNotAndNeitherChangesAnything)
{
    Watch({EventDefine::OnUpdateSingleStageData, EventDefine::OnSingleChapterInfoRefresh});
    for (const Protocol::MessageId id :
         {Protocol::MessageId::GameStageUpdate, Protocol::MessageId::GameChapterUpdate}) {
        CNetRecvMsg message;
        // Both messages go through the dispatcher with a reader that brings no record, so the
        // handlers registered by the fixture are the ones tested.
        message.MessageId = static_cast<std::int32_t>(id);
        message.MessageData = std::make_shared<BufferReader>(message.MessageId, 0);
        MsgHandler::Instance().Dispatcher()->ClientHandleMessage(message);
    }
    EXPECT_TRUE(Stages().Records().empty()) << "an absent record is no default record";
    // A default record would have chapter id 0, so the lookup of 0 shows that none was stored.
    EXPECT_EQ(Chapters().GetChapterData(0, false), nullptr);
    EXPECT_TRUE(events.empty());
    const Testing::LogWatch& log = Testing::LogWatch::Current();
    // The two texts differ, and the counts tell them apart: the stage update logs its text once,
    // the chapter update stays silent.
    EXPECT_EQ(log.Count("错误！传入的数据为空，请检查！", Engine::LogChannel::Info), 1);
    EXPECT_EQ(log.Count("传入的数据为空，请检查代码！", Engine::LogChannel::Info), 0);
}
