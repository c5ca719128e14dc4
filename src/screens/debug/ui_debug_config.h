#pragma once

#include "ui/ui_handler.h"

#include <cstdint>

namespace Engine {
class Button;
class Dropdown;
class Toggle;
} // namespace Engine

/// The debug server selection of the state DEBUG_CONFIG: a drop-down list of the servers of "setup.xml" by position
/// and one button. Position 0 is offline play; any other position n plays online against the server whose key is n.
/// The position is remembered in the preference "DropdownType" as soon as it changes; the button applies it to the
/// settings and starts the state flow again at the logo.
class UIDebugConfig : public UIHandler {
public:
    /// The preference that remembers the chosen position.
    static constexpr const char* DropdownTypeKey = "DropdownType";
    /// The position chosen before anyone chose one.
    static constexpr std::int32_t DefaultDropdownType = 1;

    /// The remembered position, read from the preferences.
    static std::int32_t mDropdownType();
    /// Remembers the position and saves the preferences at once.
    static void SetDropdownType(std::int32_t position);

    void OnAutoInit() override;
    void OnInit() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    /// Applies the remembered position (offline, or online against its server) and moves the game to the logo.
    void ButtonClick();
    void DropdownValueChanged(int position);

    Engine::Handle<Engine::Dropdown> mDropdown;
    Engine::Handle<Engine::Toggle> mDevelModeToggle;
    Engine::Handle<Engine::Toggle> mAssetBundleToggle;
    Engine::Handle<Engine::Button> mButton;
};
