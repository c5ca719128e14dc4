#pragma once

#include "core/global/singleton.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

/// The calls a bridge makes on the platform's activity; the Android side implements it, tests fake it.
class SdkActivity {
public:
    virtual ~SdkActivity() = default;

    /// Calls a method without an argument or with one text, on the calling thread.
    virtual void Call(const std::string& method, const std::optional<std::string>& argument) = 0;
    /// Posts the same call to the activity's UI thread ("runOnUiThread") and returns at once.
    virtual void RunOnUiThread(const std::string& method, const std::optional<std::string>& argument) = 0;
    /// Calls a method that answers with a text, and waits for it.
    virtual std::string CallForText(const std::string& method) = 0;
};

/// The publisher SDK as the game sees it. The base bridge does nothing and has no parameters; it is the active one
/// on the desktop. Replies arrive as JSON texts on the main thread.
class MoSDKBase {
public:
    /// The SDK parameters; an empty record holds 0, none and 0.
    struct MOSDKInfo {
        std::int32_t md_id = 0;
        std::string app_id;
        std::int32_t cch_id = 0;
    };

    virtual ~MoSDKBase() = default;

    virtual void Init() {}

    virtual void UserLogin() {}

    virtual void ExitGame() {}

    virtual void UserSwitch() {}

    virtual void UserPay() {}

    virtual void EnterGame(const std::string&) {}

    virtual void RoleUpgrade(const std::string&) {}

    virtual void RoleCreate(const std::string&) {}

    virtual void MoOpenSDKCustomerService() {}

    virtual MOSDKInfo GETSDKParam() { return {}; }

    /// Acts on one SDK reply. Only its "function" is logged: replies carry login tokens.
    virtual void OnHandleMsgCallBack(const std::string& message);

    bool isLoginSDK() const { return mIsLoginSDK; }

    const std::string& token() const { return mToken; }

    bool isLogout() const { return mIsLogout; }

protected:
    /// "onLoginSuccess": keeps the token and logs in to the login server with it.
    virtual void OnLoginSuccess(const std::string& token);

    /// "onUserSwitchSuccess": the same as a login success.
    virtual void OnUserSwitchSuccess(const std::string& token) { OnLoginSuccess(token); }

    /// "onLogoutSuccess": forgets the login and returns to the login screen, leaving the game server.
    virtual void OnLogouSuccess();

    /// "onLoginFail", with the reply's "message" when it has one: no effect.
    virtual void OnLoginFaild(const std::string& message) {}

    /// "GetSDKParam": the values are read and kept nowhere.
    virtual void OnGetSDKParam(const MOSDKInfo& info) {}

private:
    bool mIsLoginSDK = false;
    std::string mToken;
    bool mIsLogout = false;
};

/// The game's own Android bridge: the activity calls of the SDK screens, but no parameters (an empty record).
class MorvelAndroid : public MoSDKBase {
public:
    explicit MorvelAndroid(std::shared_ptr<SdkActivity> activity);

    void Init() override;
    void UserLogin() override;
    void ExitGame() override;
    void UserSwitch() override;
    void EnterGame(const std::string& json) override;
    void RoleUpgrade(const std::string& json) override;
    void RoleCreate(const std::string& json) override;
    void MoOpenSDKCustomerService() override;

protected:
    SdkActivity& Activity() { return *mActivity; }

private:
    std::shared_ptr<SdkActivity> mActivity;
};

/// The bridge to the publisher SDK on Android, through the activity; the one `SDKManager.Init` installs.
class MoThirdSDKAndroid : public MorvelAndroid {
public:
    using MorvelAndroid::MorvelAndroid;

    /// Asks the activity each time; an answer without one of the three keys raises.
    MOSDKInfo GETSDKParam() override;
};

/// The facade the client calls; the base bridge until `Init` installs the Android one. Main thread only.
class SDKManager : public Singleton<SDKManager> {
public:
    /// The activity through which the platform reaches the SDK: the Android start-up hands it over before the game
    /// starts; the desktop has none. It outlives the manager.
    static void SetPlatformActivity(std::shared_ptr<SdkActivity> activity);
    static const std::shared_ptr<SdkActivity>& PlatformActivity();

    /// Installs the Android bridge over the platform's activity. Without one (the desktop) the base bridge stays,
    /// with a warning.
    void Init();
    /// Installs the Android bridge over the activity.
    void Init(std::shared_ptr<SdkActivity> activity);

    MoSDKBase& MoSDK() { return *moSdkBase; }

    void SetBridge(std::unique_ptr<MoSDKBase> bridge) { moSdkBase = std::move(bridge); }

    void UserLogin() { moSdkBase->UserLogin(); }

    void UserSwitch() { moSdkBase->UserSwitch(); }

    void ExitGame() { moSdkBase->ExitGame(); }

    void UserPay() { moSdkBase->UserPay(); }

    void MoOpenSDKCustomerService() { moSdkBase->MoOpenSDKCustomerService(); }

    /// Tell the SDK of the current player profile: entering the game, a role made, a level gained. The role JSON
    /// holds "RoleId", "RoleName", "RoleLevel", "ServerId", "ServerName" and "TimeCreate" in that order, compact;
    /// the level-up adds "TimeUpgrade".
    void EnterGame();
    void RoleCreate();
    void RoleUpgrade();
    /// The role JSON of the current profile; with `upgrade`, also "TimeUpgrade".
    static std::string RoleJson(bool upgrade);

    void Logout() { moSdkBase->UserSwitch(); }

    MoSDKBase::MOSDKInfo GETSDKParam() { return moSdkBase->GETSDKParam(); }

    void OnHandleAndroidMsg(const std::string& message) { moSdkBase->OnHandleMsgCallBack(message); }

private:
    friend class Singleton<SDKManager>;

    SDKManager() : moSdkBase(std::make_unique<MoSDKBase>()) {}

    std::unique_ptr<MoSDKBase> moSdkBase;
};
