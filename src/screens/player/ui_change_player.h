#pragma once

#include "ui/ui_handler.h"

#include <string>

namespace Engine {
class InputField;
}

/// The rename dialog (screen 20701). It binds the name input and closes on a tap of its mask; its confirm and
/// cancel buttons send nothing and leave it open.
class UIChangePlayerName : public UIHandler {
public:
    /// Creates and shows the dialog.
    static void ShowUI();

    void OnInit() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    Engine::Handle<Engine::InputField> NameInput() const { return mNameInputField; }

private:
    Engine::Handle<Engine::InputField> mNameInputField;
};

/// The icon dialog. Nothing opens it and none of its buttons, its mask included, does anything.
class UIChangePlayerIcon : public UIHandler {
public:
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;
};
