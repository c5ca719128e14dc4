/*
 * Drives the update screen from events: OnInit registers the handlers and starts the update
 * manager, the handlers turn event arguments into texts, bar fill and prompts, and OnClose stops
 * the manager and unregisters. Output goes through mView, so the handlers don't touch template
 * objects themselves. The error prompt keeps its action in mCallBack until OnClickBtn runs it,
 * while the download question hands its actions straight to the message box.
 */
#include "screens/update/ui_resource_update.h"

#include "assets/update/app_info.h"
#include "assets/update/hu_down_list.h"
#include "assets/update/hu_manager.h"
#include "core/language/language_manager.h"
#include "core/settings/setting_manager.h"
#include "data/tables/setting_key.h"
#include "engine/base/value.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/world.h"
#include "net/login/user_info.h"
#include "ui/message_manager.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace {

using Args = EventManager::EventArgs;

constexpr double BytesPerMegabyte = 1048576.0;

struct Listened {
    std::int32_t id;
    void (UIResourceUpdate::*handler)(const Args*);
};

// OnInit and OnClose both walk this table, so a row added here is registered and removed without
// further changes.
constexpr Listened ListenedEvents[] = {
    {EventDefine::OnHotUpdateProgressChange, &UIResourceUpdate::OnProgressChange},
    {EventDefine::OnHotUpdateStateChange, &UIResourceUpdate::OnStateChange},
    {EventDefine::OnHotUpdateDownloading, &UIResourceUpdate::OnDownLoadInfoChange},
    {EventDefine::OnHotUpdateShowErrorTips, &UIResourceUpdate::OnShowErrorTips},
    {EventDefine::OnHotUpdateAskResUpdate, &UIResourceUpdate::OnAskResUpdate},
};

const Engine::Value& Arg(const Args* args, std::size_t index)
{
    // Static because the function returns a reference; a missing list or an index past its end
    // yields this empty value instead of an out-of-range read.
    static const Engine::Value none;
    return args != nullptr && index < args->size() ? (*args)[index] : none;
}

std::function<void()> ActionOf(const Engine::Value& value)
{
    auto function = value.TryGet<Engine::ValueFunction>();
    if (!function) {
        return {};
    }
    // The function is copied into the closure, so it stays usable after the event's argument list
    // is gone. A value without a function gives an empty std::function, which callers must test
    // before calling.
    return [function = *function] { function(Engine::ValueList{}); };
}

/// Two decimals, halves to even, printed without trailing zeros.
std::string TwoDecimals(double value)
{
    // Rounding happens before formatting: 0.125 becomes 12.5, then 12, and prints as "0.12". In
    // the trimming below, 3 goes from "3.00" to "3." to "3"; the point ends the loop, so the zeros
    // of "100" survive.
    std::string text = fmt::format("{:.2f}", std::nearbyint(value * 100.0) / 100.0);
    while (text.ends_with('0')) {
        text.pop_back();
    }
    if (text.ends_with('.')) {
        text.pop_back();
    }
    return text;
}

std::string Text(std::int32_t id)
{
    return LanguageManager::Instance().GetText(id);
}

} // namespace

/// The screen's own template objects, found by their tags.
class UIResourceUpdate::TaggedView final : public UpdateScreenView {
public:
    // A plain reference is enough because the screen holds the view; a shared pointer back to the
    // screen would form an ownership cycle.
    explicit TaggedView(UIResourceUpdate& screen) : mScreen(screen) {}

    void SetText(std::string_view tag, const std::string& text) override
    {
        if (const auto label = mScreen.GetComByTag<Engine::Text>(tag)) {
            label->SetContent(text);
        }
    }

    void SetFill(std::string_view tag, float amount) override
    {
        if (const auto bar = mScreen.GetComByTag<Engine::Image>(tag)) {
            bar->SetFillAmount(amount);
        }
    }

    void SetActive(std::string_view tag, bool active) override
    {
        if (const auto node = mScreen.GetBindObject(std::string(tag))) {
            node->SetActive(active);
        }
    }

    void ShowMessageBox(const std::string& title, const std::string& content, const std::string& okText,
                        std::function<void()> ok, const std::string& cancelText, std::function<void()> cancel) override
    {
        MessageManager::Instance().ShowMessageBox(title, content, okText, std::move(ok), cancelText, std::move(cancel));
    }

private:
    UIResourceUpdate& mScreen;
};

UIResourceUpdate::UIResourceUpdate(std::shared_ptr<UpdateScreenView> view) : mView(std::move(view)) {}

// OnClose binds the same object and method again instead of keeping the first delegate, so removal
// depends on the two delegates comparing equal.
EventManager::EventDelegate UIResourceUpdate::Listener(void (UIResourceUpdate::*handler)(const Args*))
{
    return EventManager::EventDelegate::Bind(std::static_pointer_cast<UIResourceUpdate>(shared_from_this()), handler);
}

void UIResourceUpdate::OnInit()
{
    // A view given to the constructor is kept; with none, or a null one, the template's tagged
    // objects are used.
    if (mView == nullptr) {
        mView = std::make_shared<TaggedView>(*this);
    }
    for (const Listened& event : ListenedEvents) {
        EventManager::Instance().AddEventListener(event.id, Listener(event.handler));
    }
    ShowDownloadTexts(false);
    mView->SetActive("ob_retry", false);
    SetVersionLine();
    // Comes last so that the listeners are in place and the starting look is set before the update
    // can raise its first event; a later reset would overwrite what that event showed.
    Hearth::HotUpdate::HUManager::Instance().Start();
}

void UIResourceUpdate::OnClose()
{
    UIHandler::OnClose();
    Hearth::HotUpdate::HUManager::Instance().OnDestory();
    for (const Listened& event : ListenedEvents) {
        EventManager::Instance().RemoveEventListener(event.id, Listener(event.handler));
    }
}

void UIResourceUpdate::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> /*node*/)
{
    if (tag != "btn_retry" || !mCallBack) {
        return;
    }
    // Called from a copy: the action may replace the prompt's callback while it runs.
    const std::function<void()> action = mCallBack;
    action();
    ShowPrompt(false);
}

void UIResourceUpdate::SetVersionLine()
{
    const std::string shown = SettingManager::Instance().ShowVersion().value_or("");
    mView->SetText("label_version", LanguageManager::Instance().GetText(TextKey::ResUpdate_GameVersion, shown,
                                                                        Hearth::AppInfo::resVersion()));
}

void UIResourceUpdate::ShowDownloadTexts(bool show)
{
    mView->SetActive("label_downInfo", show);
    mView->SetActive("label_downSpeed", show);
}

// The prompt and the progress display exclude each other: showing one hides the tips text and the
// bar, and hiding it brings both back.
void UIResourceUpdate::ShowPrompt(bool show)
{
    mView->SetActive("ob_retry", show);
    mView->SetActive("label_tips", !show);
    mView->SetActive("sliProgress", !show);
}

void UIResourceUpdate::OnProgressChange(const Args* args)
{
    // Bar and percentage share the clamped value, so 1.2 shows as a full bar and "100%".
    const float progress = std::clamp(Arg(args, 0).Get<float>(), 0.0f, 1.0f);
    mView->SetFill("sliProgress", progress);
    mView->SetText("label_pec", PercentText(progress));
    // Read again with each progress event, so the line shows the resource version current at that
    // moment.
    SetVersionLine();
}

// Argument 0 is the state text, argument 1 tells whether the download figures are shown.
void UIResourceUpdate::OnStateChange(const Args* args)
{
    mView->SetText("label_tips", Arg(args, 0).Get<std::string>());
    ShowDownloadTexts(Arg(args, 1).Get<bool>());
}

// Argument 0 must hold a non-null DownInfo.
void UIResourceUpdate::OnDownLoadInfoChange(const Args* args)
{
    using DownInfo = Hearth::HotUpdate::HUDownList::DownInfo;
    const auto info = Arg(args, 0).Get<std::shared_ptr<DownInfo>>();
    ShowDownloadTexts(true);
    mView->SetText("label_downInfo", fmt::format("{}（{}/{}）", SizeText(info->haveDownSize, info->size),
                                                 info->haveDownCount, info->count));
    // Rounded to whole seconds before it is split into units, so 59.6 becomes 60 and reads as one
    // minute.
    const auto seconds = static_cast<std::int32_t>(std::nearbyint(info->needDownTime));
    mView->SetText("label_downSpeed", LanguageManager::Instance().GetText(
                                          TextKey::ResUpdate_Speed, SpeedText(info->downSpeed), TimeText(seconds)));
}

void UIResourceUpdate::OnShowErrorTips(const Args* args)
{
    ShowPrompt(true);
    std::string contact = UserInfo::Instance().UpdateFailContactInfo();
    if (contact.empty()) {
        contact = Text(TextKey::UI_DefaultContactInfo);
    }
    mView->SetText("label_contact", contact);
    mView->SetText("label_errorTip", Arg(args, 0).TryGet<std::string>().value_or(""));
    // Replaces the action of an earlier prompt. If the event brings no function, mCallBack becomes
    // empty and OnClickBtn ignores the retry button.
    mCallBack = ActionOf(Arg(args, 1));
}

void UIResourceUpdate::OnAskResUpdate(const Args* args)
{
    const std::int32_t bytes = Arg(args, 0).TryGet<std::int32_t>().value_or(0);
    const std::function<void()> download = ActionOf(Arg(args, 1));
    // A size of 1572864 bytes reads "1.5MB"; a missing size counts as 0 and reads "0MB".
    const std::string content = LanguageManager::Instance().GetText(
        TextKey::ResUpdate_NewRes_Tip, TwoDecimals(static_cast<double>(bytes) / BytesPerMegabyte) + "MB");
    // The closure holds its own copy of the action, since the button is pressed after this method
    // has returned. Declining asks the engine to quit the game.
    mView->ShowMessageBox(
        Text(TextKey::UI_Tip), content, Text(TextKey::UI_enSure),
        [download] {
            if (download) {
                download();
            }
        },
        Text(TextKey::QuitGame), [] { Engine::World::Instance().RequestQuit(); });
}

std::string UIResourceUpdate::SizeText(std::int32_t haveBytes, std::int32_t totalBytes)
{
    return TwoDecimals(haveBytes / BytesPerMegabyte) + "M/" + TwoDecimals(totalBytes / BytesPerMegabyte) + "M";
}

std::string UIResourceUpdate::SpeedText(float bytesPerSecond)
{
    const float kilobytes = bytesPerSecond / 1024.0f;
    // The comparison is strict: 1048576 bytes a second is exactly 1024 KB and stays "1024KB/s".
    // Megabytes are rounded to whole numbers, halves to even, so both 1.5 and 2.5 print as
    // "2MB/s".
    if (kilobytes > 1024.0f) {
        return fmt::format("{}MB/s", static_cast<std::int64_t>(std::nearbyint(kilobytes / 1024.0f)));
    }
    return fmt::format("{}KB/s", static_cast<std::int64_t>(std::nearbyint(kilobytes)));
}

std::string UIResourceUpdate::TimeText(std::int32_t seconds)
{
    const LanguageManager& language = LanguageManager::Instance();
    // Without this case a time of 0 would match none of the units below and give an empty text.
    if (seconds < 1) {
        return language.GetText(TextKey::UI_Time_Seconds, 0);
    }
    std::string text;
    if (seconds >= 3600) {
        text += language.GetText(TextKey::UI_Time_Hours, seconds / 3600);
    }
    // Units that come to zero are left out: 3725 gives 1 hour, 2 minutes and 5 seconds, while 3605
    // gives 1 hour and 5 seconds.
    if (seconds % 3600 >= 60) {
        text += language.GetText(TextKey::UI_Time_Minutes, seconds % 3600 / 60);
    }
    if (seconds % 60 >= 1) {
        text += language.GetText(TextKey::UI_Time_Seconds, seconds % 60);
    }
    return text;
}

std::string UIResourceUpdate::PercentText(float progress)
{
    // Rounding can reach the end early: 0.996 already prints "100%", and 0.125 prints "12%".
    return fmt::format("{}%", static_cast<std::int64_t>(std::nearbyint(progress * 100.0f)));
}
