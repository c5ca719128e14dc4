#pragma once

#include "engine/base/handle.h"
#include "engine/base/routine.h"
#include "engine/particles/particle.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <vector>

namespace Engine {
class CanvasGroup;
class ParticleRenderer;
class ParticleSystem;
class RectTransform;
class Renderer;
} // namespace Engine

/// Destroys its node `delayInSecond` seconds after it was made.
class selfDestroy final : public Engine::Component {
public:
    float delayInSecond = 1.0f;

protected:
    void Awake() override;
};

/// Scrolls a texture of the node's renderer: its offset is the game time times the speeds.
class OffsetAssign final : public Engine::Component {
public:
    Engine::Handle<Engine::Renderer> rend;
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    std::string TextureName = "_MainTex";

protected:
    void Start() override;
    void Update() override;
};

/// Sends the particles back to where they were 0.05 s after the effect started, shifted by how far the target lies
/// from the effect.
class particleHomecoming final : public Engine::Component {
public:
    float speed = 10.0f;
    float maxSpeed = 50.0f;
    float homingDelay = 1.0f;
    bool teleport = false;
    glm::vec3 newPositionVector{0.0f};
    Engine::Handle<Engine::Node> newPositionTransform;

    int numParticlesAlive() const { return mNumParticlesAlive; }

protected:
    void OnEnable() override;

private:
    Engine::Routine getStartPosition();

    Engine::Handle<Engine::ParticleSystem> m_System;
    std::vector<Engine::Particle> m_Particles;
    std::vector<glm::vec3> startPosition;
    int mNumParticlesAlive = 0;
};

/// Keeps the particles under a screen element inside its rectangle: their renderers get the rectangle (and the
/// canvas group's alpha) as property values whenever it moves, resizes or the group's alpha changes.
class ParticleRectMask final : public Engine::Component {
public:
    Engine::Handle<Engine::RectTransform> rectTransform() const;
    void SetClipRect();

protected:
    void Awake() override;

    void OnEnable() override { isDirty = true; }

    void OnRectChanged() override { isDirty = true; }

    void OnParentChanged() override;
    void Update() override;

private:
    std::vector<Engine::Handle<Engine::ParticleRenderer>> renders;
    Engine::Handle<Engine::CanvasGroup> canvsGroup;
    glm::vec3 lastWorldPos{0.0f};
    float lastAlpha = -1.0f;
    bool isDirty = false;
    Engine::MaterialPropertyBlock propertyBlock;
    std::array<glm::vec3, 4> worldConer{};
};

/// A hook for a model's breathing; it does nothing yet.
class SimpleModelBreath {
public:
    void StartEffect() {}

    void EndEffect() {}
};
