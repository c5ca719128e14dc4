/*
 * Polls the button once a frame and copies its state to the two nodes and the button's graphic, so
 * nothing has to announce a change.
 */
#include "ui/ui_tab_button_helper.h"

#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "ui/utility/ui_utility.h"

void UITabButtonHelper::Awake()
{
    if (!target_button) {
        target_button = GetNode().GetComponent<Engine::Button>();
    }
}

void UITabButtonHelper::Update()
{
    // A button assigned after Awake is picked up on the next frame.
    if (!target_button) {
        return;
    }
    const bool interactable = target_button->Interactable();
    UIUtility::SetObjActive(normal_node, interactable);
    UIUtility::SetObjActive(disable_node, !interactable);
    const Engine::Handle<Engine::Graphic> look = interactable ? normal_image : disable_image;
    if (target_button->targetGraphic != look) {
        target_button->targetGraphic = look;
    }
}
