#pragma once

#include "engine/base/handle.h"
#include "engine/render/model_clip.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Material;
class Mesh;
class Node;
class Texture;

/// One node of a model: its name, its parent (an index, -1 for a root), its placement, and what it shows.
struct ModelNode {
    std::string name;
    int parent = -1;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;
    int skin = -1;
};

/// A skin: the nodes that are its joints, in the order of the mesh's bind poses.
struct ModelSkin {
    std::vector<int> joints;
    int skeleton = -1;
};

/// One mesh of a model (a sub-mesh a primitive) and the material of each sub-mesh.
struct ModelMesh {
    std::shared_ptr<Mesh> mesh;
    std::vector<int> materials;
};

struct ModelOptions {
    /// The shader that the model's materials draw with.
    std::string shader = "Skyvault/Lit";
};

/// A glTF 2.0 model read into the engine's axes (left-handed: the z axis of positions, normals, rotations, skins and
/// clips is turned around). Meshes, materials and textures are shared by every instance.
class Model {
public:
    /// Reads a binary (.glb) or text glTF from memory. External files are never read: everything must be inside.
    /// A truncated or hostile file gives null and an `error` that names `name` and what is wrong. An image that
    /// cannot be read is logged, naming it, and drawn as the placeholder.
    static std::shared_ptr<Model> Load(std::string_view bytes, std::string name, std::string* error,
                                       const ModelOptions& options = {});
    static std::shared_ptr<Model> LoadFile(const std::filesystem::path& file, std::string* error,
                                           const ModelOptions& options = {});

    const std::string& Name() const { return mName; }

    std::vector<ModelNode> nodes;
    std::vector<int> roots;
    std::vector<ModelMesh> meshes;
    std::vector<ModelSkin> skins;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<ModelClip> clips;

    /// Builds the node tree under a new node named after the model (under `parent`, or a root of the active scene),
    /// with mesh filters, renderers and skinned renderers. `instanceNodes`, when given, receives the node made
    /// for each model node (by index), which is what clips address.
    Handle<Node> Instantiate(Handle<Node> parent = {}, std::vector<Handle<Node>>* instanceNodes = nullptr) const;

private:
    std::string mName;
};

} // namespace Engine
