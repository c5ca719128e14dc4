#include "net/sdk/sdk_manager.h"

#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/state/state_transform.h"
#include "core/time/jtime.h"
#include "data/player/user_player.h"
#include "engine/scene/world.h"
#include "net/client_send_message.h"
#include "net/login/login_manager.h"
#include "net/login/user_info.h"
#include "net/service.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <stdexcept>
#include <utility>

namespace {

using Json = nlohmann::json;

std::int32_t ParseInt32(const std::string& text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void LeaveGameServer()
{
    Service& service = Service::Instance();
    if (service.HasConnection() && service.ServerType() == Service::ServerTypeEnum::Game) {
        CClientSendMessage::SendGameServerLogout();
        service.Close(true);
    }
}

std::string TextOf(const Json& reply, const char* key)
{
    const auto found = reply.find(key);
    if (found == reply.end()) {
        throw std::runtime_error(std::string("GetSDKParam answer without ") + key);
    }
    return found->is_string() ? found->get<std::string>() : found->dump();
}

std::shared_ptr<SdkActivity>& PlatformActivitySlot()
{
    static std::shared_ptr<SdkActivity> activity;
    return activity;
}

} // namespace

void MoSDKBase::OnHandleMsgCallBack(const std::string& message)
{
    const Json reply = Json::parse(message, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) {
        Debug::LogError("OnHandleMsgCallBack: the SDK reply is not a JSON object");
        return;
    }
    const auto function = reply.find("function");
    if (function == reply.end() || !function->is_string()) {
        Debug::LogError("OnHandleMsgCallBack: the SDK reply names no function");
        return;
    }
    const std::string name = function->get<std::string>();
    Debug::Log("OnHandleMsgCallBack {}", name);
    if (name == "onLoginSuccess" || name == "onUserSwitchSuccess") {
        const auto token = reply.find("token");
        if (token == reply.end() || !token->is_string()) {
            Debug::LogError("OnHandleMsgCallBack: {} without a token", name);
            return;
        }
        if (name == "onLoginSuccess") {
            OnLoginSuccess(token->get<std::string>());
        } else {
            OnUserSwitchSuccess(token->get<std::string>());
        }
    } else if (name == "onLogoutSuccess") {
        OnLogouSuccess();
    } else if (name == "onExitGameSuccess") {
        CClientSendMessage::SendGameServerLogout();
        Engine::World::Instance().RequestQuit();
    } else if (name == "onLoginFail") {
        const auto text = reply.find("message");
        OnLoginFaild(text != reply.end() && text->is_string() ? text->get<std::string>() : std::string());
    } else if (name == "GetSDKParam") {
        MOSDKInfo info;
        if (const auto md = reply.find("md_id"); md != reply.end()) {
            info.md_id = ParseInt32(md->is_string() ? md->get<std::string>() : md->dump());
        }
        if (const auto cch = reply.find("cch_id"); cch != reply.end()) {
            info.cch_id = ParseInt32(cch->is_string() ? cch->get<std::string>() : cch->dump());
        }
        if (const auto app = reply.find("app_id"); app != reply.end()) {
            info.app_id = app->is_string() ? app->get<std::string>() : app->dump();
        }
        OnGetSDKParam(info);
    }
    // "onInitFail" and any other name change nothing.
}

void MoSDKBase::OnLoginSuccess(const std::string& token)
{
    mToken = token;
    mIsLoginSDK = true;
    mIsLogout = false;
    LoginManager::Instance().SendLogin_LoginServerSDK(token);
}

void MoSDKBase::OnLogouSuccess()
{
    mIsLoginSDK = false;
    mToken.clear();
    mIsLogout = true;
    Hearth::StateTransform::Instance().TransformState(Hearth::StateDefine::STATE_LOGIN,
                                                      Hearth::StateTransform::TransformType::FadeInOut, true, nullptr);
    EventManager::Instance().NotifyEvent(EventDefine::OnMoSDKLogout);
    LeaveGameServer();
}

MorvelAndroid::MorvelAndroid(std::shared_ptr<SdkActivity> activity) : mActivity(std::move(activity)) {}

void MorvelAndroid::Init()
{
    mActivity->Call("InitSDK", std::nullopt);
    Debug::Log("MoThirdSDKAndroid: InitSDK called");
}

void MorvelAndroid::UserLogin()
{
    mActivity->RunOnUiThread("MoUserLogin", std::nullopt);
}

void MorvelAndroid::ExitGame()
{
    mActivity->RunOnUiThread("MoDoExitGame", std::nullopt);
}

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
    const Json answer = Json::parse(Activity().CallForText("GetSDKParam"), nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) {
        throw std::runtime_error("GetSDKParam answer is not a JSON object");
    }
    MOSDKInfo info;
    info.md_id = ParseInt32(TextOf(answer, "md_id"));
    info.cch_id = ParseInt32(TextOf(answer, "cch_id"));
    info.app_id = TextOf(answer, "app_id");
    return info;
}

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
    moSdkBase = std::make_unique<MoThirdSDKAndroid>(std::move(activity));
}

std::string SDKManager::RoleJson(bool upgrade)
{
    // The SDK reads the keys in this order.
    nlohmann::ordered_json role;
    const std::shared_ptr<UserPlayer>& player = UserPlayer::MyUserPlayer();
    const auto& server = UserInfo::Instance().LastSelectServerInfo();
    const std::int64_t now = JTime::ServerTime_Java();
    role["RoleId"] = player ? player->PlayerID() : 0;
    role["RoleName"] = player ? player->Name : std::string();
    role["RoleLevel"] = player ? player->Level() : 0;
    role["ServerId"] = server ? server->ServerID : 0;
    role["ServerName"] = server ? server->Name : std::string();
    role["TimeCreate"] = now;
    if (upgrade) {
        role["TimeUpgrade"] = now;
    }
    return role.dump();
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
