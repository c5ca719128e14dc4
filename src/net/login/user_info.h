#pragma once

#include "core/global/singleton.h"
#include "core/preferences/server_info.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The login state that the login flow and the login screens share: what the login server's start-up check told
/// the client, the resource version the server requires, the selected server and the server-list window the
/// screens ask for. Main thread only.
class UserInfo : public Singleton<UserInfo> {
public:
    enum class e_type_serverList : std::int32_t { NORMAL = 0, CHECK = 1 };

    /// The preference that keeps the contact text across restarts.
    static constexpr std::string_view ContactInfoKey = "contactInfo";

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

private:
    friend class Singleton<UserInfo>;
    UserInfo() = default;

    std::int32_t m_serverResVersion = 0;
    std::string m_updateFailcontactinfo;
    bool isAppStoreTestServer = false;
    std::int32_t m_serverIndexStart = 0;
    std::int32_t m_serverIndexEnd = 0;
    e_type_serverList m_serverReqType = e_type_serverList::NORMAL;
};
