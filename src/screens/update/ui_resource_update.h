#pragma once

#include "core/event/event_manager.h"
#include "ui/ui_handler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

/// What the update screen needs of the objects it shows: texts and the bar by tag, objects shown or hidden by tag,
/// and a message box with two buttons.
class UpdateScreenView {
public:
    virtual ~UpdateScreenView() = default;
    virtual void SetText(std::string_view tag, const std::string& text) = 0;
    virtual void SetFill(std::string_view tag, float amount) = 0;
    virtual void SetActive(std::string_view tag, bool active) = 0;
    virtual void ShowMessageBox(const std::string& title, const std::string& content, const std::string& okText,
                                std::function<void()> ok, const std::string& cancelText,
                                std::function<void()> cancel) = 0;
};

/// The update screen (20001): shows the update's progress, state text and download figures from the bus events
/// 1003 to 1007, the retry and new-package prompts, and asks before a large download over carrier data. Opening it
/// starts the update; closing it ends the update. Main thread.
///
/// The screen draws through an `UpdateScreenView`: by default the objects its template binds by tag.
class UIResourceUpdate : public UIHandler {
public:
    static constexpr std::int32_t UIType = 20001;

    /// A screen that shows itself through its template's tagged objects.
    UIResourceUpdate() = default;
    explicit UIResourceUpdate(std::shared_ptr<UpdateScreenView> view);

    /// Listens to the update's events, hides the download texts and the prompt, sets the version line, and starts
    /// the update.
    void OnInit() override;
    /// Ends the update and stops listening.
    void OnClose() override;
    /// The prompt's button runs the prompt's action, then hides the prompt; other clicks do nothing.
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node = {}) override;

    void OnProgressChange(const EventManager::EventArgs* args);
    void OnStateChange(const EventManager::EventArgs* args);
    void OnDownLoadInfoChange(const EventManager::EventArgs* args);
    void OnShowErrorTips(const EventManager::EventArgs* args);
    void OnAskResUpdate(const EventManager::EventArgs* args);

    /// "1.5M/3M": bytes as megabytes to two decimals, halves to even, without trailing zeros.
    static std::string SizeText(std::int32_t haveBytes, std::int32_t totalBytes);
    /// "1024KB/s", or "1MB/s" above 1024 KB a second.
    static std::string SpeedText(float bytesPerSecond);
    /// Hours, minutes and seconds from the Text table, joined; the seconds form with 0 below a second.
    static std::string TimeText(std::int32_t seconds);
    /// A whole number, halves to even, followed by "%".
    static std::string PercentText(float progress);

private:
    class TaggedView;

    void SetVersionLine();
    void ShowDownloadTexts(bool show);
    void ShowPrompt(bool show);
    EventManager::EventDelegate Listener(void (UIResourceUpdate::*handler)(const EventManager::EventArgs*));

    std::shared_ptr<UpdateScreenView> mView;
    std::function<void()> mCallBack;
};
