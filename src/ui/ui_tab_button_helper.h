#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace Engine {
class Button;
class Graphic;
class Node;
} // namespace Engine

/// Mirrors a tab button's interactable state onto two looks: the normal one while it is interactable, the disabled
/// one otherwise, each an object to show and a graphic for the button to tint. Writes only what changed.
class UITabButtonHelper : public Engine::Component {
public:
    /// The button; the one on the same object when not set.
    Engine::Handle<Engine::Button> target_button;
    Engine::Handle<Engine::Node> normal_node;
    Engine::Handle<Engine::Graphic> normal_image;
    Engine::Handle<Engine::Node> disable_node;
    Engine::Handle<Engine::Graphic> disable_image;

protected:
    void Awake() override;
    void Update() override;
};
