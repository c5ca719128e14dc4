/*
 * Translates the events of the five update steps into texts, progress values and prompts, and
 * sends them out through EventManager. Setup connects the steps to the handlers here, so it has to
 * run before the first step signals. Where a step needs an answer, its callback is either called
 * within the handler or wrapped as a script-callable value for the listener to call later. The
 * server addresses take a separate path: OnResponse stores them, and the address step collects
 * them by asking again. Failures end in a message box whose action restarts through HUManager.
 */
#include "assets/update/hu_ui_message.h"

#include "assets/update/http_get.h"
#include "assets/update/update_platform.h"
#include "core/debug.h"
#include "core/event/event_manager.h"
#include "core/language/language_manager.h"
#include "data/tables/setting_key.h"
#include "engine/platform/services.h"
#include "net/login/login_manager.h"

#include <algorithm>

namespace Hearth::HotUpdate {
namespace {

std::string Text(std::int32_t id)
{
    return LanguageManager::Instance().GetText(id);
}

} // namespace

// The handlers capture nothing and look up the instance at each event, so calling this again
// merely replaces them with equal ones.
void HUUIMessage::Setup()
{
    HUClientResState::outState = [](HUClientResState::OutState event) { Instance().OnClientRes(event); };
    HUGetUrlState::outState = [](HUGetUrlState::OutState event, HUGetUrlState::Callback callback) {
        Instance().OnGetUrl(event, callback);
    };
    HURequestListState::outState = [](HURequestListState::OutState event) { Instance().OnRequestList(event); };
    HUNewAppDownState::outState = [](HUNewAppDownState::OutState event) { Instance().OnNewAppDown(event); };
    HUResUpdateState::outState = [](HUResUpdateState::OutState event, const Engine::Value& object,
                                    std::function<void()> callback) {
        Instance().OnResUpdate(event, object, callback);
    };
}

void HUUIMessage::OnResponse(const std::string& resUrl, const std::string& cdnUrl, const std::string& contact)
{
    // WaitForServer copies this record out as it stands, so the address step sees the success flag
    // and both addresses at its next request after this call.
    urlInfo.isSucess = true;
    urlInfo.resUrl = resUrl;
    urlInfo.cndUrl = cdnUrl;
    contactInfo = contact;
    Debug::Log(">>>>>>>>>>>>>>><color=green>" + resUrl + "</color>");
    Debug::Log(">>>>>>>>>>>>>>><color=green>" + cdnUrl + "</color>");
}

void HUUIMessage::ConnectServer(const HUGetUrlState::Callback& callback)
{
    // A check installed in mServerCheck takes the place of the login manager's. The result goes
    // back to the step within this call; the addresses arrive separately through OnResponse.
    const bool started = mServerCheck ? mServerCheck() : LoginManager::Instance().DoGameStartServerCheck();
    if (callback) {
        callback(Engine::Value(started));
    }
}

// Despite the name, this answers at once with whatever urlInfo holds, and the step has to ask
// again while isSucess is false. The step receives its own copy, so a later OnResponse does not
// change an answer already given.
void HUUIMessage::WaitForServer(const HUGetUrlState::Callback& callback)
{
    if (callback) {
        callback(Engine::Value::FromObject(std::make_shared<HUGetUrlState::RequestBackInfo>(urlInfo)));
    }
}

void HUUIMessage::ShowAnnounce(const HUGetUrlState::Callback& callback)
{
    if (callback) {
        callback(Engine::Value());
    }
}

// Wraps a C++ callback so that it can travel in an event's value list. Arguments passed by the
// listener are ignored, the result is an empty value, and an empty action does nothing when
// called.
Engine::Value HUUIMessage::Action(std::function<void()> action)
{
    return Engine::Value(Engine::ValueFunction::FromClosure([action = std::move(action)](const Engine::ValueList&) {
        if (action) {
            action();
        }
        return Engine::Value();
    }));
}

// The listener gets the size first and the consent action second. There is no action for a
// refusal: the step simply stays idle for as long as the consent is not called.
void HUUIMessage::AskPackageUpdate(std::int32_t bytes, std::function<void()> callback)
{
    EventManager::Instance().NotifyEvent(EventDefine::OnHotUpdateAskResUpdate,
                                         Engine::ValueList{Engine::Value(bytes), Action(std::move(callback))});
}

void HUUIMessage::ShowMessageBox(const std::string& text)
{
    // The lambda looks up the manager when the box is answered, so nothing is captured that could
    // go stale in between.
    ShowMessageBox([] { HUManager::Instance().TryAgain(); }, text);
}

void HUUIMessage::ShowMessageBox(std::function<void()> callback, const std::string& text)
{
    EventManager::Instance().NotifyEvent(EventDefine::OnHotUpdateShowErrorTips,
                                         Engine::ValueList{Engine::Value(text), Action(std::move(callback))});
}

// The address is read when the player answers, not when the box appears. This action does not call
// TryAgain, so opening the browser leaves the update where it is.
void HUUIMessage::ShowNewVersion(const std::string& text)
{
    ShowMessageBox(
        [] {
            // The address comes from the update server: the browser gets it as one argument, never through a shell,
            // and only when it is a web address.
            const std::string& url = HUManager::Instance().client_pakeage_url;
            if (!HttpGet::IsHttpUrl(url)) {
                Debug::LogError("The new package address is not a web address: {}", url);
                return;
            }
            UpdatePlatform::Browser().Open(url);
        },
        text);
}

void HUUIMessage::UpdateStateInfo(const std::string& text, bool isDownloadStep)
{
    // Stored before the notification, so the field already holds the new text while listeners run.
    // In this file isDownloadStep is true just for the start of the package download.
    curStateInfo = text;
    EventManager::Instance().NotifyEvent(EventDefine::OnHotUpdateStateChange,
                                         Engine::ValueList{Engine::Value(text), Engine::Value(isDownloadStep)});
}

void HUUIMessage::UpdateProgress(std::int32_t step, float progress)
{
    // Steps count from 1, hence the subtraction. Step 3 half done gives 2.5 / STEP_COUNT, and the
    // end of step 2 equals the start of step 3, since both give 2 / STEP_COUNT. Pass progress
    // between 0 and 1, or the bar runs into a neighbouring step.
    curProgress = (static_cast<float>(step) + progress - 1.0f) / static_cast<float>(STEP_COUNT);
    EventManager::Instance().NotifyEvent(EventDefine::OnHotUpdateProgressChange,
                                         Engine::ValueList{Engine::Value(curProgress)});
}

void HUUIMessage::UpdateDownloadInfo(const Engine::Value& info)
{
    EventManager::Instance().NotifyEvent(EventDefine::OnHotUpdateDownloading, Engine::ValueList{info});
}

void HUUIMessage::StateText(std::int32_t textId)
{
    tempMsg = Text(textId);
    UpdateStateInfo(tempMsg, false);
}

void HUUIMessage::RetryPrompt(std::int32_t textId)
{
    tempMsg = Text(textId);
    ShowMessageBox(tempMsg);
}

void HUUIMessage::OnClientRes(HUClientResState::OutState event)
{
    using E = HUClientResState::OutState;
    switch (event) {
    case E::Enter:
        // The unpacking progress adds up across events, so a repeated run of this step has to
        // start again from zero.
        tempProgress = 0.0f;
        UpdateProgress(1, 0.0f);
        break;
    case E::UnZipDataBegin:
        StateText(TextKey::ResUpdate_UnZipStreamAssetFile);
        break;
    case E::UnZipDataIng:
        // An estimate that moves with the number of events, not with the data unpacked: 100 events
        // give about 0.2, and after about 500 the value stays capped at 1. The finish event fills
        // the step's share however far this got.
        tempProgress = std::min(tempProgress + 0.002f, 1.0f);
        UpdateProgress(1, tempProgress);
        break;
    case E::UnZipDataFinish:
    case E::Finish:
        UpdateProgress(1, 1.0f);
        break;
    case E::UnZipDataFail:
        RetryPrompt(TextKey::ResUpdate_UnZipError_Again);
        break;
    }
}

// The callback is used by Connet, Request and showAnn alone. Each of them moves the bar first,
// because the callback may change the step's state before the handler returns.
void HUUIMessage::OnGetUrl(HUGetUrlState::OutState event, const HUGetUrlState::Callback& callback)
{
    using E = HUGetUrlState::OutState;
    switch (event) {
    case E::Enter:
        UpdateProgress(2, 0.0f);
        break;
    case E::Connet:
        StateText(TextKey::ResUpdate_ConnectSever);
        UpdateProgress(2, 0.2f);
        ConnectServer(callback);
        break;
    case E::Request:
        UpdateProgress(2, 0.3f);
        WaitForServer(callback);
        break;
    case E::showAnn:
        UpdateProgress(2, 0.8f);
        ShowAnnounce(callback);
        break;
    case E::Finish:
        UpdateProgress(2, 1.0f);
        break;
    case E::ConnectFail:
    case E::RequestFail:
        RetryPrompt(TextKey::ResUpdate_LoadError);
        break;
    case E::NoNetWork:
        break;
    }
}

void HUUIMessage::OnRequestList(HURequestListState::OutState event)
{
    using E = HURequestListState::OutState;
    switch (event) {
    case E::RequestResServer:
        StateText(TextKey::ResUpdate_CheckRes);
        UpdateProgress(3, 0.5f);
        break;
    case E::Finish:
        UpdateProgress(3, 1.0f);
        break;
    case E::RequestReturnFail:
    case E::RequestFail:
        RetryPrompt(TextKey::ResUpdate_LoadError);
        break;
    case E::Enter:
        break;
    }
}

// The progress values are fixed marks for each phase. Repeated Downloading or UnZipIng events send
// the same value again, so the bar stands still within a phase.
void HUUIMessage::OnNewAppDown(HUNewAppDownState::OutState event)
{
    using E = HUNewAppDownState::OutState;
    switch (event) {
    case E::CheckVersion:
        UpdateProgress(4, 0.2f);
        break;
    case E::BeginDownNotice:
        UpdateProgress(4, 0.3f);
        break;
    case E::Downloading:
        UpdateProgress(4, 0.4f);
        break;
    case E::DownNoticeFinish:
        UpdateProgress(4, 0.5f);
        break;
    case E::BeginUnZipNotice:
        UpdateProgress(4, 0.6f);
        break;
    case E::UnZipIng:
        UpdateProgress(4, 0.7f);
        break;
    case E::UnZipNoticeFinish:
        UpdateProgress(4, 0.8f);
        break;
    // Uses the box that opens the package address instead of RetryPrompt, and the bar rests at 0.9
    // of this step while the offer stands.
    case E::ShowVersion:
        UpdateProgress(4, 0.9f);
        tempMsg = Text(TextKey::ResUpdate_HasNewAppVersion);
        ShowNewVersion(tempMsg);
        break;
    case E::Finish:
        UpdateProgress(4, 1.0f);
        break;
    case E::DownIOError:
    case E::DownError:
        RetryPrompt(TextKey::ResUpdate_LoadError);
        break;
    case E::UnZipError:
        RetryPrompt(TextKey::ResUpdate_UnZipError_Again);
        break;
    case E::Enter:
        break;
    }
}

void HUUIMessage::OnResUpdate(HUResUpdateState::OutState event, const Engine::Value& object,
                              const std::function<void()>& callback)
{
    using E = HUResUpdateState::OutState;
    switch (event) {
    case E::Enter:
        UpdateProgress(5, 0.0f);
        break;
    case E::AskForDown:
        // The object carries the total download size here. If it yields no 32-bit integer, the
        // prompt shows 0 instead of failing.
        AskPackageUpdate(object.TryGet<std::int32_t>().value_or(0), callback);
        break;
    case E::BeginDown:
        UpdateStateInfo(Text(TextKey::ResUpdate_Loading), true);
        break;
    case E::DownLoading:
        // The detailed figures travel in their own event, while the overall bar stays at the
        // middle of step 5 for the whole download.
        UpdateDownloadInfo(object);
        UpdateProgress(5, 0.5f);
        break;
    case E::UnZipIng: {
        // Relies on HUResUpdateState sending an UnZipInfo object with this event. Unlike the size
        // above, there is no fallback value, so a new sender must supply the same type.
        const auto info = object.Get<std::shared_ptr<HUUnZipList::UnZipInfo>>();
        tempMsg = LanguageManager::Instance().GetText(TextKey::ResUpdate_UnZiping, info->haveUnZipCount, info->count);
        UpdateProgress(5, 0.8f);
        UpdateStateInfo(tempMsg, false);
        break;
    }
    // Also arrives when nothing had to be downloaded or hot update is switched off; the bar then
    // jumps to full without the marks in between.
    case E::Finish:
        StateText(TextKey::ResUpdate_EnteringGame);
        UpdateProgress(5, 1.0f);
        break;
    case E::DownIOError:
    case E::DownMD5Error:
    case E::DownError:
        RetryPrompt(TextKey::ResUpdate_LoadError);
        break;
    case E::UnZipError:
        RetryPrompt(TextKey::ResUpdate_UnZipError_Again);
        break;
    // Listed one by one without a default, so that a compiler's switch warning can point out a
    // newly added event with no case.
    case E::Check:
    case E::DownFinish:
    case E::BeginUnZip:
    case E::UnZipFinish:
        break;
    }
}

} // namespace Hearth::HotUpdate
