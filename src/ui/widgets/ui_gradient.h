#pragma once

#include "engine/canvas/graphic.h"
#include "engine/canvas/mesh_builder.h"
#include "engine/tween/curve.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace UI {

/// How a gradient colour meets the colour a vertex already has.
enum class GradientColorMode : std::uint8_t { Override = 0, Additive = 1, Multiply = 2 };

/// The vertex colour `vertex` combined with the gradient colour `gradient`, clamped back into bytes.
Engine::Color32 CalculateColor(Engine::Color32 vertex, const glm::vec4& gradient, GradientColorMode mode);

/// Paints a two-colour gradient across the whole mesh of the graphic on its node (for a text, across all its glyphs
/// at once), shaped by a curve. Vertical runs from the start colour at the top to the end colour at the bottom.
class UIGradient : public Engine::MeshModifier {
public:
    using EColorMode = GradientColorMode;

    enum class EOrigin : std::uint8_t { Bottom = 0, Top = 1, Left = 2, Right = 3 };
    enum class EDirection : std::uint8_t { Vertical = 0, Horizontal = 1 };

    UIGradient();

    EColorMode color_mode = EColorMode::Override;
    Engine::Color32 start_color{255, 255, 255, 255};
    Engine::Color32 end_color{0, 0, 0, 255};
    /// Stored and reported; the gradient itself does not read it.
    EOrigin origin = EOrigin::Bottom;
    EDirection direction = EDirection::Vertical;
    bool use_graphic_alpha = false;
    /// Maps the position along the gradient (0 to 1) to the mix of the two colours.
    Engine::Curve curve;
    /// 0 until `GraphicType` is read; then 1 text, 2 image or raw image, -1 anything else (which it then skips).
    int graphi_type = 0;
    /// The gradient's length along x and y; 0 or less spans the mesh.
    glm::vec2 gradientSize{0.0f};
    glm::vec2 _size{0.0f};

    glm::vec4 StartColor() const;
    void SetStartColor(const glm::vec4& color);
    glm::vec4 EndColor() const;
    void SetEndColor(const glm::vec4& color);

    EColorMode ColorMode() const { return color_mode; }

    void SetColorMode(EColorMode mode);

    EOrigin Origin() const { return origin; }

    void SetOrigin(EOrigin value);

    EDirection Direction() const { return direction; }

    void SetDirection(EDirection value);

    bool UseGraphicAlpha() const { return use_graphic_alpha; }

    void SetUseGraphicAlpha(bool use);

    Engine::Curve& Curve() { return curve; }

    void SetCurve(Engine::Curve value) { curve = std::move(value); }

    /// Classifies the graphic on first read and remembers it.
    int GraphicType();

    void ModifyMesh(Engine::MeshBuilder& mesh) override;

private:
    void MarkDirty();
};

} // namespace UI
