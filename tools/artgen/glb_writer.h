#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ArtGen {

/// One corner of a flat-shaded face: place, normal, colour and the joints that carry it.
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
    std::array<std::uint8_t, 4> joints{};
    glm::vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};
};

/// A named blend shape: how far each vertex of its mesh moves at full weight.
struct MorphTarget {
    std::string name;
    std::vector<glm::vec3> offsets;
};

/// Triangles over their vertices (counter-clockwise seen from outside), with the blend shapes that move them.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<MorphTarget> targets;
};

/// A node of the written file, in glTF's axes (y up; a figure faces -z, which the client turns into its forward).
struct NodeData {
    std::string name;
    int parent = -1;
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;
    bool skinned = false;
};

/// Keys of one node's translation, rotation or scale, linearly interpolated.
struct ChannelData {
    enum class Path { Translation, Rotation, Scale };
    int node = 0;
    Path path = Path::Rotation;
    std::vector<float> times;
    /// xyz for translation and scale, xyzw for rotation.
    std::vector<glm::vec4> values;
};

struct AnimationData {
    std::string name;
    std::vector<ChannelData> channels;
};

/// A whole model: nodes, meshes (one vertex-coloured material), at most one skin and its clips. `joints` lists the
/// nodes of the skin in joint order; the inverse bind matrices come from the nodes' rest placement.
struct ModelData {
    std::vector<NodeData> nodes;
    std::vector<MeshData> meshes;
    std::vector<int> joints;
    std::vector<AnimationData> animations;
};

/// The binary glTF (.glb) of a model.
std::string WriteGlb(const ModelData& model);

} // namespace ArtGen
