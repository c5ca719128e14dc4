/*
 * Builds UI meshes as a growing vertex list and an index list that refers to it, with three
 * indices per triangle.
 */
#include "engine/canvas/mesh_builder.h"

#include <glm/common.hpp>

#include <cmath>

namespace Engine {

// Clamping comes first so that the rounded value fits a byte: 0.5 becomes 127.5 and then 128,
// while 1.7 becomes 255.
Color32 ToColor32(const glm::vec4& color)
{
    const glm::vec4 scaled = glm::clamp(color, 0.0f, 1.0f) * 255.0f;
    return {static_cast<std::uint8_t>(std::lround(scaled.x)), static_cast<std::uint8_t>(std::lround(scaled.y)),
            static_cast<std::uint8_t>(std::lround(scaled.z)), static_cast<std::uint8_t>(std::lround(scaled.w))};
}

void MeshBuilder::Clear()
{
    // Capacity stays, so that an unchanged mesh rebuilt each frame allocates nothing.
    mVertices.clear();
    mIndices.clear();
}

void MeshBuilder::AddTriangle(int a, int b, int c)
{
    mIndices.push_back(static_cast<std::uint32_t>(a));
    mIndices.push_back(static_cast<std::uint32_t>(b));
    mIndices.push_back(static_cast<std::uint32_t>(c));
}

void MeshBuilder::AddQuad(const UiVertex& lowerLeft, const UiVertex& upperLeft, const UiVertex& upperRight,
                          const UiVertex& lowerRight)
{
    // Must be read before the vertices are added, as the indices count from it. With 4 vertices
    // present, the triangles are 4, 5, 6 and 6, 7, 4, sharing a diagonal and winding the same way.
    const int first = VertexCount();
    mVertices.push_back(lowerLeft);
    mVertices.push_back(upperLeft);
    mVertices.push_back(upperRight);
    mVertices.push_back(lowerRight);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

} // namespace Engine
