/*
 * Lets a tester choose a server, or offline play, before the game flow restarts. OnAutoInit binds
 * the widgets, then OnInit fills the list and connects the handlers. A new choice goes straight to
 * the preferences, and the button reads it back from there, so the stored position is what links
 * the two handlers.
 */
#include "screens/debug/ui_debug_config.h"

#include "core/settings/setting_manager.h"
#include "core/state/state_transform.h"
#include "data/player/user_player.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/selectable.h"
#include "engine/platform/preferences.h"
#include "engine/scene/node.h"
#include "net/msg_handler.h"
#include "ui/utility/ui_utility.h"

#include <string>
#include <vector>

std::int32_t UIDebugConfig::mDropdownType()
{
    return Engine::PreferenceStore::Shared().Int(DropdownTypeKey, DefaultDropdownType);
}

void UIDebugConfig::SetDropdownType(std::int32_t position)
{
    Engine::PreferenceStore& store = Engine::PreferenceStore::Shared();
    store.SetInt(DropdownTypeKey, position);
    store.Save();
}

void UIDebugConfig::OnAutoInit()
{
    mDropdown = GetComByTag<Engine::Dropdown>("Dropdown");
    mDevelModeToggle = GetComByTag<Engine::Toggle>("DevelModeToggle");
    mAssetBundleToggle = GetComByTag<Engine::Toggle>("AssetBundleToggle");
    mButton = GetComByTag<Engine::Button>("Button");
}

void UIDebugConfig::OnInit()
{
    // The widgets' handlers hold the screen weakly, so they do not keep it alive, and one that
    // runs after the screen is gone does nothing.
    const std::weak_ptr<UIHandler> weak = weak_from_this();
    if (Engine::Dropdown* dropdown = mDropdown.Get()) {
        // The settings keep their servers by key, which "setup.xml" numbers in list order.
        std::vector<std::string> options;
        for (const auto& [id, server] : SettingManager::Instance().NetSettings()) {
            // A server without a name still gets an entry, an empty one, so the positions of those
            // after it do not shift.
            options.push_back(server.Name.value_or(""));
        }
        dropdown->SetOptions(std::move(options));
        // The remembered position is set before the handler is connected, so restoring it does not
        // write it back to the preferences.
        dropdown->SetValue(mDropdownType(), false);
        dropdown->onValueChanged.Connect([weak](int position) {
            if (const auto screen = std::dynamic_pointer_cast<UIDebugConfig>(weak.lock())) {
                screen->DropdownValueChanged(position);
            }
        });
    }
    if (Engine::Button* button = mButton.Get()) {
        button->onClick.Connect([weak] {
            if (const auto screen = std::dynamic_pointer_cast<UIDebugConfig>(weak.lock())) {
                screen->ButtonClick();
            }
        });
    }
    // Neither toggle is read by this screen, so their nodes are hidden when the template has them.
    if (mDevelModeToggle) {
        UIUtility::SetObjActive(mDevelModeToggle->Owner(), false);
    }
    if (mAssetBundleToggle) {
        UIUtility::SetObjActive(mAssetBundleToggle->Owner(), false);
    }
}

void UIDebugConfig::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    UIHandler::OnClickBtn(tag, node);
}

void UIDebugConfig::DropdownValueChanged(int position)
{
    SetDropdownType(position);
}

void UIDebugConfig::ButtonClick()
{
    SettingManager& settings = SettingManager::Instance();
    const std::int32_t position = mDropdownType();
    if (position == 0) {
        settings.SetLocal(true);
    } else {
        settings.SetLocal(false);
        // The position is the key: "setup.xml" numbers its servers in list order.
        settings.SetCurActiveNetSetting(position);
    }
    // The mode is read back from the settings, so this has to come after the branch above. The
    // message handler follows next, and the state change comes last, so the logo state starts with
    // the choice already applied.
    UserPlayer::SetOfflineMode(settings.Local());
    // The update check that follows the logo already talks to the chosen server, not to the mode of the start.
    MsgHandler::Instance().FollowOfflineMode();
    Hearth::StateTransform::Instance().TransformState(Hearth::StateDefine::STATE_LOGO,
                                                      Hearth::StateTransform::TransformType::Nothing, true, nullptr);
}
