#pragma once

#include "engine/canvas/text.h"
#include "ui/widgets/ui_gradient.h"

#include <vector>

namespace UI {

/// The four-copy outline with a gradient across the copies, from `effectColor` to `end_color`; the graphic itself
/// draws last, on top. A mesh of n triangle corners becomes 5 n.
class GradientOutline : public Engine::Outline {
public:
    using EColorMode = GradientColorMode;

    enum class EDirection : std::uint8_t { Vertical = 0, Horizontal = 1 };

    Engine::Color32 end_color{0, 0, 0, 255};
    EColorMode color_mode = EColorMode::Override;
    EDirection direction = EDirection::Vertical;
    /// The copies' alpha is multiplied by the vertex's own.
    bool useGraphicAlpha = true;

    Engine::Color32 EndColor() const { return end_color; }

    void SetEndColor(Engine::Color32 color) { end_color = color; }

    EColorMode ColorMode() const { return color_mode; }

    void SetColorMode(EColorMode mode) { color_mode = mode; }

    EDirection Direction() const { return direction; }

    void SetDirection(EDirection value) { direction = value; }

    void ModifyMesh(Engine::MeshBuilder& mesh) override;
};

} // namespace UI
