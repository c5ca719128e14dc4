#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/tween/tweener.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace Engine {
class Graphic;
class Material;
class Renderer;
class Node;
} // namespace Engine

/// The graphic's own material, to change for this graphic alone: one whose name holds "(Instantce)" is used as it
/// is; otherwise a copy named with that suffix is made and given to the graphic.
std::shared_ptr<Engine::Material> OwnMaterialInstance(Engine::Graphic& graphic);

/// Fades a float property of every material of its node's renderer from `fromValue` to `toValue` over `fadeTime`
/// seconds of scaled time, then calls back once and removes itself. Without the renderer, a material or the
/// property it finishes at once.
class PropertiesTween : public Engine::Component {
public:
    std::string propertiesName;
    float fromValue = 0.0f;
    float toValue = 1.0f;
    float fadeTime = 1.0f;
    std::function<void()> callBack;
    Engine::Handle<Engine::Renderer> myRenderer;
    float timer = 0.0f;

    /// Replaces the fades of `propertyName` on `target` (theirs never call back) by a new one.
    static Engine::Handle<PropertiesTween> AddTween(Engine::Handle<Engine::Node> target,
                                                    const std::string& propertyName, float from, float to,
                                                    float seconds, std::function<void()> callback);

protected:
    void Start() override;
    void Update() override;

private:
    void Finish();
    bool mFinished = false;
};

/// Tweens a float property of its graphic's own material from `fromValue` to `to` over `time` seconds, once it
/// starts.
class UIMatTweener : public Engine::Component {
public:
    std::string keyName;
    std::shared_ptr<Engine::Material> mat;
    float fromValue = 0.0f;
    float to = 0.0f;
    float time = 0.0f;

protected:
    void Start() override;

    void OnDestroy() override { mTween.Kill(); }

private:
    Engine::TweenHandle mTween;
};

/// Writes `value` into a float property of its graphic's own material whenever it changes, so that an animation or
/// a script driving `value` reaches the material the next frame.
class UIMatProperties : public Engine::Component {
public:
    std::string key;
    float value = 0.0f;
    float _value = std::numeric_limits<float>::lowest();
    std::shared_ptr<Engine::Material> mat;

protected:
    void Awake() override;
    void Update() override;
};

/// Scrolls the main texture of its renderer's own material by `uvOffsetSpeed` texture units a second, wrapping the
/// offset past 1 and -1; on scaled time when `pauseTimer` is set.
class UVAnimation : public Engine::Component {
public:
    bool pauseTimer = false;
    glm::vec2 uvDefaultTiling{1.0f, 1.0f};
    glm::vec2 uvDefaultOffset{0.0f, 0.0f};
    glm::vec2 uvOffsetSpeed{0.0f, 0.0f};
    glm::vec4 matDefaultColor{1.0f};
    Engine::Handle<Engine::Renderer> _renderer;
    std::shared_ptr<Engine::Material> _mat;
    glm::vec2 m_offset{0.0f};
    glm::vec2 m_tiling{1.0f};

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

    void OnDestroy() override { _mat.reset(); }

private:
    void ApplyTexture();
};
