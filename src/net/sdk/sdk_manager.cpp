/*
 * Connects the game to the publisher SDK in both directions. Outgoing calls go from the manager to
 * its current bridge, and the Android bridge turns them into named method calls on the activity.
 * Replies come back as JSON texts and are dispatched by their "function" name to handlers that
 * keep the token and login flags in the bridge, then drive the login server, the screen state and
 * the game connection. The platform activity must be set before the argumentless Init, or the base
 * bridge stays in place.
 */
#include "net/sdk/sdk_manager.h"

#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/state/state_transform.h"
#include "core/time/jtime.h"
#include "data/player/user_player.h"
#include "engine/base/json.h"
#include "engine/scene/world.h"
#include "net/client_send_message.h"
#include "net/login/login_manager.h"
#include "net/login/user_info.h"
#include "net/service.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

// Accepts a text only when all of it is a number in range: "12" gives 12 and "-5" gives -5, while
// "", "12a", " 12", "+12" and "3000000000" all give 0. A result of 0 therefore does not tell a
// real zero from unreadable text.
std::int32_t ParseInt32(const std::string& text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Does nothing unless the current connection is to the game server, so a connection to the login
// server survives an SDK logout. The logout message goes first because Close drops the connection
// that carries it.
void LeaveGameServer()
{
    Service& service = Service::Instance();
    if (service.HasConnection() && service.ServerType() == Service::ServerTypeEnum::Game) {
        CClientSendMessage::SendGameServerLogout();
        service.Close(true);
    }
}

// Returns a text value as it is and any other value as its JSON form, so both "12" and 12 come
// back as 12 in text. A missing key throws, which sets it apart from a key with an unreadable
// value.
std::string TextOf(const Engine::ValueMap& reply, const char* key)
{
    const Engine::Value* found = reply.Find(key);
    if (found == nullptr) {
        throw std::runtime_error(std::string("GetSDKParam answer without ") + key);
    }
    const auto text = found->TryGet<std::string>();
    return text ? *text : Engine::ToJson(*found);
}

/// The reply's text as a JSON object, or nothing when it is none.
std::optional<Engine::ValueMap> ReadObject(std::string_view text)
{
    std::optional<Engine::Value> parsed = Engine::ParseJson(text);
    const Engine::ValueMap* object = parsed ? parsed->Map() : nullptr;
    // The map is copied out because object points into parsed, which is destroyed on return.
    return object != nullptr ? std::optional<Engine::ValueMap>(*object) : std::nullopt;
}

// A function-local static is built on first use, so the activity can be stored however early the
// platform start-up runs.
std::shared_ptr<SdkActivity>& PlatformActivitySlot()
{
    static std::shared_ptr<SdkActivity> activity;
    return activity;
}

} // namespace

void MoSDKBase::OnHandleMsgCallBack(const std::string& message)
{
    // The reply is checked in stages: a JSON object, then a textual "function", then the fields of
    // that function. A failure at the first two stages logs an error and leaves the login state
    // untouched.
    const std::optional<Engine::ValueMap> reply = ReadObject(message);
    if (!reply) {
        Debug::LogError("OnHandleMsgCallBack: the SDK reply is not a JSON object");
        return;
    }
    const Engine::Value* function = reply->Find("function");
    const auto name = function != nullptr ? function->TryGet<std::string>() : std::nullopt;
    if (!name) {
        Debug::LogError("OnHandleMsgCallBack: the SDK reply names no function");
        return;
    }
    Debug::Log("OnHandleMsgCallBack {}", *name);
    if (name == "onLoginSuccess" || name == "onUserSwitchSuccess") {
        const Engine::Value* token = reply->Find("token");
        const auto tokenText = token != nullptr ? token->TryGet<std::string>() : std::nullopt;
        // Without a textual token neither handler runs, so an earlier token and the login flags
        // stay as they were.
        if (!tokenText) {
            Debug::LogError("OnHandleMsgCallBack: {} without a token", *name);
            return;
        }
        if (*name == "onLoginSuccess") {
            OnLoginSuccess(*tokenText);
        } else {
            OnUserSwitchSuccess(*tokenText);
        }
    } else if (name == "onLogoutSuccess") {
        OnLogouSuccess();
    } else if (name == "onExitGameSuccess") {
        CClientSendMessage::SendGameServerLogout();
        Engine::World::Instance().RequestQuit();
    } else if (name == "onLoginFail") {
        // A "message" that is missing or is not text becomes an empty string, so the handler still
        // runs.
        const Engine::Value* text = reply->Find("message");
        OnLoginFaild(text != nullptr ? text->TryGet<std::string>().value_or(std::string()) : std::string());
    } else if (name == "GetSDKParam") {
        // The SDK sends its ids as texts or as numbers; both read as their text.
        const auto field = [&reply](const char* key) -> std::optional<std::string> {
            const Engine::Value* value = reply->Find(key);
            return value != nullptr ? std::optional(value->ToString()) : std::nullopt;
        };
        MOSDKInfo info;
        // A missing key leaves the default of the record here, whereas
        // MoThirdSDKAndroid::GETSDKParam throws for it.
        if (const auto md = field("md_id")) {
            info.md_id = ParseInt32(*md);
        }
        if (const auto cch = field("cch_id")) {
            info.cch_id = ParseInt32(*cch);
        }
        if (const auto app = field("app_id")) {
            info.app_id = *app;
        }
        OnGetSDKParam(info);
    }
    // "onInitFail" and any other name change nothing.
}

// Also reached from OnUserSwitchSuccess, where the new token replaces the old one. The flags
// describe the SDK login only: they are set before the login server has been asked, so
// isLoginSDK() being true does not mean that the game login succeeded.
void MoSDKBase::OnLoginSuccess(const std::string& token)
{
    mToken = token;
    mIsLoginSDK = true;
    mIsLogout = false;
    LoginManager::Instance().SendLogin_LoginServerSDK(token);
}

void MoSDKBase::OnLogouSuccess()
{
    // The login state is cleared before the screen change and the event, so listeners that ask the
    // bridge already see it logged out. mIsLogout then stays true until the next OnLoginSuccess.
    mIsLoginSDK = false;
    mToken.clear();
    mIsLogout = true;
    Hearth::StateTransform::Instance().TransformState(Hearth::StateDefine::STATE_LOGIN,
                                                      Hearth::StateTransform::TransformType::FadeInOut, true, nullptr);
    EventManager::Instance().NotifyEvent(EventDefine::OnMoSDKLogout);
    LeaveGameServer();
}

// The activity must not be null, since the calls below and Activity() dereference it without a
// check; SDKManager::Init() tests for that before it installs a bridge. The bridge shares
// ownership of the activity.
MorvelAndroid::MorvelAndroid(std::shared_ptr<SdkActivity> activity) : mActivity(std::move(activity)) {}

// Uses Call and so runs on the calling thread, unlike the other activity calls of this class,
// which are posted to the UI thread.
void MorvelAndroid::Init()
{
    mActivity->Call("InitSDK", std::nullopt);
    Debug::Log("MoThirdSDKAndroid: InitSDK called");
}

// Returns before the SDK has done anything. The outcome arrives later as a separate reply, such as
// "onLoginSuccess" or "onLoginFail", through OnHandleMsgCallBack.
void MorvelAndroid::UserLogin()
{
    mActivity->RunOnUiThread("MoUserLogin", std::nullopt);
}

void MorvelAndroid::ExitGame()
{
    mActivity->RunOnUiThread("MoDoExitGame", std::nullopt);
}

// SDKManager::Logout ends up here too, as it has no activity method of its own.
void MorvelAndroid::UserSwitch()
{
    mActivity->RunOnUiThread("MoUserSwitch", std::nullopt);
}

void MorvelAndroid::EnterGame(const std::string& json)
{
    mActivity->RunOnUiThread("RoleEnterGame", json);
}

void MorvelAndroid::RoleUpgrade(const std::string& json)
{
    mActivity->RunOnUiThread("RoleUpgrade", json);
}

void MorvelAndroid::RoleCreate(const std::string& json)
{
    mActivity->RunOnUiThread("RoleCreate", json);
}

void MorvelAndroid::MoOpenSDKCustomerService()
{
    mActivity->RunOnUiThread("MoOpenSDKCustomerService", std::nullopt);
}

MoSDKBase::MOSDKInfo MoThirdSDKAndroid::GETSDKParam()
{
    // Blocks until the activity answers, unlike the "GetSDKParam" reply that OnHandleMsgCallBack
    // reads. An answer with md_id "7", cch_id 12 and app_id "a" gives 7, 12 and "a"; an id that is
    // not a whole 32-bit number gives 0 without an exception.
    const std::optional<Engine::ValueMap> answer = ReadObject(Activity().CallForText("GetSDKParam"));
    if (!answer) {
        throw std::runtime_error("GetSDKParam answer is not a JSON object");
    }
    MOSDKInfo info;
    info.md_id = ParseInt32(TextOf(*answer, "md_id"));
    info.cch_id = ParseInt32(TextOf(*answer, "cch_id"));
    info.app_id = TextOf(*answer, "app_id");
    return info;
}

// Affects later Init() calls only: a bridge already installed keeps the activity it was made with.
void SDKManager::SetPlatformActivity(std::shared_ptr<SdkActivity> activity)
{
    PlatformActivitySlot() = std::move(activity);
}

const std::shared_ptr<SdkActivity>& SDKManager::PlatformActivity()
{
    return PlatformActivitySlot();
}

void SDKManager::Init()
{
    if (PlatformActivity() == nullptr) {
        Debug::LogWarning("SDK login is configured, but this platform has no publisher SDK: the base bridge stays");
        return;
    }
    Init(PlatformActivity());
}

void SDKManager::Init(std::shared_ptr<SdkActivity> activity)
{
    // The old bridge is destroyed together with its token and login flags, and the new one starts
    // logged out. References obtained from MoSDK() before this call are no longer valid.
    moSdkBase = std::make_unique<MoThirdSDKAndroid>(std::move(activity));
}

std::string SDKManager::RoleJson(bool upgrade)
{
    // The SDK reads the keys in this order.
    Engine::ValueMap role;
    const std::shared_ptr<UserPlayer>& player = UserPlayer::MyUserPlayer();
    const auto& server = UserInfo::Instance().LastSelectServerInfo();
    // Read once, so "TimeCreate" and "TimeUpgrade" hold the same value in a level-up text.
    const std::int64_t now = JTime::ServerTime_Java();
    // Player and server are tested separately: with no player the id and level are 0 and the name
    // is empty, while the server fields are still filled when a server was selected.
    role.Set("RoleId", player ? player->PlayerID() : std::int64_t{0});
    role.Set("RoleName", player ? player->Name : std::string());
    role.Set("RoleLevel", static_cast<std::int64_t>(player ? player->Level() : 0));
    role.Set("ServerId", static_cast<std::int64_t>(server ? server->ServerID : 0));
    role.Set("ServerName", server ? server->Name : std::string());
    role.Set("TimeCreate", now);
    if (upgrade) {
        role.Set("TimeUpgrade", now);
    }
    return Engine::ToJson(role);
}

void SDKManager::EnterGame()
{
    moSdkBase->EnterGame(RoleJson(false));
}

void SDKManager::RoleCreate()
{
    moSdkBase->RoleCreate(RoleJson(false));
}

void SDKManager::RoleUpgrade()
{
    moSdkBase->RoleUpgrade(RoleJson(true));
}
