#pragma once

#include "engine/base/handle.h"
#include "ui/ui_handler.h"

#include <string>

class BaseActor;

namespace Engine {
class Node;
class PointerEventData;
} // namespace Engine

/// One candidate's select button on the target screen. It sits over the hero's card for a hero and over the actor's
/// body on screen for anyone else, follows it after every frame's updates, and closes once the candidate is dead.
class UISelectTargetItemHandler : public UIHandler {
public:
    /// (actor): the candidate.
    void SetUIData(const Engine::ValueList& data) override;
    void OnInit() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    /// Sends the candidate to the battle as the skill's target.
    void OnSelectButtonClick();
    /// Moves the item over its candidate.
    void UpdatePosition();

    BaseActor* Owner() const { return mOwner; }

    Engine::Handle<Engine::Node> SelectButton() const { return mSelectButton; }

private:
    BaseActor* mOwner = nullptr;
    Engine::Handle<Engine::Node> mSelectButton;
};

/// The target screen (20410): a select button over every candidate of an active skill; a tap on the background
/// "Mask" cancels the skill.
class UISelectTargetHandler : public UIHandler {
public:
    /// (list of candidate actors): one item each, whose button is bound as "SelectButton" + index.
    void SetUIData(const Engine::ValueList& data) override;
    void OnInit() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

private:
    std::shared_ptr<UISelectTargetItemHandler> mSelectTargetItem;
};
