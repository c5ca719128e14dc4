/*
 * Recolours a graphic's finished mesh, vertex by vertex, with a blend of two colours chosen by
 * position. The property setters store a value and mark the graphic's vertices dirty; ModifyMesh
 * then measures the whole mesh, turns each vertex's place into a curve input and combines the
 * blended colour with the one already there. Colours are kept as bytes and widened to the 0 to 1
 * range for the arithmetic.
 */
#include "ui/widgets/ui_gradient.h"

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <limits>

namespace UI {
namespace {

glm::vec4 ToFloat(Engine::Color32 color)
{
    return glm::vec4(color) / 255.0f;
}

// Starts inside out, so the first vertex sets both ends of each range. With no vertices it stays
// that way, which is why ModifyMesh leaves early on an empty mesh.
struct MeshBounds {
    float minX = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float minY = std::numeric_limits<float>::max();
    float maxY = std::numeric_limits<float>::lowest();
};

MeshBounds BoundsOf(const std::vector<Engine::UiVertex>& vertices)
{
    MeshBounds bounds;
    for (const Engine::UiVertex& vertex : vertices) {
        bounds.minX = std::min(bounds.minX, vertex.position.x);
        bounds.maxX = std::max(bounds.maxX, vertex.position.x);
        bounds.minY = std::min(bounds.minY, vertex.position.y);
        bounds.maxY = std::max(bounds.maxY, vertex.position.y);
    }
    return bounds;
}

// A mesh with no extent along the gradient shows the start colour all over rather than dividing by zero.
float Fraction(float offset, float length)
{
    return length != 0.0f ? offset / length : 0.0f;
}

} // namespace

// For a channel of 200 and a gradient of 0.5, Additive gives 0.784 + 0.5, clamped to 255, Multiply
// gives about 100, and Override ignores the vertex, alpha included.
Engine::Color32 CalculateColor(Engine::Color32 vertex, const glm::vec4& gradient, GradientColorMode mode)
{
    switch (mode) {
    case GradientColorMode::Additive:
        return Engine::ToColor32(ToFloat(vertex) + gradient);
    case GradientColorMode::Multiply:
        return Engine::ToColor32(ToFloat(vertex) * gradient);
    case GradientColorMode::Override:
        break;
    }
    return Engine::ToColor32(gradient);
}

// Two keys with slope 1 make a straight line, so by default the mix equals the position.
UIGradient::UIGradient()
    : curve({{.time = 0.0f, .value = 0.0f, .inTangent = 1.0f, .outTangent = 1.0f},
             {.time = 1.0f, .value = 1.0f, .inTangent = 1.0f, .outTangent = 1.0f}})
{}

glm::vec4 UIGradient::StartColor() const
{
    return ToFloat(start_color);
}

void UIGradient::SetStartColor(const glm::vec4& color)
{
    // Stored in bytes, so StartColor returns the colour to the nearest step of 1/255 rather than
    // the exact input.
    start_color = Engine::ToColor32(color);
    MarkDirty();
}

glm::vec4 UIGradient::EndColor() const
{
    return ToFloat(end_color);
}

void UIGradient::SetEndColor(const glm::vec4& color)
{
    end_color = Engine::ToColor32(color);
    MarkDirty();
}

void UIGradient::SetColorMode(EColorMode mode)
{
    color_mode = mode;
    MarkDirty();
}

void UIGradient::SetOrigin(EOrigin value)
{
    origin = value;
    MarkDirty();
}

void UIGradient::SetDirection(EDirection value)
{
    direction = value;
    MarkDirty();
}

void UIGradient::SetUseGraphicAlpha(bool use)
{
    use_graphic_alpha = use;
    MarkDirty();
}

int UIGradient::GraphicType()
{
    // The result is kept, -1 included, so a graphic added or swapped later is not noticed until
    // the field is set back to 0.
    if (graphi_type != 0) {
        return graphi_type;
    }
    const Engine::Handle<Engine::Graphic> graphic =
        Owner() ? GetNode().GetComponent<Engine::Graphic>() : Engine::Handle<Engine::Graphic>();
    if (graphic && dynamic_cast<const Engine::Text*>(graphic.Get()) != nullptr) {
        graphi_type = 1;
    } else if (graphic && (dynamic_cast<const Engine::Image*>(graphic.Get()) != nullptr ||
                           dynamic_cast<const Engine::RawImage*>(graphic.Get()) != nullptr)) {
        graphi_type = 2;
    } else {
        graphi_type = -1;
    }
    return graphi_type;
}

void UIGradient::ModifyMesh(Engine::MeshBuilder& mesh)
{
    // Reads the stored field without classifying, so an unread 0 still paints and only a recorded
    // -1 skips.
    if (!IsActiveAndEnabled() || graphi_type == -1 || mesh.VertexCount() == 0) {
        return;
    }
    std::vector<Engine::UiVertex>& vertices = mesh.Vertices();
    const MeshBounds bounds = BoundsOf(vertices);
    // A set size smaller than the mesh takes the position past 1: with a size of 100, a vertex 150
    // from the left edge gives 1.5, and the curve decides what that means.
    const float width = gradientSize.x > 0.0f ? gradientSize.x : bounds.maxX - bounds.minX;
    const float height = gradientSize.y > 0.0f ? gradientSize.y : bounds.maxY - bounds.minY;
    const glm::vec4 start = ToFloat(start_color);
    const glm::vec4 end = ToFloat(end_color);
    for (Engine::UiVertex& vertex : vertices) {
        // Vertical positions are measured down from the highest vertex: in a mesh from -50 to 50,
        // a vertex at y 25 gives 0.25.
        const float t = direction == EDirection::Horizontal ? Fraction(vertex.position.x - bounds.minX, width)
                                                            : Fraction(bounds.maxY - vertex.position.y, height);
        // Clamped after the curve, so a curve that overshoots cannot push the mix beyond either
        // end colour.
        const float f = std::clamp(curve.Evaluate(t), 0.0f, 1.0f);
        const glm::vec4 gradient = start + (end - start) * f;
        Engine::Color32 result = CalculateColor(vertex.color, gradient, color_mode);
        if (use_graphic_alpha) {
            // Scales by the vertex's original alpha, so this must come before the colour is
            // overwritten: 128 and 128 give 64. The product can reach 65025, hence the int
            // arithmetic.
            result.w = static_cast<std::uint8_t>(int{result.w} * int{vertex.color.w} / 255);
        }
        vertex.color = result;
    }
}

void UIGradient::MarkDirty()
{
    // The setters can be called before the component is on a node, when there is no graphic to
    // refresh.
    if (!Owner()) {
        return;
    }
    if (const Engine::Handle<Engine::Graphic> graphic = GetNode().GetComponent<Engine::Graphic>()) {
        graphic->SetVerticesDirty();
    }
}

} // namespace UI
