/*
 * Plays the login and game servers for a test: it parses protobuf requests, keeps one account and
 * one role in memory, and builds the replies. StandInServer installs a responder on its loopback
 * socket, which passes received frames to State::Answer on the socket's thread; Answer picks a
 * handler by message id and returns the frames to send. The public setters and getters work on the
 * same State from the test's thread under its mutex. State carries over between requests: a
 * registration creates the role that later logins return, and a started fight stays open until its
 * end is reported.
 */
#include "support/stand_in_server.h"

#include "protocol/Account.pb.h"
#include "protocol/Chapter.pb.h"
#include "protocol/FightRoom.pb.h"
#include "protocol/Notice.pb.h"
#include "protocol/Player.pb.h"
#include "protocol/message_id.h"

#include <algorithm>
#include <optional>

namespace Testing {
namespace {

using Protocol::MessageId;
using Bytes = std::vector<std::uint8_t>;

/// The message-table text ("wrong account or password") the servers name when they refuse a login.
constexpr std::int32_t kRefusedMessage = 301030;
/// The player attribute that holds the level.
constexpr std::int32_t kAttrLevel = 22;
/// Result and status codes of the replies.
constexpr std::int32_t kLoginFailed = 1;
constexpr std::int32_t kPlayerRefused = 3;
/// The role's energy, and the seconds until it gains the next point.
constexpr std::int32_t kEnergy = 50;
constexpr std::int32_t kSecondsPerEnergy = 300;
/// The team that a stage-end report names when the player won.
constexpr std::int32_t kWinningTeam = 1;
/// The servers' states on the list.
constexpr std::int32_t kServerFree = 1;
constexpr std::int32_t kServerMaintenance = 2;
/// A won story stage awards this hero; fight types name the stage types.
constexpr std::int32_t kStoryFight = 1;
constexpr std::int32_t kHeroAward = 301;
/// Player-login statuses: the role was just created; the account has none yet.
constexpr std::int32_t kRoleCreated = 1;
constexpr std::int32_t kNoRole = 2;
constexpr std::int32_t kDataOutOfDate = 7;

Bytes Body(const google::protobuf::Message& message)
{
    // A message with no field set serialises to no bytes, so a heartbeat reply is a bare 12-byte
    // frame.
    const std::string text = message.SerializeAsString();
    return Bytes(text.begin(), text.end());
}

template <typename T>
bool Parse(const ServerFrame& frame, T& message)
{
    return message.ParseFromArray(frame.body.data(), static_cast<int>(frame.body.size()));
}

} // namespace

// Shared by the server object and the responder. account, password and port are set before the
// responder is installed and stay unchanged, so they are read without the mutex; the fields
// declared after the mutex need it.
struct StandInServer::State {
    std::string account;
    std::string password;
    int port = 0;

    mutable std::mutex mutex;
    std::string resUrl;
    std::string cdnUrl;
    // An old hand: every guide is finished.
    std::int64_t guide = ~std::int64_t{0};
    std::vector<std::int32_t> finishedGuides;
    bool hasRole = true;
    // Counts down with valid player logins: with 2, two are told their data is out of date and the
    // third goes through.
    int outdatedLogins = 0;
    std::string roleName = "Wanderer";
    std::size_t namesRolled = 0;
    std::int64_t noticeId = 1;
    std::string notice = "The gate to the ruins stands open. Good hunting, traveller.";
    std::string fight;
    std::int64_t openRoom = 0;
    std::int32_t openStageType = 0;
    std::optional<Proto::Comment> ownComment;

    std::vector<Bytes> Answer(const ServerFrame& request)
    {
        // The frames go out in the order of the returned list. Pushes carry unique id 0 instead of
        // the request's.
        switch (static_cast<MessageId>(request.msgId)) {
        case MessageId::LoginServerCheck:
            return {Reply(request, CheckReply())};
        case MessageId::LoginAuth:
            return {Reply(request, AccountReply(request))};
        case MessageId::LoginHeartbeat:
            return {Reply(request, Proto::S2CLoginHeartBeat())};
        case MessageId::LoginNoticeGet:
            return {Reply(request, NoticeReply())};
        case MessageId::GamePlayerLogin:
            return {Reply(request, PlayerReply(request))};
        case MessageId::GamePlayerRandomname:
            return {Reply(request, RandomName())};
        case MessageId::GamePlayerRegister:
            // The request is acknowledged under its own ids; the login it completes follows as a push.
            return {MakeFrame(request.msgId, request.uniqueId),
                    MakeFrame(static_cast<std::int32_t>(MessageId::GamePlayerLogin), 0, Body(Register(request)))};
        case MessageId::GamePlayerUpdatePhysical: {
            Proto::S2CUpdatePhysical reply;
            reply.set_physical(kEnergy);
            reply.set_time(kSecondsPerEnergy);
            return {Reply(request, reply)};
        }
        case MessageId::GamePlayerHeartbeat:
            return {Reply(request, Proto::S2CHeartBeat())};
        case MessageId::GamePlayerGuide:
            return {Reply(request, GuideReply(request))};
        case MessageId::FightStageEnter:
            // The enter request is acknowledged under its own ids; the fight's set-up follows as a push.
            return {MakeFrame(request.msgId, request.uniqueId),
                    MakeFrame(static_cast<std::int32_t>(MessageId::FightStageNotice), 0, Body(OpenFight()))};
        case MessageId::FightStageEndClient: {
            // The result is worked out before either frame is written, so OpenRoom() already gives
            // 0 when the client reads the acknowledgement.
            const Proto::S2CStageEnd result = CloseFight(request);
            return {Reply(request, Proto::S2CStageEndUpload()),
                    MakeFrame(static_cast<std::int32_t>(MessageId::FightStageResult), 0, Body(result))};
        }
        case MessageId::GameChapterCommentOpen:
            return {Reply(request, CommentBoard())};
        case MessageId::GameChapterCommentCommit:
            return {Reply(request, Commit(request))};
        default:
            return {MakeFrame(request.msgId, request.uniqueId)};
        }
    }

    /// Every chapter's board: the role's comment once written, and one stranger's, newest and most liked at once.
    Proto::S2COpenComment CommentBoard() const
    {
        const std::lock_guard lock(mutex);
        Proto::S2COpenComment board;
        if (ownComment) {
            *board.mutable_mycomment() = *ownComment;
        }
        Proto::Comment stranger;
        stranger.set_uniqueid(kStrangerCommentId);
        stranger.set_name(kStrangerName);
        stranger.set_star(4);
        stranger.set_likenum(7);
        stranger.set_content(kStrangerComment);
        *board.add_newcomments() = stranger;
        *board.add_hotcomments() = stranger;
        return board;
    }

    Proto::S2CCommitComment Commit(const ServerFrame& request)
    {
        Proto::C2SCommitComment commit;
        Proto::S2CCommitComment reply;
        const std::lock_guard lock(mutex);
        if (!Parse(request, commit)) {
            return reply;
        }
        Proto::Comment& comment = *reply.mutable_mycomment();
        comment.set_playerid(kPlayerId);
        comment.set_name(roleName);
        comment.set_star(commit.star());
        comment.set_content(commit.content());
        // Copied out of the reply, so the next CommentBoard shows what this reply said, with the
        // role's name as it was at this moment.
        ownComment = comment;
        return reply;
    }

    static Bytes Reply(const ServerFrame& request, const google::protobuf::Message& message)
    {
        return MakeFrame(request.msgId, request.uniqueId, Body(message));
    }

    Proto::S2CLoginServerCheck CheckReply() const
    {
        const std::lock_guard lock(mutex);
        Proto::S2CLoginServerCheck reply;
        reply.set_resurl(resUrl);
        reply.set_cdnurl(cdnUrl);
        return reply;
    }

    Proto::S2CAccountLogin AccountReply(const ServerFrame& request) const
    {
        Proto::C2SAccountLogin login;
        Proto::S2CAccountLogin reply;
        reply.set_logintype(2);
        // The parse comes first, so a damaged body is refused before its fields are compared. A
        // refusal carries no token and no server list.
        if (!Parse(request, login) || login.accountname() != account || login.password() != password) {
            reply.set_result(kLoginFailed);
            reply.set_messageid(kRefusedMessage);
            return reply;
        }
        reply.set_result(0);
        reply.set_accountid(kAccountId);
        reply.set_logintoken(kToken);
        Proto::AreaInfo& area = *reply.add_areas();
        area.set_serverid(kServerId);
        area.set_name(kServerName);
        area.set_areaip("127.0.0.1");
        area.set_areaport(port);
        area.set_openstatus(kServerFree);
        area.set_tag(1);
        Proto::AreaInfo& closed = *reply.add_areas();
        // Both entries lead to this same socket. IsLoginUp accepts the first id but not this one,
        // so a player login that names the closed server is refused.
        closed.set_serverid(kServerId + 1);
        closed.set_name(kClosedServerName);
        closed.set_areaip("127.0.0.1");
        closed.set_areaport(port);
        closed.set_openstatus(kServerMaintenance);
        closed.set_tag(1);
        return reply;
    }

    Proto::S2CLoginNoticeGet NoticeReply() const
    {
        const std::lock_guard lock(mutex);
        Proto::S2CLoginNoticeGet reply;
        reply.mutable_loginnotice()->set_uniqueid(noticeId);
        reply.mutable_loginnotice()->set_title("Welcome");
        reply.mutable_loginnotice()->set_content(notice);
        return reply;
    }

    static bool IsLoginUp(const Proto::LoginUp& loginUp)
    {
        // These are the constants AccountReply hands out. No session is kept, so a player login is
        // judged by its own content alone.
        return loginUp.logintoken() == kToken && loginUp.accountid() == kAccountId && loginUp.serverid() == kServerId;
    }

    static Proto::S2CPlayerLogin Refused()
    {
        Proto::S2CPlayerLogin reply;
        reply.set_status(kPlayerRefused);
        reply.set_messagid(kRefusedMessage);
        return reply;
    }

    Proto::S2CPlayerLogin PlayerReply(const ServerFrame& request)
    {
        Proto::C2SPlayerLogin login;
        if (!Parse(request, login) || !IsLoginUp(login.loginup())) {
            return Refused();
        }
        const std::lock_guard lock(mutex);
        // An update demand comes before the role check: after RequireUpdate(1) and RemoveRole(),
        // the first valid login gets status 7 and the next gets 2. A login refused above does not
        // use up the count.
        if (outdatedLogins > 0) {
            --outdatedLogins;
            Proto::S2CPlayerLogin reply;
            reply.set_status(kDataOutOfDate);
            return reply;
        }
        if (!hasRole) {
            Proto::S2CPlayerLogin reply;
            reply.set_status(kNoRole);
            return reply;
        }
        // The lock is still held here, as RoleReply needs; it cannot lock for itself because the
        // mutex is not recursive.
        return RoleReply(0);
    }

    Proto::S2CRandomPlayerName RandomName()
    {
        const std::lock_guard lock(mutex);
        Proto::S2CRandomPlayerName reply;
        // The counter moves on after the pick and the remainder wraps it, so with three names the
        // fourth roll would give the first again.
        reply.set_name(kRandomNames[namesRolled++ % std::size(kRandomNames)]);
        return reply;
    }

    Proto::S2CPlayerLogin Register(const ServerFrame& request)
    {
        Proto::C2SPlayerRegister registration;
        // A refusal still goes out as the push after the acknowledgement, and the stored role
        // stays as it was. An empty name is refused too.
        if (!Parse(request, registration) || !IsLoginUp(registration.loginup()) || registration.playername().empty()) {
            return Refused();
        }
        const std::lock_guard lock(mutex);
        hasRole = true;
        roleName = registration.playername();
        return RoleReply(kRoleCreated);
    }

    /// The login reply that hands the role over; the caller holds the lock.
    Proto::S2CPlayerLogin RoleReply(std::int32_t status) const
    {
        Proto::S2CPlayerLogin reply;
        reply.set_status(status);
        Proto::PlayerLoginInfo& info = *reply.mutable_playerinfo();
        info.mutable_baseinfo()->set_accountid(kAccountId);
        info.mutable_baseinfo()->set_playerid(kPlayerId);
        info.mutable_baseinfo()->set_playername(roleName);
        (*info.mutable_attrs())[kAttrLevel] = 1;
        info.set_guide(guide);
        // A login while a fight is open names its room; otherwise the fight info stays unset.
        if (openRoom != 0) {
            reply.mutable_fightinfo()->set_roomid(openRoom);
        }
        return reply;
    }

    Proto::S2CStageStartNotice OpenFight()
    {
        const std::lock_guard lock(mutex);
        Proto::S2CStageStartNotice notice;
        // Parses straight into the reply. If the stored bytes do not parse, the open room and
        // stage type keep their earlier values, and the notice is still sent.
        if (notice.mutable_fightdata()->ParseFromString(fight)) {
            openRoom = notice.fightdata().serverroomid();
            openStageType = notice.fightdata().stagetype();
        }
        return notice;
    }

    Proto::S2CStageEnd CloseFight(const ServerFrame& request)
    {
        Proto::C2SStageEndUpload upload;
        Proto::S2CStageEnd result;
        const std::lock_guard lock(mutex);
        // The room id is echoed, not compared with openRoom. If the body does not parse, the win
        // flag stays unset, so no award follows.
        if (Parse(request, upload)) {
            result.set_roomid(upload.roomid());
            result.set_iswin(upload.teamid() == kWinningTeam);
        }
        result.set_fighttype(openStageType);
        // Stage type 1 reported with team 1 earns the hero; team 2, or another stage type, gives a
        // result without awards.
        if (openStageType == kStoryFight && result.iswin()) {
            Proto::Award* award = result.add_awards();
            award->set_type(kHeroAward);
            award->set_id(kStoryAwardHero);
            award->set_num(1);
        }
        // The room closes whatever the report says; openStageType stays until the next fight sets
        // it.
        openRoom = 0;
        return result;
    }

    Proto::S2CUpdateGuide GuideReply(const ServerFrame& request)
    {
        Proto::C2SUpdateGuide update;
        const std::lock_guard lock(mutex);
        // The range check keeps the shift inside the 64-bit mask. Guide 5 sets bit 5, turning a
        // mask of 0 into 32; a repeat leaves the mask alone but is listed again. An id outside 0
        // to 63 changes nothing and still gets the current mask in reply.
        if (Parse(request, update) && update.guideid() >= 0 && update.guideid() < 64) {
            finishedGuides.push_back(update.guideid());
            guide |= std::int64_t{1} << update.guideid();
        }
        Proto::S2CUpdateGuide reply;
        reply.set_guide(guide);
        return reply;
    }
};

StandInServer::StandInServer(std::string account, std::string password) : mState(std::make_shared<State>())
{
    mState->account = std::move(account);
    mState->password = std::move(password);
    // mSocket is already listening here, so its port is known. The responder is installed last,
    // since from then on the socket's thread reads this state.
    mState->port = mSocket.Port();
    mSocket.SetResponder([state = mState](const ServerFrame& request) { return state->Answer(request); });
}

StandInServer::~StandInServer() = default;

void StandInServer::SetUpdateAddresses(std::string resUrl, std::string cdnUrl)
{
    const std::lock_guard lock(mState->mutex);
    mState->resUrl = std::move(resUrl);
    mState->cdnUrl = std::move(cdnUrl);
}

void StandInServer::SetGuideMask(std::int64_t guide)
{
    const std::lock_guard lock(mState->mutex);
    // Bit n stands for guide n, so 0 means that none is finished.
    mState->guide = guide;
}

std::int64_t StandInServer::GuideMask() const
{
    const std::lock_guard lock(mState->mutex);
    return mState->guide;
}

void StandInServer::RemoveRole()
{
    const std::lock_guard lock(mState->mutex);
    mState->hasRole = false;
}

void StandInServer::RequireUpdate(int logins)
{
    const std::lock_guard lock(mState->mutex);
    // Replaces what is left of an earlier count; 0 ends the demand.
    mState->outdatedLogins = logins;
}

std::string StandInServer::RoleName() const
{
    const std::lock_guard lock(mState->mutex);
    return mState->roleName;
}

void StandInServer::SetNotice(std::int64_t id, std::string content)
{
    const std::lock_guard lock(mState->mutex);
    mState->noticeId = id;
    mState->notice = std::move(content);
}

void StandInServer::SetFight(std::string fightData)
{
    const std::lock_guard lock(mState->mutex);
    // Kept as raw bytes and parsed when the client enters a stage, so a bad text shows up there
    // and not here.
    mState->fight = std::move(fightData);
}

std::int64_t StandInServer::OpenRoom() const
{
    const std::lock_guard lock(mState->mutex);
    return mState->openRoom;
}

std::vector<std::int32_t> StandInServer::ReceivedIds() const
{
    std::vector<std::int32_t> ids;
    // Received() gives a copy, so frames that arrive during the loop are not seen. The ids cover
    // all connections, in the order the frames were recorded.
    for (const ServerFrame& frame : mSocket.Received()) {
        ids.push_back(frame.msgId);
    }
    return ids;
}

int StandInServer::Count(std::int32_t msgId) const
{
    const std::vector<std::int32_t> ids = ReceivedIds();
    return static_cast<int>(std::count(ids.begin(), ids.end(), msgId));
}

std::vector<std::int32_t> StandInServer::FinishedGuides() const
{
    const std::lock_guard lock(mState->mutex);
    // In the order reported, with repeats; SetGuideMask does not clear the list.
    return mState->finishedGuides;
}

} // namespace Testing
