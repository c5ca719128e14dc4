#pragma once

#include "core/global/singleton.h"
#include "core/preferences/server_info.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// The login state that the login flow and the login screens share: what the login server's start-up check told
/// the client, the resource version the server requires, the selected server and the server-list window the
/// screens ask for. Main thread only.
class UserInfo : public Singleton<UserInfo> {
public:
    enum class e_type_serverList : std::int32_t { NORMAL = 0, CHECK = 1 };

    /// The preference that keeps the contact text across restarts.
    static constexpr std::string_view ContactInfoKey = "contactInfo";

    std::int64_t Token() const { return m_token; }

    void SetToken(std::int64_t token) { m_token = token; }

    const std::string& SessionId() const { return m_sessionId; }

    void SetSessionId(std::string sessionId) { m_sessionId = std::move(sessionId); }

    /// The resource version the server requires; 0 or less means none.
    std::int32_t ResVersion() const { return m_serverResVersion; }

    void SetResVersion(std::int32_t version) { m_serverResVersion = version; }

    /// The contact text shown when an update fails: this run's text, or the stored one while it is blank.
    std::string UpdateFailContactInfo() const;
    /// Keeps the text for this run and in the preference store, which is saved at once.
    void SetUpdateFailContactInfo(std::string contactInfo);

    bool IsAppStoreTestServer() const { return isAppStoreTestServer; }

    void SetIsAppStoreTestServer(bool on) { isAppStoreTestServer = on; }

    /// The chosen game server, or none. The preference store holds the record, so that it outlives a restart.
    const std::optional<ServerInfo>& LastSelectServerInfo() const;
    void SetLastSelectServerInfo(std::optional<ServerInfo> server);

    /// Stores the server-list window the screens ask for.
    void SetServerListWindow(std::int32_t start, std::int32_t end, e_type_serverList type);

    std::int32_t ServerIndexStart() const { return m_serverIndexStart; }

    std::int32_t ServerIndexEnd() const { return m_serverIndexEnd; }

    e_type_serverList ServerReqType() const { return m_serverReqType; }

    std::int32_t MaxServerNum() const { return m_maxServerNum; }

    void SetMaxServerNum(std::int32_t count) { m_maxServerNum = count; }

    std::int64_t CurUserPlayerID() const { return m_curUserPlayerID; }

    void SetCurUserPlayerID(std::int64_t playerId) { m_curUserPlayerID = playerId; }

    std::int64_t ServerTime = 0;
    std::int64_t LocalTime = 0;

private:
    friend class Singleton<UserInfo>;
    UserInfo() = default;

    std::int64_t m_token = 0;
    std::string m_sessionId;
    std::int32_t m_serverResVersion = 0;
    std::string m_updateFailcontactinfo;
    bool isAppStoreTestServer = false;
    std::int32_t m_serverIndexStart = 0;
    std::int32_t m_serverIndexEnd = 0;
    e_type_serverList m_serverReqType = e_type_serverList::NORMAL;
    std::int32_t m_maxServerNum = 0;
    std::int64_t m_curUserPlayerID = 0;
};
