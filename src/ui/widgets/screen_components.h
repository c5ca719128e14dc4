#pragma once

#include "engine/base/handle.h"
#include "engine/canvas/mesh_builder.h"
#include "engine/canvas/pointer_events.h"
#include "engine/scene/component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <vector>

namespace Engine {
class Canvas;
class Graphic;
class Node;
} // namespace Engine

/// Plays its music, looping, when its screen starts, and stops the music when it is disabled.
class UIPlayBGM : public Engine::Component {
public:
    int AssetID = 0;
    float FadeTime = 0.5f;
    float LoopIntervalTime = 2.0f;

protected:
    void Start() override;
    void OnDisable() override;
};

/// Hands pointer clicks on its element to `onClick`.
class UIPointEventTrigger : public Engine::Component, public Engine::PointerClickHandler {
public:
    std::function<void(Engine::PointerEventData&)> onClick;

    void OnPointerClick(Engine::PointerEventData& data) override;
};

/// Scales its element so that a picture made for `define_resolution` covers a screen of another shape.
class UIScale : public Engine::Component {
public:
    glm::vec2 define_resolution{1334.0f, 750.0f};
    glm::vec2 screenSize{0.0f};

    /// Applies the cover scale for the current screen; nothing when the screen is the one last applied.
    void DoScale();

protected:
    void Start() override { DoScale(); }
};

/// Gives one colour to every graphic on its element and its active descendants.
class UICanvasColor : public Engine::Component {
public:
    Engine::Color32 mColor{255, 255, 255, 255};
    std::vector<Engine::Handle<Engine::Graphic>> componets;

    void SetColor() { SetColor(mColor); }

    void SetColor(Engine::Color32 color);

    void ResetColor() { SetColor(Engine::Color32{255, 255, 255, 255}); }
};

/// Gives its element's image or text a material of its own on the default UI shader, drawn in `renderQueue`.
class UIChangeRenderQueue : public Engine::Component {
public:
    int renderQueue = 3001;

protected:
    void Start() override;
};

/// Binds an effect to its element once (when created or enabled, or when asked), at `animationSpeed`.
class UIEffectBind : public Engine::Component {
public:
    int assetId = 0;
    float animationSpeed = 1.0f;
    bool isAutoLoad = true;
    Engine::Handle<Engine::Node> _obj;
    bool isInit = false;

    /// Binds the effect unless it is bound, whatever `isAutoLoad` says.
    void PlayEffect();
    /// Sets the clip speed of the first clip player under `node` to `animationSpeed` and multiplies the simulation
    /// speed of every particle system under it.
    void SetAnimationSpeed(Engine::Handle<Engine::Node> node) const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Bind();
};

/// A nested canvas whose sorting order counts from the canvas above it, so that it stays in place relative to its
/// screen.
class ChildCanvas : public Engine::Component {
public:
    Engine::Handle<Engine::Canvas> canvas() const;

protected:
    void Awake() override;
};
