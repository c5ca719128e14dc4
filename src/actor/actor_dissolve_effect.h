#pragma once

#include "engine/base/handle.h"
#include "engine/tween/tweener.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Renderer;
class Texture;
} // namespace Engine

/// Dissolves a set of renderers by a value from 0 (whole) to 1 (gone) with a coloured edge, driven from outside
/// (the timeline's model-dissolve clip). `Init` comes first.
class ActorDissolveEffect {
public:
    /// The name of the default noise texture among the built-in resources.
    static constexpr const char* DefaultTextureName = "Texture/dissolve";

    /// Takes the renderers and loads the shared texture when it is missing.
    void Init(std::vector<Engine::Handle<Engine::Renderer>> renderers);
    /// Turns dissolving on (transparent queue) or off (opaque queue); the same value twice changes nothing.
    void SetEnable(bool enable);
    void UpdateValue(float value);
    /// Writes the colours, value, width, texture and the outline's alpha (gone at half dissolved) to one renderer.
    void SetValue(Engine::Handle<Engine::Renderer> renderer);
    /// Drops the texture shared by every effect; the next `Init` loads it again.
    static void Dispose();

    bool IsEnable() const { return mIsEnable; }

    float DissolveValue = 0.0f;
    float DissolveLineWidth = 0.025f;
    glm::vec4 FirstColor{1.0f};
    glm::vec4 SecondColor{1.0f};

private:
    static inline std::shared_ptr<Engine::Texture> mDissovleTexture;
    std::vector<Engine::Handle<Engine::Renderer>> mRenders;
    bool mHasInit = false;
    bool mIsEnable = false;
};

/// Dissolves a model in (to 0) or out (to 1) over a time on its own. Make it shared: the running transition holds
/// it weakly.
class ActorDissovleAgent : public std::enable_shared_from_this<ActorDissovleAgent> {
public:
    explicit ActorDissovleAgent(std::vector<Engine::Handle<Engine::Renderer>> renderers);
    ~ActorDissovleAgent();
    ActorDissovleAgent(const ActorDissovleAgent&) = delete;
    ActorDissovleAgent& operator=(const ActorDissovleAgent&) = delete;

    void LoadDefaultTexture();
    /// Prepares every renderer's materials and starts the transition; with no renderers none starts.
    void SetDissovleData(bool isShow, float width, const glm::vec4& colour1, const glm::vec4& colour2,
                         std::int32_t enterTimeMs);
    /// Replaces a running transition: linearly to 0 when showing, else to 1, over `enterTime`.
    void StartDissovle(bool isShow);
    void SetDissovleValue(float value);
    /// Back to the undissolved shader path; drops the texture.
    void Recover();

    float Value() const { return dissvoleValue; }

    bool IsRunning() const { return tweener.IsActive(); }

    /// Objects switched on when the model is shown.
    std::vector<Engine::Handle<Engine::Renderer>> otherRenders;

private:
    std::shared_ptr<Engine::Texture> dissovleTexture;
    float dissvoleValue = 0.0f;
    float dissovleWidth = 0.025f;
    glm::vec4 dissoloveColor_1{1.0f};
    glm::vec4 dissoloveColor_2{1.0f};
    std::vector<Engine::Handle<Engine::Renderer>> mRenders;
    std::int32_t enterTime = 0;
    Engine::TweenHandle tweener;
};
