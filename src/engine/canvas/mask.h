#pragma once

#include "engine/scene/component.h"

#include <glm/vec2.hpp>

namespace Engine {

class Camera;
class Node;

/// Clips the graphics below its node to its rectangle (no stencil): they are cut by the shader and culled when
/// wholly outside, and a pointer outside the rectangle does not reach them.
class RectMask : public Component {
protected:
    void OnEnable() override { Changed(); }

    void OnDisable() override { Changed(); }

    void OnRectChanged() override { Changed(); }

private:
    void Changed();
};

/// Clips the graphics below its node to the shape of the graphic on its node, through the stencil. The mask's own
/// graphic shows only with `showMaskGraphic`. A pointer outside the rectangle does not reach the graphics below.
class Mask : public Component {
public:
    bool ShowMaskGraphic() const { return mShowMaskGraphic; }

    void SetShowMaskGraphic(bool show);

    /// Whether the masks above a node (its own included) let a screen point through to it.
    static bool PassesMasks(const Node& node, const glm::vec2& screenPoint, const Camera* camera);

protected:
    void OnEnable() override { Changed(); }

    void OnDisable() override { Changed(); }

private:
    void Changed();
    bool mShowMaskGraphic = true;
};

} // namespace Engine
