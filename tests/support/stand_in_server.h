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
/// refused), offers itself as the one game server, hands the account's role over at the player login with the guide
/// mask it holds, keeps the guides reported finished, answers the heartbeats and the energy request, and opens and
/// closes the one fight room it is given. Every other request gets an empty
/// frame under the request's ids. Its socket can drop the client like any loopback server.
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

    /// The fight that the next stage-enter request opens: a serialised `Proto::FightData` whose room id the player
    /// login then names, until the client reports the stage's end.
    void SetFight(std::string fightData);
    /// The fight room that is open, or 0.
    std::int64_t OpenRoom() const;

    /// The ids of the requests received so far, in order.
    std::vector<std::int32_t> ReceivedIds() const;
    int Count(std::int32_t msgId) const;
    /// The guide ids reported finished, in order.
    std::vector<std::int32_t> FinishedGuides() const;

    static constexpr std::int32_t kServerId = 1;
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
