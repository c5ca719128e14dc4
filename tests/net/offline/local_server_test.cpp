/*
 * Plays requests against the offline server and checks the replies it would give the client. Send
 * passes a request to LocalNet, which delivers its answers to the dispatcher set on it before the
 * call returns, and a recording dispatcher keeps them in order for the test to read. The last
 * tests skip the messages and ask the fight manager directly for battle data built from table
 * rows. Those rows are put in place first, and the expected numbers are derived from hero ids.
 */
#include "data/player/player_fixture.h"
#include "data/tables/rows/hero_tables.h"
#include "data/tables/rows/stage_tables.h"
#include "net/offline/local_net.h"
#include "net/offline/local_server.h"
#include "net/offline/local_server_fight_manager.h"
#include "protocol/Barrage.pb.h"
#include "protocol/Chapter.pb.h"
#include "protocol/FightRoom.pb.h"
#include "protocol/Hero.pb.h"
#include "protocol/Player.pb.h"
#include "support/game_folders.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

/// Keeps every delivery as the dispatcher would receive it.
class RecordingDispatcher : public ILogicHandleMessage {
public:
    // Shares ownership of the message, so a reply can still be read after its delivery is over.
    struct Delivery {
        std::int32_t messageId;
        std::int32_t uniqueId;
        std::shared_ptr<google::protobuf::Message> message;
    };

    // Takes the message object itself and not frame bytes, so tests see the reply as the server
    // built it.
    void ClientHandleMessage(CNetRecvMsg& message) override
    {
        deliveries.push_back({message.MessageId, message.UniqueId(), message.ProtoData()});
    }

    // This and the overrides after it do nothing, since the tests look only at what was delivered.
    void AddMsgCallBack(std::int32_t, std::int32_t, OnHandleOneMessage) override {}

    void RemoveMsgCallBack(std::int32_t) override {}

    void CheckCallBackValidate() override {}

    void RegisterHandlerMessages(const std::vector<std::pair<std::int32_t, OnHandleOneMessage>>&) override {}

    void RegisterHandlerMessage(std::int32_t, OnHandleOneMessage) override {}

    // Throws on an index past the end and on a reply of another type, so a wrong delivery fails
    // the test instead of being read as something else.
    template <typename T>
    const T& At(std::size_t index) const
    {
        return dynamic_cast<const T&>(*deliveries.at(index).message);
    }

    std::vector<Delivery> deliveries;
};

class LocalServerTest : public Testing::PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        LocalNet::Instance().SetLogicHandleMessage(dispatcher);
    }

    // LocalNet outlives the test, so it has to let go of this test's dispatcher before the player
    // data is torn down.
    void TearDown() override
    {
        LocalNet::Instance().SetLogicHandleMessage(nullptr);
        PlayerFixture::TearDown();
    }

    // A true result says only that the request was accepted. It is also expected for ids that get
    // no answer and when no dispatcher is set, so whether a reply came has to be read from the
    // deliveries.
    void Send(std::int32_t msgId, std::int32_t uniqueId, std::shared_ptr<google::protobuf::Message> message = nullptr)
    {
        EXPECT_TRUE(LocalNet::Instance().SendMessage(msgId, uniqueId, std::move(message)));
    }

    // Columns not named here keep the value of an empty row. The level is fixed at 7 and comes
    // back as the monster level of the battle data.
    void PutStage(int stageId, int stageType, std::vector<std::int32_t> battleHeroes)
    {
        auto row = Testing::EmptyRow(CSVStage::kSpec);
        row[int(ECSVStage::StageId)] = stageId;
        row[int(ECSVStage::StageType)] = stageType;
        row[int(ECSVStage::StageLv)] = 7;
        row[int(ECSVStage::BattleHeroArray)] = std::move(battleHeroes);
        PutRows(CSVStage::kSpec, {row});
    }

    /// Heroes 11 and 12, with level-1 rows whose Hp is 100 times the id.
    void PutHeroes()
    {
        std::vector<std::vector<CellValue>> heroes;
        std::vector<std::vector<CellValue>> levels;
        // Skill ids follow from the hero id, so each can be traced back: hero 12 has active skill
        // 120, attack skill 121 and further skill 122. A passive skill of 0 means none.
        for (const int id : {11, 12}) {
            auto hero = Testing::EmptyRow(CSVHero::kSpec);
            hero[int(ECSVHero::HeroId)] = id;
            hero[int(ECSVHero::ActiveSkill)] = id * 10;
            hero[int(ECSVHero::PassiveSkill)] = 0;
            hero[int(ECSVHero::AttackSkill)] = id * 10 + 1;
            hero[int(ECSVHero::OtherSkill)] = std::vector<std::int32_t>{id * 10 + 2};
            heroes.push_back(std::move(hero));
            auto level = Testing::EmptyRow(CSVHeroLevel::kSpec);
            level[int(ECSVHeroLevel::HeroId)] = id;
            level[int(ECSVHeroLevel::RoleLv)] = 1;
            level[int(ECSVHeroLevel::Hp)] = id * 100;
            level[int(ECSVHeroLevel::Atk)] = id;
            levels.push_back(std::move(level));
        }
        PutRows(CSVHero::kSpec, heroes);
        PutRows(CSVHeroLevel::kSpec, levels);
    }

    std::shared_ptr<RecordingDispatcher> dispatcher = std::make_shared<RecordingDispatcher>();
};

TEST_F(LocalServerTest, PlayerLoginGetsLevelOneAndNoFight)
{
    // Login needs no request body. The reply repeats both the message id and the unique id.
    Send(20301, 4);
    ASSERT_EQ(dispatcher->deliveries.size(), 1u);
    EXPECT_EQ(dispatcher->deliveries[0].messageId, 20301);
    EXPECT_EQ(dispatcher->deliveries[0].uniqueId, 4);
    const auto& reply = dispatcher->At<Proto::S2CPlayerLogin>(0);
    EXPECT_EQ(reply.status(), 0);
    EXPECT_EQ(reply.time(), 0);
    EXPECT_TRUE(reply.playerinfo().has_baseinfo());
    EXPECT_EQ(reply.playerinfo().attrs().at(22), 1);
    EXPECT_FALSE(reply.has_fightinfo());
}

TEST_F(LocalServerTest, UnhandledRequestsAreWarnedAndUnanswered)
{
    // 300002 and 300004 are ids that the server itself sends, as start notice and result, so as
    // requests they are not answered.
    for (const std::int32_t id : {20701, 300002, 300004, 21202}) {
        Send(id, 9);
    }
    EXPECT_TRUE(dispatcher->deliveries.empty());
}

TEST_F(LocalServerTest, WithoutDispatcherTheReplyIsDropped)
{
    // The request is still accepted; only the reply has nowhere to go, which is logged as an
    // error.
    LocalNet::Instance().SetLogicHandleMessage(nullptr);
    Testing::LogWatch::Current().Expect("LocalNet.ReceiveMessage() ERROR, why m_logic is null!!!");
    Send(20301, 1);
}

TEST_F(LocalServerTest, BarrageEchoesStageAndPlotWithNoEntries)
{
    // Comments that the content might hold for the cut-scene do not reach the reply.
    Testing::GameFolders folders;
    folders.WriteResource("Data/Barrage/offline_barrage.json",
                          R"([{"stageId": 3001, "plot": 77, "barrages": [{"relativeTime": 0, "content": "hi"}]}])");
    auto request = std::make_shared<Proto::C2SBarrageGet>();
    // The same stage and plot as in the file just written, so an empty reply cannot be put down to
    // a mismatch.
    request->set_stageid(3001);
    request->set_plot(77);
    Send(21201, 5, request);
    ASSERT_EQ(dispatcher->deliveries.size(), 1u);
    const auto& reply = dispatcher->At<Proto::S2CBarrageGet>(0);
    EXPECT_EQ(reply.stageid(), 3001);
    EXPECT_EQ(reply.plot(), 77);
    EXPECT_EQ(reply.barrages_size(), 0);
}

TEST_F(LocalServerTest, HeroListHasEveryHeroRowAtLevelOneUnderItsHeroId)
{
    PutHeroes();
    // Asked twice on purpose, to show that the second list gives the heroes the same unique ids as
    // the first.
    Send(20401, 2);
    Send(20401, 3);
    ASSERT_EQ(dispatcher->deliveries.size(), 2u);
    const auto& reply = dispatcher->At<Proto::S2CGetHero>(0);
    ASSERT_EQ(reply.heros_size(), 2);
    EXPECT_EQ(reply.heros(0).heroid(), 11);
    EXPECT_EQ(reply.heros(1).heroid(), 12);
    // Every list names each hero the same way, by a positive id.
    for (const std::size_t delivery : {0u, 1u}) {
        const auto& heroes = dispatcher->At<Proto::S2CGetHero>(delivery).heros();
        ASSERT_EQ(heroes.size(), 2);
        EXPECT_EQ(heroes[0].herouniqueid(), 11);
        EXPECT_EQ(heroes[1].herouniqueid(), 12);
    }
    const auto& attrs = reply.heros(1).commonattrs();
    EXPECT_EQ(attrs.at(23), 1);
    EXPECT_EQ(attrs.at(22), 1);
    EXPECT_EQ(attrs.at(24), 0);
    EXPECT_EQ(attrs.at(21), 0);
}

TEST_F(LocalServerTest, CommentsFillBothListsWithinTheirRanges)
{
    Send(20604, 3);
    ASSERT_EQ(dispatcher->deliveries.size(), 1u);
    const auto& reply = dispatcher->At<Proto::S2COpenComment>(0);
    EXPECT_FALSE(reply.has_mycomment());
    ASSERT_EQ(reply.newcomments_size(), 10);
    ASSERT_EQ(reply.hotcomments_size(), 10);
    const std::string sample = "没有营养的一条评论，测试用的！";
    // Only limits are checked, each with an exclusive upper bound: likes from 1 to 99999, stars
    // from 1 to 5, and the sample text repeated 2 to 25 times. Both lengths are in bytes, so the
    // multi-byte characters do not disturb the division.
    for (const auto* list : {&reply.newcomments(), &reply.hotcomments()}) {
        for (const Proto::Comment& comment : *list) {
            EXPECT_GE(comment.likenum(), 1);
            EXPECT_LT(comment.likenum(), 100000);
            EXPECT_GE(comment.star(), 1);
            EXPECT_LT(comment.star(), 6);
            EXPECT_EQ(comment.content().size() % sample.size(), 0u);
            EXPECT_GE(comment.content().size() / sample.size(), 2u);
            EXPECT_LT(comment.content().size() / sample.size(), 26u);
            EXPECT_FALSE(comment.name().empty());
            EXPECT_NE(comment.iconid(), 0);
        }
    }
}

TEST_F(LocalServerTest, StageEndAcknowledgesThenReportsTheOutcome)
{
    struct Case {
        std::int32_t teamId;
        bool isWin;
    };

    // The outcome follows from the uploaded team: 1, the team given to the player in the battle
    // data, is a win, and 2 is a loss.
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        dispatcher->deliveries.clear();
        auto request = std::make_shared<Proto::C2SStageEndUpload>();
        request->set_roomid(42);
        request->set_teamid(c.teamId);
        Send(300003, 8, request);
        ASSERT_EQ(dispatcher->deliveries.size(), 2u);
        EXPECT_EQ(dispatcher->deliveries[0].messageId, 300003);
        EXPECT_EQ(dispatcher->deliveries[0].uniqueId, 8);
        // The acknowledgement carries nothing to compare, so only its type is checked: the cast in
        // At throws for any other.
        EXPECT_NO_THROW(dispatcher->At<Proto::S2CStageEndUpload>(0));
        EXPECT_EQ(dispatcher->deliveries[1].messageId, 300004);
        // The result is a push, so it has unique id 0 and not the 8 of the request, which the
        // acknowledgement has already used.
        EXPECT_EQ(dispatcher->deliveries[1].uniqueId, 0);
        const auto& result = dispatcher->At<Proto::S2CStageEnd>(1);
        EXPECT_EQ(result.roomid(), 42);
        EXPECT_EQ(result.iswin(), c.isWin) << "team " << c.teamId;
        EXPECT_EQ(result.playerexp(), 0);
        EXPECT_EQ(result.awards_size(), 0);
    }
}

TEST_F(LocalServerTest, EnterWithoutStageRowSendsANoticeWithoutFight)
{
    auto request = std::make_shared<Proto::C2SEnterStage>();
    request->set_stageid(999);
    Testing::LogWatch::Current().Expect("Stage 表 key 999 出错了");
    Send(300001, 6, request);
    ASSERT_EQ(dispatcher->deliveries.size(), 1u);
    // The answer to 300001 comes under the notice's id 300002 but keeps the request's unique id 6.
    // Without a stage row it is still sent, just with no fight data in it.
    EXPECT_EQ(dispatcher->deliveries[0].messageId, 300002);
    EXPECT_EQ(dispatcher->deliveries[0].uniqueId, 6);
    EXPECT_FALSE(dispatcher->At<Proto::S2CStageStartNotice>(0).has_fightdata());
}

TEST_F(LocalServerTest, EmptyTeamFallsBackToTheStageHeroesReadAsHeroIds)
{
    PutHeroes();
    // Position 0 is empty and 99 has no row: both are skipped, but the positions still count.
    PutStage(5001, 2, {0, 99, 12, 11});
    Testing::LogWatch::Current().Expect("Hero 表 key 99 出错了");
    const auto fight = LocalServerFightManager::Instance().CreateBattleData(5001);
    ASSERT_TRUE(fight);
    EXPECT_TRUE(fight->islocal());
    EXPECT_TRUE(fight->issingle());
    EXPECT_TRUE(fight->isautofight());
    EXPECT_EQ(fight->monsteridindex(), 1000);
    EXPECT_EQ(fight->stagetype(), 2);
    EXPECT_EQ(fight->monlevel(), 7);
    EXPECT_EQ(fight->stageid(), 5001);
    ASSERT_EQ(fight->players_size(), 1);
    const Proto::FightPlayer& player = fight->players(0);
    EXPECT_EQ(player.teamid(), 1);
    ASSERT_EQ(player.fightheros_size(), 2);
    const Proto::FightHero& first = player.fightheros(0);
    EXPECT_EQ(first.uniqueid(), 2);
    EXPECT_EQ(first.heroid(), 12);
    EXPECT_EQ(first.level(), 1);
    // Both this attribute and 1010 are filled from the level row's Hp, 12 * 100 = 1200, and 2000
    // from its Atk of 12.
    EXPECT_EQ(first.attrs().at(1020), 1200);
    EXPECT_EQ(first.attrs().at(1010), 1200);
    EXPECT_EQ(first.attrs().at(2000), 12);
    EXPECT_EQ(first.activeskill().skillid(), 120);
    // No passive skill: the attack skill comes first, then the further ones.
    ASSERT_EQ(first.otherskills_size(), 2);
    EXPECT_EQ(first.otherskills(0).skillid(), 121);
    EXPECT_EQ(first.otherskills(1).skillid(), 122);
    EXPECT_EQ(player.fightheros(1).uniqueid(), 3);
    EXPECT_EQ(player.fightheros(1).heroid(), 11);
}

TEST_F(LocalServerTest, PreparedTeamIsUsedOnBattleStages)
{
    PutHeroes();
    PutStage(5002, 2, {11});
    // The stage row offers hero 11, so finding 12 proves that the prepared team takes precedence.
    // The 1 passed here comes back as the fighter's unique id.
    player->SetPrepareBattleHero(12, 1);
    const auto fight = LocalServerFightManager::Instance().CreateBattleData(5002);
    ASSERT_TRUE(fight);
    ASSERT_EQ(fight->players(0).fightheros_size(), 1);
    EXPECT_EQ(fight->players(0).fightheros(0).heroid(), 12);
    EXPECT_EQ(fight->players(0).fightheros(0).uniqueid(), 1);
}

} // namespace
