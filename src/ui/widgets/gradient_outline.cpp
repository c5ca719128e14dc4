#include "ui/widgets/gradient_outline.h"

#include "ui/tween/list_pool.h"

#include <algorithm>
#include <array>
#include <limits>

namespace UI {

void GradientOutline::ModifyMesh(Engine::MeshBuilder& mesh)
{
    if (!IsActiveAndEnabled() || mesh.VertexCount() == 0) {
        return;
    }
    // The copies are laid out as a plain triangle list, three corners a triangle, in a pooled list that keeps its
    // capacity, so steady rebuilds allocate nothing.
    const std::shared_ptr<std::vector<Engine::UiVertex>> pooled = ListPool<Engine::UiVertex>::Get();
    std::vector<Engine::UiVertex>& list = *pooled;
    const std::size_t n = mesh.Indices().size();
    if (list.capacity() < 5 * n) {
        list.reserve(5 * n);
    }
    for (const std::uint32_t index : mesh.Indices()) {
        list.push_back(mesh.Vertices()[index]);
    }
    float minX = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float minY = std::numeric_limits<float>::max();
    float maxY = std::numeric_limits<float>::lowest();
    for (const Engine::UiVertex& vertex : list) {
        minX = std::min(minX, vertex.position.x);
        maxX = std::max(maxX, vertex.position.x);
        minY = std::min(minY, vertex.position.y);
        maxY = std::max(maxY, vertex.position.y);
    }
    const glm::vec4 start = glm::vec4(Engine::ToColor32(effectColor)) / 255.0f;
    const glm::vec4 end = glm::vec4(end_color) / 255.0f;
    const float dx = effectDistance.x;
    const float dy = effectDistance.y;
    const std::array<glm::vec2, 4> offsets{glm::vec2(dx, dy), glm::vec2(dx, -dy), glm::vec2(-dx, dy),
                                           glm::vec2(-dx, -dy)};
    // Each pass shifts its block and appends an unshifted copy, which the next pass shifts in turn; the last block
    // left is the graphic itself.
    std::size_t blockStart = 0;
    for (const glm::vec2& offset : offsets) {
        for (std::size_t i = blockStart; i < blockStart + n; ++i) {
            list.push_back(list[i]);
            Engine::UiVertex& vertex = list[i];
            vertex.position.x += offset.x;
            vertex.position.y += offset.y;
            const float t = direction == EDirection::Vertical ? (maxY - vertex.position.y) / (maxY - minY)
                                                              : (vertex.position.x - minX) / (maxX - minX);
            // A flat mesh divides by zero above; it takes the start colour.
            const float f = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
            Engine::Color32 color = CalculateColor(vertex.color, start + (end - start) * f, color_mode);
            if (useGraphicAlpha) {
                color.w = static_cast<std::uint8_t>(int{color.w} * int{vertex.color.w} / 255);
            }
            vertex.color = color;
        }
        blockStart += n;
    }
    mesh.Clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        mesh.AddVert(list[i]);
    }
    for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
        mesh.AddTriangle(static_cast<int>(i), static_cast<int>(i + 1), static_cast<int>(i + 2));
    }
    ListPool<Engine::UiVertex>::Release(pooled);
}

} // namespace UI
