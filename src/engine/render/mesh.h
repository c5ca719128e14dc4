#pragma once

#include "engine/base/geometry.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// Vertex offsets that a blend-shape weight of 100 adds in full.
struct BlendShape {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
};

/// Geometry: vertex streams, one index list per sub-mesh (each drawn with its own material), blend shapes and, for
/// skinned meshes, four joints and weights a vertex with the inverse bind matrices. Indices are checked against the
/// vertex count when they are set. The GPU copy is made on first draw and again after a change.
class Mesh {
public:
    explicit Mesh(std::string name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return mName; }

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<glm::u16vec4> joints;
    std::vector<glm::vec4> weights;
    std::vector<glm::mat4> bindPoses;
    std::vector<BlendShape> blendShapes;

    std::size_t SubMeshCount() const { return mSubMeshes.size(); }

    const std::vector<std::uint32_t>& Indices(std::size_t subMesh) const { return mSubMeshes.at(subMesh); }

    /// Sets a sub-mesh's triangle list; false (and nothing changed) when an index is out of range or the count is not
    /// a multiple of three.
    bool SetIndices(std::size_t subMesh, std::vector<std::uint32_t> indices);

    /// Recomputes the bounds from the positions and marks the GPU copy stale. Call after changing vertex streams.
    void Changed();

    const Bounds& LocalBounds() const { return mBounds; }

    int BlendShapeIndex(std::string_view name) const;

    /// A quad in the xy plane from -0.5 to 0.5 facing -z (towards a camera that looks along +z), uv 0 to 1.
    static std::shared_ptr<Mesh> Quad();
    /// A unit cube centred on the origin.
    static std::shared_ptr<Mesh> Cube();

    /// Binds the vertex streams (uploading when stale); `positionOverride` and `normalOverride` replace the stored
    /// ones for this draw (blend shapes applied on the CPU). False with no context.
    bool Bind(const std::vector<glm::vec3>* positionOverride = nullptr,
              const std::vector<glm::vec3>* normalOverride = nullptr);
    /// Draws a sub-mesh of the bound mesh.
    void DrawSubMesh(std::size_t subMesh) const;

private:
    void Upload();
    void FreeGpu();

    std::string mName;
    std::vector<std::vector<std::uint32_t>> mSubMeshes;
    Bounds mBounds;
    bool mStale = true;
    int mGeneration = -1;
    unsigned mVao = 0;
    std::vector<unsigned> mBuffers;
    unsigned mDynamicBuffer = 0;
    std::vector<unsigned> mIndexBuffers;
};

} // namespace Engine
