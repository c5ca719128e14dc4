/*
 * Drives the client through the start-up check, the account login, the login notice and the player
 * login, all over the one shared Service. A step connects or sends, and the work goes on in a
 * callback, so the state that a later callback needs is kept in members. The account reply
 * supplies the account id and token, LoginGameServer adds the server id, and GetLoginUp puts the
 * three into the player requests; that order has to hold for the credentials to be complete.
 * Results leave as events, message boxes, screens or state changes.
 */
#include "net/login/login_manager.h"

#include "assets/hotfix/code_jump.h"
#include "assets/hotfix/hotfix_mgr.h"
#include "assets/update/app_info.h"
#include "assets/update/hu_manager.h"
#include "assets/update/hu_ui_message.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "core/language/language_manager.h"
#include "core/params/key_params.h"
#include "core/preferences/data_manager.h"
#include "core/settings/setting_manager.h"
#include "core/state/state_manager.h"
#include "core/state/state_transform.h"
#include "core/time/jtime.h"
#include "data/player/user_player.h"
#include "data/tables/setting_key.h"
#include "engine/base/clock.h"
#include "engine/base/utf8.h"
#include "engine/base/value.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "net/client_send_message.h"
#include "net/funnel/morvel_log_record.h"
#include "net/msg_handler.h"
#include "net/sdk/sdk_manager.h"
#include "net/service.h"
#include "protocol/Account.pb.h"
#include "protocol/Common.pb.h"
#include "protocol/Notice.pb.h"
#include "protocol/Player.pb.h"
#include "protocol/message_id.h"
#include "protocol/player_text.h"
#include "ui/guide/guide_manager.h"
#include "ui/message_manager.h"
#include "ui/ui_manager.h"

#include <chrono>
#include <stdexcept>

namespace {

using Protocol::MessageId;
using Step = MorvelLogRecord::LogRecordStepType;
using Hearth::StateDefine;
using Hearth::StateTransform;

constexpr std::int32_t Id(MessageId id)
{
    return static_cast<std::int32_t>(id);
}

template <typename T>
std::shared_ptr<T> New()
{
    return std::make_shared<T>();
}

/// The server-list screen of the login screens' module.
constexpr auto SelectServer = static_cast<eUIType>(20003);

void MoveTo(StateDefine state, StateTransform::TransformType type)
{
    StateTransform::Instance().TransformState(state, type, true, nullptr);
}

/// Opens a screen of the login screens' module by type. A client without its screen framework (a headless check)
/// has nothing to open it on.
void OpenScreen(eUIType type, UIManager::CreatedCallback created = {})
{
    // HasInstance is asked first, so Instance is not called when there is no manager. On this path
    // the created callback is dropped without being run, so callers must not rely on it for
    // anything but filling the screen.
    if (!UIManager::HasInstance() || !UIManager::Instance().HasInit()) {
        Debug::LogWarning("LoginManager: no screens to open {} on", static_cast<std::int32_t>(type));
        return;
    }
    UIManager::Instance().CreateAndShowUI(type, std::move(created));
}

} // namespace

bool LoginManager::IsAcceptedResourceUrl(const std::string& url)
{
    return url.empty() || url.starts_with("http://") || url.starts_with("https://");
}

// Everything is read anew at each call, so a request sent after a resource update reports the
// updated version and not the one known at start-up.
Proto::ClientBaseInfo LoginManager::GetProtoClientInfo()
{
    const SettingManager& settings = SettingManager::Instance();
    const Engine::Device& device = Engine::Device::Main();
    Proto::ClientBaseInfo info;
    const MoSDKBase::MOSDKInfo sdk = SDKManager::Instance().GETSDKParam();
    info.set_channel(sdk.cch_id);
    info.set_subchannel(settings.GameSubChannel());
    info.set_mdid(sdk.md_id);
    info.set_systemtype(static_cast<std::int32_t>(SettingManager::CurrentPlatform()));
    info.set_systemname(device.SystemName());
    info.set_language(static_cast<std::int32_t>(settings.Language()));
    info.set_deviceid(device.UniqueId());
    info.set_devicename(device.Model());
    info.set_deviceinfo(device.Model());
    info.set_edition(settings.GameVersion());
    // Before an update check has run, the resources are those the package was built with.
    const std::int32_t updated = Hearth::HotUpdate::HUManager::Instance().resVersion;
    info.set_resourceversion(updated >= 1 ? updated : settings.ResVersion());
    return info;
}

// Copies the members as they stand. Until an account login has succeeded the account id is 0 and
// the token empty, and the server id is 0 until LoginGameServer has run.
Proto::LoginUp LoginManager::GetLoginUp() const
{
    Proto::LoginUp loginUp;
    loginUp.set_accountid(mAccountID);
    loginUp.set_logintoken(mLoginToken);
    loginUp.set_serverid(mLoginServerID);
    return loginUp;
}

bool LoginManager::DoGameStartServerCheck()
{
    const SettingManager& settings = SettingManager::Instance();
    // The address is recorded before connecting, so that HandleLoginServerCheck can recognise a
    // redirect back to it. A redirect runs this method again, which then reads the new address
    // from the settings.
    mCheckedAddresses.insert(settings.PlatormIp());
    Service::Instance().Connect(settings.PlatormIp(), settings.PlatormPort(), Service::ServerTypeEnum::Login,
                                [this](bool isSuccess) { SendGameStartCheck(isSuccess); });
    return true;
}

void LoginManager::SendGameStartCheck(bool isSuccess)
{
    if (!isSuccess) {
        return;
    }
    const SettingManager& settings = SettingManager::Instance();
    Debug::Log(
        "【发送消息 - 服平台服校验 启动游戏第一个调用协议】 channel={} opersys={} language={} edition={} deviceID={}",
        settings.GameChannel(), static_cast<std::int32_t>(SettingManager::CurrentPlatform()),
        static_cast<std::int32_t>(settings.Language()), settings.GameVersion(), Engine::Device::Main().UniqueId());
    auto request = New<Proto::C2SLoginServerCheck>();
    *request->mutable_clientbaseinfo() = GetProtoClientInfo();
    Service::Instance().SendNetMessage(
        Id(MessageId::LoginServerCheck), request, [this](CNetRecvMsg& message) { HandleLoginServerCheck(message); },
        true);
}

void LoginManager::HandleLoginServerCheck(CNetRecvMsg& message)
{
    const auto reply = message.DeSerializeProtocol<Proto::S2CLoginServerCheck>();
    // A reply that yields no message ends the check here, with the settings, the user info and the
    // recorded addresses unchanged.
    if (!reply) {
        return;
    }
    SettingManager& settings = SettingManager::Instance();
    const std::string& review = reply->iosinexamineserverurl();
    // Only a non-blank address other than the current one is a redirect; a server that names
    // itself gives a final answer. If A sends the client to B, the set holds A, B is new and the
    // check runs there; if B then names A, the set already holds it and the round stops.
    if (!Engine::Utf8::IsBlank(review) && review != settings.PlatormIp()) {
        if (mCheckedAddresses.contains(review)) {
            // A server that sends the check round in a circle would otherwise keep the client connecting for ever.
            Debug::LogError("The login server redirects to {} again; the check stops.", review);
            mCheckedAddresses.clear();
            Service::Instance().Close();
            return;
        }
        Debug::LogWarning("---> 连接评审服：data.iosInExamineServerUrl={}", review);
        // The address must be stored before the check restarts, since the restart takes its target
        // from the settings.
        settings.SetPlatormIp(review);
        DoGameStartServerCheck();
        return;
    }
    // A final answer ends the round. Were the set kept, a redirect in a later check to an address
    // used in this one would be taken for a circle.
    mCheckedAddresses.clear();
    // Both addresses are judged before anything is stored or passed on, so one refused address
    // leaves the user info and the update step untouched.
    if (!IsAcceptedResourceUrl(reply->resurl()) || !IsAcceptedResourceUrl(reply->cdnurl())) {
        // The scripts are downloaded from these addresses: nothing but http(s) may name where they come from.
        Debug::LogError("The login server names a resource address that is not http(s); the check fails.");
        Service::Instance().Close();
        return;
    }
    // The contact details and the test-server flag go into UserInfo before the update step is
    // told, so they are in place for whatever OnResponse sets off.
    UserInfo::Instance().SetUpdateFailContactInfo(reply->contactinfo());
    UserInfo::Instance().SetIsAppStoreTestServer(reply->isiosinexamine());
    Hearth::HotUpdate::HUUIMessage::Instance().OnResponse(reply->resurl(), reply->cdnurl(), reply->contactinfo());
    Service::Instance().Close();
    Debug::Log("###收到消息 - 启动游戏服务器校验信息");
}

// The name and password are captured by value because the callback may run after the caller's
// strings are gone. They reach the members only once the connection stands, so a failed connect
// leaves the previous pair in place.
void LoginManager::SendLogin_LoginServer(const std::string& userName, const std::string& password)
{
    const SettingManager& settings = SettingManager::Instance();
    Service::Instance().Connect(settings.PlatormIp(), settings.PlatormPort(), Service::ServerTypeEnum::Login,
                                [this, userName, password](bool isSuccess) {
                                    if (!isSuccess) {
                                        return;
                                    }
                                    mUserName = userName;
                                    mPassWord = password;
                                    auto request = New<Proto::C2SAccountLogin>();
                                    request->set_accountname(userName);
                                    request->set_password(password);
                                    *request->mutable_clientbaseinfo() = GetProtoClientInfo();
                                    request->set_logintype(LoginTypeAccount);
                                    Debug::Log("发送登录");
                                    Service::Instance().SendNetMessage(
                                        Id(MessageId::LoginAuth), request,
                                        [this](CNetRecvMsg& message) { OnHandleLoginAccount(message); }, true);
                                });
}

// Sends the token in place of a name and password and leaves mUserName and mPassWord alone. The
// reply goes to the same handler as an account login, so both kinds of login continue alike from
// there.
void LoginManager::SendLogin_LoginServerSDK(const std::string& token)
{
    const SettingManager& settings = SettingManager::Instance();
    Service::Instance().Connect(settings.PlatormIp(), settings.PlatormPort(), Service::ServerTypeEnum::Login,
                                [this, token](bool isSuccess) {
                                    if (!isSuccess) {
                                        return;
                                    }
                                    auto request = New<Proto::C2SAccountLogin>();
                                    *request->mutable_clientbaseinfo() = GetProtoClientInfo();
                                    request->set_logintype(LoginTypeSdk);
                                    request->set_sdktoken(token);
                                    Debug::Log("发送SDK登录");
                                    Service::Instance().SendNetMessage(
                                        Id(MessageId::LoginAuth), request,
                                        [this](CNetRecvMsg& message) { OnHandleLoginAccount(message); }, true);
                                });
}

void LoginManager::OnHandleLoginAccount(CNetRecvMsg& message)
{
    const auto reply = message.DeSerializeProtocol<Proto::S2CAccountLogin>();
    if (!reply) {
        return;
    }
    switch (static_cast<LoginResult>(reply->result())) {
    case LoginResult::Success: {
        // A success without any area gives the player no server to choose. It stops before the
        // token, the account id and the saved account are touched, and no event is sent.
        if (reply->areas_size() == 0) {
            Debug::LogError("无法获得分区信息，请检查！");
            return;
        }
        // An SDK login has no name of its own: it saves those of this run's last account login, or empty ones.
        DataManager& accounts = DataManager::Instance();
        accounts.SetUserName(Engine::Utf8::Trim(mUserName));
        accounts.SetPassward(Engine::Utf8::Trim(mPassWord));
        accounts.SaveLoginAccountData();
        // The token and account id are stored before OnLoginGateSuccess goes out, so a listener
        // that starts a game-server login at once already finds them in GetLoginUp.
        mLoginToken = reply->logintoken();
        mAccountID = reply->accountid();
        Debug::Log("登陆成功");
        Service::Instance().LoginSuccess();
        // Not forced: a notice whose key is the one last stored does not open again on this login.
        RequestLoginAnnouncement(false);
        MorvelLogRecord::SetMorvelLogRecord(Step::LoginSucceed);
        // The server-list screens of the script module listen: they read the reply by reflection, as a message.
        const Engine::ValueList args{
            Engine::Value::FromObject(std::shared_ptr<const google::protobuf::Message>(reply))};
        EventManager::Instance().NotifyEvent(EventDefine::OnLoginGateSuccess, args);
        return;
    }
    // Both failures take the same path: listeners receive the server's message id as the single
    // argument, and the stored credentials keep their earlier values.
    case LoginResult::Failed:
    case LoginResult::SDKFailed: {
        Debug::LogError("登录失败！Message={}", reply->messageid());
        const Engine::ValueList args{Engine::Value(reply->messageid())};
        EventManager::Instance().NotifyEvent(EventDefine::OnLoginGateFailed, args);
        return;
    }
    case LoginResult::ResVersion:
        ShowNeedUpdateResource();
        return;
    }
    // Reached only by a result without a case, such as 3, since every case above returns.
    throw std::out_of_range("S2CAccountLogin.result " + std::to_string(reply->result()));
}

void LoginManager::RequestLoginAnnouncement(bool isForceShow)
{
    // The reply handler has no other way to learn of the flag, so it is kept in a member. The
    // value of the latest call applies to whichever reply comes next.
    _isForeceShow = isForceShow;
    auto request = New<Proto::C2SLoginNoticeGet>();
    request->set_languageversion(std::to_string(static_cast<std::int32_t>(SettingManager::Instance().Language())));
    Service::Instance().SendNetMessage(
        Id(MessageId::LoginNoticeGet), request, [this](CNetRecvMsg& message) { OnAnnouncementRsp(message); }, false);
}

// For 17 May 2024 and notice 31 the sum is 2024 + 5 + 17 = 2046 and the key "2046_31"; 16 June
// 2024 gives the same key. The format must stay as it is, or keys already stored stop matching and
// their notices count as new.
std::string LoginManager::AnnouncementKey(int year, int month, int day, std::int64_t uniqueId)
{
    // Stored keys sum the date's parts, so two dates with the same sum share a key.
    return std::to_string(year + month + day) + "_" + std::to_string(uniqueId);
}

std::string LoginManager::GetLastAnnouncement()
{
    return Engine::PreferenceStore::Shared().Text("LastAnnouncement");
}

// There is a single slot, so a new key replaces the former one. After notices 31 and 32 on the
// same day, 31 would count as new again.
void LoginManager::SaveAnnouncement(const std::string& key)
{
    auto& store = Engine::PreferenceStore::Shared();
    store.SetText("LastAnnouncement", key);
    store.Save();
}

void LoginManager::OnAnnouncementRsp(CNetRecvMsg& message)
{
    const auto reply = message.DeSerializeProtocol<Proto::S2CLoginNoticeGet>();
    if (!reply || !reply->has_loginnotice()) {
        Debug::LogError("错误，从服务器获取登陆公告失败");
        return;
    }
    // The device's date, from the one clock that tests can drive.
    const Engine::CalendarTicks local = Engine::Clock::Main().LocalNow();
    // The ticks since the Unix epoch become whole seconds of local time. The sys_seconds type
    // merely carries them, and no time zone is applied again. Flooring to days drops the time of
    // day: 90,000 seconds is day 1, which is 2 January 1970.
    const std::chrono::sys_seconds seconds{
        std::chrono::seconds((local - Engine::Clock::UnixEpochTicks) / Engine::Clock::TicksPerSecond)};
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(seconds)};
    const std::string key =
        AnnouncementKey(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                        static_cast<int>(static_cast<unsigned>(date.day())), reply->loginnotice().uniqueid());
    // The comparison must come before the save; the other way round, every notice would look like
    // one already seen.
    const bool isNew = key != GetLastAnnouncement();
    if (isNew) {
        // The key is stored before the screen is asked for, so a notice counts as seen even when
        // OpenScreen finds no screens to open it on.
        SaveAnnouncement(key);
    }
    // A forced request opens a known notice without storing its key again, as the key is already
    // the stored one. The content is copied into the callback, so the screen can be filled after
    // the reply has been released.
    if (isNew || _isForeceShow) {
        OpenScreen(eUIType::Announcement, [content = reply->loginnotice().content()](const UIHandler::Ptr& screen) {
            auto params = KeyParams::Get();
            params->Set("AnnouncementContent", Engine::Value(content));
            params->Set("ShowMode", Engine::Value(std::int32_t{0}));
            screen->InitUIData(params);
        });
    }
}

bool LoginManager::DoGetServerList(std::int32_t start, std::int32_t end, UserInfo::e_type_serverList serverReqType)
{
    // For CHECK the passed range is ignored: with server 12 selected the window becomes 12 to 12.
    // The reconnect mode is left alone on this branch, which DoLoginPlatformServer needs, as it
    // sets the mode just before calling.
    if (serverReqType == UserInfo::e_type_serverList::CHECK) {
        const auto& server = UserInfo::Instance().LastSelectServerInfo();
        if (!server) {
            return false;
        }
        start = server->ServerID;
        end = server->ServerID;
    } else {
        mReconnectType = autoConnectType::None;
    }
    UserInfo::Instance().SetServerListWindow(start, end, serverReqType);
    return true;
}

void LoginManager::DoLoginPlatformServer(autoConnectType reconnectType)
{
    mReconnectType = reconnectType;
    // The zeros are placeholders that the CHECK branch replaces with the selected server's id.
    // With no server selected nothing is requested, yet the reconnect mode set above remains.
    DoGetServerList(0, 0, UserInfo::e_type_serverList::CHECK);
}

void LoginManager::OpenServerListUI()
{
    mReconnectType = autoConnectType::None;
    OpenScreen(SelectServer);
}

void LoginManager::DoUserLoginCheck()
{
    Hearth::HotUpdate::HUManager& update = Hearth::HotUpdate::HUManager::Instance();
    const std::int32_t required = UserInfo::Instance().ResVersion();
    // An update version below 1 means that no update has set one, so the packaged version is
    // compared instead.
    const std::int32_t current = update.resVersion >= 1 ? update.resVersion : Hearth::AppInfo::resVersion();
    // Already in the update check, the check cannot start again and the login goes on.
    if (required > 0 && current < required && update.CheckAndStart(true)) {
        return;
    }
    if (UserPlayer::IsOfflineMode() || UserInfo::Instance().LastSelectServerInfo()) {
        return;
    }
    OpenServerListUI();
    MessageManager::Instance().ShowMultiShotMessage(LanguageManager::Instance().GetText(TextKey::login_server_is_none));
}

void LoginManager::LoginGameServer(const std::string& ip, std::int32_t port, std::int32_t serverId)
{
    // Stored before connecting, because the player-login request built in the connect callback
    // takes the server id from this member.
    mLoginServerID = serverId;
    Service::Instance().Connect(ip, port, Service::ServerTypeEnum::Game,
                                [this](bool isSuccess) { OnConnectGameServer(isSuccess); });
}

// Needs no connection, so it enters the connected path directly. The request is built as for a
// remote server, with whatever server id the member holds.
void LoginManager::LoginLocalGameServer()
{
    OnConnectGameServer(true);
}

// The address comes from the selected server, but the account id, token and server id are those
// already in the members: this method does not set mLoginServerID, so it relies on an earlier
// LoginGameServer.
void LoginManager::ReconnectGameServer()
{
    const auto& server = UserInfo::Instance().LastSelectServerInfo();
    if (!server) {
        Debug::LogError("No server is selected to reconnect to.");
        return;
    }
    Service::Instance().Connect(server->Url, server->Port, Service::ServerTypeEnum::Game,
                                [this](bool isSuccess) { OnConnectGameServer(isSuccess); });
}

void LoginManager::OnConnectGameServer(bool isSuccess)
{
    if (!isSuccess) {
        Debug::LogError("连接服务器失败！");
        return;
    }
    Service& service = Service::Instance();
    // The handler is registered before the request goes out, so that the reply finds it. The
    // request itself passes no callback, which leaves the reply to this registration.
    if (ILogicHandleMessage* logic = service.LogicHandleMessage()) {
        logic->RegisterHandlerMessage(Id(MessageId::GamePlayerLogin),
                                      [this](CNetRecvMsg& message) { OnHandlePlayerLogin(message); });
    }
    auto request = New<Proto::C2SPlayerLogin>();
    *request->mutable_loginup() = GetLoginUp();
    *request->mutable_clientbaseinfo() = GetProtoClientInfo();
    service.SendNetMessage(Id(MessageId::GamePlayerLogin), request, nullptr, true);
}

void LoginManager::OnHandlePlayerLogin(CNetRecvMsg& message)
{
    const auto reply = message.DeSerializeProtocol<Proto::S2CPlayerLogin>();
    if (!reply) {
        return;
    }
    switch (reply->status()) {
    case 0:
        OnLoginGameServerSuccess(*reply);
        return;
    // A newly created role differs from status 0 in two ways: it records its own log step here,
    // and it makes OnLoginGameServerSuccess report the role to the SDK.
    case 1:
        MorvelLogRecord::SetMorvelLogRecord(Step::CreateSucceed);
        OnLoginGameServerSuccess(*reply);
        return;
    // The login is not finished at this point. No player object is made and no success event is
    // sent until a reply with status 0 or 1 arrives.
    case 2:
        MorvelLogRecord::SetMorvelLogRecord(Step::CreateRole);
        OpenScreen(eUIType::Mail2Player);
        return;
    case 7:
        ShowNeedUpdateResource();
        return;
    // Any other status is a refusal, and the message id from the reply, not the status, chooses
    // the text shown.
    default:
        OnLoginGameServerFailed(reply->messagid());
        return;
    }
}

// Serves both the account login and the player login. Nothing moves until the box calls back; the
// callback captures nothing, so it does not depend on the reply that led here.
void LoginManager::ShowNeedUpdateResource()
{
    MessageManager::Instance().ShowMessage(MessageKey::NeedUpdateResource, [] {
        StateTransform::Instance().TransformState(StateDefine::STATE_CHECK, StateTransform::TransformType::FadeInOut,
                                                  true, nullptr);
    });
}

void LoginManager::OnLoginGameServerFailed(std::int32_t messageId)
{
    Debug::LogWarning("player login refused, message {}", messageId);
    MessageManager::Instance().ShowMessage(messageId, [] {
        StateTransform::Instance().TransformState(StateDefine::STATE_LOGIN, StateTransform::TransformType::FadeInOut,
                                                  true, nullptr);
    });
}

// The order matters: the new player must be in place before the requests and the event that
// follow, and the change of state comes last, when the login has been announced.
void LoginManager::OnLoginGameServerSuccess(const Proto::S2CPlayerLogin& reply)
{
    // The reachability is taken as it stands now: otherwise its first reading would count as a change, which in a
    // stage reconnects for nothing and elsewhere starts a connectivity check.
    MsgHandler::Instance().InitConnType();
    Service::Instance().LoginSuccess();
    JTime::UpdateServerTime(reply.time());
    auto player = std::make_shared<UserPlayer>();
    // A new object replaces the previous player, so nothing from an earlier login is carried over.
    // It is published before it is filled, so a lookup during the filling already finds this
    // object.
    UserPlayer::SetMyUserPlayer(player);
    // A null pointer tells a reply without player data from one whose data holds only default
    // values; the protobuf accessor alone would return a default message for both.
    player->UpdatePlayerLoginInfo(reply.has_playerinfo() ? &reply.playerinfo() : nullptr);
    GuideManager::Instance().Init();
    // No jump kept before this login survives it. The jump handler lives in the script module; with none loaded
    // (a bare set-up) there is nothing to drop.
    if (HotfixMgr::Instance().IsLoaded()) {
        CodeJump::Instance().CleanData();
    }
    CClientSendMessage::SendGetStageList();
    CClientSendMessage::SendGetChapterInfo(0);
    CClientSendMessage::SendUpdatePhysical();
    EventManager::Instance().NotifyEvent(EventDefine::OnLoginGameServerSuccess);
    // The SDK hears of online logins only. After a creation it is told of the new role before it
    // is told that the player enters the game.
    if (!UserPlayer::IsOfflineMode()) {
        if (reply.status() == 1) {
            SDKManager::Instance().RoleCreate();
        }
        SDKManager::Instance().EnterGame();
    }
    ChooseStateAfterLogin(reply);
}

// Decides between staying in the stage, asking the player to leave it, and going to the world. It
// compares the fight room in the reply with the stage the client is running, so it also serves a
// reconnect in mid-battle.
void LoginManager::ChooseStateAfterLogin(const Proto::S2CPlayerLogin& reply)
{
    const bool inStage = Hearth::StateManager::Instance().GetCurrentState() == StateDefine::STATE_STAGE;
    if (const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager(); inStage && stage) {
        const std::shared_ptr<StageData>& data = stage->CurrentStageData();
        // With room 77 on both sides and no result requested, the method returns and the battle
        // goes on. Room 78 in the reply, or a result already requested, leads to the box and then
        // SendLeaveStage; no room at all leads to the box and then the world.
        if (reply.has_fightinfo() && data && reply.fightinfo().roomid() == data->ServerRoomID &&
            !stage->IsBattleResultRequested) {
            // The same fight room is still open: the stage goes on.
            return;
        }
        // Without a room on the server the stage is over; another room, or a result already asked for, is left.
        const bool roomGone = !reply.has_fightinfo();
        // The flag is captured by value because the box may be answered after the reply is gone.
        // Returning below keeps the client in the stage until then.
        MessageManager::Instance().ShowMessage(MessageKey::ReconnectionBattleTip, [roomGone] {
            if (roomGone) {
                MoveTo(StateDefine::STATE_WORLD, StateTransform::TransformType::FadeInOut);
            } else {
                CClientSendMessage::SendLeaveStage();
            }
        });
        return;
    }
    // The server still holds a fight that this client is not running, so it is told to leave that
    // fight before the client moves to the world.
    if (!inStage && reply.has_fightinfo()) {
        CClientSendMessage::SendLeaveStage();
    }
    // The first entry changes only the transition, not the destination. The player is tested for
    // null before it is asked.
    const bool firstEnter = UserPlayer::MyUserPlayer() && UserPlayer::MyUserPlayer()->FirstEnter();
    MoveTo(StateDefine::STATE_WORLD, firstEnter ? StateTransform::TransformType::FadeInOut_White_LoginFirst
                                                : StateTransform::TransformType::FadeInOut_White);
}

// The reply goes straight to the caller's callback; nothing is kept here. The credentials must
// already be complete, since they are copied into the request now.
void LoginManager::RandomPlayerName(OnHandleOneMessage callBack)
{
    auto request = New<Proto::C2SRandomPlayerName>();
    *request->mutable_loginup() = GetLoginUp();
    Service::Instance().SendNetMessage(Id(MessageId::GamePlayerRandomname), request, std::move(callBack), true);
}

void LoginManager::RegisterPlayer(const std::string& playerName)
{
    auto request = New<Proto::C2SPlayerRegister>();
    *request->mutable_loginup() = GetLoginUp();
    // The name goes through FitPlayerText before it is sent, so the text in the request is that
    // function's result and not necessarily the player's own input.
    request->set_playername(Protocol::FitPlayerText(playerName));
    *request->mutable_clientbaseinfo() = GetProtoClientInfo();
    Service::Instance().SendNetMessage(Id(MessageId::GamePlayerRegister), request, nullptr, true);
}

void LoginManager::LogoutGameServer()
{
    // With an SDK login the logout is left to the SDK: this method then neither changes the state
    // nor closes the connection.
    if (SettingManager::Instance().IsUseSDKLogin()) {
        SDKManager::Instance().Logout();
        return;
    }
    // Already at the login state, the transition is not played again, but an open game connection
    // is still closed below.
    if (Hearth::StateManager::Instance().GetCurrentState() != StateDefine::STATE_LOGIN) {
        MoveTo(StateDefine::STATE_LOGIN, StateTransform::TransformType::FadeInOut);
    }
    Service& service = Service::Instance();
    // Only a game server is sent a logout; a connection to the login server stays open. The
    // message has to be sent before Close, which takes away the connection it travels on.
    if (service.HasConnection() && service.ServerType() == Service::ServerTypeEnum::Game) {
        CClientSendMessage::SendGameServerLogout();
        service.Close(true);
    }
}
