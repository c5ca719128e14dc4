#pragma once

#include "assets/update/hu_states.h"
#include "core/global/singleton.h"
#include "engine/base/value.h"

#include <functional>
#include <string>

namespace Hearth::HotUpdate {

/// Stands between the update steps and the update screen: turns every step event into an overall progress, a state
/// text, download figures, prompts and questions, raised on the event bus as 1003 to 1007; answers the questions of
/// step 2; and keeps the addresses of the login server's check reply. Main thread.
class HUUIMessage : public Singleton<HUUIMessage> {
public:
    static constexpr std::int32_t STEP_COUNT = 5;

    /// Starts the login server's check; the login flow by default, a fake in tests.
    using ServerCheck = std::function<bool()>;

    /// Installs the handlers of every step.
    void Setup();

    void Init() { Setup(); }

    /// The login server's check reply has arrived: keeps its resource and content addresses and its contact text.
    void OnResponse(const std::string& resUrl, const std::string& cdnUrl, const std::string& contactInfo);

    void ConnectServer(const HUGetUrlState::Callback& callback);
    void WaitForServer(const HUGetUrlState::Callback& callback);
    void ShowAnnounce(const HUGetUrlState::Callback& callback);
    void AskPackageUpdate(std::int32_t bytes, std::function<void()> callback);
    /// The retry prompt.
    void ShowMessageBox(const std::string& text);
    void ShowMessageBox(std::function<void()> callback, const std::string& text);
    /// The new-package prompt, whose button opens the package address in the browser.
    void ShowNewVersion(const std::string& text);
    void UpdateStateInfo(const std::string& text, bool isDownloadStep);
    /// Step 1 to 5 and the progress within it.
    void UpdateProgress(std::int32_t step, float progress);
    void UpdateDownloadInfo(const Engine::Value& info);

    void SetServerCheck(ServerCheck check) { mServerCheck = std::move(check); }

    const std::string& CurStateInfo() const { return curStateInfo; }

    float CurProgress() const { return curProgress; }

    const HUGetUrlState::RequestBackInfo& UrlInfo() const { return urlInfo; }

    /// The contact text of the check reply; empty before it.
    const std::string& ContactInfo() const { return contactInfo; }

private:
    friend class Singleton<HUUIMessage>;
    HUUIMessage() = default;

    void OnClientRes(HUClientResState::OutState event);
    void OnGetUrl(HUGetUrlState::OutState event, const HUGetUrlState::Callback& callback);
    void OnRequestList(HURequestListState::OutState event);
    void OnNewAppDown(HUNewAppDownState::OutState event);
    void OnResUpdate(HUResUpdateState::OutState event, const Engine::Value& object,
                     const std::function<void()>& callback);
    void StateText(std::int32_t textId);
    void RetryPrompt(std::int32_t textId);
    static Engine::Value Action(std::function<void()> action);

    std::string curStateInfo;
    float curProgress = 0.0f;
    float tempProgress = 0.0f;
    std::string tempMsg;
    HUGetUrlState::RequestBackInfo urlInfo;
    std::string contactInfo;
    ServerCheck mServerCheck;
};

} // namespace Hearth::HotUpdate
