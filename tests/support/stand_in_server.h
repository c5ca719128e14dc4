#pragma once

#include "support/loopback_server.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Testing {

/// The login and the game server in one, on a loopback socket of its own, speaking the real frame: it answers the
/// start-up check with the update addresses it is given, logs one account in (any other name or password is
/// refused), hands out its notice, offers itself as a game server beside one under maintenance, hands the account's
/// role over at the player login with the guide mask it holds (or, for an account without a role, rolls names and
/// registers the role the player names), keeps the guides reported finished, answers the heartbeats and the energy
/// request, opens and closes the one fight room it is given (a won story stage awards a hero), and keeps a comment
/// board that the role can write on. Every other request gets an empty frame under the request's ids. Its socket can
/// drop the client like any loopback server.
class StandInServer {
public:
    StandInServer(std::string account, std::string password);
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    int Port() const { return mSocket.Port(); }

    LoopbackServer& Socket() { return mSocket; }

    /// The addresses the start-up check names for the update list and the packages.
    void SetUpdateAddresses(std::string resUrl, std::string cdnUrl);
    /// Bit n set: guide n is finished for the role; all are until this is called.
    void SetGuideMask(std::int64_t guide);
    std::int64_t GuideMask() const;

    /// The account has no role until the player registers one: the player login answers that it must be created.
    void RemoveRole();
    /// The next `logins` player logins are answered that the client's data is out of date and must be updated first.
    void RequireUpdate(int logins);
    /// The role's name: the one registered, else the old hand's.
    std::string RoleName() const;
    /// The names that the random-name request hands out in turn.
    static constexpr const char* kRandomNames[] = {"Ashen Wren", "Moss Archer"};

    /// The notice that the login hands out: its id (a new id is a new notice) and its text.
    void SetNotice(std::int64_t id, std::string content);

    /// The fight that the next stage-enter request opens: a serialised `Proto::FightData` whose room id the player
    /// login then names, until the client reports the stage's end. A won story stage awards `kStoryAwardHero`.
    void SetFight(std::string fightData);
    /// The fight room that is open, or 0.
    std::int64_t OpenRoom() const;

    /// The ids of the requests received so far, in order.
    std::vector<std::int32_t> ReceivedIds() const;
    int Count(std::int32_t msgId) const;
    /// The guide ids reported finished, in order.
    std::vector<std::int32_t> FinishedGuides() const;

    static constexpr std::int32_t kServerId = 1;
    /// The one stranger's comment on every chapter's board: its id, author and text, in which rich-text marks
    /// must show as written.
    static constexpr std::int64_t kStrangerCommentId = -5000000123;
    static constexpr const char* kStrangerName = "<b>Rook</b>";
    static constexpr const char* kStrangerComment = "<color=#ff0000>The golem hits hard.</color>";
    /// The hero that a won story stage awards.
    static constexpr std::int32_t kStoryAwardHero = 103;
    /// The game server's name on the server list.
    static constexpr const char* kServerName = "Stand-in";
    /// A second server on the list, under maintenance.
    static constexpr const char* kClosedServerName = "Old Keep";
    static constexpr std::int64_t kAccountId = 4201;
    static constexpr std::int64_t kPlayerId = 990001;
    /// The token that the account login hands out and the player login must present.
    static constexpr const char* kToken = "stand-in-token-7f3a";

private:
    struct State;

    std::shared_ptr<State> mState;
    LoopbackServer mSocket;
};

} // namespace Testing
