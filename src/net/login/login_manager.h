#pragma once

#include "core/global/singleton.h"
#include "net/login/user_info.h"
#include "net/message_dispatch.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace Proto {
class ClientBaseInfo;
class LoginUp;
class S2CAccountLogin;
class S2CLoginServerCheck;
class S2CPlayerLogin;
} // namespace Proto

/// Takes the client from start-up to a logged-on player: the start-up check and the account login with the login
/// server, the login notice, and the player login on the chosen game server (or the offline server), with role
/// creation and logout around it. Main thread only; every reply arrives through the dispatcher.
class LoginManager : public Singleton<LoginManager> {
public:
    enum class LoginResult : std::int32_t { Success = 0, Failed = 1, SDKFailed = 2, ResVersion = 4 };
    enum class autoConnectType : std::int32_t { None = 0, LoginPlatformServer = 1, LoginGameServer = 2 };

    static constexpr std::int32_t LoginTypeSdk = 1;
    static constexpr std::int32_t LoginTypeAccount = 2;

    std::int64_t AccountID() const { return mAccountID; }

    std::int32_t LoginServerID() const { return mLoginServerID; }

    const std::string& LoginToken() const { return mLoginToken; }

    autoConnectType ReconnectType() const { return mReconnectType; }

    /// Connects to the login server of the active network setting and sends the start-up check; always true.
    bool DoGameStartServerCheck();
    /// Account login by name and password.
    void SendLogin_LoginServer(const std::string& userName, const std::string& password);
    /// Account login by a publisher SDK token; no account is saved for it.
    void SendLogin_LoginServerSDK(const std::string& token);

    /// Stores the server-list window in `UserInfo`. CHECK asks for the selected server alone (false, with nothing
    /// changed, when none is selected); NORMAL also clears the reconnect mode.
    bool DoGetServerList(std::int32_t start, std::int32_t end, UserInfo::e_type_serverList serverReqType);
    /// Keeps the reconnect mode and asks for the selected server's entry.
    void DoLoginPlatformServer(autoConnectType reconnectType);

    /// Clears the reconnect mode and opens the server list.
    void OpenServerListUI();
    /// Before a login: runs the update check when the server requires newer resources; otherwise, outside offline
    /// mode and with no server selected, opens the server list and says that none is selected.
    void DoUserLoginCheck();

    /// Player login on a game server.
    void LoginGameServer(const std::string& ip, std::int32_t port, std::int32_t serverId);
    /// Player login against the offline server.
    void LoginLocalGameServer();
    /// Player login again on the selected server; the running stage goes on when the server still holds its room.
    void ReconnectGameServer();

    /// Asks for the login notice; a notice seen before is shown again only when forced.
    void RequestLoginAnnouncement(bool isForceShow);
    /// The key of a notice: the sum of the date's year, month and day, "_", and the notice id.
    static std::string AnnouncementKey(int year, int month, int day, std::int64_t uniqueId);
    static std::string GetLastAnnouncement();
    static void SaveAnnouncement(const std::string& key);

    void RandomPlayerName(OnHandleOneMessage callBack);
    void RegisterPlayer(const std::string& playerName);
    void LogoutGameServer();

    /// The player-login credentials.
    Proto::LoginUp GetLoginUp() const;
    /// A new client description for a request.
    static Proto::ClientBaseInfo GetProtoClientInfo();

    /// True for an empty address or one that starts "http://" or "https://".
    static bool IsAcceptedResourceUrl(const std::string& url);

private:
    friend class Singleton<LoginManager>;
    LoginManager() = default;

    void SendGameStartCheck(bool isSuccess);
    void HandleLoginServerCheck(CNetRecvMsg& message);
    void OnHandleLoginAccount(CNetRecvMsg& message);
    void OnAnnouncementRsp(CNetRecvMsg& message);
    void OnConnectGameServer(bool isSuccess);
    void OnHandlePlayerLogin(CNetRecvMsg& message);
    void OnLoginGameServerSuccess(const Proto::S2CPlayerLogin& reply);
    void OnLoginGameServerFailed(std::int32_t messageId);
    /// The resources are older than the server's: the box whose OK goes through the update check again.
    static void ShowNeedUpdateResource();
    void ChooseStateAfterLogin(const Proto::S2CPlayerLogin& reply);

    std::int64_t mAccountID = 0;
    std::string mUserName;
    std::string mPassWord;
    std::int32_t mLoginServerID = 0;
    std::string mLoginToken;
    autoConnectType mReconnectType = autoConnectType::None;
    bool _isForeceShow = false;
    // Login-server addresses of this round of start-up checks; a redirect back to one of them fails.
    std::set<std::string> mCheckedAddresses;
};
