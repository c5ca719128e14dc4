#pragma once

#include "engine/scene/component.h"

#include <memory>

namespace Engine {
class Material;
class Shader;
} // namespace Engine

/// The base of the camera's image effects: it turns itself off where the device cannot run them, and makes the
/// material of an effect's shader once.
class CameraEffectBase : public Engine::Component {
public:
    /// Whether the effect can run; a subclass adds its own shaders' checks.
    virtual bool CheckResources() { return CheckSupport(); }

    /// Whether the device runs image effects and render textures.
    bool CheckSupport() const;
    /// Turns the effect off.
    void NotSupported();
    /// `material` when it already uses `shader`; a new material on a shader that can draw; else null.
    std::shared_ptr<Engine::Material> CheckShaderAndCreateMaterial(const std::shared_ptr<Engine::Shader>& shader,
                                                                   const std::shared_ptr<Engine::Material>& material);

protected:
    void Start() override;
};
