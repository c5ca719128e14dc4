#pragma once

#include <cstdint>
#include <string>

namespace Proto {
class AreaInfo;
} // namespace Proto

/// The state of a game server in the server list.
enum class e_type_serverStatus : std::int32_t {
    server_status_none = 0,
    server_status_free = 1,
    server_status_maintenance = 2,
    server_status_busy = 3,
};

/// The tag of a game server in the server list; stored records may hold 0, no tag.
enum class e_type_serverTag : std::int32_t {
    Normal = 1,
    LastLogin = 2,
    Recommend = 3,
};

/// One game server as the client keeps it: the one chosen on the login screen, which the preferences keep across
/// restarts, holds the values of the server list's entry under the client's names.
struct ServerInfo {
    // Area tags of the server list.
    static constexpr std::int32_t AREA_TAG_NONE = 0;
    static constexpr std::int32_t AREA_TAG_RECOMMEND = 1;
    static constexpr std::int32_t AREA_TAG_MIX = 2;

    std::int32_t ServerID = 0;
    std::string ServerAreaCode;
    std::string Name;
    /// The host to connect to.
    std::string Url;
    std::int32_t Port = 0;
    std::string ExtraInfo;
    e_type_serverStatus Status = e_type_serverStatus::server_status_none;
    e_type_serverTag Tag{};

    /// A record with these values.
    static ServerInfo CreateLastServerInfo(std::int32_t id, std::string name, std::string url, std::int32_t port,
                                           e_type_serverStatus status, e_type_serverTag tag, std::string extraInfo,
                                           std::string areaCode);

    /// The server-list entry of the record; it names no player.
    Proto::AreaInfo CreateProtoInfo() const;
};
