#pragma once

#include "engine/scene/component.h"

#include <glm/vec4.hpp>

namespace Engine {

/// The scene's one directional light: it shines along its node's forward axis. The first enabled light sets the
/// light of `RenderSettings` before each frame is drawn.
class Light : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;

    /// The first enabled light, if any.
    static Light* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
