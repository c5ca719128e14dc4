#include "net/register_types.h"

#include "assets/hotfix/script_callbacks.h"
#include "assets/hotfix/script_message.h"
#include "core/settings/setting_manager.h"
#include "engine/base/type_registry.h"
#include "net/client_send_message.h"
#include "net/login/login_manager.h"
#include "net/login/user_info.h"
#include "net/message_dispatch.h"
#include "net/net_recv_msg.h"
#include "net/sdk/callback_manager.h"
#include "net/sdk/device_bridges.h"
#include "net/sdk/sdk_manager.h"
#include "net/service.h"
#include "protocol/CommonEnum.pb.h"
#include "protocol/FightAttrEnum.pb.h"
#include "protocol/FightEnum.pb.h"
#include "protocol/InterfaceAttrEnum.pb.h"
#include "protocol/ProtocolEnum.pb.h"
#include "protocol/schema_names.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

std::int64_t Token()
{
    return UserInfo::Instance().Token();
}

void SetToken(std::int64_t token)
{
    UserInfo::Instance().SetToken(token);
}

std::string SessionId()
{
    return UserInfo::Instance().SessionId();
}

void SetSessionId(std::string sessionId)
{
    UserInfo::Instance().SetSessionId(std::move(sessionId));
}

std::int32_t MaxServerNum()
{
    return UserInfo::Instance().MaxServerNum();
}

void SetMaxServerNum(std::int32_t count)
{
    UserInfo::Instance().SetMaxServerNum(count);
}

std::int64_t CurUserPlayerID()
{
    return UserInfo::Instance().CurUserPlayerID();
}

void SetCurUserPlayerID(std::int64_t playerId)
{
    UserInfo::Instance().SetCurUserPlayerID(playerId);
}

std::int64_t ServerTime()
{
    return UserInfo::Instance().ServerTime;
}

void SetServerTime(std::int64_t time)
{
    UserInfo::Instance().ServerTime = time;
}

std::int64_t LocalTime()
{
    return UserInfo::Instance().LocalTime;
}

void SetLocalTime(std::int64_t time)
{
    UserInfo::Instance().LocalTime = time;
}

/// The server-list screen's choice, a record made with `ServerInfo.CreateLastServerInfo`.
/// The last server chosen on the login screen, as a table of its fields, or nil.
Engine::Value LastSelectServerInfo()
{
    const auto& server = UserInfo::Instance().LastSelectServerInfo();
    return server ? Engine::ValueCodec<ServerInfo>::ToValue(*server) : Engine::Value();
}

void SetLastSelectServerInfo(ServerInfo server)
{
    UserInfo::Instance().SetLastSelectServerInfo(std::move(server));
}

/// The script name "SDKManager": the publisher SDK calls that the module's screens make.
struct SDKManagerScript {};

void SdkUserLogin()
{
    SDKManager::Instance().UserLogin();
}

void SdkUserSwitch()
{
    SDKManager::Instance().UserSwitch();
}

void SdkExitGame()
{
    SDKManager::Instance().ExitGame();
}

void SdkUserPay()
{
    SDKManager::Instance().UserPay();
}

void SdkCustomerService()
{
    SDKManager::Instance().MoOpenSDKCustomerService();
}

void SdkEnterGame()
{
    SDKManager::Instance().EnterGame();
}

void SdkRoleCreate()
{
    SDKManager::Instance().RoleCreate();
}

void SdkRoleUpgrade()
{
    SDKManager::Instance().RoleUpgrade();
}

void SdkLogout()
{
    SDKManager::Instance().Logout();
}

/// The script name "CClientSendMessage": the requests that script screens send themselves.
struct ClientSendMessageScript {};

void SendSceneRefresh()
{
    CClientSendMessage::SendSceneRefresh();
}

/// The script name "MessageParser": the `Parser` of one generated message class, which the module hands to
/// `CNetRecvMsg.DeSerializeProtocol` to read a reply's body.
class MessageParser {
public:
    explicit MessageParser(const google::protobuf::Message& prototype) : mPrototype(&prototype) {}

    /// The parser of the class with this full name ("Proto.S2CPoolDrawOne"); an unknown name throws.
    static std::shared_ptr<MessageParser> Of(std::string fullName)
    {
        const auto* descriptor = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(fullName);
        if (descriptor == nullptr) {
            throw std::invalid_argument("no message " + fullName);
        }
        return std::make_shared<MessageParser>(
            *google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor));
    }

    /// A new message of the class read from `body`; bytes that the class rejects throw.
    Engine::Value ParseFrom(std::string body) const
    {
        std::shared_ptr<google::protobuf::Message> message(mPrototype->New());
        if (!message->ParseFromString(body)) {
            throw ProtocolParseError("the body is no " + message->GetTypeName());
        }
        return Engine::Value::FromObject(std::move(message));
    }

    std::string FullName() const { return mPrototype->GetTypeName(); }

    const google::protobuf::Message& Prototype() const { return *mPrototype; }

private:
    const google::protobuf::Message* mPrototype;
};

/// `message:DeSerializeProtocol(parser)`: the body read by the parser's class, shared with every later read of the
/// same class from this record; none without a body or without a parser, each logged. A body the class rejects
/// throws, so the handler stops there.
Engine::Value DeSerializeProtocol(const Engine::Value& message, const Engine::Value& parser)
{
    const auto record = message.TryGet<std::shared_ptr<CNetRecvMsg>>();
    if (record && *record && parser.IsNone()) {
        return Engine::Value::FromObject((*record)->DeSerializeWithoutParser("Message"));
    }
    const auto reader = parser.TryGet<std::shared_ptr<MessageParser>>();
    if (!record || !*record || !reader || !*reader) {
        throw std::invalid_argument("DeSerializeProtocol takes a received message and a message parser");
    }
    return Engine::Value::FromObject((*record)->DeSerializeProtocol((*reader)->Prototype()));
}

OnHandleOneMessage ScriptHandler(const Engine::Value& handler, std::string_view call)
{
    return ScriptCallbacks::ToRecordHandler<CNetRecvMsg>(ScriptCallbacks::RequireFunction(handler, call));
}

std::int32_t MessageIdOfKey(const std::string& key)
{
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    if (error != std::errc() || end != key.data() + key.size()) {
        throw std::invalid_argument("a handler table's key is no message id: " + key);
    }
    return id;
}

/// A schema enumeration as scripts name it ("Proto.ProtocolEnum"), its values under their constant names.
template <typename E>
void AddSchemaEnum(Engine::TypeRegistry& types, const google::protobuf::EnumDescriptor& schema)
{
    auto values = types.AddEnum<E>("Proto." + schema.name());
    for (int i = 0; i < schema.value_count(); ++i) {
        const google::protobuf::EnumValueDescriptor& value = *schema.value(i);
        values.Value(Protocol::EnumConstantName(schema.name(), value.name()), static_cast<E>(value.number()));
    }
}

// The module's equipment-dungeon and team screens hand a function for the reply.
bool SendEnterEquipDup(const Engine::Value& callbackFunc)
{
    return CClientSendMessage::SendEnterEquipDup(ScriptHandler(callbackFunc, "SendEnterEquipDup"));
}

bool SendGetBattleTeamConfig(const Engine::Value& callbackFunc)
{
    return CClientSendMessage::SendGetBattleTeamConfig(ScriptHandler(callbackFunc, "SendGetBattleTeamConfig"));
}

bool SendSaveBattleTeam(std::int32_t teamPosition, std::int64_t uniqueTeamID, std::vector<std::int64_t> heroUniqueIDs)
{
    return CClientSendMessage::SendSaveBattleTeam(teamPosition, uniqueTeamID, heroUniqueIDs);
}

/// The role-creation screen's dice: the reply comes to `callBack` as a received message, whose body reads as
/// "Proto.S2CRandomPlayerName".
void RandomPlayerName(const Engine::Value& callBack)
{
    LoginManager::Instance().RandomPlayerName(ScriptHandler(callBack, "RandomPlayerName"));
}

/// The script name "ILogicHandleMessage": registers the module's handlers with the dispatcher that the network
/// service has at the time of each call, so a handle the module keeps never outlives the dispatcher it reaches.
class ScriptDispatcher {
public:
    /// A table from message id to handler function. Every entry is checked before any is registered; the ids go in
    /// ascending order, each as `RegisterHandlerMessage` (a replaced handler is logged).
    void RegisterHandlerMessages(const Engine::Value& handles) const
    {
        std::vector<std::pair<std::int32_t, OnHandleOneMessage>> table;
        if (const Engine::ValueList* list = handles.List()) {
            // A table whose keys run 1..n arrives as a list: its positions are the ids.
            for (std::size_t i = 0; i < list->size(); ++i) {
                table.emplace_back(static_cast<std::int32_t>(i + 1),
                                   ScriptHandler((*list)[i], "RegisterHandlerMessages"));
            }
        } else if (const Engine::ValueMap* map = handles.Map()) {
            for (const auto& [key, handler] : *map) {
                table.emplace_back(MessageIdOfKey(key), ScriptHandler(handler, "RegisterHandlerMessages"));
            }
        } else if (!handles.IsNone()) {
            throw Engine::BadValueAccess(std::string("RegisterHandlerMessages takes a table, given ") +
                                         Engine::Value::KindName(handles.GetKind()));
        }
        std::ranges::sort(table, {}, &std::pair<std::int32_t, OnHandleOneMessage>::first);
        Dispatcher().RegisterHandlerMessages(table);
    }

    void RegisterHandlerMessage(std::int32_t cmdId, const Engine::Value& handle) const
    {
        Dispatcher().RegisterHandlerMessage(cmdId, ScriptHandler(handle, "RegisterHandlerMessage"));
    }

private:
    static ILogicHandleMessage& Dispatcher()
    {
        ILogicHandleMessage* logic = Service::Instance().LogicHandleMessage();
        if (logic == nullptr) {
            throw std::logic_error("the network service has no dispatcher");
        }
        return *logic;
    }
};

/// The script name "Service": the module sends its own requests and reaches the dispatcher.
struct ServiceScript {};

/// A generated message, a script message or none as the body; a script function or none as the reply callback.
bool SendNetMessage(std::int32_t msgId, const Engine::Value& message, const Engine::Value& callBack, bool isWaiting)
{
    std::shared_ptr<google::protobuf::MessageLite> body;
    if (const auto generated = message.TryGet<std::shared_ptr<google::protobuf::Message>>()) {
        body = *generated;
    } else if (!message.IsNone()) {
        body = Adapt_IMessage::From(message);
    }
    OnHandleOneMessage reply;
    if (!callBack.IsNone()) {
        reply = ScriptHandler(callBack, "SendNetMessage");
    }
    return Service::Instance().SendNetMessage(msgId, std::move(body), std::move(reply), isWaiting);
}

/// None while the service has no dispatcher.
std::shared_ptr<ScriptDispatcher> LogicHandleMessage()
{
    if (Service::Instance().LogicHandleMessage() == nullptr) {
        return nullptr;
    }
    return std::make_shared<ScriptDispatcher>();
}

/// The kind of server connected to: 0 none, 1 the login server, 2 the game server.
std::int32_t ServerType()
{
    return static_cast<std::int32_t>(Service::Instance().ServerType());
}

bool IsLogon()
{
    return Service::Instance().isLogon();
}

/// The script name "MoSDKBase": the active bridge of `SDKManager.MoSDK`. It is looked up at each call, since
/// `SDKManager.Init` replaces the bridge; the replies' receiving end stays with the platform.
struct ActiveSdkBridge {
    static MoSDKBase& Bridge() { return SDKManager::Instance().MoSDK(); }

    void UserLogin() { Bridge().UserLogin(); }

    void ExitGame() { Bridge().ExitGame(); }

    void UserSwitch() { Bridge().UserSwitch(); }

    void UserPay() { Bridge().UserPay(); }

    void EnterGame(const std::string& json) { Bridge().EnterGame(json); }

    void RoleUpgrade(const std::string& json) { Bridge().RoleUpgrade(json); }

    void RoleCreate(const std::string& json) { Bridge().RoleCreate(json); }

    void MoOpenSDKCustomerService() { Bridge().MoOpenSDKCustomerService(); }

    MoSDKBase::MOSDKInfo GETSDKParam() { return Bridge().GETSDKParam(); }

    bool isLoginSDK() const { return Bridge().isLoginSDK(); }

    std::string token() const { return Bridge().token(); }

    bool isLogout() const { return Bridge().isLogout(); }
};

std::shared_ptr<ActiveSdkBridge> SdkBridge()
{
    static const auto bridge = std::make_shared<ActiveSdkBridge>();
    return bridge;
}

/// The bridge's state is the SDK's: a script reads it only.
struct RefuseBridgeWrite {
    template <typename V>
    void operator()(ActiveSdkBridge& /*bridge*/, const V& /*value*/) const
    {
        throw std::logic_error("the SDK bridge's state cannot be set");
    }
};

} // namespace

void RegisterNetTypes(Engine::TypeRegistry& types)
{
    types.Add<LoginManagerScript>("LoginManager")
        .SingletonAccessor("Instance")
        .StaticMethod("SendLogin_LoginServer", &SendLoginServer)
        .StaticMethod("SendLogin_LoginServerSDK", &SendLoginServerSDK)
        .StaticMethod("RequestLoginAnnouncement", &RequestLoginAnnouncement)
        .StaticMethod("LoginGameServer", &LoginGameServer)
        .StaticMethod("LoginLocalGameServer", &LoginLocalGameServer)
        .StaticMethod("IsOfflineMode", &IsOfflineMode)
        .StaticMethod("RandomPlayerName", &RandomPlayerName)
        .StaticMethod("RegisterPlayer", &RegisterPlayer)
        .StaticMethod("LogoutGameServer", &LogoutGameServer)
        .StaticMethod("DoLoginPlatformServer", &DoLoginPlatformServer)
        .StaticMethod("DoUserLoginCheck", &DoUserLoginCheck);
    types.Add<UserInfoScript>("UserInfo")
        .SingletonAccessor("Instance")
        .StaticMethod("Token", &Token)
        .StaticMethod("SetToken", &SetToken)
        .StaticMethod("SessionId", &SessionId)
        .StaticMethod("SetSessionId", &SetSessionId)
        .StaticMethod("UpdateFailContactInfo", &UpdateFailContactInfo)
        .StaticMethod("IsAppStoreTestServer", &IsAppStoreTestServer)
        .StaticMethod("ResVersion", &ResVersion)
        .StaticMethod("SetResVersion", &SetResVersion)
        .StaticMethod("ServerIndexStart", &ServerIndexStart)
        .StaticMethod("ServerIndexEnd", &ServerIndexEnd)
        .StaticMethod("ServerReqType", &ServerReqType)
        .StaticMethod("MaxServerNum", &MaxServerNum)
        .StaticMethod("SetMaxServerNum", &SetMaxServerNum)
        .StaticMethod("CurUserPlayerID", &CurUserPlayerID)
        .StaticMethod("SetCurUserPlayerID", &SetCurUserPlayerID)
        .StaticMethod("ServerTime", &ServerTime)
        .StaticMethod("SetServerTime", &SetServerTime)
        .StaticMethod("LocalTime", &LocalTime)
        .StaticMethod("SetLocalTime", &SetLocalTime)
        .StaticMethod("LastSelectServerInfo", &LastSelectServerInfo)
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
    types.Add<SDKManagerScript>("SDKManager")
        .SingletonAccessor("Instance")
        .StaticMethod("UserLogin", &SdkUserLogin)
        .StaticMethod("UserSwitch", &SdkUserSwitch)
        .StaticMethod("ExitGame", &SdkExitGame)
        .StaticMethod("UserPay", &SdkUserPay)
        .StaticMethod("MoOpenSDKCustomerService", &SdkCustomerService)
        .StaticMethod("EnterGame", &SdkEnterGame)
        .StaticMethod("RoleCreate", &SdkRoleCreate)
        .StaticMethod("RoleUpgrade", &SdkRoleUpgrade)
        .StaticMethod("Logout", &SdkLogout)
        .StaticMethod("MoSDK", &SdkBridge);
    types.Add<MoSDKBase::MOSDKInfo>("MoSDKBase.MOSDKInfo")
        .Field("md_id", &MoSDKBase::MOSDKInfo::md_id)
        .Field("app_id", &MoSDKBase::MOSDKInfo::app_id)
        .Field("cch_id", &MoSDKBase::MOSDKInfo::cch_id);
    types.Add<ActiveSdkBridge>("MoSDKBase")
        .Method("UserLogin", &ActiveSdkBridge::UserLogin)
        .Method("ExitGame", &ActiveSdkBridge::ExitGame)
        .Method("UserSwitch", &ActiveSdkBridge::UserSwitch)
        .Method("UserPay", &ActiveSdkBridge::UserPay)
        .Method("EnterGame", &ActiveSdkBridge::EnterGame)
        .Method("RoleUpgrade", &ActiveSdkBridge::RoleUpgrade)
        .Method("RoleCreate", &ActiveSdkBridge::RoleCreate)
        .Method("MoOpenSDKCustomerService", &ActiveSdkBridge::MoOpenSDKCustomerService)
        .Method("GETSDKParam", &ActiveSdkBridge::GETSDKParam)
        .Property("isLoginSDK", &ActiveSdkBridge::isLoginSDK, RefuseBridgeWrite{})
        .Property("token", &ActiveSdkBridge::token, RefuseBridgeWrite{})
        .Property("isLogout", &ActiveSdkBridge::isLogout, RefuseBridgeWrite{});
    // The recruitment, chapter and comment screens live in the module and send their requests themselves.
    types.Add<ClientSendMessageScript>("CClientSendMessage")
        .StaticMethod("SendSceneRefresh", &SendSceneRefresh)
        .StaticMethod("SendRecruitOne", &CClientSendMessage::SendRecruitOne)
        .StaticMethod("SendRecruitTen", &CClientSendMessage::SendRecruitTen)
        .StaticMethod("SendEnterBattleRoom", &CClientSendMessage::SendEnterBattleRoom)
        .StaticMethod("SendGetChapterComment", &CClientSendMessage::SendGetChapterComment)
        .StaticMethod("SendWriteNewChapterComment", &CClientSendMessage::SendWriteNewChapterComment)
        .StaticMethod("SendLikeChapterComment", &CClientSendMessage::SendLikeChapterComment)
        .StaticMethod("SendUnLikeChapterComment", &CClientSendMessage::SendUnLikeChapterComment)
        .StaticMethod("SendEnterEquipDup", &SendEnterEquipDup)
        .StaticMethod("SendSelectEquipDupHard", &CClientSendMessage::SendSelectEquipDupHard)
        .StaticMethod("SendResetSelectHard", &CClientSendMessage::SendResetSelectHard)
        .StaticMethod("SendResetEquipDup", &CClientSendMessage::SendResetEquipDup)
        .StaticMethod("SendEnterEquipDupFight", &CClientSendMessage::SendEnterEquipDupFight)
        .StaticMethod("SendAgainEnterEquipDupFight", &CClientSendMessage::SendAgainEnterEquipDupFight)
        .StaticMethod("SendGetChapterInfo", &CClientSendMessage::SendGetChapterInfo)
        .StaticMethod("SendGetChapterStarReward", &CClientSendMessage::SendGetChapterStarReward)
        .StaticMethod("SendGetRecruitPoolData", &CClientSendMessage::SendGetRecruitPoolData)
        .StaticMethod("SendGetStageList", &CClientSendMessage::SendGetStageList)
        .StaticMethod("SendStageReset", &CClientSendMessage::SendStageReset)
        .StaticMethod("SendLeaveStage", &CClientSendMessage::SendLeaveStage)
        .StaticMethod("SendGetBattleTeamConfig", &SendGetBattleTeamConfig)
        .StaticMethod("SendSaveBattleTeam", &SendSaveBattleTeam)
        .StaticMethod("SendSelectBattleTeam", &CClientSendMessage::SendSelectBattleTeam)
        .StaticMethod("SendGetRealTimeComment", &CClientSendMessage::SendGetRealTimeComment)
        .StaticMethod("SendWriteRealTimeComment", &CClientSendMessage::SendWriteRealTimeComment)
        .StaticMethod("SendUpdatePlayerExtraStatus", &CClientSendMessage::SendUpdatePlayerExtraStatus)
        .StaticMethod("SendUpdatePhysical", &CClientSendMessage::SendUpdatePhysical)
        .StaticMethod("SendGM", &CClientSendMessage::SendGM);
    types.Add<ServiceScript>("Service")
        .SingletonAccessor("Instance")
        .StaticMethod("SendNetMessage", &SendNetMessage)
        .StaticMethod("LogicHandleMessage", &LogicHandleMessage)
        .StaticMethod("ServerType", &ServerType)
        .StaticMethod("isLogon", &IsLogon);
    types.Add<ScriptDispatcher>("ILogicHandleMessage")
        .Method("RegisterHandlerMessages", &ScriptDispatcher::RegisterHandlerMessages)
        .Method("RegisterHandlerMessage", &ScriptDispatcher::RegisterHandlerMessage);
    types.Add<CNetRecvMsg>("CNetRecvMsg")
        .Field("MessageId", &CNetRecvMsg::MessageId)
        .Method("UniqueId", &CNetRecvMsg::UniqueId)
        .StaticMethod("DeSerializeProtocol", &DeSerializeProtocol);
    AddSchemaEnum<Proto::ProtocolEnum>(types, *Proto::ProtocolEnum_descriptor());
    AddSchemaEnum<Proto::AwardAndConsume>(types, *Proto::AwardAndConsume_descriptor());
    AddSchemaEnum<Proto::Interface::InterfaceAttr>(types, *Proto::Interface::InterfaceAttr_descriptor());
    AddSchemaEnum<Proto::Interface::FightAttr>(types, *Proto::Interface::FightAttr_descriptor());
    AddSchemaEnum<Proto::FightAttrEnum>(types, *Proto::FightAttrEnum_descriptor());
    AddSchemaEnum<Proto::SkillType>(types, *Proto::SkillType_descriptor());
    AddSchemaEnum<Proto::FightResult>(types, *Proto::FightResult_descriptor());
    AddSchemaEnum<Proto::FightEndTypeInput>(types, *Proto::FightEndTypeInput_descriptor());
    AddSchemaEnum<Proto::MapEventBattleResult>(types, *Proto::MapEventBattleResult_descriptor());
    types.Add<MessageParser>("MessageParser")
        .StaticMethod("Of", &MessageParser::Of)
        .Method("ParseFrom", &MessageParser::ParseFrom)
        .Method("FullName", &MessageParser::FullName);
    // Named so that the start scene can carry it. Its `SDKtoGameMessage` is the SDK's alone: a script that could
    // call it would pose as the SDK and log in with a token of its own making.
    types.Add<CallbackManager, Engine::Component>("CallbackManager");
    // Without `CopyAssetFilesToSDCard`: it makes folders and writes files wherever its destination points, so a
    // script could write outside the game's folders.
    types.Add<AndroidInterface>("AndroidInterface")
        .StaticMethod("GetFreeStorage", &AndroidInterface::GetFreeStorage)
        .StaticMethod("FileExist", &AndroidInterface::FileExist)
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
