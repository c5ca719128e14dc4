#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace Engine {

enum class FogMode : std::uint8_t { Off, Linear, Exponential, ExponentialSquared };

/// The scene-wide look that lit shaders read: ambient light, fog, and the one directional light (set by the enabled
/// `Light` component, or by hand).
struct RenderSettings {
    glm::vec4 ambient{0.35f, 0.35f, 0.4f, 1.0f};
    /// What cameras that clear to the sky clear to.
    glm::vec4 skyColor{0.45f, 0.62f, 0.85f, 1.0f};
    FogMode fog = FogMode::Off;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    float fogDensity = 0.01f;
    /// The direction the light travels (world space, normalised when read).
    glm::vec3 lightDirection{0.3f, -1.0f, 0.5f};
    glm::vec4 lightColor{1.0f, 1.0f, 1.0f, 1.0f};
    float lightIntensity = 1.0f;

    static RenderSettings& Current();
    /// Back to the defaults (for tests and scene loads).
    static void Reset();
};

} // namespace Engine
