#pragma once

#include "engine/base/handle.h"
#include "ui/ui_handler.h"

#include <memory>

namespace Engine {
class Node;
class RectTransform;
} // namespace Engine

class BaseActor;
class NFTrigger;
class NFTriggerController;

/// The button over an actor that carries a click trigger: it follows the actor's head on the screen, hides with
/// the actor and while a dialogue group is open, and announces a tap so that the hero can be brought to the actor.
class UIInteractButton : public UIHandler {
public:
    /// The trigger is valid; false without one.
    bool IsValid() const;

    /// [actor, controller, trigger]: each kept when of its class; the button hides when the actor is not visible.
    void SetUIData(const Engine::ValueList& data) override;
    void OnInit() override;
    /// [bool]: shows or hides the tappable part.
    void OnChangeInteractButtonVisible(const EventManager::EventArgs* args);
    /// Places the button over the actor's head, or closes it once the actor is gone.
    void OnLateUpdate() override;
    /// Announces a tap with the first active click trigger of the controller, or with none.
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    BaseActor* OwnerActor() const { return m_ownerActor.lock().get(); }

    std::shared_ptr<NFTrigger> OwnerTrigger() const { return m_ownerTrigger.lock(); }

private:
    std::weak_ptr<BaseActor> m_ownerActor;
    std::weak_ptr<NFTriggerController> m_ownerController;
    std::weak_ptr<NFTrigger> m_ownerTrigger;
    Engine::Handle<Engine::RectTransform> m_rectTrans;
    Engine::Handle<Engine::Node> m_self;
    Engine::Handle<Engine::Node> m_buttonGO;
};
