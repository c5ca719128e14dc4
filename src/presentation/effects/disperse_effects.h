#pragma once

#include "engine/base/handle.h"
#include "engine/base/routine.h"
#include "engine/scene/component.h"
#include "engine/tween/tweener.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Animator;
class Camera;
class Material;
class ParticleSystem;
class RawImage;
class RenderTexture;
} // namespace Engine

/// Turns a model into a cloud of particles, or gathers it from one: each renderer of the model gets a copy of a
/// particle template emitting from its own mesh, and the renderers are hidden or shown at the right moment.
class dispersePixels final : public Engine::Component {
public:
    enum class FOM : std::uint8_t {
        none = 0,
        outInstantly = 1,
        inInstantly = 2,
        inTransparent = 3,
        outTransparent = 4
    };

    /// The nodes of every renderer under this one, inactive included, found at creation.
    std::vector<Engine::Handle<Engine::Node>> targetObject;
    /// Paused while the effect plays.
    Engine::Handle<Engine::Animator> animator;
    /// The node of the particle template copied onto each target.
    Engine::Handle<Engine::ParticleSystem> disperseParticle;
    std::vector<std::int32_t> maxParticles{500};
    std::vector<glm::vec3> pSystemOffset{glm::vec3(0.0f)};
    bool isAutoEnable = false;
    FOM fadingMode = FOM::outInstantly;
    float fadingDelay = 0.1f;
    float fadingDuration = 0.3f;
    bool animateAfterFadeIn = true;
    /// Called as the renderers switch, once per target with a renderer.
    std::function<void()> OnFadeAction;

    void Play();

    const std::vector<Engine::Handle<Engine::ParticleSystem>>& Systems() const { return m_System; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine fadeoutObject(Engine::Handle<Engine::Node> target);
    void PlaceParticles(std::size_t index);

    std::vector<Engine::Handle<Engine::Node>> m_Object;
    std::vector<Engine::Handle<Engine::ParticleSystem>> m_System;
};

/// Starts the `dispersePixels` of a template one after another, `executionInterval` apart.
class dispersePixelsInitiator final : public Engine::Component {
public:
    float executionInterval = 0.01f;
    std::vector<Engine::Handle<dispersePixels>> dispersePixelsObjects;
    std::uint32_t seed = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine executeDispersePixels(std::size_t index);
};

/// Dissolves the whole screen: the camera's image is captured onto a full-screen image, which then burns away.
class DissovleScreenEffect final : public Engine::Component {
public:
    /// The dissolve value at which the captured image shows whole.
    float defualtValue = 0.0f;
    float FadeTime = 1.2f;
    bool isEnable = false;

    /// Covers the screen with the captured image; `onFinish` after 0.2 s.
    void StartFadeIn(std::function<void()> onFinish);
    /// Dissolves the image away over `FadeTime`, then `onFinish`.
    void StartFadeOut(std::function<void()> onFinish);
    /// Captures the main camera and shows it on the image.
    void SetCaptureSceen();

    bool IsPlayOver() const { return m_isPlayOver; }

    const std::shared_ptr<Engine::RenderTexture>& TargetTexture() const { return targetTexture; }

    /// The material the image draws with (the dissolve shader).
    const std::shared_ptr<Engine::Material>& ImageMaterial() const { return mMaterial; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr double kFadeInDelay = 0.2;

    Engine::Routine DelayPlayOver(double seconds, std::function<void()> onFinish);
    /// Ends a cover or dissolve still running, so that it cannot write over the next one.
    void StopFade();
    void ReleaseTexture();
    void MissingImage(const std::function<void()>& onFinish);

    Engine::Handle<Engine::Camera> mainCam;
    std::shared_ptr<Engine::RenderTexture> targetTexture;
    Engine::Handle<Engine::RawImage> rawImage;
    std::shared_ptr<Engine::Material> mMaterial;
    Engine::TweenHandle mFadeTween;
    bool m_isPlayOver = false;
};
