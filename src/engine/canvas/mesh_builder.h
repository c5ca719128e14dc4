#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

/// A colour of four bytes, as the UI meshes store it.
using Color32 = glm::u8vec4;

/// Converts a colour of floats (0 to 1, clamped) to bytes, rounding to the nearest.
Color32 ToColor32(const glm::vec4& color);

/// One vertex of a UI mesh: a position in the graphic's own space, a colour and a texture coordinate.
struct UiVertex {
    glm::vec3 position{0.0f};
    Color32 color{255, 255, 255, 255};
    glm::vec2 uv{0.0f};
};

/// The mesh of one graphic while it is built: vertices and the triangles that index them. Mesh modifiers edit it
/// in place; the vertex list is also open to them whole.
class MeshBuilder {
public:
    void Clear();

    int VertexCount() const { return static_cast<int>(mVertices.size()); }

    int IndexCount() const { return static_cast<int>(mIndices.size()); }

    void AddVert(const UiVertex& vertex) { mVertices.push_back(vertex); }

    void AddVert(const glm::vec3& position, Color32 color, const glm::vec2& uv)
    {
        mVertices.push_back({position, color, uv});
    }

    void AddTriangle(int a, int b, int c);
    /// Four vertices (lower left, upper left, upper right, lower right) and their two triangles.
    void AddQuad(const UiVertex& lowerLeft, const UiVertex& upperLeft, const UiVertex& upperRight,
                 const UiVertex& lowerRight);

    std::vector<UiVertex>& Vertices() { return mVertices; }

    const std::vector<UiVertex>& Vertices() const { return mVertices; }

    std::vector<std::uint32_t>& Indices() { return mIndices; }

    const std::vector<std::uint32_t>& Indices() const { return mIndices; }

private:
    std::vector<UiVertex> mVertices;
    std::vector<std::uint32_t> mIndices;
};

} // namespace Engine
