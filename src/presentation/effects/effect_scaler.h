#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Engine {
class Animator;
class ClipPlayer;
class ParticleSystem;
} // namespace Engine

/// Keeps an effect's particles and trails in proportion to a wanted size, follows its parent's world scale, and
/// scales the playback speed of everything animated under it.
class EffectScaler final : public Engine::Component {
public:
    float particleScale = 1.0f;
    float playbackSpeedScale = 1.0f;

    /// Wants the template's scale times `multiplier`; applied on the next frame.
    void SetScale(float multiplier) { particleScale = mOriginScale * multiplier; }

    void SetSpeedScale(float multiplier) { playbackSpeedScale = multiplier; }

    float OriginScale() const { return mOriginScale; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplyNodeScale();
    void ApplySpeed();
    void ApplyParticleScale();

    /// Speeds as the template made them, for the change that follows a scale of 0.
    struct TemplateSpeeds {
        std::vector<std::pair<Engine::Handle<Engine::ParticleSystem>, float>> particles;
        std::vector<std::tuple<Engine::Handle<Engine::ClipPlayer>, std::string, float>> states;
        std::vector<std::pair<Engine::Handle<Engine::Animator>, float>> animators;
    };

    float mOriginScale = 1.0f;
    float mPrevScale = 1.0f;
    float mPrevSpeedScale = 1.0f;
    TemplateSpeeds mTemplateSpeeds;
    Engine::Handle<Engine::Node> mLastParent;
    glm::vec3 mLastGlobalScale{0.0f};
};
