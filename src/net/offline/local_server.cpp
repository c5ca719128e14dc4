/*
 * Answers the client's requests in process by switching on the message id and building a protobuf
 * reply. SendResposeToClient passes each reply to LocalNet, which dispatches it before
 * ProcessRequest returns. Stage enter, end and leave go to LocalServerFightManager, whose replies
 * come back through the same method. No request leaves state behind in this class, so a handler
 * may send a new request from inside a reply.
 */
#include "net/offline/local_server.h"

#include "core/debug.h"
#include "data/tables/rows/hero_tables.h"
#include "engine/base/random.h"
#include "net/offline/local_net.h"
#include "net/offline/local_server_fight_manager.h"
#include "protocol/Barrage.pb.h"
#include "protocol/Chapter.pb.h"
#include "protocol/FightRoom.pb.h"
#include "protocol/Hero.pb.h"
#include "protocol/Player.pb.h"
#include "protocol/Stage.pb.h"
#include "protocol/message_id.h"

#include <google/protobuf/message.h>

#include <array>
#include <chrono>
#include <string>

namespace {

using Protocol::MessageId;

constexpr std::int32_t AttrExp = 21;
constexpr std::int32_t AttrLevel = 22;
constexpr std::int32_t AttrStarLevel = 23;
constexpr std::int32_t AttrAwakeTimes = 24;
// Also bounds the index into SampleNames, so it must not exceed that array's length of 10.
constexpr int CommentsPerList = 10;

constexpr std::array<const char*, 10> SampleNames = {"青岚", "墨白", "听雨", "孤星", "流云",
                                                     "晚风", "苍木", "白露", "寒川", "夜航"};
constexpr const char* SampleComment = "没有营养的一条评论，测试用的！";
constexpr std::array<std::int32_t, 12> SampleIcons = {5100021, 5100020, 5100019, 5100018, 5100017, 5100016,
                                                      5100015, 5100014, 500205,  500203,  500202,  500201};

std::int64_t FreshUniqueId()
{
    // Cut to 32 bits and read as signed before widening, so ids can be negative: low bits
    // 0xFFFFFFFF give -1, not 4294967295.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Engine::Random::Main().NextBits()));
}

template <typename T>
const T* As(const std::shared_ptr<google::protobuf::Message>& message)
{
    // Null both for a missing message and for one of another class, so callers need a single
    // fallback.
    return dynamic_cast<const T*>(message.get());
}

std::shared_ptr<Proto::S2CPlayerLogin> PlayerLoginReply()
{
    auto reply = std::make_shared<Proto::S2CPlayerLogin>();
    reply->set_status(0);
    reply->set_time(0);
    // Touching the sub-message without filling it marks it as present, so the client receives an
    // empty base info and not an absent one.
    reply->mutable_playerinfo()->mutable_baseinfo();
    (*reply->mutable_playerinfo()->mutable_attrs())[AttrLevel] = 1;
    return reply;
}

std::shared_ptr<Proto::S2CGetHero> HeroListReply()
{
    auto reply = std::make_shared<Proto::S2CGetHero>();
    const auto rows = CSVHero::GetAllDic(false);
    // Without the table the reply still goes out, with an empty hero list, so the request does not
    // stay unanswered.
    if (!rows) {
        return reply;
    }
    for (const auto& [key, row] : *rows) {
        Proto::Hero& hero = *reply->add_heros();
        // Named by its hero id, not a fresh random one: the guide's hero checks hold only for ids above 0, so half
        // of the random ids would turn them, and a fresh id per list would orphan the script's earlier hero records.
        hero.set_herouniqueid(row->HeroId());
        hero.set_heroid(row->HeroId());
        auto& attrs = *hero.mutable_commonattrs();
        attrs[AttrStarLevel] = 1;
        attrs[AttrLevel] = 1;
        // A protobuf map keeps an entry whose value is 0, so a reader finds all four keys.
        attrs[AttrAwakeTimes] = 0;
        attrs[AttrExp] = 0;
    }
    return reply;
}

// Every draw advances the generator shared by the whole reply, so adding or moving one changes all
// later values for the same seed. The unique id comes from the main generator and stays outside
// that sequence.
void FillComment(Proto::Comment& comment, Engine::Random& random)
{
    comment.set_name(SampleNames[static_cast<std::size_t>(random.Range(0, CommentsPerList))]);
    comment.set_likenum(random.Range(1, 100000));
    const std::int32_t repeats = random.Range(2, 26);
    std::string content;
    for (std::int32_t i = 0; i < repeats; ++i) {
        content += SampleComment;
    }
    comment.set_content(std::move(content));
    comment.set_iconid(SampleIcons[static_cast<std::size_t>(random.Range(0, static_cast<int>(SampleIcons.size())))]);
    comment.set_uniqueid(FreshUniqueId());
}

std::shared_ptr<Proto::S2COpenComment> CommentReply()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Seeded with whole seconds: two requests within the same second get the same names, texts,
    // likes and stars, and only the unique ids are drawn anew.
    Engine::Random random(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));
    auto reply = std::make_shared<Proto::S2COpenComment>();
    // One generator fills both lists, the new comments first and then the hot ones, ten each.
    for (auto* list : {reply->mutable_newcomments(), reply->mutable_hotcomments()}) {
        for (int i = 0; i < CommentsPerList; ++i) {
            Proto::Comment& comment = *list->Add();
            FillComment(comment, random);
            // The star is drawn after the comment joins its list; the order of draws is fixed.
            comment.set_star(random.Range(1, 6));
        }
    }
    return reply;
}

} // namespace

void LocalServer::ProcessRequest(std::int32_t msgId, std::int32_t uniqueId,
                                 std::shared_ptr<google::protobuf::Message> message)
{
    switch (static_cast<MessageId>(msgId)) {
    case MessageId::GamePlayerLogin:
        SendResposeToClient(msgId, uniqueId, PlayerLoginReply());
        return;
    case MessageId::GameHeroGet:
        SendResposeToClient(msgId, uniqueId, HeroListReply());
        return;
    case MessageId::GameChapterCommentOpen:
        SendResposeToClient(msgId, uniqueId, CommentReply());
        return;
    case MessageId::GameBarrageGet: {
        auto reply = std::make_shared<Proto::S2CBarrageGet>();
        // A missing or foreign request still gets its reply, with stage id and plot left at their
        // defaults.
        if (const auto* request = As<Proto::C2SBarrageGet>(message)) {
            reply->set_stageid(request->stageid());
            reply->set_plot(request->plot());
        }
        SendResposeToClient(msgId, uniqueId, reply);
        return;
    }
    // Accepted without a reply and, unlike the default case, without a warning.
    case MessageId::GameBarrageSend:
        return;
    case MessageId::GameStageCombatteamList:
        SendResposeToClient(msgId, uniqueId, std::make_shared<Proto::S2CCombatTeamList>());
        return;
    case MessageId::FightStageEnter:
        // A request of another class is read as the default message, so EnterFight gets a valid
        // reference in either case.
        LocalServerFightManager::Instance().EnterFight(uniqueId, As<Proto::C2SEnterStage>(message)
                                                                     ? *As<Proto::C2SEnterStage>(message)
                                                                     : Proto::C2SEnterStage::default_instance());
        return;
    case MessageId::FightStageEndClient:
        LocalServerFightManager::Instance().DoFightRoomUploadResult(msgId, uniqueId,
                                                                    As<Proto::C2SStageEndUpload>(message)
                                                                        ? *As<Proto::C2SStageEndUpload>(message)
                                                                        : Proto::C2SStageEndUpload::default_instance());
        return;
    // Answered by a change of game state instead of a message.
    case MessageId::FightStageLeave:
        LocalServerFightManager::Instance().LeaveFight();
        return;
    default:
        // No reply is sent, so a callback waiting for this uniqueId is not called from here.
        Debug::LogWarning("警告：单机版不处理协议 = {}", msgId);
        return;
    }
}

void LocalServer::SendResposeToClient(std::int32_t msgId, std::int32_t uniqueId,
                                      std::shared_ptr<google::protobuf::Message> message)
{
    LocalNet::Instance().ReciveMessage(msgId, uniqueId, std::move(message));
}
