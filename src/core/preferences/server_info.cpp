/*
 * Fills a server record from separate values and turns a record into the protocol's server-list
 * entry.
 */
#include "core/preferences/server_info.h"

#include "protocol/Account.pb.h"

#include <utility>

ServerInfo ServerInfo::CreateLastServerInfo(std::int32_t id, std::string name, std::string url, std::int32_t port,
                                            e_type_serverStatus status, e_type_serverTag tag, std::string extraInfo,
                                            std::string areaCode)
{
    ServerInfo server;
    server.ServerID = id;
    server.Name = std::move(name);
    server.Url = std::move(url);
    server.Port = port;
    server.Status = status;
    server.Tag = tag;
    server.ExtraInfo = std::move(extraInfo);
    server.ServerAreaCode = std::move(areaCode);
    return server;
}

Proto::AreaInfo ServerInfo::CreateProtoInfo() const
{
    // `ServerAreaCode` has no counterpart among the fields set here, so a record rebuilt from the
    // entry alone would lack it.
    Proto::AreaInfo area;
    area.set_areaip(Url);
    area.set_areaport(Port);
    area.set_extrainfo(ExtraInfo);
    area.set_name(Name);
    area.set_serverid(ServerID);
    area.set_openstatus(static_cast<std::int32_t>(Status));
    // A stored tag of 0, which the enum does not name, passes through the cast unchanged.
    area.set_tag(static_cast<std::int32_t>(Tag));
    return area;
}
