#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace Engine {
class Camera;
class CommandList;
class Node;
class Renderer;
class RenderTexture;
} // namespace Engine

/// Holds the player's screen-distortion setting, the half-size screen copy that distortion shaders sample as
/// "_GlobalGrabTexture", and announces each change of the setting (event 1010 with the new value).
class TwistEffectManager {
public:
    bool TwistSetting() const { return twistSetting; }

    /// A change sets the screen copy up (on) or frees it (off) and announces the new value; the same value does
    /// nothing.
    void SetTwistSetting(bool on);

    bool IsInit() const { return _isInit; }

    /// The screen copy; null until distortion has been switched on after start.
    const std::shared_ptr<Engine::RenderTexture>& GetTwistRt() const { return twistRt; }

    /// Takes the player's setting from the preferences.
    void UpdateSetting();

    void Init() {}

    /// At stage exit: forgets the distortion nodes and frees the screen copy.
    void CleanData();

    void AddTwistSceneNode(Engine::Handle<Engine::Node> node);
    void RemoveTwistSceneNode(Engine::Handle<Engine::Node> node);

    /// Attaching the copy to a camera is left out: the copy is cleared when taken instead.
    void AddTwistCommandBuffer(Engine::Camera* camera) {}

    /// Removes the copy's command list from the camera's point before transparent geometry.
    void ClearTwistCommandBuffer(Engine::Camera* camera);

    void BuiltTwistRT();
    void ClearCache();

private:
    std::vector<Engine::Handle<Engine::Node>> TwistSceneNodeList;
    bool twistSetting = true;
    bool _isInit = false;
    std::shared_ptr<Engine::CommandList> captureSreenCB;
    std::shared_ptr<Engine::RenderTexture> twistRt;
};

/// Marks a distortion object in the game: it registers its node with the distortion manager when enabled.
class TwistEffectBehaviour : public Engine::Component {
protected:
    void OnEnable() override;
};

/// Lets artists preview a distorting dissolve material outside the game: it switches the material to its
/// distortion variant while it lives, and refuses to run inside a running game.
class TwistEffectPreview : public Engine::Component {
public:
    Engine::Handle<Engine::Renderer> render;

protected:
    void Start() override;
    void OnDestroy() override;
};
