/*
 * Opens the rename dialog through the UI manager, finds its input field by tag once the base
 * set-up has run, and closes the dialog when the mask is clicked. The icon dialog hands its clicks
 * to the base handler alone.
 */
#include "screens/player/ui_change_player.h"

#include "engine/canvas/input_field.h"
#include "ui/ui_manager.h"

void UIChangePlayerName::ShowUI()
{
    UIManager::Instance().CreateAndShowUI(eUIType::PlayerChangeNamePanel, [](const UIHandler::Ptr&) {});
}

void UIChangePlayerName::OnInit()
{
    UIHandler::OnInit();
    mNameInputField = GetComByTag<Engine::InputField>("NameInput");
}

void UIChangePlayerName::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    UIHandler::OnClickBtn(tag, node);
    // The confirm ("ComfireBtn") and cancel buttons send nothing yet and leave the dialog open.
    if (tag == "UITag_Mask") {
        Close();
    }
}

void UIChangePlayerIcon::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    UIHandler::OnClickBtn(tag, node);
}
