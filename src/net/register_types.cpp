#include "net/register_types.h"

#include "core/preferences/data_manager.h"
#include "core/settings/setting_manager.h"
#include "engine/base/type_registry.h"
#include "net/client_send_message.h"
#include "net/login/login_manager.h"
#include "net/login/user_info.h"
#include "net/sdk/callback_manager.h"
#include "net/sdk/device_bridges.h"

#include <cstdint>
#include <string>
#include <utility>

namespace {

/// The script name "LoginManager": the operations that script screens call on the login flow.
struct LoginManagerScript {};

void SendLoginServer(std::string userName, std::string password)
{
    LoginManager::Instance().SendLogin_LoginServer(userName, password);
}

void SendLoginServerSDK(std::string token)
{
    LoginManager::Instance().SendLogin_LoginServerSDK(token);
}

void RequestLoginAnnouncement(bool isForceShow)
{
    LoginManager::Instance().RequestLoginAnnouncement(isForceShow);
}

void LoginGameServer(std::string address, std::int32_t port, std::int32_t serverId)
{
    LoginManager::Instance().LoginGameServer(address, port, serverId);
}

/// The login screen offers the account fields only when the game logs in to real servers.
bool IsOfflineMode()
{
    return SettingManager::Instance().Local();
}

void LoginLocalGameServer()
{
    LoginManager::Instance().LoginLocalGameServer();
}

void RegisterPlayer(std::string playerName)
{
    LoginManager::Instance().RegisterPlayer(playerName);
}

void LogoutGameServer()
{
    LoginManager::Instance().LogoutGameServer();
}

void DoLoginPlatformServer(std::int32_t reconnectType)
{
    LoginManager::Instance().DoLoginPlatformServer(static_cast<LoginManager::autoConnectType>(reconnectType));
}

void DoUserLoginCheck()
{
    LoginManager::Instance().DoUserLoginCheck();
}

/// The script name "UserInfo": what the login screens read of the login state.
struct UserInfoScript {};

std::string UpdateFailContactInfo()
{
    return UserInfo::Instance().UpdateFailContactInfo();
}

bool IsAppStoreTestServer()
{
    return UserInfo::Instance().IsAppStoreTestServer();
}

std::int32_t ResVersion()
{
    return UserInfo::Instance().ResVersion();
}

void SetResVersion(std::int32_t version)
{
    UserInfo::Instance().SetResVersion(version);
}

std::int32_t ServerIndexStart()
{
    return UserInfo::Instance().ServerIndexStart();
}

std::int32_t ServerIndexEnd()
{
    return UserInfo::Instance().ServerIndexEnd();
}

std::int32_t ServerReqType()
{
    return static_cast<std::int32_t>(UserInfo::Instance().ServerReqType());
}

/// The server-list screen's choice, a record made with `ServerInfo.CreateLastServerInfo`.
void SetLastSelectServerInfo(ServerInfo server)
{
    UserInfo::Instance().SetLastSelectServerInfo(std::move(server));
}

/// The script name "DataManager": the server-list screen saves the chosen game server for the next start.
struct DataManagerScript {};

void SaveLoginServerData()
{
    DataManager::Instance().SaveLoginServerData();
}

/// The script name "CClientSendMessage": the requests that script screens send themselves.
struct ClientSendMessageScript {};

void SendSceneRefresh()
{
    CClientSendMessage::SendSceneRefresh();
}

} // namespace

void RegisterNetTypes(Engine::TypeRegistry& types)
{
    types.Add<LoginManagerScript>("LoginManager")
        .StaticMethod("SendLogin_LoginServer", &SendLoginServer)
        .StaticMethod("SendLogin_LoginServerSDK", &SendLoginServerSDK)
        .StaticMethod("RequestLoginAnnouncement", &RequestLoginAnnouncement)
        .StaticMethod("LoginGameServer", &LoginGameServer)
        .StaticMethod("LoginLocalGameServer", &LoginLocalGameServer)
        .StaticMethod("IsOfflineMode", &IsOfflineMode)
        .StaticMethod("RegisterPlayer", &RegisterPlayer)
        .StaticMethod("LogoutGameServer", &LogoutGameServer)
        .StaticMethod("DoLoginPlatformServer", &DoLoginPlatformServer)
        .StaticMethod("DoUserLoginCheck", &DoUserLoginCheck);
    types.Add<UserInfoScript>("UserInfo")
        .StaticMethod("UpdateFailContactInfo", &UpdateFailContactInfo)
        .StaticMethod("IsAppStoreTestServer", &IsAppStoreTestServer)
        .StaticMethod("ResVersion", &ResVersion)
        .StaticMethod("SetResVersion", &SetResVersion)
        .StaticMethod("ServerIndexStart", &ServerIndexStart)
        .StaticMethod("ServerIndexEnd", &ServerIndexEnd)
        .StaticMethod("ServerReqType", &ServerReqType)
        .StaticMethod("SetLastSelectServerInfo", &SetLastSelectServerInfo);
    types.AddEnum<e_type_serverStatus>("e_type_serverStatus")
        .Value("server_status_none", e_type_serverStatus::server_status_none)
        .Value("server_status_free", e_type_serverStatus::server_status_free)
        .Value("server_status_maintenance", e_type_serverStatus::server_status_maintenance)
        .Value("server_status_busy", e_type_serverStatus::server_status_busy);
    types.AddEnum<e_type_serverTag>("e_type_serverTag")
        .Value("Normal", e_type_serverTag::Normal)
        .Value("LastLogin", e_type_serverTag::LastLogin)
        .Value("Recommend", e_type_serverTag::Recommend);
    types.Add<ServerInfo>("ServerInfo")
        .Field("ServerID", &ServerInfo::ServerID)
        .Field("ServerAreaCode", &ServerInfo::ServerAreaCode)
        .Field("Name", &ServerInfo::Name)
        .Field("Url", &ServerInfo::Url)
        .Field("Port", &ServerInfo::Port)
        .Field("ExtraInfo", &ServerInfo::ExtraInfo)
        .Field("Status", &ServerInfo::Status)
        .Field("Tag", &ServerInfo::Tag)
        .StaticMethod("CreateLastServerInfo", &ServerInfo::CreateLastServerInfo);
    types.Add<DataManagerScript>("DataManager").StaticMethod("SaveLoginServerData", &SaveLoginServerData);
    // The recruitment screens live in the module and draw from the pools themselves.
    types.Add<ClientSendMessageScript>("CClientSendMessage")
        .StaticMethod("SendSceneRefresh", &SendSceneRefresh)
        .StaticMethod("SendRecruitOne", &CClientSendMessage::SendRecruitOne)
        .StaticMethod("SendRecruitTen", &CClientSendMessage::SendRecruitTen);
    types.Add<CallbackManager, Engine::Component>("CallbackManager")
        .Method("SDKtoGameMessage", &CallbackManager::SDKtoGameMessage);
    types.Add<AndroidInterface>("AndroidInterface")
        .StaticMethod("GetFreeStorage", &AndroidInterface::GetFreeStorage)
        .StaticMethod("FileExist", &AndroidInterface::FileExist)
        .StaticMethod("CopyAssetFilesToSDCard", &AndroidInterface::CopyAssetFilesToSDCard)
        .StaticMethod("SetPushTag", &AndroidInterface::SetPushTag)
        .StaticMethod("RegisterLocalPush", &AndroidInterface::RegisterLocalPush)
        .StaticMethod("DeleteLocalPush", &AndroidInterface::DeleteLocalPush)
        .StaticMethod("DeleteAllLocalPush", &AndroidInterface::DeleteAllLocalPush)
        .StaticMethod("GameSendMsgToSDK", &AndroidInterface::GameSendMsgToSDK);
    types.Add<Q6DeviveExterns>("Q6DeviveExterns")
        .StaticMethod("AdvertisingIdentifier", &Q6DeviveExterns::AdvertisingIdentifier)
        .StaticMethod("SkipICloudBackup", &Q6DeviveExterns::SkipICloudBackup)
        .StaticMethod("IsLowMemory", &Q6DeviveExterns::IsLowMemory)
        .StaticMethod("GetSystemMemorySize", &Q6DeviveExterns::GetSystemMemorySize)
        .StaticMethod("GetFreeStorage", &Q6DeviveExterns::GetFreeStorage);
    types.Add<IOSInterface>("IOSInterface")
        .StaticMethod("GetFreeStorage", &IOSInterface::GetFreeStorage)
        .StaticMethod("GetPhoneXModel", &IOSInterface::GetPhoneXModel)
        .StaticMethod("SendMessageToSDK", &IOSInterface::SendMessageToSDK);
}
